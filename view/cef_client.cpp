#include "view/cef_client.h"

#include <mutex>
#include <set>

#include "view/browser_close.h"
#include "view/cef_message.h"
#include "view/js_bridge.h"
#include "view/web_view_impl.h"
#include "view/widget_procs.h"
#include "view/window_maps.h"
#include "component/area_plugin.h"
#include "component/web_view.h"
#include "wrapper/js_bridge_protocol.h"

namespace {

std::atomic<long> sLiveClients{0};

// Every client of this module, for the shut-down's close of what is still open.
std::mutex& ClientsLock() {
  static std::mutex* lock = new std::mutex();
  return *lock;
}
std::set<CefKzClient*>& Clients() {
  static std::set<CefKzClient*>* clients = new std::set<CefKzClient*>();
  return *clients;
}
// Set once by the shut-down: from then on every browser that arrives is closed at once.
std::atomic<bool> sClosingAll{false};

// The class-name prefix of the browser widget window.
const zorv::VString& WidgetClassPrefix() {
  static const zorv::VString sPrefix("Chrome_WidgetWin");
  return sPrefix;
}

}  // namespace

CefKzClient::CefKzClient(XWebViewCEF* owner)
    : fHostRouteHandler(nullptr),
      fListenerRouteHandler(nullptr),
      fSyncEvent(nullptr),
      fSyncResult(nullptr),
      fContextMenuEnabled(true),
      fInspectorEnabled(true),
      fLastErrorCode(0),
      fOwner(owner),
      fSavedBrowserWidgetProc(nullptr),
      fSavedRenderWidgetProc(nullptr),
      fBrowserWidget(nullptr),
      fRenderWidget(nullptr),
      fProgress(0.0),
      fRefCount(0),
      fHadBrowser(false),
      fNavigable(false),
      fPendingSerial(0),
      fSyncSerial(0),
      fSyncAnswered(false),
      fSyncContentPending(false),
      fSyncTurnTaken(false),
      fWindowsReleased(false) {
  ++sLiveClients;
  std::lock_guard<std::mutex> hold(ClientsLock());
  Clients().insert(this);
}

CefKzClient::~CefKzClient() {
  {
    // First of all: the shut-down's walk through the clients never meets one whose members go.
    std::lock_guard<std::mutex> hold(ClientsLock());
    Clients().erase(this);
  }
  // No map entry may outlive its client: a window that is still subclassed would otherwise
  // lead its procedure to freed memory.
  ForgetClientWindows(this);
  --sLiveClients;
}

void CefKzClient::CloseAllBrowsersForShutDown() {
  sClosingAll = true;
  std::vector<CefRefPtr<CefBrowser>> open;
  {
    std::lock_guard<std::mutex> hold(ClientsLock());
    for (CefKzClient* client : Clients()) {
      zorv::VCriticalSectionLocker lock(client->fStateLock);
      if (client->fBrowser.get() != nullptr) open.push_back(client->fBrowser);
      for (const CefRefPtr<CefBrowser>& popup : client->fPopups) open.push_back(popup);
    }
  }
  for (CefRefPtr<CefBrowser>& browser : open) DestroyBrowserWindowNow(browser);
}

bool CefKzClient::AnyBrowserOpenOrComing() {
  std::lock_guard<std::mutex> hold(ClientsLock());
  for (CefKzClient* client : Clients()) {
    zorv::VCriticalSectionLocker lock(client->fStateLock);
    if (client->fBrowser.get() != nullptr || !client->fPopups.empty()) return true;
    // A browser asked for in a window that is gone is never made: nothing to wait for.
    if (client->fBrowserAskedIn != nullptr && IsWindow(client->fBrowserAskedIn)) return true;
  }
  return false;
}

void CefKzClient::NoteBrowserAsked(HWND parent) {
  zorv::VCriticalSectionLocker lock(fStateLock);
  if (!fHadBrowser) fBrowserAskedIn = parent;
}

void CefKzClient::NoteBrowserRefused() {
  zorv::VCriticalSectionLocker lock(fStateLock);
  fBrowserAskedIn = nullptr;
}

long CefKzClient::GetLiveCount() { return sLiveClients.load(); }

void CefKzClient::AddRef() const { fRefCount.fetch_add(1, std::memory_order_relaxed); }

bool CefKzClient::Release() const {
  if (fRefCount.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    delete this;
    return true;
  }
  return false;
}

bool CefKzClient::HasOneRef() const { return fRefCount.load(std::memory_order_acquire) == 1; }

CefRefPtr<CefBrowser> CefKzClient::GetBrowser() const {
  zorv::VCriticalSectionLocker lock(fStateLock);
  // The same switch as TakeBrowserOrKeepPending's: a browser still taking the pending URL is
  // not there yet for any operation, or what it does would be loaded over.
  return fNavigable ? fBrowser : nullptr;
}

CefRefPtr<CefBrowser> CefKzClient::TakeBrowserOrKeepPending(const CefString& url) {
  zorv::VCriticalSectionLocker lock(fStateLock);
  if (fNavigable && fBrowser.get() != nullptr) return fBrowser;
  fPendingURL = url;
  ++fPendingSerial;
  return nullptr;
}

