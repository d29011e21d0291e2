#include "view/widget_procs.h"

#include "view/cef_client.h"
#include "view/window_maps.h"

LRESULT CALLBACK BrowserWidgetWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CefKzClient* client = FindClientByWindow(hwnd);
  WNDPROC saved = client != nullptr ? client->GetSavedBrowserWidgetProc() : nullptr;
  if (saved == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  return CallWindowProcW(saved, hwnd, message, wParam, lParam);
}
