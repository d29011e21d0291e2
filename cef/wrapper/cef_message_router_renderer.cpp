// Renderer side of the message router, built on the public API (see the header for the
// behaviour, and wrapper/js_bridge_protocol.h for the messages). Everything runs on the render
// thread: the page functions, the render process handler's calls and the posted answers.
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "include/cef_task.h"
#include "include/wrapper/cef_message_router.h"
#include "wrapper/js_bridge_protocol.h"

namespace {

namespace query = js_bridge::query;
namespace cancel = js_bridge::cancel;
namespace answer = js_bridge::answer;

// Gives page script its query and cancel functions and matches browser answers to the page's
// callbacks. Router numbers each script context, keeps the pending requests by context and request
// id, and exchanges process messages with the browser side. PageFunctions checks the script's
// arguments and calls Router, which takes the context from the one currently running. An answer
// message becomes an AnswerTask, which later calls Router::Answer to enter the context and run the
// callback. A context must pass through OnContextCreated before it can send, and its release ends
// its requests.
const wchar_t kMemberRequest[] = L"request";
const wchar_t kMemberPersistent[] = L"persistent";
const wchar_t kMemberOnSuccess[] = L"onSuccess";
const wchar_t kMemberOnFailure[] = L"onFailure";

class Router : public CefMessageRouterRendererSide {
 public:
  explicit Router(const CefMessageRouterConfig& config)
      : query_function_(config.js_query_function),
        cancel_function_(config.js_cancel_function),
        query_message_(config.js_query_function.ToWString() + js_bridge::kRouterMessageSuffix),
        cancel_message_(config.js_cancel_function.ToWString() +
                        js_bridge::kRouterMessageSuffix) {}

  const CefString& query_function() const { return query_function_; }
  const CefString& cancel_function() const { return cancel_function_; }

  void OnContextCreated(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                        CefRefPtr<CefV8Context> context) override;

  void OnContextReleased(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame>,
                         CefRefPtr<CefV8Context> context) override {
    if (!context) return;
    // A context that was never registered, or was already released, has id 0 and needs no work.
    const int context_id = FindContext(context);
    if (context_id == 0) return;
    for (auto it = contexts_.begin(); it != contexts_.end(); ++it) {
      if (it->first == context_id) {
        contexts_.erase(it);
        break;
      }
    }
    // The requests are dropped here without calling onFailure, since their context is going away.
    // One message with request id 0 covers them all, and none is sent when nothing was pending.
    // Without a browser just the local cleanup happens.
    if (EndRequests(context_id, 0) > 0 && browser) SendCancel(browser, context_id, 0);
  }

  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId source_process,
                                CefRefPtr<CefProcessMessage> message) override;

  // From the page: a new request of the current context; its id, or 0 when there is no
  // context to send it from.
  int SendQuery(const CefString& request, bool persistent, CefRefPtr<CefV8Value> on_success,
                CefRefPtr<CefV8Value> on_failure) {
    CefRefPtr<CefV8Context> context = CefV8Context::GetCurrentContext();
    const int context_id = context ? FindContext(context) : 0;
    CefRefPtr<CefBrowser> browser = context ? context->GetBrowser() : nullptr;
    CefRefPtr<CefFrame> frame = context ? context->GetFrame() : nullptr;
    // Everything that can fail is checked before an id is taken or a request recorded, so a return
    // of 0 leaves no trace in the router.
    if (context_id == 0 || !browser || !frame) return 0;
    CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(query_message_);
    if (!message) return 0;
    const int request_id = NextId(&next_request_id_);
    const int64 frame_id = frame->GetIdentifier();
    CefRefPtr<CefListValue> args = message->GetArgumentList();
    // The 64-bit frame id is split because a message list holds 32-bit ints. For example,
    // 8589934599 is sent as low 7 and high 2. The browser side reads this list by the plain
    // positions 0 to 6, so the order must change on both sides together.
    args->SetInt(query::kFrameIdLow, static_cast<int>(static_cast<uint32>(frame_id)));
    args->SetInt(query::kFrameIdHigh,
                 static_cast<int>(static_cast<uint32>(static_cast<uint64>(frame_id) >> 32)));
    args->SetBool(query::kIsMainFrame, frame->IsMain());
    args->SetInt(query::kContextId, context_id);
    args->SetInt(query::kRequestId, request_id);
    args->SetString(query::kRequest, request);
    args->SetBool(query::kPersistent, persistent);
    // Recorded before sending, so the request is already known when its answer comes. The
    // references keep the page's callbacks alive until the request ends.
    requests_[{context_id, request_id}] =
        Request{browser->GetIdentifier(), persistent, on_success, on_failure};
    browser->SendProcessMessage(PID_BROWSER, message);
    return request_id;
  }

