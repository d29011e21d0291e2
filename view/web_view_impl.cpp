#include "view/web_view_impl.h"

#include "component/web_view.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "view/browser_close.h"
#include "view/cef_client.h"
#include "view/cef_text.h"
#include "view/main_task_call.h"

namespace {

std::atomic<long> sLiveViews{0};

const wchar_t kChildWindowClass[] = L"CEF_childView";

}  // namespace

XWebViewCEF::XWebViewCEF() : fHostView(nullptr), fChildWindow(nullptr), fListener(nullptr) {
  ++sLiveViews;
}

XWebViewCEF::~XWebViewCEF() {
  // Normally the view detached first (DoPrepareDispose) and only the client reference goes
  // here. A view deleted without its disposal is still the client's owner: detach now (carried
  // to the main task as any detach is), so that no callback of the client reaches this object
  // once it is gone and the browser closes instead of living on with nobody to close it.
  {
    CefRefPtr<CefKzClient> attached = GetClient();
    if (attached.get() != nullptr && attached->GetOwner() == this) DetachFromView();
  }
  CefRefPtr<CefKzClient> client;
  {
    zorv::VCriticalSectionLocker lock(fClientLock);
    client.swap(fClient);
  }
  --sLiveViews;
}

long XWebViewCEF::GetLiveCount() { return sLiveViews.load(); }

CefRefPtr<CefKzClient> XWebViewCEF::GetClient() const {
  zorv::VCriticalSectionLocker lock(fClientLock);
  return fClient;
}

CefRefPtr<CefBrowser> XWebViewCEF::GetBrowser() const {
  CefRefPtr<CefKzClient> client = GetClient();
  return client.get() != nullptr ? client->GetBrowser() : nullptr;
}

int XWebViewCEF::GetBrowserIdentifier() {
  CefRefPtr<CefBrowser> browser = GetBrowser();
  return browser.get() != nullptr ? browser->GetIdentifier() : -1;
}

void XWebViewCEF::DoIdle() {}

// ---------------------------------------------------------------------------------------------
// Life with the view.

