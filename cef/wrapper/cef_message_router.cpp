// Browser side of the message router, built on the public API (see the header for the
// behaviour). All router state lives on the UI thread; callbacks answered elsewhere post
// their answer there with CefPostTask.
#include "include/wrapper/cef_message_router.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "include/cef_task.h"
#include "wrapper/js_bridge_protocol.h"

namespace {

// Tracks the page queries pending in the browser process and returns answers to the renderer
// process that asked. RouterImpl is the reference-counted front that the embedder calls, and it
// forwards to one RouterCore, which holds the handler list and the map of pending queries. A query
// message becomes a map entry and is offered to the handlers in turn. The handler that takes it
// answers through a CallbackImpl, which finds the entry again by its query id. An entry leaves the
// map once, whether by answer, cancel or handler removal, and a later answer for that id finds
// nothing.
const int kCanceledErrorCode = -1;
const char kCanceledErrorMessage[] = "The query has been canceled";

// Adapts a function object to CefTask so that CefPostTask can run it. The function must own what
// it uses, since it runs after the caller has returned.
class FunctionTask : public CefTask {
 public:
  explicit FunctionTask(std::function<void()> fn) : fn_(std::move(fn)) {}
  void Execute() override { fn_(); }

 private:
  std::function<void()> fn_;
  IMPLEMENT_REFCOUNTING(FunctionTask);
};

// Declared ahead because CallbackImpl stores a weak pointer to it. The bodies of Success and
// Failure come after the class, where its methods are known.
class RouterCore;

class CallbackImpl : public CefMessageRouterBrowserSide::Callback {
 public:
  CallbackImpl(std::weak_ptr<RouterCore> core, int64 query_id) : core_(std::move(core)), query_id_(query_id) {}
  void Success(const CefString& response) override;
  void Failure(int error_code, const CefString& error_message) override;

 private:
  // Weak, so a callback that a handler keeps does not prolong the router's life. It also avoids a
  // cycle, because a pending Query holds its callback.
  std::weak_ptr<RouterCore> core_;
  int64 query_id_;
  IMPLEMENT_REFCOUNTING(CallbackImpl);
};

struct Query {
  CefRefPtr<CefBrowser> browser;
  int64 frame_id = 0;
  bool is_main_frame = false;
  int context_id = 0;
  int request_id = 0;
  bool persistent = false;
  // Keeps the callback alive while the query is pending, even if the handler holds no reference of
  // its own.
  CefRefPtr<CefMessageRouterBrowserSide::Callback> callback;
  // The handler asked last, and so the one that took the query once OnQuery returned true. Null
  // until the first handler is asked. Not owned.
  CefMessageRouterBrowserSide::Handler* handler = nullptr;
};

class RouterCore : public std::enable_shared_from_this<RouterCore> {
 public:
  // With the default names the messages are "cefQueryMsg" and "cefQueryCancelMsg". The renderer
  // side derives its names the same way, so both sides need the same configuration to understand
  // each other.
  explicit RouterCore(const CefMessageRouterConfig& config)
      : query_msg_(config.js_query_function.ToWString() + js_bridge::kRouterMessageSuffix),
        cancel_msg_(config.js_cancel_function.ToWString() + js_bridge::kRouterMessageSuffix) {}

  bool AddHandler(CefMessageRouterBrowserSide::Handler* handler, bool first) {
    // A handler listed twice would be asked twice about one query, and RemoveHandler, which erases
    // a single entry, would leave the other behind. The list stores plain pointers, so a handler
    // must outlive its registration.
    if (!handler || std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end()) return false;
    if (first)
      handlers_.insert(handlers_.begin(), handler);
    else
      handlers_.push_back(handler);
    return true;
  }

  bool RemoveHandler(CefMessageRouterBrowserSide::Handler* handler) {
    auto it = std::find(handlers_.begin(), handlers_.end(), handler);
    if (it == handlers_.end()) return false;
    handlers_.erase(it);
    // The handler is already off the list here, yet it still hears OnQueryCanceled for its
    // queries, so it must remain alive until this call returns.
    CancelPendingFor(nullptr, handler, true, false);
    return true;
  }

