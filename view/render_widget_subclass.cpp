// The render window's subclass when "isJsBridgeEnabled" finds none registered: the page's
// "Chrome_RenderWidgetHostHWND" window, a direct child of the browser widget window, is
// registered for its client and subclassed. Until the input forwarding routes the render
// window's button presses through the host window, its procedure hands every message on to
// the procedure it replaced.
#include "view/cef_client.h"
#include "view/window_maps.h"

namespace {

const wchar_t kRenderWindowClass[] = L"Chrome_RenderWidgetHostHWND";

LRESULT CALLBACK RenderWindowPassOnProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CefKzClient* client = FindClientByWindow(hwnd);
  WNDPROC saved = client != nullptr ? client->GetSavedRenderWidgetProc() : nullptr;
  if (saved == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  return CallWindowProcW(saved, hwnd, message, wParam, lParam);
}

}  // namespace

void CefKzClient::SubclassRenderWidget() {
  if (GetBrowser().get() == nullptr) return;
  HWND widget = GetBrowserWidget();
  if (widget == nullptr || GetRenderWidget() != nullptr) return;
  HWND render = FindWindowExW(widget, nullptr, kRenderWindowClass, nullptr);
  if (render == nullptr) return;
  RegisterRenderWidget(this, render);
  fSavedRenderWidgetProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      render, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RenderWindowPassOnProc)));
}
