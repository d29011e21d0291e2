// The web-area document interface that the host calls, slot by slot: one document per web area,
// made by the area plug-in's CreateAreaDocument (surfpane_plugin.h).
//
// zorv::CComponent (slots 0-6) <- zorv::CAreaDocument (7-26) <- CSurfpaneBase (27-68)
// <- CSurfpaneCEF (adds none). The slot order is binding: the host calls through it. The
// interface has no virtual destructor: the document goes with its last Release.
//
// The states of a document, which the answers below refer to:
//   no view        before CreateView.
//   not finalized  CreateView made the view; the host has not yet finalized its initialisation
//                  (zorv::VFrame::FinalizeInit after placing it in a native window of its own).
//   no browser     finalized: the view made its child window and asked CEF for a browser, which
//                  CEF creates asynchronously, in later passes of the main task's loop.
//                  GetBrowserIdentifier() is -1 until then.
//   ready          GetBrowserIdentifier() is not -1: the browser exists.
//   released       the host's last Release disposed of the view and closed the browser.
// Unless an operation says otherwise it does nothing and answers false, null, 0 or -1 in the
// first three states; "before ready" below names what differs.
//
// Threads. Every operation runs on the task that calls it; none waits for another task except
// where it says so. Window work belongs to the main task (CEF's UI thread): placing and
// finalizing the view, ShowBrowserWindow, DetachView and the document's last Release. Do it on
// the main task, or from a task with the toolbox's main-task flag, which carries it to the main
// task and waits for it without a time limit (keep the main task serving its messages meanwhile).
// From a task without the flag it would run on that task, which does not own the windows: don't.
//
// Geometry. A web area fills the client area of its view's native parent window, at (0, 0),
// whatever bounds the view has; later size changes of the view (DoSizeChangedBy) grow or shrink
// it by the same amounts, and position changes never move it. Showing or hiding the view shows
// or hides that native parent window as well. So give each web view a native window of its own
// (a zorv::VSystemView sized to the web area): a view placed straight into a larger window (a
// tool bar above it) puts the browser over the tool bar, and a hidden view hides the window.
//
// Results marked "new" are toolbox objects that the caller owns and deletes.
#pragma once

#include <vector>

#include "url_filter_types.h"
#include "url_history.h"
#include "web_view_listener.h"
#include "zorv/zorv.h"

// Flags of GetHistory.
enum : unsigned long {
  kHistoryIncludeCurrent = 0x01,
  kHistoryBack = 0x10,
  kHistoryForward = 0x20,
  kHistoryFull = 0x31,  // exactly this value: the whole history
};

// Preference ids of SetOption and GetOption, with their defaults. Any other id is ignored when
// set and reads true.
enum : long {
  kOptionOption1 = 1,                       // on; reads off once finalized
  kOptionOption2 = 2,                       // on; reads on once finalized
  kOptionOption3 = 3,                       // on; reads off once finalized
  kOptionContextMenuEnabled = 4,            // on: the page's context menu
  kOptionInspectorEnabled = 100,            // off: developer tools; on sets 102 on too
  kOptionDropEnabled = 101,                 // on: drops into the page
  kOptionOption102 = 102,                   // off; off while 100 is on turns 100 off; reads on
                                            // once finalized
  kOptionNewWindowsInSystemBrowser = 104,   // off: new windows are refused and reported
  kOptionExternalURLsInSystemBrowser = 105, // on: URLs caught by the external filters open in
                                            // the system browser (http, https, mailto only)
};

