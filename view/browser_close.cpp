#include "view/browser_close.h"

#include <windows.h>

#include "include/cef_task.h"

namespace {

// The browser's window, when it still exists.
HWND LiveWindowOf(const CefRefPtr<CefBrowser>& browser) {
  if (browser.get() == nullptr) return nullptr;
  CefRefPtr<CefBrowserHost> host = browser->GetHost();
  HWND window = host.get() != nullptr ? host->GetWindowHandle() : nullptr;
  return window != nullptr && IsWindow(window) ? window : nullptr;
}

class DestroyBrowserWindowTask : public CefTask {
 public:
  explicit DestroyBrowserWindowTask(CefRefPtr<CefBrowser> browser) : fBrowser(browser) {}
  void Execute() override {
    if (HWND window = LiveWindowOf(fBrowser)) DestroyWindow(window);
    fBrowser = nullptr;
  }

 private:
  CefRefPtr<CefBrowser> fBrowser;
  IMPLEMENT_REFCOUNTING(DestroyBrowserWindowTask);
};

}  // namespace

void DestroyBrowserWindowNow(CefRefPtr<CefBrowser> browser) {
  HWND window = LiveWindowOf(browser);
  if (window == nullptr) return;
  if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
    DestroyWindow(window);
  } else {
    DestroyBrowserWindowLater(browser);
  }
}

bool DestroyBrowserWindowLater(CefRefPtr<CefBrowser> browser) {
  if (browser.get() == nullptr) return false;
  return CefPostTask(TID_UI, new DestroyBrowserWindowTask(browser));
}
