#include "bridge_renderer.h"

#include <string>

#include "page_functions.h"
#include "script_result.h"
#include "wrapper/js_bridge_protocol.h"

namespace childrunner {

namespace {

CefMessageRouterConfig RouterConfig() {
  CefMessageRouterConfig config;
  config.js_query_function = js_bridge::kQueryFunction;
  config.js_cancel_function = js_bridge::kCancelFunction;
  return config;
}

CefRefPtr<CefV8Context> MainFrameContext(const CefRefPtr<CefBrowser>& browser) {
  CefRefPtr<CefFrame> frame = browser ? browser->GetMainFrame() : nullptr;
  return frame ? frame->GetV8Context() : nullptr;
}

}  // namespace

BridgeRenderer::BridgeRenderer() : router_(CefMessageRouterRendererSide::Create(RouterConfig())) {}

void BridgeRenderer::OnContextCreated(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                      CefRefPtr<CefV8Context> context) {
  router_->OnContextCreated(browser, frame, context);
  if (!frame || !frame->IsMain() || !context) return;
  main_contexts_.emplace_back(context, TakeScriptFunctions(context));
  InstallGetContent(context);
  // Sent before any script of this context runs, so that the browser side knows the bridge's
  // permission for this page before the page can send a query.
  SendToBrowser(browser, js_bridge::kIsJsBridgeEnabled);
}

void BridgeRenderer::OnContextReleased(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                       CefRefPtr<CefV8Context> context) {
  router_->OnContextReleased(browser, frame, context);
  for (auto it = main_contexts_.begin(); context && it != main_contexts_.end(); ++it) {
    if (it->first->IsSame(context)) {
      main_contexts_.erase(it);
      break;
    }
  }
}

bool BridgeRenderer::OnProcessMessageReceived(CefRefPtr<CefBrowser> browser,
                                              CefProcessId source_process,
                                              CefRefPtr<CefProcessMessage> message) {
  if (!browser || !message) return false;
  if (router_->OnProcessMessageReceived(browser, source_process, message)) return true;
  const std::wstring name = message->GetName().ToWString();
  if (name == js_bridge::kRunJS) {
    RunScript(browser, message->GetArgumentList());
    return true;
  }
  if (name == js_bridge::kJsBridgeEnabled) {
    EnableBridge(browser);
    return true;
  }
  return false;
}

void BridgeRenderer::RunScript(CefRefPtr<CefBrowser> browser, CefRefPtr<CefListValue> args) {
  if (!args) return;
  const std::wstring mode = args->GetString(js_bridge::kRunJSMode).ToWString();
  const bool sync = mode == js_bridge::kModeSync;
  const bool with_result = mode == js_bridge::kModeAsyncWithReturnValue;
  if (!sync && !with_result && mode != js_bridge::kModeAsync) return;  // not a run
  CefRefPtr<CefV8Context> context = MainFrameContext(browser);
  const ScriptFunctions functions = FunctionsOf(context);
  const std::wstring text =
      ScriptResultText(context, functions, args->GetString(js_bridge::kRunJSScript));
  if (sync) {
    SendToBrowser(browser, js_bridge::kResultJSSync, {text});
  } else if (with_result) {
    SendToBrowser(browser, js_bridge::kResultJSAsync,
                  {text, args->GetString(js_bridge::kRunJSRequestId).ToWString()});
  }
}

ScriptFunctions BridgeRenderer::FunctionsOf(const CefRefPtr<CefV8Context>& context) {
  if (!context) return ScriptFunctions();
  for (const auto& c : main_contexts_) {
    if (c.first->IsSame(context)) return c.second;
  }
  // Not seen made (not expected: every context is announced): its functions as they are now.
  ScriptFunctions now;
  if (context->Enter()) {
    now = TakeScriptFunctions(context);
    context->Exit();
  }
  return now;
}

void BridgeRenderer::EnableBridge(CefRefPtr<CefBrowser> browser) {
  CefRefPtr<CefV8Context> context = MainFrameContext(browser);
  if (!context || !context->IsValid() || !context->Enter()) return;
  CefRefPtr<CefV8Value> window = context->GetGlobal();
  if (window) {
    window->SetValue(js_bridge::kPageEnabledFlag, CefV8Value::CreateBool(true),
                     V8_PROPERTY_ATTRIBUTE_NONE);
    DispatchWindowEvent(context, js_bridge::kPageEnabledEvent);
  }
  context->Exit();
}

}  // namespace childrunner
