// The browser-implementation interface of one web area: what the GUI view (VWebView) calls on the
// browser side. XWebViewCEF implements it. The interface is internal to the component, but its
// slot order is fixed: nothing may be inserted, removed or moved.
//
// No base class, no data, no virtual destructor: the first slot is an ordinary operation. The
// implementing object is created and deleted through its own class.
//
// Calls come on whatever task the host uses to call the document or the view. AttachToView,
// DetachFromView, ShowBrowserWindow, SetParentView and the native-message path of SendMouseEvent
// carry themselves to the host's main task; every other operation runs on the calling task.
//
// "new" below: the result is a newly allocated toolbox object that the caller owns and deletes.
#pragma once

#include <vector>

#include "include/url_filter_types.h"
#include "include/url_history.h"
#include "include/web_view_listener.h"
#include "zorv/zorv.h"

class VWebView;

class IWebViewImpl {
 public:
  // 0. Always null.
  virtual void* Reserved0() = 0;

  // Navigation.
  // 1. Loads the URL's absolute form into the main frame; kept as pending until the browser exists.
  virtual void LoadURL(const zorv::VURL& url) = 0;
  // 2. The main frame's URL as last reported by the browser (new).
  virtual zorv::VURL* GetURL() = 0;
  // 3. The page title as last reported by the browser (new).
  virtual zorv::VString* GetTitle() = 0;
  virtual void GoBack() = 0;                // 4
  virtual void GoForward() = 0;             // 5
  virtual bool CanGoBack() = 0;             // 6
  virtual bool CanGoForward() = 0;          // 7
  virtual void Reload() = 0;                // 8
  virtual void ReloadIgnoringCache() = 0;   // 9
  virtual void StopLoading() = 0;           // 10
  virtual bool IsLoading() = 0;             // 11

  // URL filters. A set whose pattern count differs from its flag count is emptied.
  // 12. Replaces the navigation filter set.
  virtual void SetNavigationFilters(const URLPatternList& patterns,
                                    const URLFilterFlagList& allow) = 0;
  // 13. Copies the navigation filter set out.
  virtual void GetNavigationFilters(URLPatternList& patterns, URLFilterFlagList& allow) = 0;
  // 14. Replaces the external filter set.
  virtual void SetExternalFilters(const URLPatternList& patterns,
                                  const URLFilterFlagList& allow) = 0;
  // 15. Copies the external filter set out.
  virtual void GetExternalFilters(URLPatternList& patterns, URLFilterFlagList& allow) = 0;
  // 16. Lets this URL pass the next navigation check unfiltered.
  virtual void AllowURLOnce(const zorv::VURL& url) = 0;
  // 17. The last load error; code may be null.
  virtual void GetLastLoadError(zorv::VURL& url, zorv::VString& text, int* code) = 0;
  // 18. The last URL that the filters blocked or diverted (new).
  virtual zorv::VURL* GetLastFilteredURL() = 0;

  // Page text.
  // 19. Shows the HTML text under the base URL ("about:blank" when empty).
  virtual void LoadHTMLString(const zorv::VString& html, const zorv::VString& baseURL) = 0;
  // 20. The main frame's source text (new), or null.
  virtual zorv::VString* GetPageSource() = 0;
  virtual void Reserved21() = 0;            // 21, does nothing
  virtual void Reserved22() = 0;            // 22, does nothing

  // Zoom: the level moves by 1.0 per step.
  virtual void ZoomIn() = 0;                // 23
  virtual void ZoomOut() = 0;               // 24
  virtual void Reserved25() = 0;            // 25, does nothing

  // Web-area options. Options 1, 2, 3, 101, 102 and the unlisted one live in the view's cache:
  // their setters here do nothing and their getters answer constants.
  virtual void SetOption2(bool on) = 0;             // 26
  virtual void SetOption1(bool on) = 0;             // 27
  virtual void SetOption3(bool on) = 0;             // 28
  virtual void SetContextMenuEnabled(bool on) = 0;  // 29, option 4: the page's context menu
  virtual void SetInspectorEnabled(bool on) = 0;    // 30, option 100: developer tools
  virtual void SetOption102(bool on) = 0;           // 31
  virtual void SetDropEnabled(bool on) = 0;         // 32, option 101
  virtual void SetUnlistedOption(bool on) = 0;      // 33
  virtual bool GetUnlistedOption() = 0;             // 34, true
  virtual bool GetOption2() = 0;                    // 35, true
  virtual bool GetOption1() = 0;                    // 36, false
  virtual bool GetOption3() = 0;                    // 37, false
  virtual bool IsContextMenuEnabled() = 0;          // 38, option 4
  virtual bool IsInspectorEnabled() = 0;            // 39, option 100
  virtual bool GetOption102() = 0;                  // 40, true

  // The browser's child window.
  // 41. Shows or hides it; carried to the main task.
  virtual void ShowBrowserWindow(bool show) = 0;
  // 42. The child window is visible.
  virtual bool IsBrowserWindowVisible() = 0;