// zorv::CAreaDocument's slots, as this document answers them (declared by the toolbox):
//   7 Reserved7(object), 8 Reserved8(object): the fifth pointer-sized word of the object given.
//   9 Reserved9: 0. 10, 11, 15, 25: nothing. 12 Reserved12: true. 16 Reserved16: 0.
//   26 Reserved26: false.
//   13 DetachView: takes the view out of its parent frame (window work); the document keeps it.
//      No view: nothing.
//   14 GetView: the view (a zorv::VView to place), or null before CreateView; makes nothing.
//   17 GetEditCommandStates(copy, undo, redo, cut, paste, delete, selectAll): all seven true
//      once finalized (they are not looked up in the page), all false before.
//   18 Undo, 19 Redo: in the page's focused frame; true once finalized (also when nothing was
//      done), false before.
//   20 Cut, 21 Copy, 22 Paste, 23 SelectAll, 24 Clear: on the page's selection, once ready;
//      true in every state.
class CSurfpaneBase : public zorv::CAreaDocument {
 public:
  // 27. Makes the document's view once (it does not place it); true when the document has a
  //     view. A second call makes nothing and answers true. Any task.
  virtual bool CreateView() = 0;
  // 28. Always 0.
  virtual void* Reserved0() = 0;
  // 29. Does nothing.
  virtual void Reserved54() = 0;

  // Navigation and page text.
  // 30. Loads the URL's absolute form into the main frame. Answers false before finalized, and
  //     the URL is not kept: finalize first. Once finalized it answers true; with no browser
  //     yet the URL waits and is loaded when the browser exists (the last one given wins; one
  //     whose absolute form is empty clears it).
  virtual bool LoadURL(const zorv::VURL& url) = 0;
  // 31. New: the main frame's URL as the browser last reported it (built from empty text
  //     before any report). Null before finalized.
  virtual zorv::VURL* GetURL() = 0;
  // 32. New: the page title as the browser last reported it (empty before any report). Null
  //     before finalized.
  virtual zorv::VString* GetTitle() = 0;
  // 33. Shows the HTML text under the base URL ("about:blank" when empty). Only when ready:
  //     before that the text is dropped and not shown later. On this CEF build a browser that
  //     has not loaded a page yet has no renderer: the text waits for the browser's first
  //     navigation and then replaces that navigation's page. Load a URL first (about:blank will
  //     do) and let it finish, then give the text.
  virtual void LoadHTMLString(const zorv::VString& html, const zorv::VString& baseURL) = 0;
  // 34. New: the main frame's source text; null before ready. Waits at most 1000 ms for CEF
  //     (empty text when the answer did not come in time; on the main task it comes only while
  //     the toolbox's wait serves the main task, as this project's toolbox does).
  virtual zorv::VString* GetPageSource() = 0;
  // 35-42. History moves, reloads and stop act on the browser; before ready they do nothing and
  //     the three queries answer false.
  virtual void GoBack() = 0;                                                            // 35
  virtual void GoForward() = 0;                                                         // 36
  virtual bool CanGoBack() = 0;                                                         // 37
  virtual bool CanGoForward() = 0;                                                      // 38
  virtual void Reload() = 0;                                                            // 39
  virtual void ReloadIgnoringCache() = 0;                                               // 40
  virtual void StopLoading() = 0;                                                       // 41
  virtual bool IsLoading() = 0;                                                         // 42

  // URL filters (url_filter_types.h). A set whose pattern count differs from its flag count is
  // emptied. They act on navigations (main frame and sub-frames), not on sub-resources or script
  // requests. No view: the setters are dropped and the getters leave their outputs untouched.
  // Not finalized: the view keeps the lists and hands them to the browser view when finalized;
  // the getters copy what it keeps. Finalized: the browser view's own sets.
  // 43. Replaces the navigation set: a URL it catches is not loaded (OnURLBlocked).
  virtual void SetNavigationFilters(const URLPatternList& patterns,
                                    const URLFilterFlagList& allow) = 0;
  virtual void GetNavigationFilters(URLPatternList& patterns, URLFilterFlagList& allow) = 0;  // 44
  // 45. Replaces the external set: a URL that passes the navigation set but that this set
  //     catches is not loaded (OnExternalURL), and goes to the system browser while option 105
  //     is on.
  virtual void SetExternalFilters(const URLPatternList& patterns,
                                  const URLFilterFlagList& allow) = 0;
  virtual void GetExternalFilters(URLPatternList& patterns, URLFilterFlagList& allow) = 0;    // 46
  // 47. Lets this URL (its absolute form, exactly) pass the next navigation check unfiltered.
  //     Dropped before finalized.
  virtual void AllowURLOnce(const zorv::VURL& url) = 0;
  // 48. New: the last URL that the filters blocked or diverted (built from empty text while
  //     none was). Null before finalized.
  virtual zorv::VURL* GetLastFilteredURL() = 0;
  virtual void Reserved21() = 0;                                                        // 49
  virtual void Reserved22() = 0;                                                        // 50