void XWebViewCEF::AttachToView(VWebView* view) {
  if (CarryToMainTask(this, &IWebViewImpl::AttachToView, view)) return;

  // 1.
  fHostView = view;

  // 2.-3. The native parent and its client area.
  HWND parent = nullptr;
  if (view != nullptr) {
    zorv::VViewRef ref = view->GetParentHwnd();
    parent = ref.GetHwnd();
  }
  RECT rect = {0, 0, 0, 0};
  if (parent != nullptr) GetClientRect(parent, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;

  // 4.-5. The child window: shown, still disabled until the browser exists.
  fChildWindow = CreateWindowExW(0, kChildWindowClass, L"", WS_CHILD | WS_DISABLED, 0, 0, width,
                                 height, parent, nullptr, zorv::VProcess::sWIN_AppInstance,
                                 nullptr);
  SetWindowPos(fChildWindow, HWND_TOP, 0, 0, width, height,
               SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW);

  // 6. The browser window inside it.
  CefWindowInfo windowInfo;
  windowInfo.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP;
  windowInfo.parent_window = fChildWindow;
  windowInfo.x = rect.left;
  windowInfo.y = rect.top;
  windowInfo.width = width;
  windowInfo.height = height;

  // 7. The client, owned by this object from now on (host tasks read it under the lock).
  CefRefPtr<CefKzClient> client = new CefKzClient(this);
  {
    zorv::VCriticalSectionLocker lock(fClientLock);
    fClient = client;
  }

  // 8. CEF's defaults, with these switched on and web security off.
  CefBrowserSettings settings;
  settings.javascript_access_clipboard = STATE_ENABLED;
  settings.javascript_dom_paste = STATE_ENABLED;
  settings.universal_access_from_file_urls = STATE_ENABLED;
  settings.file_access_from_file_urls = STATE_ENABLED;
  settings.image_loading = STATE_ENABLED;
  settings.local_storage = STATE_ENABLED;
  settings.web_security = STATE_DISABLED;

  // 9. Asynchronous: the browser reaches the client through OnAfterCreated.
  client->NoteBrowserAsked(fChildWindow);
  if (!CefBrowserHost::CreateBrowser(windowInfo, client.get(), CefString(), settings, nullptr)) {
    client->NoteBrowserRefused();
  }

  // 10.
  StartIdling();
}

void XWebViewCEF::DetachFromView() {
  if (CarryToMainTask(this, &IWebViewImpl::DetachFromView)) return;

  // 1. Never attached: nothing changes, not even the listener.
  CefRefPtr<CefKzClient> client = GetClient();
  if (client.get() == nullptr) return;

  // 2. From now on no callback of the client reaches this object. Clearing the owner and
  // reading the browser are one step, so a browser that arrives later closes itself.
  std::vector<CefRefPtr<CefBrowser>> popups;
  CefRefPtr<CefBrowser> browser = client->ClearOwner(&popups);
  // Handlers that took the owner before (on CEF's IO thread) end before this goes on.
  client->WaitForOwnerCalls();

  // 3. Put the subclassed windows back, browser or not, then close the browser by destroying
  // its window (browser_close.h): CEF closes it without DoClose and without WM_CLOSE, and its
  // OnBeforeClose comes in a later pass. (CloseBrowser would end in WM_CLOSE to the host's
  // top-level window, or in a native confirmation for a page with an unload handler.) From a
  // task that does not own the window the destruction is posted to CEF's UI thread, and the
  // child window's destruction below takes the browser window with it anyway.
  client->RestoreSubclassedWindows();
  if (browser.get() != nullptr) DestroyBrowserWindowNow(browser);
  // Popups that CEF opened on this client have nobody to serve once the view is gone.
  for (CefRefPtr<CefBrowser>& popup : popups) DestroyBrowserWindowNow(popup);

  // 4.
  if (fChildWindow != nullptr) DestroyWindow(fChildWindow);
  fChildWindow = nullptr;

  // 5.-6.
  StopIdling();
  IWebViewImpl* self = this;
  self->SetListener(nullptr);
}

void XWebViewCEF::SetListener(IWebViewListener* listener) {
  IWebViewListener* previous = fListener.exchange(listener);
  if (previous == nullptr || previous == listener) return;
  // The host may destroy the listener it replaced as soon as this returns: no handler call of
  // another thread may still be using it then (owner_calls.h).
  CefRefPtr<CefKzClient> client = GetClient();
  if (client.get() != nullptr) client->WaitForOwnerCalls();
}

IWebViewListener* XWebViewCEF::GetListener() {
  // A handler that reached a view already destroyed shows up here in instrumented builds.
  if (!CheckAlive("XWebViewCEF::GetListener")) return nullptr;
  return fListener.load();
}

// ---------------------------------------------------------------------------------------------
// Navigation. Each operation takes one counted reference to the browser, uses it and lets it go.

void XWebViewCEF::LoadURL(const zorv::VURL& url) {
  CefRefPtr<CefKzClient> client = GetClient();
  if (client.get() == nullptr) return;
  zorv::VString text;
  url.GetAbsoluteURL(text, true);
  CefString target = ToCefString(text);
  CefRefPtr<CefBrowser> browser = client->TakeBrowserOrKeepPending(target);
  if (browser.get() == nullptr) return;  // kept as the pending URL
  CefRefPtr<CefFrame> frame = browser->GetMainFrame();
  if (frame.get() != nullptr) frame->LoadURL(target);
}

void XWebViewCEF::LoadHTMLString(const zorv::VString& html, const zorv::VString& baseURL) {
  CefRefPtr<CefBrowser> browser = GetBrowser();
  if (browser.get() == nullptr) return;  // lost: nothing is kept for later
  CefString base = ToCefString(baseURL);
  if (base.empty()) base = "about:blank";
  CefString text = ToCefString(html);
  CefRefPtr<CefFrame> frame = browser->GetMainFrame();
  if (frame.get() != nullptr) frame->LoadString(text, base);
}

zorv::VURL* XWebViewCEF::GetURL() {
  CefString current;
  CefRefPtr<CefKzClient> client = GetClient();
  if (client.get() != nullptr) current = client->GetCurrentURL();
  return new zorv::VURL(ToVString(current), true);
}

zorv::VString* XWebViewCEF::GetTitle() {
  CefString current;
  CefRefPtr<CefKzClient> client = GetClient();
  if (client.get() != nullptr) current = client->GetCurrentTitle();
  return new zorv::VString(current.c_str(), static_cast<zorv::VIndex>(current.length()));
}

void XWebViewCEF::GoBack() {
  CefRefPtr<CefBrowser> browser = GetBrowser();
  if (browser.get() != nullptr) browser->GoBack();
}

void XWebViewCEF::GoForward() {
  CefRefPtr<CefBrowser> browser = GetBrowser();
  if (browser.get() != nullptr) browser->GoForward();
}

bool XWebViewCEF::CanGoBack() {
  CefRefPtr<CefBrowser> browser = GetBrowser();
  return browser.get() != nullptr && browser->CanGoBack();
}

bool XWebViewCEF::CanGoForward() {
  CefRefPtr<CefBrowser> browser = GetBrowser();
  return browser.get() != nullptr && browser->CanGoForward();
}

void XWebViewCEF::Reload() {
  CefRefPtr<CefBrowser> browser = GetBrowser();
  if (browser.get() != nullptr) browser->Reload();
}

void XWebViewCEF::ReloadIgnoringCache() {
  CefRefPtr<CefBrowser> browser = GetBrowser();
  if (browser.get() != nullptr) browser->ReloadIgnoreCache();
}

void XWebViewCEF::StopLoading() {
  CefRefPtr<CefBrowser> browser = GetBrowser();
  if (browser.get() != nullptr) browser->StopLoad();
}

bool XWebViewCEF::IsLoading() {
  CefRefPtr<CefBrowser> browser = GetBrowser();
  return browser.get() != nullptr && browser->IsLoading();
}

// ---------------------------------------------------------------------------------------------
// Constants and empty operations.

void* XWebViewCEF::Reserved0() { return nullptr; }
void XWebViewCEF::Reserved21() {}
void XWebViewCEF::Reserved22() {}
void XWebViewCEF::Reserved25() {}
void XWebViewCEF::SetOption2(bool) {}
void XWebViewCEF::SetOption1(bool) {}
void XWebViewCEF::SetOption3(bool) {}
void XWebViewCEF::SetOption102(bool) {}
void XWebViewCEF::SetDropEnabled(bool) {}  // the client reads the view's own flag
void XWebViewCEF::SetUnlistedOption(bool) {}
bool XWebViewCEF::GetUnlistedOption() { return true; }
bool XWebViewCEF::GetOption2() { return true; }
bool XWebViewCEF::GetOption1() { return false; }
bool XWebViewCEF::GetOption3() { return false; }
bool XWebViewCEF::GetOption102() { return true; }
void XWebViewCEF::Reserved54() {}
bool XWebViewCEF::Reserved68() { return true; }
void XWebViewCEF::Activate() {}
void XWebViewCEF::PutOnDuty() {}
bool XWebViewCEF::CanUndo() { return true; }
bool XWebViewCEF::CanRedo() { return true; }
bool XWebViewCEF::CanCopy() { return true; }
bool XWebViewCEF::CanPaste() { return true; }
bool XWebViewCEF::CanCut() { return true; }
bool XWebViewCEF::CanDeleteSelection() { return true; }
bool XWebViewCEF::CanSelectAll() { return true; }

// ---------------------------------------------------------------------------------------------
// The browser's child window.

void XWebViewCEF::ShowBrowserWindow(bool show) {
  if (CarryToMainTask(this, &IWebViewImpl::ShowBrowserWindow, show)) return;
  if (fChildWindow != nullptr) ShowWindow(fChildWindow, show ? SW_SHOWNA : SW_HIDE);
}

bool XWebViewCEF::IsBrowserWindowVisible() {
  if (fChildWindow == nullptr) return false;
  return (GetWindowLongPtrW(fChildWindow, GWL_STYLE) & WS_VISIBLE) != 0;
}

