// Window subclass procedures for CEF's native windows of one browser, and the routing of input
// through the host's window.
//
// BrowserWidgetWndProc is installed on the browser widget window by CefKzClient::OnAfterCreated;
// RenderWidgetWndProc on the page's render window when the widget window hears of its creation,
// or when CefKzClient::SubclassRenderWidget finds it. Both find their client through the window
// maps (window_maps.h), copying what they need of it in one step under the map lock and holding
// a reference to it for the call; a window that neither map knows goes to DefWindowProcW, so no
// procedure is ever called through a null pointer. Subclasses are installed, called on and
// removed with the W functions only, so the windows keep receiving Unicode text.
//
// Keys: a WM_KEYDOWN that reaches the widget window goes to the host window first (posted, the
// widget's own procedure does not see it); when the host gives it back to the web view,
// XWebViewCEF::SendKeyEvent posts it to the widget window again with the host-seen mark, which
// lets it through with the mark cleared. The message loop translates that key-down into a
// WM_CHAR that carries the mark too: it goes on with the mark cleared, and every other WM_CHAR
// is swallowed. A VK_PACKET key-down (an input method's text, its character in lParam's high
// word) goes to the page at once, with the character translated from it. After detach keys
// pass on.
// Mouse: button-downs in the render window go to the host window (sent, in its coordinates);
// XWebViewCEF::SendMouseEvent gives them back to the render window's own procedure. A button
// press in a child window of the render window asks the listener for the focus. After detach
// the render window's procedure answers 0 to every message.
#pragma once

#include <windows.h>

// Bit 29 of a WM_KEYDOWN's lParam: the key came back from the host. Windows leaves it clear on
// WM_KEYDOWN (it is the context code of system keys).
const LPARAM kHostSeenMark = 0x20000000;

// The class of the page's render window.
extern const wchar_t kRenderWidgetClass[];

LRESULT CALLBACK BrowserWidgetWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK RenderWidgetWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
