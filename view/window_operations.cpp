// XWebViewCEF's operations on the native windows of its browser: show and hide, resize with the
// view, repaint, re-parent, and moving the keyboard focus between the page and the host.
//
// Every operation works on the windows as they are at the moment of the call (nothing is kept
// between calls): the native parent window is read anew from the host view, the browser window
// from the client's browser, which is held only for the call. Without a client (before attach)
// or without a browser (before OnAfterCreated, after OnBeforeClose) the steps that need them are
// skipped. SetParentView and ShowBrowserWindow carry themselves to the main task; the others run
// on the calling task.
#include <cmath>
#include <limits>

#include "component/web_view.h"
#include "include/cef_browser.h"
#include "view/cef_client.h"
#include "view/main_task_call.h"
#include "view/web_view_impl.h"

namespace {

// The native parent window: the window the host view's frame draws in, or null without a host
// view.
HWND NativeParentOf(VWebView* view) {
  if (view == nullptr) return nullptr;
  return view->GetParentHwnd().GetHwnd();
}

// The browser's own window, or null without a browser.
HWND BrowserWindowOf(const CefRefPtr<CefBrowser>& browser) {
  if (browser.get() == nullptr) return nullptr;
  CefRefPtr<CefBrowserHost> host = browser->GetHost();
  return host.get() != nullptr ? host->GetWindowHandle() : nullptr;
}

// size + delta in double precision, truncated toward zero (kept inside int's range).
int GrownBy(LONG size, double delta) {
  const double sum = static_cast<double>(size) + delta;
  if (std::isnan(sum)) return 0;
  if (sum >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (sum <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace

void XWebViewCEF::Show() {
  // The native parent first, the browser window last.
  if (HWND parent = NativeParentOf(fHostView)) ShowWindow(parent, SW_SHOW);
  if (fChildWindow != nullptr) ShowWindow(fChildWindow, SW_SHOW);
  if (HWND browserWindow = BrowserWindowOf(GetBrowser())) ShowWindow(browserWindow, SW_SHOW);
}

void XWebViewCEF::Hide() {
  // The reverse: the browser window first, the native parent last.
  if (HWND browserWindow = BrowserWindowOf(GetBrowser())) ShowWindow(browserWindow, SW_HIDE);
  if (fChildWindow != nullptr) ShowWindow(fChildWindow, SW_HIDE);
  if (HWND parent = NativeParentOf(fHostView)) ShowWindow(parent, SW_HIDE);
}

void XWebViewCEF::ResizeBy(double, double, double dw, double dh) {
  // The position is not used: the child window always stays at (0, 0) of its parent.
  if (fChildWindow == nullptr) return;
  RECT rect = {0, 0, 0, 0};
  GetClientRect(fChildWindow, &rect);
  MoveWindow(fChildWindow, 0, 0, GrownBy(rect.right - rect.left, dw),
             GrownBy(rect.bottom - rect.top, dh), FALSE);
  // The browser window fills the child window's new client area and is repainted.
  HWND browserWindow = BrowserWindowOf(GetBrowser());
  if (browserWindow == nullptr) return;
  RECT inner = {0, 0, 0, 0};
  GetClientRect(fChildWindow, &inner);
  MoveWindow(browserWindow, 0, 0, inner.right - inner.left, inner.bottom - inner.top, TRUE);
}

void XWebViewCEF::InvalidateContent() {
  HWND browserWindow = BrowserWindowOf(GetBrowser());
  if (browserWindow == nullptr) return;
  // The whole client area of the browser window's first child, the background kept.
  if (HWND first = GetWindow(browserWindow, GW_CHILD)) InvalidateRect(first, nullptr, FALSE);
}

void XWebViewCEF::SetParentView(const zorv::VViewRef& parent) {
  if (CarryToMainTask(this, &IWebViewImpl::SetParentView, parent)) return;
  if (fChildWindow == nullptr) return;
  HWND newParent = parent.GetHwnd();
  if (newParent == GetParent(fChildWindow)) return;
  if (newParent == nullptr) {
    // Parked as a message-only window, browser and all, until a parent is given again.
    SetParent(fChildWindow, HWND_MESSAGE);
    return;
  }
  SetParent(fChildWindow, newParent);
  // The new parent is shown and raised to the top of its siblings, its place and size kept.
  SetWindowPos(newParent, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
  InvalidateRect(fChildWindow, nullptr, FALSE);
}

void XWebViewCEF::FocusBrowser() {
  CefRefPtr<CefBrowser> browser = GetBrowser();
  if (browser.get() == nullptr) return;
  // A mouse capture held by any window of this thread ends before the page takes the focus.
  ReleaseCapture();
  browser->GetHost()->SetFocus(true);
}

void XWebViewCEF::UnfocusBrowser() {
  CefRefPtr<CefBrowser> browser = GetBrowser();
  if (browser.get() == nullptr) return;
  browser->GetHost()->SetFocus(false);
  // The Windows focus goes to the native parent window.
  ::SetFocus(NativeParentOf(fHostView));
}
