// The process-wide maps from CEF's native windows to the client that owns them.
//
// Two maps, one lock: the browser-widget map (a browser's "Chrome_WidgetWin" window) and the
// render-window map (the page's "Chrome_RenderWidgetHostHWND" window), each from the window
// handle to its CefKzClient. The maps do not own the clients. The window subclass procedures
// find their client through them. The lock guards both maps and, while they are set or
// cleared, the two window-handle fields of every client; it is held only inside the
// operations below, never while a window procedure, the host or CEF is called.
//
// The register and unregister operations are static members of CefKzClient (cef_client.h).
#pragma once

#include <windows.h>

class CefKzClient;

// The client whose browser widget window is hwnd, or null. Adds nothing.
CefKzClient* FindClientByBrowserWidget(HWND hwnd);
// The client whose render window is hwnd, or null. Adds nothing.
CefKzClient* FindClientByRenderWidget(HWND hwnd);
// The widget map first, then the render map: how both window procedures find their client.
CefKzClient* FindClientByWindow(HWND hwnd);

// Removes every entry of both maps that names client (the client is going away).
void ForgetClientWindows(CefKzClient* client);

// Numbers of entries, for diagnostics and tests.
size_t GetBrowserWidgetMapSize();
size_t GetRenderWidgetMapSize();
