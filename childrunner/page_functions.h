// What the renderer puts on a page's window object besides the router's functions, and the
// messages it sends to the browser.
#pragma once

#include <string>
#include <vector>

#include "include/cef_browser.h"
#include "include/cef_v8.h"

namespace childrunner {

// Sends a process message with string arguments to the browser process.
void SendToBrowser(const CefRefPtr<CefBrowser>& browser, const wchar_t* name,
                   const std::vector<std::wstring>& args = {});

// Puts `JSBridgeKz_getContent()` on the context's window object: it sends "GetContent" to the
// browser and returns undefined.
void InstallGetContent(const CefRefPtr<CefV8Context>& context);

// Dispatches a plain event named `name` (not bubbling, not cancelable) at the context's window
// object. The context must be entered.
void DispatchWindowEvent(const CefRefPtr<CefV8Context>& context, const wchar_t* name);

}  // namespace childrunner