CefString CefKzClient::GetPendingURL() const {
  zorv::VCriticalSectionLocker lock(fStateLock);
  return fPendingURL;
}

CefString CefKzClient::GetCurrentURL() const {
  zorv::VCriticalSectionLocker lock(fStateLock);
  return fURL;
}

CefString CefKzClient::GetCurrentTitle() const {
  zorv::VCriticalSectionLocker lock(fStateLock);
  return fTitle;
}

XWebViewCEF* CefKzClient::GetOwner() const {
  zorv::VCriticalSectionLocker lock(fStateLock);
  return fOwner;
}

CefRefPtr<CefBrowser> CefKzClient::ClearOwner(std::vector<CefRefPtr<CefBrowser>>* popups) {
  zorv::VCriticalSectionLocker lock(fStateLock);
  fOwner = nullptr;
  if (popups != nullptr) *popups = fPopups;
  return fBrowser;
}

void CefKzClient::OnAfterCreated(CefRefPtr<CefBrowser> browser) {
  XWebViewCEF* owner = nullptr;
  HWND childWindow = nullptr;
  bool isViewBrowser = false;
  {
    zorv::VCriticalSectionLocker lock(fStateLock);
    owner = fOwner;
    if (!fHadBrowser) {
      // 1. The view's browser.
      fHadBrowser = true;
      fBrowserAskedIn = nullptr;
      isViewBrowser = true;
      fBrowser = browser;
      if (owner != nullptr) childWindow = owner->GetChildWindow();
    } else {
      fPopups.push_back(browser);
    }
  }

  // A browser that arrives once the shut-down began is closed like one without a view.
  if (sClosingAll.load()) owner = nullptr;

  if (!isViewBrowser) {
    // A popup that CEF opened on this client: the existing router serves it; it gets no window
    // work and takes over none of the view's fields. Without a view it has nobody to serve.
    // (The close reaches DoClose, which destroys its window out of this call.)
    if (owner == nullptr) browser->GetHost()->CloseBrowser(true);
    return;
  }

  // 2.-4. The message router with its handlers.
  SetUpRouter();

  // 5. Without an owner the view detached before its browser arrived: nobody will ever close
  // this browser, so close it now. DoClose destroys its window in a later pass (not inside this
  // call); OnBeforeClose then takes it down with its router handlers.
  if (owner == nullptr) {
    browser->GetHost()->CloseBrowser(true);
    return;
  }

  // 6. The URL asked for before the browser existed. Host tasks keep storing URLs as pending
  // until the switch to direct loading, which is made only once no URL came in since the last
  // one was handed to the main frame: every URL is loaded, and in the order it was given.
  CefRefPtr<CefFrame> mainFrame = browser->GetMainFrame();
  bool loadedPending = false;
  uint32_t seen = 0;
  for (bool first = true;; first = false) {
    CefString pending;
    {
      zorv::VCriticalSectionLocker lock(fStateLock);
      if (!first && fPendingSerial == seen) {
        fNavigable = true;
        break;
      }
      seen = fPendingSerial;
      pending = fPendingURL;
    }
    if (!pending.empty() && mainFrame.get() != nullptr) {
      mainFrame->LoadURL(pending);
      loadedPending = true;
    }
  }

  // 7. Size the browser window to the child window's client area.
  HWND browserWindow = browser->GetHost()->GetWindowHandle();
  FitBrowserWindow(childWindow, browserWindow);

  // 8.-9. Find and subclass the browser widget window.
  SubclassBrowserWidget(browserWindow);

  // 10. The browser window's text: the main frame's current URL.
  if (loadedPending) {
    CefString current = mainFrame->GetURL();
    SetWindowTextW(browserWindow, current.c_str());
  }

  // 11. The child window was made disabled; the browser is usable now.
  EnableWindow(childWindow, TRUE);
}

void CefKzClient::SetUpRouter() {
  CefMessageRouterConfig config;
  config.js_query_function = js_bridge::kQueryFunction;
  config.js_cancel_function = js_bridge::kCancelFunction;
  fRouter = CefMessageRouterBrowserSide::Create(config);
  if (fRouter.get() == nullptr) return;

  fListenerRouteHandler = new CefKzJSBridgeQueryHandler();
  fRouter->AddHandler(fListenerRouteHandler, true);
  // Asked once per browser: a query handler installed later adds no host route to it.
  if (CurrentQueryHandler() != nullptr) {
    fHostRouteHandler = new CefKzMessageRouterBrowserSideHandler();
    fRouter->AddHandler(fHostRouteHandler, false);
  }
}

void CefKzClient::FitBrowserWindow(HWND childWindow, HWND browserWindow) {
  RECT child = {0, 0, 0, 0};
  RECT inner = {0, 0, 0, 0};
  GetClientRect(childWindow, &child);
  GetClientRect(browserWindow, &inner);
  if (child.right != inner.right || child.bottom != inner.bottom) {
    MoveWindow(browserWindow, 0, 0, child.right - child.left, child.bottom - child.top, TRUE);
  }
}

