// Closing a browser by destroying its window.
//
// On this CEF build a browser closes soundly only by the destruction of its window: CEF then
// closes it without asking DoClose and without WM_CLOSE, and OnBeforeClose follows a few
// milliseconds later. A close request (CloseBrowser, or the page's own window.close()) that
// DoClose answers with false makes CEF post WM_CLOSE to the root window of the browser window,
// which for a browser inside a view is the host's own top-level window. So the component never
// lets that happen: it closes its browsers by destroying their windows, and its DoClose answers
// true and destroys the window itself, out of CEF's call.
#pragma once

#include "include/cef_browser.h"

// Destroys the browser's window at once when the calling thread owns it (CEF's UI thread, the
// host's main thread), else as DestroyBrowserWindowLater. Not inside a CEF call that still uses
// that browser.
void DestroyBrowserWindowNow(CefRefPtr<CefBrowser> browser);

// Posts to CEF's UI thread a task that destroys the browser's window, if it still exists when
// the task runs. For a close accepted inside a CEF call (DoClose). False when CEF took no task.
bool DestroyBrowserWindowLater(CefRefPtr<CefBrowser> browser);