  // Cancels matching queries: the handler hears OnQueryCanceled; with notify the page gets the
  // canceled failure. Null browser or handler matches all.
  void CancelPendingFor(CefRefPtr<CefBrowser> browser, CefMessageRouterBrowserSide::Handler* handler,
                        bool notify, bool main_frame_only) {
    (void)main_frame_only;
    // Matches are moved out of the map before any handler is told. OnQueryCanceled may call back
    // into the router, which would disturb a walk over the map, and an answer given from there
    // finds no entry and is dropped.
    std::vector<std::pair<int64, Query>> ended;
    for (auto it = queries_.begin(); it != queries_.end();) {
      const Query& q = it->second;
      if ((!browser || q.browser->IsSame(browser)) && (!handler || q.handler == handler)) {
        ended.emplace_back(it->first, it->second);
        it = queries_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& e : ended) {
      if (e.second.handler) e.second.handler->OnQueryCanceled(e.second.browser, FrameOf(e.second), e.first);
      if (notify) SendFailure(e.second, kCanceledErrorCode, kCanceledErrorMessage);
    }
  }

  int GetPendingCount(CefRefPtr<CefBrowser> browser, CefMessageRouterBrowserSide::Handler* handler) const {
    int n = 0;
    for (const auto& kv : queries_)
      if ((!browser || kv.second.browser->IsSame(browser)) && (!handler || kv.second.handler == handler)) ++n;
    return n;
  }

  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefRefPtr<CefProcessMessage> message) {
    const std::wstring name = message->GetName().ToWString();
    CefRefPtr<CefListValue> args = message->GetArgumentList();
    if (name == query_msg_) {
      Query q;
      q.browser = browser;
      // The frame id travels as two ints. Going through uint32 stops a negative low half from
      // spreading its sign into the high half. With low 5 and high 1 the id is 4294967301.
      uint32 lo = static_cast<uint32>(args->GetInt(0));
      uint32 hi = static_cast<uint32>(args->GetInt(1));
      q.frame_id = static_cast<int64>((static_cast<uint64>(hi) << 32) | lo);
      q.is_main_frame = args->GetBool(2);
      q.context_id = args->GetInt(3);
      q.request_id = args->GetInt(4);
      CefString request = args->GetString(5);
      q.persistent = args->GetBool(6);
      const int64 query_id = next_query_id_++;
      // shared_from_this needs a core that is owned by a shared_ptr, which RouterImpl provides
      // through make_shared.
      CefRefPtr<CallbackImpl> callback = new CallbackImpl(shared_from_this(), query_id);
      q.callback = callback;
      CefRefPtr<CefFrame> frame = FrameOf(q);
      // Pending before the handlers are asked: a handler may answer inside OnQuery.
      queries_[query_id] = q;
      // Iterates over a copy, since a handler may add or remove handlers inside OnQuery. The check
      // below skips a handler that was removed meanwhile.
      std::vector<CefMessageRouterBrowserSide::Handler*> handlers = handlers_;
      bool handled = false;
      for (auto* h : handlers) {
        if (std::find(handlers_.begin(), handlers_.end(), h) == handlers_.end()) continue;
        // Looked up afresh for each handler, because an earlier one may have ended the query. The
        // handler is recorded before OnQuery so that a cancel arriving during the call reaches it.
        auto it = queries_.find(query_id);
        if (it != queries_.end()) it->second.handler = h;
        if (h->OnQuery(browser, frame, query_id, request, q.persistent, callback.get())) {
          handled = true;
          break;
        }
      }
      // When the query was already answered inside OnQuery, the entry is gone and no second answer
      // is sent. Handlers that declined get no OnQueryCanceled.
      if (!handled) {
        auto it = queries_.find(query_id);
        if (it != queries_.end()) {
          Query ended = it->second;
          queries_.erase(it);
          SendFailure(ended, kCanceledErrorCode, kCanceledErrorMessage);
        }
      }
      return true;
    }
    if (name == cancel_msg_) {
      const int context_id = args->GetInt(0);
      const int request_id = args->GetInt(1);
      std::vector<std::pair<int64, Query>> ended;
      for (auto it = queries_.begin(); it != queries_.end();) {
        const Query& q = it->second;
        // The browser is compared too, because context ids are counted per renderer process: two
        // browsers can each have a context 1. Request id 0 ends every query of the context. No
        // failure is sent back, as the renderer side has already dropped the request.
        if (q.browser->IsSame(browser) && q.context_id == context_id &&
            (request_id == 0 || q.request_id == request_id)) {
          ended.emplace_back(it->first, q);
          it = queries_.erase(it);
        } else {
          ++it;
        }
      }
      for (auto& e : ended)
        if (e.second.handler) e.second.handler->OnQueryCanceled(e.second.browser, FrameOf(e.second), e.first);
      return true;
    }
    return false;
  }

  // On the UI thread.
  void OnCallbackSuccess(int64 query_id, const CefString& response) {
    auto it = queries_.find(query_id);
    if (it == queries_.end()) return;  // ended or canceled: ignored
    // Copied because the erase below invalidates the iterator. A persistent query stays in the
    // map, so three Success calls send three messages, while a second Success on a plain query is
    // ignored.
    Query q = it->second;
    if (!q.persistent) queries_.erase(it);
    CefRefPtr<CefProcessMessage> m = CefProcessMessage::Create(query_msg_);
    CefRefPtr<CefListValue> a = m->GetArgumentList();
    a->SetInt(0, q.context_id);
    a->SetInt(1, q.request_id);
    a->SetBool(2, true);
    a->SetString(3, response);
    q.browser->SendProcessMessage(PID_RENDERER, m);
  }

