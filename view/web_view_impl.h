// XWebViewCEF: the CEF implementation of IWebViewImpl, one object per web view.
//
// VWebView creates it in its constructor, attaches it when the host finalizes the view,
// detaches it when the view is disposed, and deletes it in its destructor. Attaching makes the
// "CEF_childView" child window inside the view's native parent window, the CefKzClient and,
// asynchronously, the browser; detaching unhooks and closes the browser and destroys the child
// window. The client stays held until this object is destroyed; an object destroyed while still
// attached (its view deleted without disposal) detaches first.
//
// Threads: every operation runs on the calling task, except AttachToView, DetachFromView,
// ShowBrowserWindow, SetParentView and the native path of SendMouseEvent, which carry
// themselves to the main task when the calling task has the main-task flag (main_task_call.h).
#pragma once

#include <windows.h>

#include <atomic>
#include <vector>

#include "include/cef_browser.h"
#include "include/internal/cef_ptr.h"
#include "view/web_view_impl_interface.h"
#include "zorv/zorv.h"

class CefKzClient;
class VWebView;

class XWebViewCEF : public zorv::VObject, public IWebViewImpl, public zorv::IIdleable {
 public:
  XWebViewCEF();
  ~XWebViewCEF() override;

  // The browser's identifier, or -1 while the client holds no browser.
  virtual int GetBrowserIdentifier();

  // IWebViewImpl, in table order.
  void* Reserved0() override;
  void LoadURL(const zorv::VURL& url) override;
  zorv::VURL* GetURL() override;
  zorv::VString* GetTitle() override;
  void GoBack() override;
  void GoForward() override;
  bool CanGoBack() override;
  bool CanGoForward() override;
  void Reload() override;
  void ReloadIgnoringCache() override;
  void StopLoading() override;
  bool IsLoading() override;
  void SetNavigationFilters(const URLPatternList& patterns, const URLFilterFlagList& allow) override;
  void GetNavigationFilters(URLPatternList& patterns, URLFilterFlagList& allow) override;
  void SetExternalFilters(const URLPatternList& patterns, const URLFilterFlagList& allow) override;
  void GetExternalFilters(URLPatternList& patterns, URLFilterFlagList& allow) override;
  void AllowURLOnce(const zorv::VURL& url) override;
  void GetLastLoadError(zorv::VURL& url, zorv::VString& text, int* code) override;
  zorv::VURL* GetLastFilteredURL() override;
  void LoadHTMLString(const zorv::VString& html, const zorv::VString& baseURL) override;
  zorv::VString* GetPageSource() override;
  void Reserved21() override;
  void Reserved22() override;
  void ZoomIn() override;
  void ZoomOut() override;
  void Reserved25() override;
  void SetOption2(bool on) override;
  void SetOption1(bool on) override;
  void SetOption3(bool on) override;
  void SetContextMenuEnabled(bool on) override;
  void SetInspectorEnabled(bool on) override;
  void SetOption102(bool on) override;
  void SetDropEnabled(bool on) override;
  void SetUnlistedOption(bool on) override;
  bool GetUnlistedOption() override;
  bool GetOption2() override;
  bool GetOption1() override;
  bool GetOption3() override;
  bool IsContextMenuEnabled() override;
  bool IsInspectorEnabled() override;
  bool GetOption102() override;
  void ShowBrowserWindow(bool show) override;
  bool IsBrowserWindowVisible() override;
  void RunJavaScriptAsync(const zorv::VString& script) override;
  void RunJavaScriptWithResult(const zorv::VString& requestId, const zorv::VString& script) override;
  void CallFunctionAsync(const zorv::VString& name,
                         const std::vector<zorv::VJSONValue>& args) override;
  void CallFunctionWithResult(const zorv::VString& requestId, const zorv::VString& name,
                              const std::vector<zorv::VJSONValue>& args) override;
  void RunJavaScriptSync(const zorv::VString& script, zorv::VJSONValue* result) override;
  void CallFunctionSync(const zorv::VString& name, const std::vector<zorv::VJSONValue>& args,
                        zorv::VJSONValue* result) override;
  void GetForwardHistory(IURLHistoryList** out, bool includeCurrent) override;
  void GetBackHistory(IURLHistoryList** out, bool includeCurrent) override;
  void GetFullHistory(IURLHistoryList** out) override;
  void SetListener(IWebViewListener* listener) override;
  IWebViewListener* GetListener() override;
  void Reserved54() override;
  void AttachToView(VWebView* view) override;
  void DetachFromView() override;
  void SendMouseEvent(const zorv::VMouseEvent& event, zorv::VPointOf<float>& where) override;
  void SendMouseUpEvent(const zorv::VMouseEvent& event, zorv::VPointOf<float>& where) override;
  bool SendKeyEvent(const zorv::VKeyEvent& event) override;
  void SetParentView(const zorv::VViewRef& parent) override;
  void ResizeBy(double dx, double dy, double dw, double dh) override;
  void InvalidateContent() override;
  void Activate() override;
  void Show() override;
  void Hide() override;
  void PutOnDuty() override;
  void UnfocusBrowser() override;
  bool Reserved68() override;
  void FocusBrowser() override;
  bool CanUndo() override;
  bool CanRedo() override;
  bool CanCopy() override;
  bool CanPaste() override;
  bool CanCut() override;
  bool CanDeleteSelection() override;
  bool CanSelectAll() override;
  bool Undo() override;
  bool Redo() override;
  void Copy() override;
  void Paste() override;
  void Cut() override;
  void DeleteSelection() override;
  void SelectAll() override;

