// Window subclass procedures for CEF's native windows of one browser.
//
// BrowserWidgetWndProc is installed on the browser widget window by CefKzClient::OnAfterCreated.
// Both procedures find their client through the window maps (window_maps.h); a window that
// neither map knows goes to DefWindowProcW, so no procedure is ever called through a null
// pointer. Subclasses are installed, called on and removed with the W functions only, so the
// windows keep receiving Unicode text.
#pragma once

#include <windows.h>

// The browser widget window's procedure. For now it hands every message on to the procedure it
// replaced; key routing through the host window and the render window's creation notices are
// added with the input forwarding.
LRESULT CALLBACK BrowserWidgetWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