  void OnCallbackFailure(int64 query_id, int error_code, const CefString& error_message) {
    auto it = queries_.find(query_id);
    if (it == queries_.end()) return;
    Query q = it->second;
    // A failure ends persistent queries as well.
    queries_.erase(it);
    SendFailure(q, error_code, error_message);
  }

  void SendFailure(const Query& q, int error_code, const CefString& error_message) {
    CefRefPtr<CefProcessMessage> m = CefProcessMessage::Create(query_msg_);
    CefRefPtr<CefListValue> a = m->GetArgumentList();
    a->SetInt(0, q.context_id);
    a->SetInt(1, q.request_id);
    a->SetBool(2, false);
    a->SetInt(3, error_code);
    a->SetString(4, error_message);
    q.browser->SendProcessMessage(PID_RENDERER, m);
  }

  // The main frame is fetched from the browser directly, and other frames are looked up by the id
  // the renderer sent.
  CefRefPtr<CefFrame> FrameOf(const Query& q) const {
    if (q.is_main_frame) return q.browser->GetMainFrame();
    return q.browser->GetFrame(q.frame_id);
  }

  ~RouterCore() {
    // Queries still pending hold browser references; drop them here.
    queries_.clear();
  }

 private:
  std::wstring query_msg_;
  std::wstring cancel_msg_;
  std::vector<CefMessageRouterBrowserSide::Handler*> handlers_;
  std::map<int64, Query> queries_;
  // Ids are unique within this router and are not reused, so a late callback cannot hit a newer
  // query.
  int64 next_query_id_ = 1;
};

void CallbackImpl::Success(const CefString& response) {
  std::weak_ptr<RouterCore> core = core_;
  const int64 id = query_id_;
  CefString copy = response;
  // Captures values only, since the response reference need not outlive the call. The weak pointer
  // is locked when the task runs, so an answer arriving after the router is gone does nothing.
  auto run = [core, id, copy]() {
    if (auto c = core.lock()) c->OnCallbackSuccess(id, copy);
  };
  if (CefCurrentlyOn(TID_UI))
    run();
  else
    CefPostTask(TID_UI, new FunctionTask(run));
}

void CallbackImpl::Failure(int error_code, const CefString& error_message) {
  std::weak_ptr<RouterCore> core = core_;
  const int64 id = query_id_;
  CefString copy = error_message;
  auto run = [core, id, error_code, copy]() {
    if (auto c = core.lock()) c->OnCallbackFailure(id, error_code, copy);
  };
  if (CefCurrentlyOn(TID_UI))
    run();
  else
    CefPostTask(TID_UI, new FunctionTask(run));
}

class RouterImpl : public CefMessageRouterBrowserSide {
 public:
  explicit RouterImpl(const CefMessageRouterConfig& config) : core_(std::make_shared<RouterCore>(config)) {}
  ~RouterImpl() override {}

  bool AddHandler(Handler* handler, bool first) override { return core_->AddHandler(handler, first); }
  bool RemoveHandler(Handler* handler) override { return core_->RemoveHandler(handler); }
  void CancelPending(CefRefPtr<CefBrowser> browser, Handler* handler) override {
    core_->CancelPendingFor(browser, handler, true, false);
  }
  int GetPendingCount(CefRefPtr<CefBrowser> browser, Handler* handler) override {
    return core_->GetPendingCount(browser, handler);
  }
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override {
    // The handlers hear the cancel, but no message goes to the page.
    core_->CancelPendingFor(browser, nullptr, false, false);
  }
  void OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser) override {
    core_->CancelPendingFor(browser, nullptr, false, false);
  }
  void OnBeforeBrowse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame) override {
    // A navigation in a subframe cancels nothing here.
    if (frame && frame->IsMain()) core_->CancelPendingFor(browser, nullptr, false, true);
  }
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId source_process,
                                CefRefPtr<CefProcessMessage> message) override {
    (void)source_process;
    if (!browser || !message) return false;
    return core_->OnProcessMessageReceived(browser, message);
  }

 private:
  // The one lasting owner of the core; callbacks lock it just for the length of an answer.
  std::shared_ptr<RouterCore> core_;
  IMPLEMENT_REFCOUNTING(RouterImpl);
};

}  // namespace

CefRefPtr<CefMessageRouterBrowserSide> CefMessageRouterBrowserSide::Create(const CefMessageRouterConfig& config) {
  // The names become the message names. With equal names a cancel would be read as a query, since
  // the query name is compared first.
  if (config.js_query_function.empty() || config.js_cancel_function.empty() ||
      config.js_query_function == config.js_cancel_function)
    return nullptr;
  return new RouterImpl(config);
}