  // JavaScript.
  // 43. Runs a script; no result.
  virtual void RunJavaScriptAsync(const zorv::VString& script) = 0;
  // 44. Runs a script; its result reaches the host's handler later under requestId.
  virtual void RunJavaScriptWithResult(const zorv::VString& requestId,
                                       const zorv::VString& script) = 0;
  // 45. Calls a page function; no result.
  virtual void CallFunctionAsync(const zorv::VString& name,
                                 const std::vector<zorv::VJSONValue>& args) = 0;
  // 46. Calls a page function; its result reaches the host's handler later under requestId.
  virtual void CallFunctionWithResult(const zorv::VString& requestId, const zorv::VString& name,
                                      const std::vector<zorv::VJSONValue>& args) = 0;
  // 47. Runs a script and waits (at most 5000 ms) for its result, which is written into result
  //     (when given) before it returns: the value, undefined for "undefined", unchanged when the
  //     script threw or nothing came in time. The runs of one view take turns across tasks, each
  //     waiting for those ahead of it first; a run started on a thread where a run of the same
  //     view is already going (a listener called back during the main task's serving wait)
  //     returns at once with result untouched.
  virtual void RunJavaScriptSync(const zorv::VString& script, zorv::VJSONValue* result) = 0;
  // 48. Calls a page function and waits for its result, as 47.
  virtual void CallFunctionSync(const zorv::VString& name,
                                const std::vector<zorv::VJSONValue>& args,
                                zorv::VJSONValue* result) = 0;

  // History: each stores a new list with one reference for the caller in *out; without a browser
  // *out is left unchanged.
  // 49. The entries after the current one.
  virtual void GetForwardHistory(IURLHistoryList** out, bool includeCurrent) = 0;
  // 50. The entries before the current one.
  virtual void GetBackHistory(IURLHistoryList** out, bool includeCurrent) = 0;
  // 51. All entries.
  virtual void GetFullHistory(IURLHistoryList** out) = 0;

  // 52. Installs the host's listener; null removes it.
  virtual void SetListener(IWebViewListener* listener) = 0;
  // 53. The installed listener, or null.
  virtual IWebViewListener* GetListener() = 0;
  // 54. Does nothing.
  virtual void Reserved54() = 0;

  // Life with the view.
  // 55. Creates the child window, the client and the browser for the view; carried to the main task.
  virtual void AttachToView(VWebView* view) = 0;
  // 56. Unhooks and closes the browser, destroys the child window, drops the listener; carried to
  //     the main task.
  virtual void DetachFromView() = 0;

  // Input.
  // 57. Forwards a mouse-button press to the page.
  virtual void SendMouseEvent(const zorv::VMouseEvent& event, zorv::VPointOf<float>& where) = 0;
  // 58. Does nothing.
  virtual void SendMouseUpEvent(const zorv::VMouseEvent& event, zorv::VPointOf<float>& where) = 0;
  // 59. Forwards a key event to the page; true when forwarded.
  virtual bool SendKeyEvent(const zorv::VKeyEvent& event);

  // Windows and focus.
  // 60. Re-parents the child window; carried to the main task.
  virtual void SetParentView(const zorv::VViewRef& parent) = 0;
  // 61. The view moved by dx, dy and grew by dw, dh.
  virtual void ResizeBy(double dx, double dy, double dw, double dh) = 0;
  // 62. The parent's coordinates changed.
  virtual void InvalidateContent() = 0;
  virtual void Activate() = 0;              // 63, does nothing
  virtual void Show() = 0;                  // 64, shows the windows of the view
  virtual void Hide() = 0;                  // 65, hides them
  virtual void PutOnDuty() = 0;             // 66, does nothing
  virtual void UnfocusBrowser() = 0;        // 67, takes the focus from the browser
  virtual bool Reserved68() = 0;            // 68, true
  // 69. Gives the focus to the browser.
  virtual void FocusBrowser();

  // Edit states, in the order of the commands below.
  virtual bool CanUndo() = 0;               // 70
  virtual bool CanRedo() = 0;               // 71
  virtual bool CanCopy() = 0;               // 72
  virtual bool CanPaste() = 0;              // 73
  virtual bool CanCut() = 0;                // 74
  virtual bool CanDeleteSelection() = 0;    // 75
  virtual bool CanSelectAll() = 0;          // 76

  // Edit commands on the page's focused frame.
  virtual bool Undo() = 0;                  // 77
  virtual bool Redo() = 0;                  // 78
  virtual void Copy() = 0;                  // 79
  virtual void Paste() = 0;                 // 80
  virtual void Cut() = 0;                   // 81
  virtual void DeleteSelection() = 0;       // 82
  virtual void SelectAll() = 0;             // 83

 protected:
  // Not part of the table: the object is deleted through its implementing class.
  ~IWebViewImpl() = default;
};

// The two operations with a body of their own: an implementation that keeps them forwards no
// key and moves no focus.
inline bool IWebViewImpl::SendKeyEvent(const zorv::VKeyEvent&) { return false; }
inline void IWebViewImpl::FocusBrowser() {}