  // zorv::IIdleable: nothing to do at idle time.
  void DoIdle() override;

  // What the client reads of its owner.
  HWND GetChildWindow() const { return fChildWindow; }
  VWebView* GetHostView() const { return fHostView; }
  // The host window: the toolbox window that holds the view, or null.
  HWND GetHostWindow() const;
  // The client made by AttachToView (a new reference), or null before.
  CefRefPtr<CefKzClient> GetClient() const;
  // The client's browser (a new reference), or null.
  CefRefPtr<CefBrowser> GetBrowser() const;
  // Takes the first entry of the allowed-once list that equals the URL text exactly; false when
  // there is none (navigation_policy.cpp). Any task.
  bool TakeAllowedOnceURL(const zorv::VString& url);

  // Script runs (js_execution.cpp). Sends one "runJS" message (mode, script, request id) to the
  // renderer of the client's browser; nothing without a browser.
  void SendRunJSMessage(const zorv::VString& mode, const zorv::VString& script,
                        const zorv::VString& requestId);
  // The call text of a page function: the name as given, "(", each argument's JSON text
  // separated by ",", ")"; no space anywhere.
  void BuildFunctionCallScript(zorv::VString& out, const zorv::VString& name,
                               const std::vector<zorv::VJSONValue>& args);

  // Live objects in this module, for leak checks.
  static long GetLiveCount();

 private:
  // History and zoom (history_source_zoom.cpp): a snapshot of one selection (HistoryMode) into
  // a new list for the caller, and one zoom step of CEF's level.
  void FetchHistory(IURLHistoryList** out, int32_t mode, bool includeCurrent);
  void ChangeZoomBy(double delta);

  // Fields, in order.
  std::vector<zorv::VString> fAllowedOnce;
  VWebView* fHostView;
  HWND fChildWindow;
  CefRefPtr<CefKzClient> fClient;
  std::atomic<IWebViewListener*> fListener;

  // Guards fClient, which AttachToView sets on the main task while host tasks may read it.
  mutable zorv::VCriticalSection fClientLock;
  // Guards fAllowedOnce: host tasks add to it while CEF's UI thread takes from it.
  zorv::VCriticalSection fAllowedOnceLock;

  // The edit commands' key-down and key-up: the letter with the shortcut modifier, or the
  // Delete key for null (input_forwarding.cpp).
  void SendEditKeys(const char* letter);
};
