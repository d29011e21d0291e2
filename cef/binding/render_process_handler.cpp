// CefRenderProcessHandler across the C interface (declared in binding/app.h): both directions,
// every member. A file of its own, beside the renderer's script families; the application
// needs it so that CefApp::GetRenderProcessHandler translates.
//
// Against this build (see also binding/app.h):
// - on_uncaught_exception also passes a stack trace, and on_focused_node_changed the focused
//   node: the C++ API has neither, so ours release them and theirs pass null.
#include "binding/app.h"
#include "binding/browser.h"
#include "binding/client.h"
#include "binding/frame.h"
#include "binding/request.h"
#include "binding/untranslated.h"
#include "binding/v8.h"
#include "binding/values.h"

namespace cefbind {

namespace {
using Rp = cef_render_process_handler_t;
CefRenderProcessHandler* Renderer(Rp* self) { return CefRenderProcessHandlerCppToC::Get(self); }

void CEF_CALLBACK RpOnRenderThreadCreated(Rp* self, cef_list_value_t* extra_info) {
  Renderer(self)->OnRenderThreadCreated(ToCpp<CefListValue>(extra_info));
}
void CEF_CALLBACK RpOnWebKitInitialized(Rp* self) { Renderer(self)->OnWebKitInitialized(); }
void CEF_CALLBACK RpOnBrowserCreated(Rp* self, cef_browser_t* browser) {
  Renderer(self)->OnBrowserCreated(ToCpp<CefBrowser>(browser));
}
void CEF_CALLBACK RpOnBrowserDestroyed(Rp* self, cef_browser_t* browser) {
  Renderer(self)->OnBrowserDestroyed(ToCpp<CefBrowser>(browser));
}
cef_load_handler_t* CEF_CALLBACK RpGetLoadHandler(Rp* self) {
  return ToC(Renderer(self)->GetLoadHandler());
}
int CEF_CALLBACK RpOnBeforeNavigation(Rp* self, cef_browser_t* browser, cef_frame_t* frame,
                                      cef_request_t* request,
                                      cef_navigation_type_t navigation_type, int is_redirect) {
  return Renderer(self)->OnBeforeNavigation(ToCpp<CefBrowser>(browser), ToCpp<CefFrame>(frame),
                                            ToCpp<CefRequest>(request), navigation_type,
                                            is_redirect != 0);
}
void CEF_CALLBACK RpOnContextCreated(Rp* self, cef_browser_t* browser, cef_frame_t* frame,
                                     cef_v8context_t* context) {
  Renderer(self)->OnContextCreated(ToCpp<CefBrowser>(browser), ToCpp<CefFrame>(frame),
                                   ToCpp<CefV8Context>(context));
}
void CEF_CALLBACK RpOnContextReleased(Rp* self, cef_browser_t* browser, cef_frame_t* frame,
                                      cef_v8context_t* context) {
  Renderer(self)->OnContextReleased(ToCpp<CefBrowser>(browser), ToCpp<CefFrame>(frame),
                                    ToCpp<CefV8Context>(context));
}
void CEF_CALLBACK RpOnUncaughtException(Rp* self, cef_browser_t* browser, cef_frame_t* frame,
                                        cef_v8context_t* context, cef_v8exception_t* exception,
                                        cef_v8stack_trace_t* stack_trace) {
  ReleaseUntranslated(stack_trace);
  Renderer(self)->OnUncaughtException(ToCpp<CefBrowser>(browser), ToCpp<CefFrame>(frame),
                                      ToCpp<CefV8Context>(context),
                                      ToCpp<CefV8Exception>(exception));
}
void CEF_CALLBACK RpOnFocusedNodeChanged(Rp* self, cef_browser_t* browser, cef_frame_t* frame,
                                         cef_domnode_t* node) {
  ReleaseUntranslated(node);
  Renderer(self)->OnFocusedNodeChanged(ToCpp<CefBrowser>(browser), ToCpp<CefFrame>(frame));
}
int CEF_CALLBACK RpOnProcessMessageReceived(Rp* self, cef_browser_t* browser,
                                            cef_process_id_t source_process,
                                            cef_process_message_t* message) {
  return Renderer(self)->OnProcessMessageReceived(ToCpp<CefBrowser>(browser), source_process,
                                                  ToCpp<CefProcessMessage>(message));
}
}  // namespace

void CefRenderProcessHandlerCppToC::Fill(Rp* s) {
  s->on_render_thread_created = &RpOnRenderThreadCreated;
  s->on_web_kit_initialized = &RpOnWebKitInitialized;
  s->on_browser_created = &RpOnBrowserCreated;
  s->on_browser_destroyed = &RpOnBrowserDestroyed;
  s->get_load_handler = &RpGetLoadHandler;
  s->on_before_navigation = &RpOnBeforeNavigation;
  s->on_context_created = &RpOnContextCreated;
  s->on_context_released = &RpOnContextReleased;
  s->on_uncaught_exception = &RpOnUncaughtException;
  s->on_focused_node_changed = &RpOnFocusedNodeChanged;
  s->on_process_message_received = &RpOnProcessMessageReceived;
}

void CefRenderProcessHandlerCToCpp::OnRenderThreadCreated(CefRefPtr<CefListValue> extra_info) {
  if (Has(&Rp::on_render_thread_created)) {
    GetStruct()->on_render_thread_created(GetStruct(), ToC(extra_info));
  }
}
void CefRenderProcessHandlerCToCpp::OnWebKitInitialized() {
  if (Has(&Rp::on_web_kit_initialized)) GetStruct()->on_web_kit_initialized(GetStruct());
}
void CefRenderProcessHandlerCToCpp::OnBrowserCreated(CefRefPtr<CefBrowser> browser) {
  if (Has(&Rp::on_browser_created)) GetStruct()->on_browser_created(GetStruct(), ToC(browser));
}
void CefRenderProcessHandlerCToCpp::OnBrowserDestroyed(CefRefPtr<CefBrowser> browser) {
  if (Has(&Rp::on_browser_destroyed)) {
    GetStruct()->on_browser_destroyed(GetStruct(), ToC(browser));
  }
}
CefRefPtr<CefLoadHandler> CefRenderProcessHandlerCToCpp::GetLoadHandler() {
  return ToCpp<CefLoadHandler>(CEFBIND_CALL(get_load_handler, nullptr));
}
bool CefRenderProcessHandlerCToCpp::OnBeforeNavigation(CefRefPtr<CefBrowser> browser,
                                                       CefRefPtr<CefFrame> frame,
                                                       CefRefPtr<CefRequest> request,
                                                       NavigationType navigation_type,
                                                       bool is_redirect) {
  return CEFBIND_CALL(on_before_navigation, 0, ToC(browser), ToC(frame), ToC(request),
                      navigation_type, is_redirect ? 1 : 0) != 0;
}
void CefRenderProcessHandlerCToCpp::OnContextCreated(CefRefPtr<CefBrowser> browser,
                                                     CefRefPtr<CefFrame> frame,
                                                     CefRefPtr<CefV8Context> context) {
  if (Has(&Rp::on_context_created)) {
    GetStruct()->on_context_created(GetStruct(), ToC(browser), ToC(frame), ToC(context));
  }
}
void CefRenderProcessHandlerCToCpp::OnContextReleased(CefRefPtr<CefBrowser> browser,
                                                      CefRefPtr<CefFrame> frame,
                                                      CefRefPtr<CefV8Context> context) {
  if (Has(&Rp::on_context_released)) {
    GetStruct()->on_context_released(GetStruct(), ToC(browser), ToC(frame), ToC(context));
  }
}
void CefRenderProcessHandlerCToCpp::OnUncaughtException(CefRefPtr<CefBrowser> browser,
                                                        CefRefPtr<CefFrame> frame,
                                                        CefRefPtr<CefV8Context> context,
                                                        CefRefPtr<CefV8Exception> exception) {
  if (Has(&Rp::on_uncaught_exception)) {
    GetStruct()->on_uncaught_exception(GetStruct(), ToC(browser), ToC(frame), ToC(context),
                                       ToC(exception), nullptr);
  }
}
void CefRenderProcessHandlerCToCpp::OnFocusedNodeChanged(CefRefPtr<CefBrowser> browser,
                                                         CefRefPtr<CefFrame> frame) {
  if (Has(&Rp::on_focused_node_changed)) {
    GetStruct()->on_focused_node_changed(GetStruct(), ToC(browser), ToC(frame), nullptr);
  }
}
bool CefRenderProcessHandlerCToCpp::OnProcessMessageReceived(
    CefRefPtr<CefBrowser> browser, CefProcessId source_process,
    CefRefPtr<CefProcessMessage> message) {
  return CEFBIND_CALL(on_process_message_received, 0, ToC(browser), source_process,
                      ToC(message)) != 0;
}

}  // namespace cefbind
