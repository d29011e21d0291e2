// VWebView: the GUI view of one web-area document, the toolbox view that the host places in its
// window hierarchy and that shows one embedded browser.
//
// The view owns its browser implementation (an XWebViewCEF) and talks to it only through
// IWebViewImpl. It keeps ten option flags and both URL filter sets, answers from them while it
// is not initialised, and hands them over when the host finalizes it. Nearly every operation
// tests the toolbox frame's initialised flag first; while it is clear the operation does nothing
// and gives a fixed answer. The exceptions (SetListener, GetListener, Reserved54, GetHistory,
// the parent-window and parent-coordinate hooks, attach and detach) are marked below.
//
// The view lives on the host's GUI task; it holds no lock. Carrying work to the main task is the
// implementation's business.
#pragma once

#include <vector>

#include "component/url_filters.h"
#include "include/url_filter_types.h"
#include "include/url_history.h"
#include "view/web_view_impl_interface.h"
#include "include/web_view_listener.h"
#include "zorv/zorv.h"

class VWebView;

// The browser implementation of a view: made by the view's constructor, asked for its browser's
// identifier, deleted by the view's destructor. The two functions named in the default are
// defined beside XWebViewCEF (view/): CreateWebViewImpl makes a new XWebViewCEF with the toolbox
// object allocator (null when that fails); GetWebViewImplBrowserIdentifier is that object's own
// GetBrowserIdentifier. Every implementation is a zorv::VObject as well and is deleted through
// that base's virtual destructor.
IWebViewImpl* CreateWebViewImpl(VWebView* view);
int GetWebViewImplBrowserIdentifier(IWebViewImpl* impl);

struct WebViewImplFactory {
  IWebViewImpl* (*create)(VWebView* view);
  int (*browserIdentifier)(IWebViewImpl* impl);
};

class VWebView : public zorv::VView {
 public:
  // No bounds, empty filter sets, the option defaults, and a new browser implementation from the
  // current factory.
  VWebView();
  // Takes the view out of focus restoring (ForgetFocusRestore), deletes the implementation,
  // then the filter cache, then the toolbox view.
  ~VWebView() override;

  // The view is no longer the focus-on-restore target of the frames above it (the system view
  // that DoFinalizeInit gave it to among them) or of its super focusable: run at disposal, at
  // destruction and before the document takes the view out of its frame, so that focusing
  // them later never reaches a view that is gone.
  void ForgetFocusRestore();

  // The factory that views made from now on use (CreateWebViewImpl and
  // GetWebViewImplBrowserIdentifier unless another was put in place); returns the one before.
  // Views keep the factory they were made with.
  static WebViewImplFactory SetImplFactory(const WebViewImplFactory& factory);

  // Toolbox view hooks, in the toolbox's order.
  void DoSizeChangedBy(double dw, double dh) override;
  void DoPositionChangedBy(double dx, double dy) override;
  // Not tested for initialisation: the toolbox's hook first, then InvalidateContent.
  void DoParentCoordsChangedBy(double dx, double dy, double dw, double dh,
                               unsigned char flags) override;
  // Not tested for initialisation: SetParentView.
  void DoParentHwndChanged(zorv::VViewRef parent) override;
  // The toolbox's hook, attach, the options re-applied, the filter sets, the focus-on-restore of
  // a system view parent.
  void DoFinalizeInit() override;
  // The toolbox's hook, then DetachFromView (not tested for initialisation), then
  // ForgetFocusRestore.
  void DoPrepareDispose() override;
  void DoActivate() override;
  void DoShow() override;
  void DoHide() override;
  void DoMouseDown(const zorv::VMouseEvent& event, zorv::VPointOf<float>& where) override;
  void DoMouseUp(const zorv::VMouseEvent& event, zorv::VPointOf<float>& where) override;

  // New virtual operations, after all of the toolbox view's.
  virtual int Reserved134();
  virtual bool Reserved68();
  // The browser's identifier; -1 while not initialised or without a browser.
  virtual int GetBrowserIdentifier();
  virtual void Reserved137();

  // zorv::IFocusable, in its order.
  // The toolbox's own first; a new non-null super focusable then restores the focus to this
  // view, and the one it replaces no longer does.
  void SetSuperFocusable(zorv::IFocusable* super) override;
  bool DoKeyDown(const zorv::VKeyEvent& event) override;
  // The five edit commands answer true whether or not anything was done.
  bool DoCut(zorv::VScrap* scrap) override;
  bool DoCopy(zorv::VScrap* scrap) override;
  bool DoPaste(zorv::VScrap* scrap) override;
  bool DoClear(zorv::VScrap* scrap) override;
  bool DoSelectAll(zorv::VScrap* scrap) override;
  bool DoUndo() override;
  bool DoRedo() override;
  // FocusBrowser when initialised, then in every case the toolbox's DoTakeFocus.
  void DoFocus() override;
  void DoPutOnDuty() override;
  void DoPutOffDuty() override;

  // zorv::IDropable: drops into the page are the browser window's own business.
  bool DoCanAcceptDrag(zorv::IDragSource* source, const zorv::VPointOf<float>& where) override;
  void DoReceiveDrag(zorv::IDragSource* source, const zorv::VPointOf<float>& where) override;

