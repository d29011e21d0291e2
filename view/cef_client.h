// CefKzClient: the CEF client of one embedded browser.
//
// XWebViewCEF::AttachToView makes one per web view, with itself as the owner, and hands it to
// CefBrowserHost::CreateBrowser. The client keeps the browser and the per-browser state that the
// browser view reads and writes: URL, title, pending URL, message router, filters, last error,
// subclassed windows, progress, synchronous-request slots, menu flags.
//
// Threads. CEF calls the handlers on its UI thread (the host's main thread); the handler getters
// and the counting may come on any thread. The host's tasks read and write part of the state
// too (navigation operations of XWebViewCEF), so the browser, the pending URL, the current URL
// and title and the owner are kept under the client's state lock: "is there a browser, else keep
// the URL as pending" and "take the browser, then the pending URL" are each one step under that
// lock. The lock is never held while CEF, the host or the listener is called.
//
// Popups. A popup that CEF opens itself gets this same client; it is served by the client's
// router but never becomes the client's browser: the view's browser, its windows and its router
// handlers stay with the first browser.
#pragma once

#include <windows.h>

#include <atomic>
#include <deque>
#include <set>
#include <utility>
#include <vector>

#include "include/cef_client.h"
#include "include/cef_context_menu_handler.h"
#include "include/cef_display_handler.h"
#include "include/cef_download_handler.h"
#include "include/cef_drag_handler.h"
#include "include/cef_life_span_handler.h"
#include "include/cef_load_handler.h"
#include "include/cef_request_handler.h"
#include "include/wrapper/cef_message_router.h"
#include "view/url_filters_cef.h"
#include "zorv/zorv.h"

class IWebViewListener;
class VWebView;
class XWebViewCEF;
class CefKzJSBridgeQueryHandler;
class CefKzMessageRouterBrowserSideHandler;

