// The web-area document interface that the host calls, slot by slot.
//
// zorv::CComponent (slots 0-6) <- zorv::CAreaDocument (7-26) <- CSurfpaneBase (27-68)
// <- CSurfpaneCEF (adds none). The slot order is binding: the host calls through it.
#pragma once

#include <vector>

#include "include/url_filter_types.h"
#include "include/url_history.h"
#include "include/web_view_listener.h"
#include "zorv/zorv.h"

// Flags of GetHistory.
enum : unsigned long {
  kHistoryIncludeCurrent = 0x01,
  kHistoryBack = 0x10,
  kHistoryForward = 0x20,
  kHistoryFull = 0x31,  // exactly this value: the whole history
};

// Preference ids of SetOption and GetOption. Any other id is ignored when set and reads true.
enum : long {
  kOptionOption1 = 1,
  kOptionOption2 = 2,
  kOptionOption3 = 3,
  kOptionContextMenuEnabled = 4,
  kOptionInspectorEnabled = 100,
  kOptionDropEnabled = 101,
  kOptionOption102 = 102,
  kOptionNewWindowsInSystemBrowser = 104,
  kOptionExternalURLsInSystemBrowser = 105,
};

class CSurfpaneBase : public zorv::CAreaDocument {
 public:
  // 27. Makes the document's view once; true when the document has a view.
  virtual bool CreateView() = 0;
  // 28. Always 0.
  virtual void* Reserved0() = 0;
  // 29. Passed to the browser implementation whenever the view has one; does nothing there.
  virtual void Reserved54() = 0;

  // Navigation and page text. While the view is not initialised these do nothing and answer
  // false or null; results marked new are owned by the caller.
  virtual bool LoadURL(const zorv::VURL& url) = 0;                                      // 30
  virtual zorv::VURL* GetURL() = 0;                                                     // 31, new
  virtual zorv::VString* GetTitle() = 0;                                                // 32, new
  virtual void LoadHTMLString(const zorv::VString& html, const zorv::VString& baseURL) = 0;  // 33
  virtual zorv::VString* GetPageSource() = 0;                                           // 34, new
  virtual void GoBack() = 0;                                                            // 35
  virtual void GoForward() = 0;                                                         // 36
  virtual bool CanGoBack() = 0;                                                         // 37
  virtual bool CanGoForward() = 0;                                                      // 38
  virtual void Reload() = 0;                                                            // 39
  virtual void ReloadIgnoringCache() = 0;                                               // 40
  virtual void StopLoading() = 0;                                                       // 41
  virtual bool IsLoading() = 0;                                                         // 42

  // URL filters: kept by the view and passed on once it is initialised.
  virtual void SetNavigationFilters(const URLPatternList& patterns,
                                    const URLFilterFlagList& allow) = 0;                // 43
  virtual void GetNavigationFilters(URLPatternList& patterns, URLFilterFlagList& allow) = 0;  // 44
  virtual void SetExternalFilters(const URLPatternList& patterns,
                                  const URLFilterFlagList& allow) = 0;                  // 45
  virtual void GetExternalFilters(URLPatternList& patterns, URLFilterFlagList& allow) = 0;    // 46
  virtual void AllowURLOnce(const zorv::VURL& url) = 0;                                 // 47
  virtual zorv::VURL* GetLastFilteredURL() = 0;                                         // 48, new
  virtual void Reserved21() = 0;                                                        // 49
  virtual void Reserved22() = 0;                                                        // 50

  virtual void ShowBrowserWindow(bool show) = 0;                                        // 51
  virtual bool IsBrowserWindowVisible() = 0;                                            // 52
  virtual void ZoomIn() = 0;                                                            // 53
  virtual void ZoomOut() = 0;                                                           // 54
  // 55. Without an initialised view the out-parameters keep their values.
  virtual void GetLastLoadError(zorv::VURL& url, zorv::VString& text, int* code) = 0;

  // JavaScript. The synchronous forms set a given result undefined when nothing runs.
  virtual void RunJavaScriptAsync(const zorv::VString& script) = 0;                     // 56
  virtual void RunJavaScriptWithResult(const zorv::VString& requestId,
                                       const zorv::VString& script) = 0;                // 57
  virtual void CallFunctionAsync(const zorv::VString& name,
                                 const std::vector<zorv::VJSONValue>& args) = 0;        // 58
  virtual void CallFunctionWithResult(const zorv::VString& requestId, const zorv::VString& name,
                                      const std::vector<zorv::VJSONValue>& args) = 0;   // 59
  virtual void RunJavaScriptSync(const zorv::VString& script, zorv::VJSONValue* result) = 0;  // 60
  virtual void CallFunctionSync(const zorv::VString& name,
                                const std::vector<zorv::VJSONValue>& args,
                                zorv::VJSONValue* result) = 0;                          // 61

  // Preferences by id (kOption...).
  virtual void SetOption(long id, bool value) = 0;                                      // 62
  virtual bool GetOption(long id) = 0;                                                  // 63
  // 64. History by flags (kHistory...): a new list with one reference for the caller in *out;
  //     flags that select nothing, or no browser, leave *out unchanged.
  virtual void GetHistory(IURLHistoryList** out, unsigned long flags) = 0;

  virtual void SetListener(IWebViewListener* listener) = 0;                             // 65
  virtual IWebViewListener* GetListener() = 0;                                          // 66
  virtual bool Reserved68() = 0;                                                        // 67
  // 68. The identifier of the view's browser; -1 before initialisation or without a browser.
  virtual int GetBrowserIdentifier() = 0;
};

class CSurfpaneCEF : public CSurfpaneBase {};