  // Forwarding operations: the implementation's answer when initialised, else the given one.
  void* Reserved0();                                          // null
  bool LoadURL(const zorv::VURL& url);                        // false, the URL is not kept; true after the call
  zorv::VURL* GetURL();                                       // null
  zorv::VString* GetTitle();                                  // null
  void GoBack();
  void GoForward();
  bool CanGoBack();                                           // false
  bool CanGoForward();                                        // false
  void Reload();
  void ReloadIgnoringCache();
  void StopLoading();
  bool IsLoading();                                           // false
  void AllowURLOnce(const zorv::VURL& url);
  void GetLastLoadError(zorv::VURL& url, zorv::VString& text, int* code);  // outputs untouched
  zorv::VURL* GetLastFilteredURL();                           // null
  void LoadHTMLString(const zorv::VString& html, const zorv::VString& baseURL);
  zorv::VString* GetPageSource();                             // null
  void Reserved21();
  void Reserved22();
  void ZoomIn();
  void ZoomOut();
  void ShowBrowserWindow(bool show);
  bool IsBrowserWindowVisible();                              // false
  void RunJavaScriptAsync(const zorv::VString& script);
  void RunJavaScriptWithResult(const zorv::VString& requestId, const zorv::VString& script);
  void CallFunctionAsync(const zorv::VString& name, const std::vector<zorv::VJSONValue>& args);
  void CallFunctionWithResult(const zorv::VString& requestId, const zorv::VString& name,
                              const std::vector<zorv::VJSONValue>& args);
  // A given result is set undefined when nothing runs.
  void RunJavaScriptSync(const zorv::VString& script, zorv::VJSONValue* result);
  void CallFunctionSync(const zorv::VString& name, const std::vector<zorv::VJSONValue>& args,
                        zorv::VJSONValue* result);
  // Edit states (false when not initialised).
  bool CanUndo();
  bool CanRedo();
  bool CanCopy();
  bool CanPaste();
  bool CanCut();
  bool CanDeleteSelection();
  bool CanSelectAll();

  // Filter sets: a set call updates the cache (count rule of VWebURLFilters) and, when
  // initialised, gives the implementation the lists as passed; a get call answers from the
  // implementation when initialised, else with copies of the cache.
  void SetNavigationFilters(const URLPatternList& patterns, const URLFilterFlagList& flags);
  void GetNavigationFilters(URLPatternList& patterns, URLFilterFlagList& flags);
  void SetExternalFilters(const URLPatternList& patterns, const URLFilterFlagList& flags);
  void GetExternalFilters(URLPatternList& patterns, URLFilterFlagList& flags);

  // Options. Each setter stores first and then, when initialised, calls the implementation's
  // setter. InspectorEnabled on implies Option102 on: setting InspectorEnabled on sets Option102
  // on first; setting Option102 off while InspectorEnabled is on sets InspectorEnabled off first.
  // The getters answer the implementation when initialised, else the stored flag.
  void SetOption1(bool on);
  void SetOption2(bool on);
  void SetOption3(bool on);
  void SetContextMenuEnabled(bool on);
  void SetInspectorEnabled(bool on);
  void SetOption102(bool on);
  void SetDropEnabled(bool on);
  void SetUnlistedOption(bool on);
  bool GetOption1();
  bool GetOption2();
  bool GetOption3();
  bool IsContextMenuEnabled();
  bool IsInspectorEnabled();
  bool GetOption102();
  // Store only / the stored flag, initialised or not. The CEF client reads these three.
  void SetNewWindowsInSystemBrowser(bool on);
  void SetExternalURLsInSystemBrowser(bool on);
  bool GetDropEnabled() const { return fDropEnabled; }
  bool GetNewWindowsInSystemBrowser() const { return fNewWindowsInSystemBrowser; }
  bool GetExternalURLsInSystemBrowser() const { return fExternalURLsInSystemBrowser; }

  // Not tested for initialisation. History flags: exactly 0x31 the full history; else bit 0x20
  // the forward history, else bit 0x10 the back history, bit 0x01 including the current entry;
  // anything else calls nothing and leaves *out untouched.
  void GetHistory(IURLHistoryList** out, uint32_t flags);
  void SetListener(IWebViewListener* listener);
  IWebViewListener* GetListener();                            // null without an implementation
  void Reserved54();

 private:
  // Initialised, with an implementation to forward to.
  bool IsReady() const { return fImpl != nullptr && IsInitialized(); }

  // Members, in order.
  IWebViewImpl* fImpl;  // owned; null only when it could not be made
  bool fOption2;
  bool fOption1;
  bool fOption3;
  bool fContextMenuEnabled;
  bool fInspectorEnabled;
  bool fOption102;
  bool fDropEnabled;
  bool fUnlistedOption;
  bool fNewWindowsInSystemBrowser;
  bool fExternalURLsInSystemBrowser;
  VWebURLFilters fFilters;
  WebViewImplFactory fFactory;  // the factory that made fImpl
};