class CefKzClient : public CefClient,
                    public CefLifeSpanHandler,
                    public CefRequestHandler,
                    public CefDisplayHandler,
                    public CefContextMenuHandler,
                    public CefLoadHandler,
                    public CefDragHandler,
                    public CefDownloadHandler,
                    public CefMessageRouterBrowserSide::Handler {
 public:
  // The count starts at 0; the creator's CefRefPtr takes the first reference.
  explicit CefKzClient(XWebViewCEF* owner);
  ~CefKzClient() override;

  // CefBaseRefCounted.
  void AddRef() const override;
  bool Release() const override;
  bool HasOneRef() const override;

  // CefClient: this object is its own context-menu, display, download, drag, life-span, load
  // and request handler (each getter hands out a new reference); no other handler.
  CefRefPtr<CefContextMenuHandler> GetContextMenuHandler() override { return this; }
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }
  CefRefPtr<CefDownloadHandler> GetDownloadHandler() override { return this; }
  CefRefPtr<CefDragHandler> GetDragHandler() override { return this; }
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }
  CefRefPtr<CefRequestHandler> GetRequestHandler() override { return this; }

  // CefLifeSpanHandler (UI thread).
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override;
  // Every close that reaches DoClose (the page's window.close(), a CloseBrowser of the
  // component's) is taken over: it answers true and destroys the browser's window in a later
  // pass (browser_close.h), so CEF never posts WM_CLOSE to the host's top-level window.
  bool DoClose(CefRefPtr<CefBrowser> browser) override;
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override;

  // CefDisplayHandler (UI thread).
  void OnAddressChange(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                       const CefString& url) override;
  void OnTitleChange(CefRefPtr<CefBrowser> browser, const CefString& title) override;

  // CefContextMenuHandler (UI thread): the page's own short menu and the inspector item
  // (context_menu.cpp). CEF shows the menu itself and runs every command but the inspector's.
  void OnBeforeContextMenu(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                           CefRefPtr<CefContextMenuParams> params,
                           CefRefPtr<CefMenuModel> model) override;
  bool OnContextMenuCommand(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                            CefRefPtr<CefContextMenuParams> params, int command_id,
                            CefContextMenuHandler::EventFlags event_flags) override;

  // The menu's switches (any task; each takes effect at the next menu or command). Switching
  // the inspector off also closes an open developer-tools window of the browser.
  void SetContextMenuEnabled(bool enabled);
  void SetInspectorEnabled(bool enabled);
  bool IsContextMenuEnabled() const;
  bool IsInspectorEnabled() const;

  // CefDragHandler (UI thread): true cancels the drag.
  bool OnDragEnter(CefRefPtr<CefBrowser> browser, CefRefPtr<CefDragData> dragData,
                   CefDragHandler::DragOperationsMask mask) override;

  // CefDownloadHandler (UI thread).
  void OnBeforeDownload(CefRefPtr<CefBrowser> browser, CefRefPtr<CefDownloadItem> download_item,
                        const CefString& suggested_name,
                        CefRefPtr<CefBeforeDownloadCallback> callback) override;

  // CefLifeSpanHandler (CEF's IO thread on this build), CefRequestHandler and CefLoadHandler:
  // the navigation policy (navigation_policy.cpp) and the load tracking (resource_loading.cpp).
  bool OnBeforePopup(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                     const CefString& target_url, const CefString& target_frame_name,
                     CefLifeSpanHandler::WindowOpenDisposition target_disposition,
                     bool user_gesture, const CefPopupFeatures& popupFeatures,
                     CefWindowInfo& windowInfo, CefRefPtr<CefClient>& client,
                     CefBrowserSettings& settings, bool* no_javascript_access) override;
  bool OnBeforeBrowse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                      CefRefPtr<CefRequest> request, bool is_redirect) override;
  bool OnOpenURLFromTab(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                        const CefString& target_url,
                        CefRequestHandler::WindowOpenDisposition target_disposition,
                        bool user_gesture) override;
  ReturnValue OnBeforeResourceLoad(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                   CefRefPtr<CefRequest> request,
                                   CefRefPtr<CefRequestCallback> callback) override;
  bool OnResourceResponse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                          CefRefPtr<CefRequest> request, CefRefPtr<CefResponse> response) override;
  void OnResourceLoadComplete(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                              CefRefPtr<CefRequest> request, CefRefPtr<CefResponse> response,
                              URLRequestStatus status, int64 received_content_length) override;
  void OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser,
                                 TerminationStatus status) override;
  void OnLoadStart(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                   TransitionType transition_type) override;
  void OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                 int httpStatusCode) override;
  void OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, ErrorCode errorCode,
                   const CefString& errorText, const CefString& failedUrl) override;

  // Navigation decision for a URL text: 0 allow, 1 blocked by the navigation filters, 2 caught
  // by the external filters. UI thread (or any task: the filters are read under the state lock).
  int DecideNavigation(const zorv::VString& url);
  // Opens the URL in the system browser when its scheme allows it (system_browser.h).
  void OpenInSystemBrowser(const CefString& url);
  // The load progress and the last load error as they stand (any task).
  double GetProgress() const;
  void GetLastLoadError(zorv::VURL& url, zorv::VString& text, int* code) const;
  CefString GetLastFilteredURL() const;

  // One handler call that uses the owner (owner_calls.h). While one is in flight, detaching and
  // replacing the listener wait for it on other threads; on its own thread they do not, and
  // the call then finds no owner from that moment on.
  class OwnerCall;
  // Waits until no handler call that began before now is in flight on another thread, serving
  // sent messages meanwhile. No time limit.
  void WaitForOwnerCalls();

  // CefClient (UI thread): the renderer's messages and the router's (renderer_messages.cpp).
  // Nothing is done once the view detached (false, the router not asked); otherwise the router
  // first, then "ResultJSAsync", "ResultJSSync", "GetContent", "isJsBridgeEnabled" by name.
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId source_process,
                                CefRefPtr<CefProcessMessage> message) override;

  // Hands a page query of one of this client's browsers to the web view's listener, with an
  // answer channel (js_bridge.cpp). UI thread.
  void ForwardJSBridgeQuery(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                            int64 query_id, const CefString& request, bool persistent,
                            CefRefPtr<CefMessageRouterBrowserSide::Callback> callback);
  // The listener's last answer to "isJsBridgeEnabled" for this browser (false before any).
  bool IsJSBridgeGranted(int browser_id) const;

  // Synchronous runs of the view's browser (js_execution.cpp, renderer_messages.cpp). One run
  // at a time: a run takes the view's turn (first come, first served), arms the slot (the
  // caller's result, then the event), sends, waits, disarms the slot (the result, then the
  // event) and hands the turn on. The slot is read and written only under its own lock, so an
  // answer that comes after a run gave up writes into nothing and signals nothing.
  // False when the turn did not come within what the runs ahead of this one can take.
  bool TakeSyncTurn();
  void GiveSyncTurn();
  void ArmSyncSlot(zorv::VJSONValue* target, zorv::VSyncEvent* event);
  void DisarmSyncSlot();
  // The main frame's source arrived for the run with this serial (UI thread).
  void DeliverSyncContent(uint32_t serial, const CefString& source);

  // A new reference to the view's browser: null until OnAfterCreated has handed the pending
  // URL over (the moment TakeBrowserOrKeepPending starts giving the browser, so that every
  // operation sees the browser from one moment on) and again from its OnBeforeClose. Any task.
  CefRefPtr<CefBrowser> GetBrowser() const;

  // Navigation state shared with the host's tasks (any task).
  // The browser to load into, or null; with null the URL became the pending URL (an empty one
  // clears it). One step under the state lock, so a URL given while the browser arrives is
  // never lost.
  CefRefPtr<CefBrowser> TakeBrowserOrKeepPending(const CefString& url);
  CefString GetPendingURL() const;
  CefString GetCurrentURL() const;
  CefString GetCurrentTitle() const;

  // The owner, or null once the view detached. Any task.
  XWebViewCEF* GetOwner() const;
  // Clears the owner for good and returns the view's browser as it was at that moment, in one
  // step: a browser that arrives later finds no owner and is closed by OnAfterCreated; one that
  // arrived earlier is returned, for the caller to close. Also hands out the popups that this
  // client still serves, which close with the view.
  CefRefPtr<CefBrowser> ClearOwner(std::vector<CefRefPtr<CefBrowser>>* popups);

  // Window fields (set and cleared under the map lock, window_maps.cpp).
  HWND GetBrowserWidget() const;
  HWND GetRenderWidget() const;
  WNDPROC GetSavedBrowserWidgetProc() const { return fSavedBrowserWidgetProc; }
  WNDPROC GetSavedRenderWidgetProc() const { return fSavedRenderWidgetProc; }

  // Router objects (UI thread).
  CefRefPtr<CefMessageRouterBrowserSide> GetRouter() const { return fRouter; }
  CefKzMessageRouterBrowserSideHandler* GetHostRouteHandler() const { return fHostRouteHandler; }
  CefKzJSBridgeQueryHandler* GetListenerRouteHandler() const { return fListenerRouteHandler; }

  // Map operations (window_maps.cpp): each takes the map lock for its own work only.
  static void RegisterBrowserWidget(CefKzClient* client, HWND hwnd);
  static void RegisterRenderWidget(CefKzClient* client, HWND hwnd);
  static void UnregisterBrowserWidget(CefKzClient* client, HWND hwnd);
  static void UnregisterRenderWidget(CefKzClient* client, HWND hwnd);

  // Puts back the subclassed procedures of the windows this client knows and unregisters
  // them, whether or not the client holds a browser; from then on the client subclasses no
  // window again (detach, and the close of the view's browser). A procedure is put back only
  // on a window that still exists, still has this client's procedure and that the map still
  // gives to this client: a handle that now names another window is left alone.
  void RestoreSubclassedWindows();

  // Window subclassing (window_maps.cpp). Each is one step under the map lock, so a detach on
  // another task comes either before it (nothing is installed) or after it (and puts the
  // procedure back); none is done once RestoreSubclassedWindows ran.
  // Registers the browser widget window and installs BrowserWidgetWndProc on it.
  bool SubclassBrowserWidgetWindow(HWND widget);
  // A render window being created: the render window registered so far gets its procedure back
  // and leaves the map, then this one is registered and gets RenderWidgetWndProc. With replace
  // false nothing happens while a render window is registered.
  bool SubclassRenderWindow(HWND render, bool replace = true);
  // A render window going (any of them): the registered one gets its procedure back and
  // leaves the map.
  void ReleaseRenderWindow();
  // The native mouse path: lifts RenderWidgetWndProc from the registered render window (true
  // when it was on top and is now lifted), and puts it back afterwards if the window is still
  // the registered one.
  bool LiftRenderWidgetSubclass(HWND render);
  void ReinstallRenderWidgetSubclass(HWND render);

  // Looks for the render window among the browser widget window's children and subclasses it,
  // when the client holds a browser, knows its browser widget window and no render window yet
  // (the renderer's report of a new script context calls it).
  void SubclassRenderWidget();

  // The window the window procedures hand keys and presses to: the toolbox window that holds
  // the owner's view, read under the state lock (a detach clears the owner under the same lock,
  // before the view can go); null once the view detached.
  HWND GetOwnerHostWindow() const;

  // A reference for a window procedure that found this client in a map (map lock held): none
  // when the count already reached 0 and the client is on its way out.
  bool AddRefIfAlive() const;

  // What a window procedure needs of the client of a window, copied in one step under the map
  // lock (window_maps.cpp): a counted reference, so that the client outlives the procedure's
  // call whatever other tasks release meanwhile, and the saved procedures as they
  // were. The browser-widget map is asked first, then the render-window map. False (nothing
  // taken) when neither knows the window.
  struct ClientWindows {
    CefRefPtr<CefKzClient> client;
    WNDPROC savedBrowserWidgetProc = nullptr;
    WNDPROC savedRenderWidgetProc = nullptr;
  };
  static bool FindWindowsOf(HWND hwnd, ClientWindows* out);

  // Live clients in this module, for leak checks.
  static long GetLiveCount();

  // Shut-down (main thread, before CEF's last passes): destroys the windows of every browser
  // that a client of this module still holds (views not yet disposed and their popups), so that
  // each gets its OnBeforeClose before CefShutdown; a browser that arrives later closes at once.
  static void CloseAllBrowsersForShutDown();

  // A browser of this module is still open (the view's or a popup, until its OnBeforeClose), or
  // one that a view asked for is still being made inside a window that still exists. CefShutdown
  // must not run while this holds: the engine then crashes on one of its own threads. Any task.
  static bool AnyBrowserOpenOrComing();

  // The view asks CEF for its browser inside parent (before CefBrowserHost::CreateBrowser), and
  // the answer when CEF refused to make one. Any task.
  void NoteBrowserAsked(HWND parent);
  void NoteBrowserRefused();

 private:
  friend class XWebViewCEF;

  // ReleaseRenderWindow with the map lock held (window_maps.cpp).
  void ReleaseRenderWindowLocked();

  // The browser is the view's own (not a popup); fStateLock held.
  bool IsViewBrowserLocked(const CefRefPtr<CefBrowser>& browser) const;

  // Renderer messages (renderer_messages.cpp).
  void AnswerSyncRun(const CefString& text);
  void FetchContentForSyncRun(CefRefPtr<CefBrowser> browser);
  void AnswerJSBridgeCheck(CefRefPtr<CefBrowser> browser);
  // The browser closed: its bridge grant goes, its answer channels let go of the router's
  // callbacks, and a run waiting for its answer is released (js_bridge.cpp).
  void ForgetScriptState(CefRefPtr<CefBrowser> browser, bool isViewBrowser);

  // Steps of OnAfterCreated that only the view's browser gets.
  void SetUpRouter();
  void FitBrowserWindow(HWND childWindow, HWND browserWindow);
  void SubclassBrowserWidget(HWND browserWindow);

  // Fields, in order.
  CefString fURL;                                               // 1
  CefString fTitle;                                             // 2
  CefRefPtr<CefMessageRouterBrowserSide> fRouter;               // 3
  CefKzMessageRouterBrowserSideHandler* fHostRouteHandler;      // 4, owned
  CefKzJSBridgeQueryHandler* fListenerRouteHandler;             // 5, owned
  CefString fPendingURL;                                        // 6
  CefRefPtr<CefBrowser> fBrowser;                               // 7
  zorv::VSyncEvent* fSyncEvent;                                 // 8, held by the waiting run
  zorv::VJSONValue* fSyncResult;                                // 9, not owned
  std::atomic<bool> fContextMenuEnabled;                        // 10
  std::atomic<bool> fInspectorEnabled;                          // 11
  zorv::VURL fLastErrorURL;                                     // 12
  zorv::VString fLastErrorText;                                 // 13
  int32_t fLastErrorCode;                                       // 14
  XWebURLFilters fFilters;                                      // 15
  CefString fLastFilteredURL;                                   // 16
  XWebViewCEF* fOwner;                                          // 17, not owned
  WNDPROC fSavedBrowserWidgetProc;                              // 18
  WNDPROC fSavedRenderWidgetProc;                               // 19
  HWND fBrowserWidget;                                          // 20
  HWND fRenderWidget;                                           // 21
  double fProgress;                                             // 22
  mutable std::atomic<int32_t> fRefCount;                       // 23
  mutable zorv::VCriticalSection fLoadStateLock;                // 24

  // Guards fURL, fTitle, fPendingURL, fBrowser, fOwner and the fields below. Recursive.
  mutable zorv::VCriticalSection fStateLock;
  // A browser has been taken (any later one is a popup).
  bool fHadBrowser;
  // The pending URL was handed to the browser: from now on URLs go straight to it, and
  // GetBrowser gives it to every operation.
  bool fNavigable;
  // Counts the URLs stored as pending (OnAfterCreated loads until no new one came in).
  uint32_t fPendingSerial;
  // The window that the view's browser was asked for in, until OnAfterCreated (or CEF refused).
  HWND fBrowserAskedIn = nullptr;
  // Popups that CEF opened on this client and that are not closed yet.
  std::vector<CefRefPtr<CefBrowser>> fPopups;
  // Handler calls in flight with the owner (serial, thread) and the events of the threads that
  // wait for them (owner_calls.cpp).
  std::vector<std::pair<uint64_t, DWORD>> fOwnerCalls;
  uint64_t fOwnerCallSerial = 0;
  std::vector<HANDLE> fOwnerCallWaiters;

  // The browser is the view's own, not a popup (navigation_policy.cpp).
  bool IsViewBrowser(const CefRefPtr<CefBrowser>& browser) const;
  // Stores the progress and reports it through the call's listener (resource_loading.cpp).
  void SetProgress(double value, const OwnerCall& call);
  void StepProgress(const OwnerCall& call);
  // Records a load error and reports it through the call's listener (IO or UI thread).
  void SetLoadError(const zorv::VURL& url, const zorv::VString& text, int32_t code,
                    const OwnerCall& call);

  // Synchronous runs: guards fSyncEvent, fSyncResult and the fields below.
  mutable zorv::VCriticalSection fSyncLock;
  // Counts the runs; the run in the slot has this serial.
  uint32_t fSyncSerial;
  // The run in the slot got its answer (later ones are not taken).
  bool fSyncAnswered;
  // "GetContent" came for the run in the slot: its answer is the main frame's source.
  bool fSyncContentPending;
  // A run holds the view's turn; the runs waiting for it, in order, each with its event.
  bool fSyncTurnTaken;
  std::deque<zorv::VSyncEvent*> fSyncTurnQueue;
  // Browsers whose listener said yes to "isJsBridgeEnabled" last (fStateLock).
  std::set<int> fBridgeGranted;
  // The windows were put back for good (detach, or the view's browser closed): nothing is
  // subclassed again. Under the map lock.
  bool fWindowsReleased;

  DISALLOW_COPY_AND_ASSIGN(CefKzClient);
};