  // From the page: cancels a pending request of the current context.
  bool CancelQuery(int request_id) {
    CefRefPtr<CefV8Context> context = CefV8Context::GetCurrentContext();
    const int context_id = context ? FindContext(context) : 0;
    // An id of 0 must stop here, because EndRequests takes 0 to mean all requests of the context.
    // Since the context is the calling one, a page cannot cancel the requests of another.
    if (context_id == 0 || request_id <= 0) return false;
    // The local entry goes first, so an answer already under way is dropped and neither callback
    // runs.
    if (EndRequests(context_id, request_id) == 0) return false;
    CefRefPtr<CefBrowser> browser = context->GetBrowser();
    if (browser) SendCancel(browser, context_id, request_id);
    return true;
  }

  // On the render thread, for an answer that arrived.
  void Answer(int browser_id, int context_id, int request_id, bool success, int error_code,
              const CefString& text) {
    auto it = requests_.find({context_id, request_id});
    // The request may have been canceled, or its context released, between the posting of the task
    // and this call.
    if (it == requests_.end() || it->second.browser_id != browser_id) return;  // ended
    const Request request = it->second;
    // Erased before the callback runs, because page code may send or cancel queries from inside it
    // and change the map. The copy above keeps the callbacks usable. Just a success on a
    // persistent request leaves the entry in place.
    if (!success || !request.persistent) requests_.erase(it);
    CefRefPtr<CefV8Context> context = ContextOf(context_id);
    if (!context || !context->Enter()) return;  // a task runs outside of any context
    CefV8ValueList values;
    CefRefPtr<CefV8Value> callback;
    if (success) {
      callback = request.on_success;
      values.push_back(CefV8Value::CreateString(text));
    } else {
      callback = request.on_failure;
      values.push_back(CefV8Value::CreateInt(error_code));
      values.push_back(CefV8Value::CreateString(text));
    }
    // A missing callback is allowed: the request has still ended as it should, and the page hears
    // nothing. Exit below must pair with the successful Enter above on each path from there.
    if (callback) callback->ExecuteFunctionWithContext(context, nullptr, values);
    context->Exit();
  }

 private:
  // What is needed to deliver an answer. The browser id is stored as a number and compared with
  // the browser that delivers the answer.
  struct Request {
    int browser_id;
    bool persistent;
    CefRefPtr<CefV8Value> on_success;
    CefRefPtr<CefV8Value> on_failure;
  };

  static int NextId(int* counter) {
    // Zero is reserved: FindContext returns it for an unknown context, SendQuery for a failure,
    // and a cancel uses it for all requests.
    if (*counter <= 0) *counter = 1;  // 0 is never an id
    return (*counter)++;
  }

  int FindContext(const CefRefPtr<CefV8Context>& context) const {
    for (const auto& c : contexts_) {
      // Compared with IsSame rather than by pointer, as the same script context can be presented
      // through different CefV8Context objects.
      if (c.second->IsSame(context)) return c.first;
    }
    return 0;
  }
  CefRefPtr<CefV8Context> ContextOf(int context_id) const {
    for (const auto& c : contexts_) {
      if (c.first == context_id) return c.second;
    }
    return nullptr;
  }

  // Ends the pending request `request_id` of the context (0: all of its requests); how many.
  int EndRequests(int context_id, int request_id) {
    int n = 0;
    for (auto it = requests_.begin(); it != requests_.end();) {
      if (std::get<0>(it->first) == context_id &&
          (request_id == 0 || std::get<1>(it->first) == request_id)) {
        it = requests_.erase(it);
        ++n;
      } else {
        ++it;
      }
    }
    return n;
  }

