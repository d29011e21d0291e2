// The renderer side of the script bridge (the messages are in wrapper/js_bridge_protocol.h),
// on the render thread:
// - every new script context gets the message router's page functions; a context of the main
//   frame also gets `JSBridgeKz_getContent` and asks the browser "isJsBridgeEnabled" before any
//   of its own script runs;
// - "jsBridgeEnabled" sets `window.jsBridgeEnabled` in the main frame's context and dispatches
//   the window event "jsBridgeEnabled";
// - "runJS" runs its script in the main frame's context and answers as its mode says, with the
//   eval and JSON.stringify that context had when it was made;
// - the router's answers go to the router.
#pragma once

#include <utility>
#include <vector>

#include "include/cef_render_process_handler.h"
#include "include/wrapper/cef_message_router.h"
#include "script_result.h"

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
  // The functions a run in `context` uses: those kept when it was made.
  ScriptFunctions FunctionsOf(const CefRefPtr<CefV8Context>& context);

  CefRefPtr<CefMessageRouterRendererSide> router_;
  // The live main-frame contexts (of every browser of this process) with their functions.
  std::vector<std::pair<CefRefPtr<CefV8Context>, ScriptFunctions>> main_contexts_;
  IMPLEMENT_REFCOUNTING(BridgeRenderer);
};

}  // namespace childrunner