void CefKzClient::SubclassBrowserWidget(HWND browserWindow) {
  // Down through first children only, never siblings.
  HWND widget = nullptr;
  for (HWND w = GetWindow(browserWindow, GW_CHILD); w != nullptr; w = GetWindow(w, GW_CHILD)) {
    wchar_t name[256] = {0};
    GetClassNameW(w, name, 256);
    if (zorv::VString(name).BeginsWith(WidgetClassPrefix(), false)) {
      widget = w;
      break;
    }
  }
  if (widget == nullptr) return;

  // The owner was read at the start of OnAfterCreated; a detach on another task since then has
  // put the windows back for good, and then nothing is installed (checked in the same step).
  SubclassBrowserWidgetWindow(widget);
}

bool CefKzClient::DoClose(CefRefPtr<CefBrowser> browser) {
  // Answering false would have CEF post WM_CLOSE to the browser window's root window: the
  // host's top-level window. The browser's own window is destroyed instead, once CEF's call
  // has returned; CEF then closes the browser and OnBeforeClose follows.
  if (browser.get() != nullptr) DestroyBrowserWindowLater(browser);
  return true;
}

void CefKzClient::OnBeforeClose(CefRefPtr<CefBrowser> browser) {
  bool isViewBrowser = false;
  {
    zorv::VCriticalSectionLocker lock(fStateLock);
    isViewBrowser = fBrowser.get() != nullptr && fBrowser->IsSame(browser);
    if (!isViewBrowser) {
      for (auto it = fPopups.begin(); it != fPopups.end(); ++it) {
        if ((*it)->IsSame(browser)) {
          fPopups.erase(it);
          break;
        }
      }
    }
  }
  // The browser's bridge grant and answer channels go; a run waiting on it is released.
  ForgetScriptState(browser, isViewBrowser);
  if (!isViewBrowser) {
    // A popup: the router forgets its queries; the view's fields stay.
    if (fRouter.get() != nullptr) fRouter->OnBeforeClose(browser);
    return;
  }

  // 1.-2. The router lets go of the handlers and of the browser's queries.
  if (fRouter.get() != nullptr) {
    if (fHostRouteHandler != nullptr) fRouter->RemoveHandler(fHostRouteHandler);
    if (fListenerRouteHandler != nullptr) fRouter->RemoveHandler(fListenerRouteHandler);
    fRouter->OnBeforeClose(browser);
  }
  // The browser's windows are gone with it (or going): their handles may name other windows
  // from now on, so the client lets go of them here rather than at a later detach.
  RestoreSubclassedWindows();
  // 3. The handlers go.
  delete fHostRouteHandler;
  fHostRouteHandler = nullptr;
  delete fListenerRouteHandler;
  fListenerRouteHandler = nullptr;
  // 4. The browser goes; the router stays until the client goes.
  CefRefPtr<CefBrowser> released;
  {
    zorv::VCriticalSectionLocker lock(fStateLock);
    released.swap(fBrowser);
    fNavigable = false;
  }
}

void CefKzClient::OnAddressChange(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                  const CefString& url) {
  if (frame.get() == nullptr || !frame->IsMain()) return;
  zorv::VCriticalSectionLocker lock(fStateLock);
  // Reports of a popup served by this client are not the view's.
  if (fOwner != nullptr && IsViewBrowserLocked(browser)) fURL = url;
}

void CefKzClient::OnTitleChange(CefRefPtr<CefBrowser> browser, const CefString& title) {
  zorv::VCriticalSectionLocker lock(fStateLock);
  if (fOwner != nullptr && IsViewBrowserLocked(browser)) fTitle = title;
}

bool CefKzClient::IsViewBrowserLocked(const CefRefPtr<CefBrowser>& browser) const {
  return fBrowser.get() != nullptr && browser.get() != nullptr && fBrowser->IsSame(browser);
}

bool CefKzClient::OnDragEnter(CefRefPtr<CefBrowser>, CefRefPtr<CefDragData>,
                              CefDragHandler::DragOperationsMask) {
  // The owner, its view and the view's flag are read in one step under the state lock, which a
  // detach takes to clear the owner: a host task that detaches (and then deletes the view)
  // meanwhile waits until the flag has been read. The flag is a field of the component's own
  // view object; neither the host nor CEF is called under the lock.
  zorv::VCriticalSectionLocker lock(fStateLock);
  if (fOwner == nullptr) return true;
  VWebView* view = fOwner->GetHostView();
  if (view == nullptr) return true;
  // Read at every drag entry: switching the option takes effect at the next one.
  return !view->GetDropEnabled();
}

void CefKzClient::OnBeforeDownload(CefRefPtr<CefBrowser>, CefRefPtr<CefDownloadItem>,
                                   const CefString&,
                                   CefRefPtr<CefBeforeDownloadCallback> callback) {
  // Every download asks the user where to save it, starting from CEF's suggested name.
  if (callback.get() != nullptr) callback->Continue(CefString(), true);
}