  void SendCancel(CefRefPtr<CefBrowser> browser, int context_id, int request_id) {
    CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(cancel_message_);
    if (!message) return;
    CefRefPtr<CefListValue> args = message->GetArgumentList();
    args->SetInt(cancel::kContextId, context_id);
    args->SetInt(cancel::kRequestId, request_id);
    browser->SendProcessMessage(PID_BROWSER, message);
  }

  const CefString query_function_;
  const CefString cancel_function_;
  const std::wstring query_message_;
  const std::wstring cancel_message_;
  // Holds a reference to each context from OnContextCreated to OnContextReleased, so that Answer
  // can enter it.
  std::vector<std::pair<int, CefRefPtr<CefV8Context>>> contexts_;  // live, by id
  // With the context id first in the key, equal request ids could not collide between contexts,
  // although one counter already serves them all.
  std::map<std::tuple<int, int>, Request> requests_;  // pending, by context and request id
  int next_context_id_ = 1;
  int next_request_id_ = 1;
  IMPLEMENT_REFCOUNTING(Router);
};

// The two page functions of one router.
class PageFunctions : public CefV8Handler {
 public:
  explicit PageFunctions(CefRefPtr<Router> router) : router_(std::move(router)) {}
  bool Execute(const CefString& name, CefRefPtr<CefV8Value> object,
               const CefV8ValueList& arguments, CefRefPtr<CefV8Value>& retval,
               CefString& exception) override;

 private:
  // The functions on a window keep the router alive for as long as script can reach them.
  CefRefPtr<Router> router_;
  IMPLEMENT_REFCOUNTING(PageFunctions);
};

// An answer of the browser side, run later on the render thread.
class AnswerTask : public CefTask {
 public:
  // Takes ids, not the request itself, so that the request is looked up when the task runs and one
  // ended in the meantime is ignored. The router reference keeps the router alive until then.
  AnswerTask(CefRefPtr<Router> router, int browser_id, int context_id, int request_id,
             bool success, int error_code, CefString text)
      : router_(std::move(router)), browser_id_(browser_id), context_id_(context_id),
        request_id_(request_id), success_(success), error_code_(error_code),
        text_(std::move(text)) {}
  void Execute() override;

 private:
  CefRefPtr<Router> router_;
  int browser_id_;
  int context_id_;
  int request_id_;
  bool success_;
  int error_code_;
  CefString text_;
  IMPLEMENT_REFCOUNTING(AnswerTask);
};

void Router::OnContextCreated(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>,
                              CefRefPtr<CefV8Context> context) {
  // A context reported twice keeps its first id and its installed functions.
  if (!context || FindContext(context) != 0) return;
  // Registered before the functions are installed, because SendQuery refuses a context that has no
  // id.
  contexts_.emplace_back(NextId(&next_context_id_), context);
  CefRefPtr<CefV8Value> window = context->GetGlobal();
  if (!window) return;
  // One handler object serves both functions of this context; Execute tells them apart by name.
  CefRefPtr<PageFunctions> functions(new PageFunctions(this));
  const auto attributes = static_cast<CefV8Value::PropertyAttribute>(
      V8_PROPERTY_ATTRIBUTE_READONLY | V8_PROPERTY_ATTRIBUTE_DONTENUM |
      V8_PROPERTY_ATTRIBUTE_DONTDELETE);
  for (const CefString& name : {query_function_, cancel_function_}) {
    CefRefPtr<CefV8Value> fn = CefV8Value::CreateFunction(name, functions.get());
    if (fn) window->SetValue(name, fn, attributes);
  }
}