  // 51. Shows (not activated) or hides the browser's child window alone. Window work (see
  //     Threads). Nothing before finalized.
  virtual void ShowBrowserWindow(bool show) = 0;
  // 52. The child window's own visible style (its ancestors are not looked at). False before
  //     finalized.
  virtual bool IsBrowserWindowVisible() = 0;
  // 53, 54. Zoom level one step (1.0) in or out; waits at most 1000 ms for CEF. Nothing before
  //     ready.
  virtual void ZoomIn() = 0;
  virtual void ZoomOut() = 0;
  // 55. The last load error: its URL, text and code (code may be null). Before finalized the
  //     outputs keep their values.
  virtual void GetLastLoadError(zorv::VURL& url, zorv::VString& text, int* code) = 0;

  // JavaScript, run in the page's main frame by the browser subprocess. Before ready nothing
  // runs.
  // 56. Runs a script; no result.
  virtual void RunJavaScriptAsync(const zorv::VString& script) = 0;
  // 57. Runs a script; its result reaches CefQueryHandler::HandleJSResult later, on the main
  //     thread, under requestId (query_handler.h).
  virtual void RunJavaScriptWithResult(const zorv::VString& requestId,
                                       const zorv::VString& script) = 0;
  // 58. Calls a page function with the arguments as JSON values; no result.
  virtual void CallFunctionAsync(const zorv::VString& name,
                                 const std::vector<zorv::VJSONValue>& args) = 0;
  // 59. Calls a page function; its result reaches HandleJSResult under requestId.
  virtual void CallFunctionWithResult(const zorv::VString& requestId, const zorv::VString& name,
                                      const std::vector<zorv::VJSONValue>& args) = 0;
  // 60. Runs a script and waits at most 5000 ms for its result, written into result (may be
  //     null). Before finalized a given result is set undefined; finalized without a browser it
  //     is left untouched; a result that did not come in time leaves it untouched too. On the
  //     main task the answer comes only while the toolbox's wait serves the main task.
  virtual void RunJavaScriptSync(const zorv::VString& script, zorv::VJSONValue* result) = 0;
  // 61. Calls a page function and waits for its result, as 60.
  virtual void CallFunctionSync(const zorv::VString& name,
                                const std::vector<zorv::VJSONValue>& args,
                                zorv::VJSONValue* result) = 0;

  // 62, 63. Preferences by id (kOption...). No view: SetOption is dropped and GetOption answers
  //     the default. Not finalized: the view keeps the value and hands it on when finalized.
  //     Options 101, 104 and 105 always read back what was set.
  virtual void SetOption(long id, bool value) = 0;
  virtual bool GetOption(long id) = 0;
  // 64. History by flags (kHistory...): a new list in *out with one reference for the caller,
  //     who releases it. Flags that select nothing, or no browser yet, leave *out unchanged.
  //     Waits at most 1000 ms for CEF.
  virtual void GetHistory(IURLHistoryList** out, unsigned long flags) = 0;

  // 65. Installs the listener of this web view (null removes it), replacing an earlier one
  //     without telling it. Dropped when there is no view: call it after CreateView. Takes
  //     effect at once in every other state; the view's disposal removes it. Not retained:
  //     keep the listener alive, and callable from CEF's IO thread, while it is installed
  //     (web_view_listener.h).
  virtual void SetListener(IWebViewListener* listener) = 0;
  // 66. The installed listener; null without a view.
  virtual IWebViewListener* GetListener() = 0;
  // 67. False before finalized; true after.
  virtual bool Reserved68() = 0;
  // 68. The identifier of the view's browser: -1 before ready. Waiting for it to change is how
  //     a host knows that the browser exists (run the main task's loop meanwhile).
  virtual int GetBrowserIdentifier() = 0;
};

class CSurfpaneCEF : public CSurfpaneBase {};
