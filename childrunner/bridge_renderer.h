// The renderer side of the script bridge (the messages are in wrapper/js_bridge_protocol.h),
// on the render thread:
// - every new script context gets the message router's page functions; a context of the main
//   frame also gets `JSBridgeKz_getContent` and asks the browser "isJsBridgeEnabled" before any
//   of its own script runs;
// - "jsBridgeEnabled" sets `window.jsBridgeEnabled` in the main frame's context and dispatches
//   the window event "jsBridgeEnabled";
// - "runJS" runs its script in the main frame's context and answers as its mode says;
// - the router's answers go to the router.
#pragma once

#include "include/cef_render_process_handler.h"
#include "include/wrapper/cef_message_router.h"

namespace childrunner {

class BridgeRenderer : public CefRenderProcessHandler {
 public:
  BridgeRenderer();

  void OnContextCreated(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                        CefRefPtr<CefV8Context> context) override;
  void OnContextReleased(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                         CefRefPtr<CefV8Context> context) override;
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId source_process,
                                CefRefPtr<CefProcessMessage> message) override;

 private:
  void RunScript(CefRefPtr<CefBrowser> browser, CefRefPtr<CefListValue> args);
  void EnableBridge(CefRefPtr<CefBrowser> browser);

  CefRefPtr<CefMessageRouterRendererSide> router_;
  IMPLEMENT_REFCOUNTING(BridgeRenderer);
};

}  // namespace childrunner
