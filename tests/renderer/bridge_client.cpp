/*
 * Records what the renderer sends and lets a test send messages back. An incoming process message
 * is first stored as text, then passed to the router, which calls the recorder in turn when the
 * message is a query. Reports are answered at once, while other queries keep their callback for a
 * later answer. The sending methods work only between the browser's creation and its close.
 */
#include "bridge_client.h"

#include "wrapper/js_bridge_protocol.h"

namespace real_test {

namespace {

// Types without a case, such as doubles, nulls and nested lists, become "?", so the later
// arguments keep their positions.
std::string Arg(const CefRefPtr<CefListValue>& list, size_t i) {
  switch (list->GetType(i)) {
    case VTYPE_INT: return "i:" + std::to_string(list->GetInt(i));
    case VTYPE_BOOL: return std::string("b:") + (list->GetBool(i) ? "1" : "0");
    case VTYPE_STRING: return "s:" + list->GetString(i).ToString();
    default: return "?";
  }
}

}  // namespace

bool QueryRecorder::OnQuery(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, int64 query_id,
                            const CefString& request, bool persistent,
                            CefRefPtr<Callback> callback) {
  const std::string text = request.ToString();
  // A prefix test: "report:[1]" is stored as "[1]", the 7 being the length of "report:".
  if (text.rfind("report:", 0) == 0) {
    reports.push_back(text.substr(7));
    callback->Success("");
    return true;
  }
  Query q;
  q.id = query_id;
  q.request = text;
  q.persistent = persistent;
  q.main_frame = frame && frame->IsMain();
  // Without a frame the id is -1 and main_frame stays false.
  q.frame_id = frame ? frame->GetIdentifier() : -1;
  q.callback = callback;
  queries.push_back(q);
  return true;
}

void QueryRecorder::OnQueryCanceled(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int64 query_id) {
  canceled.push_back(query_id);
}

BridgeClient::BridgeClient() {
  CefMessageRouterConfig config;
  config.js_query_function = js_bridge::kQueryFunction;
  config.js_cancel_function = js_bridge::kCancelFunction;
  router_ = CefMessageRouterBrowserSide::Create(config);
  // The router keeps a plain pointer to this member, so the handler must be removed before the
  // client goes.
  router_->AddHandler(&queries, true);
}

bool BridgeClient::OnProcessMessageReceived(CefRefPtr<CefBrowser> from, CefProcessId source,
                                            CefRefPtr<CefProcessMessage> message) {
  Received r;
  r.name = message->GetName().ToString();
  CefRefPtr<CefListValue> args = message->GetArgumentList();
  for (size_t i = 0; args && i < args->GetSize(); ++i) r.args.push_back(Arg(args, i));
  r.thread = GetCurrentThreadId();
  received.push_back(r);
  return router_->OnProcessMessageReceived(from, source, message);
}

void BridgeClient::OnAfterCreated(CefRefPtr<CefBrowser> b) { browser = b; }

void BridgeClient::OnBeforeClose(CefRefPtr<CefBrowser> b) {
  // Removing the handler cancels its pending queries, which reach OnQueryCanceled while the
  // recorder is still alive. The stored callbacks are dropped only afterwards, because the router
  // expects a callback to be answered or cancelled before its last reference goes.
  router_->RemoveHandler(&queries);
  router_->OnBeforeClose(b);
  for (Query& q : queries.queries) q.callback = nullptr;
  browser = nullptr;
  closed = true;
}

void BridgeClient::OnLoadEnd(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, int) {
  if (frame && frame->IsMain()) ++main_frame_loads;
}

bool BridgeClient::OnConsoleMessage(CefRefPtr<CefBrowser>, const CefString& message,
                                    const CefString& source, int line) {
  console.push_back(message.ToString() + " (" + source.ToString() + ":" + std::to_string(line) +
                    ")");
  return false;
}

bool BridgeClient::Send(const std::wstring& name, const std::vector<std::wstring>& args) {
  if (!browser) return false;
  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(name);
  CefRefPtr<CefListValue> list = message->GetArgumentList();
  for (size_t i = 0; i < args.size(); ++i) list->SetString(i, args[i]);
  return browser->SendProcessMessage(PID_RENDERER, message);
}

// The ids must be those of a request the page made. The router here is not told, so a query
// pending in it stays pending.
bool BridgeClient::SendRouterSuccess(int context_id, int request_id,
                                     const std::wstring& response) {
  if (!browser) return false;
  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(
      std::wstring(js_bridge::kQueryFunction) + js_bridge::kRouterMessageSuffix);
  CefRefPtr<CefListValue> list = message->GetArgumentList();
  list->SetInt(js_bridge::answer::kContextId, context_id);
  list->SetInt(js_bridge::answer::kRequestId, request_id);
  list->SetBool(js_bridge::answer::kIsSuccess, true);
  list->SetString(js_bridge::answer::kResponse, response);
  return browser->SendProcessMessage(PID_RENDERER, message);
}

}  // namespace real_test