bool Router::OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId,
                                      CefRefPtr<CefProcessMessage> message) {
  if (!browser || !message || message->GetName().ToWString() != query_message_) return false;
  CefRefPtr<CefListValue> args = message->GetArgumentList();
  // The name already marks the message as the router's own, so it counts as handled even without
  // arguments.
  if (!args) return true;
  const bool success = args->GetBool(answer::kIsSuccess);
  // The success flag decides how the rest is read: the position after it holds the response string
  // on success and the error code on failure. The message text follows the code.
  CefRefPtr<AnswerTask> task(new AnswerTask(
      this, browser->GetIdentifier(), args->GetInt(answer::kContextId),
      args->GetInt(answer::kRequestId), success,
      success ? 0 : args->GetInt(answer::kErrorCode),
      args->GetString(success ? answer::kResponse : answer::kErrorMessage)));
  // Posting lets page callbacks run after this handler has returned. If the task cannot be posted,
  // the answer is delivered at once rather than lost.
  if (!CefPostTask(TID_RENDERER, task.get())) task->Execute();
  return true;
}

void AnswerTask::Execute() {
  router_->Answer(browser_id_, context_id_, request_id_, success_, error_code_, text_);
}

// A member of the query's argument object; null when absent or undefined.
CefRefPtr<CefV8Value> Member(const CefRefPtr<CefV8Value>& object, const wchar_t* key) {
  // A member set to undefined counts as absent, but null is a value: {onSuccess: null} passes here
  // and then throws in Execute because it is not a function.
  if (!object->HasValue(key)) return nullptr;
  CefRefPtr<CefV8Value> value = object->GetValue(key);
  return value && !value->IsUndefined() ? value : nullptr;
}

bool PageFunctions::Execute(const CefString& name, CefRefPtr<CefV8Value>,
                            const CefV8ValueList& arguments, CefRefPtr<CefV8Value>& retval,
                            CefString& exception) {
  // In both branches a wrong argument sets the exception and returns true: the call was handled,
  // and the text is thrown to the script.
  if (name == router_->query_function()) {
    if (arguments.size() != 1 || !arguments[0] || !arguments[0]->IsObject()) {
      exception = L"Invalid arguments: expected one object";
      return true;
    }
    const CefRefPtr<CefV8Value>& arg = arguments[0];
    CefRefPtr<CefV8Value> request = Member(arg, kMemberRequest);
    if (!request || !request->IsString()) {
      exception = L"Invalid arguments: the member 'request' must be a string";
      return true;
    }
    CefRefPtr<CefV8Value> on_success = Member(arg, kMemberOnSuccess);
    CefRefPtr<CefV8Value> on_failure = Member(arg, kMemberOnFailure);
    CefRefPtr<CefV8Value> persistent = Member(arg, kMemberPersistent);
    // Both callbacks are optional, so just those that are present are checked. This comes before
    // SendQuery, so a bad argument sends no message.
    if ((on_success && !on_success->IsFunction()) || (on_failure && !on_failure->IsFunction())) {
      exception = L"Invalid arguments: 'onSuccess' and 'onFailure' must be functions";
      return true;
    }
    if (persistent && !persistent->IsBool()) {
      exception = L"Invalid arguments: the member 'persistent' must be a boolean";
      return true;
    }
    const int request_id =
        router_->SendQuery(request->GetStringValue(), persistent && persistent->GetBoolValue(),
                           on_success, on_failure);
    if (request_id == 0) {
      exception = L"The query cannot be sent from this context";
      return true;
    }
    // This is the number that the page passes to the cancel function.
    retval = CefV8Value::CreateInt(request_id);
    return true;
  }
  if (name == router_->cancel_function()) {
    if (arguments.size() != 1 || !arguments[0] || !arguments[0]->IsInt()) {
      exception = L"Invalid arguments: expected one integer";
      return true;
    }
    // An id that is unknown, already ended, zero or negative yields false rather than an
    // exception.
    retval = CefV8Value::CreateBool(router_->CancelQuery(arguments[0]->GetIntValue()));
    return true;
  }
  // Any other name is reported as not handled.
  return false;
}

}  // namespace

CefRefPtr<CefMessageRouterRendererSide> CefMessageRouterRendererSide::Create(
    const CefMessageRouterConfig& config) {
  // Each name serves as a window property and as the base of a message name. Equal names would
  // make the second function replace or collide with the first and leave queries and cancels with
  // one message name.
  if (config.js_query_function.empty() || config.js_cancel_function.empty() ||
      config.js_query_function == config.js_cancel_function) {
    return nullptr;
  }
  return new Router(config);
}
