// The simulated renderer of one browser: a thread of its own, reached only through process
// messages, following the wire protocol of both renderers (cef/wrapper/js_bridge_protocol.h).
// It answers "runJS" with a small deterministic script model, sends "isJsBridgeEnabled" when
// the main frame's script context is created, sets the page's `jsBridgeEnabled` and fires its
// event at "jsBridgeEnabled", sends "GetContent" when page script calls
// `JSBridgeKz_getContent()`, and runs the renderer half of the message router (queries,
// answers for live requests of their own context only, cancellation).
#include <cctype>

#include "browser.h"
#include "wrapper/js_bridge_protocol.h"

namespace sim {

// Plays the page side of one browser. Incoming messages are posted by Deliver and handled on the
// worker thread by Handle, which runs a script, switches the bridge on or settles a query; answers
// leave through SendMsg. Page actions such as a new document, a query or a cancel may come from
// other threads, so m_ guards the contexts, queries, globals and records they share with Handle.
// The engine lock E().mu and m_ are taken one after the other, not nested, and m_ is released
// before SendMsg, which may deliver at once. AskResponder gets the first chance to answer a
// script.
bool AskResponder(int browser_id, const std::wstring& mode, const std::wstring& script, const std::wstring& id,
                  json* reply);  // control.cpp

namespace {
// A name of the protocol, as UTF-8.
std::string N(const wchar_t* name) { return U8(std::wstring(name)); }
// Also drops trailing semicolons, so " f(1); " becomes "f(1)"; Eval needs this, as it tests
// whether the last character is ')'. The casts matter because passing a negative char, such as a
// UTF-8 byte, to isspace is undefined.
std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && (std::isspace(static_cast<unsigned char>(s[b - 1])) || s[b - 1] == ';')) --b;
  return s.substr(a, b - a);
}
// Dots are allowed after the first character, so "a.b" counts as one name. Globals and functions
// are flat tables with the whole path as key, not nested objects.
bool IsIdentifier(const std::string& s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_' || s[0] == '$')) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '.')) return false;
  return true;
}
// Turns a JSON array into an argument list, slot by slot. Anything that is not an array gives an
// empty list, and a null, object or array inside becomes a null slot.
CefRefPtr<ProcessMessageImpl> MessageFromJson(const std::wstring& name, const json& args) {
  CefRefPtr<ListValueImpl> list = new ListValueImpl();
  size_t i = 0;
  if (args.is_array())
    for (const json& a : args) {
      // Integers must be tested before numbers in general, because is_number() is also true for
      // them and 5 would be sent as a double.
      if (a.is_boolean()) list->SetBool(i, a.get<bool>());
      else if (a.is_number_integer()) list->SetInt(i, a.get<int>());
      else if (a.is_number()) list->SetDouble(i, a.get<double>());
      else if (a.is_string()) list->SetString(i, a.get<std::string>());
      else list->SetNull(i);
      // The index moves on for null slots too, so later arguments keep the positions that the
      // protocol gives them.
      ++i;
    }
  list->SetReadOnly();
  return new ProcessMessageImpl(name, list);
}
}  // namespace

Renderer::Renderer(int browser_id) : browser_id_(browser_id), worker_("renderer", browser_id) {}
// Tasks posted by Deliver capture this, so the worker is stopped before the members they use are
// destroyed.
Renderer::~Renderer() { Stop(); }
void Renderer::Start() { worker_.Start(); }
void Renderer::Stop() { worker_.Stop(); }

// The lambda holds a reference to the message, which keeps it alive until the worker reaches it.
void Renderer::Deliver(CefRefPtr<ProcessMessageImpl> m) {
  worker_.Post([this, m] { Handle(m); });
}

void Renderer::SendMsg(CefRefPtr<ProcessMessageImpl> m, int64 delay_ms) {
  // The id is copied so that the posted task does not need this object.
  const int id = browser_id_;
  auto send = [id, m] {
    Journal("note", "rendererSends", id, m->ToJson());
    DeliverToBrowser(id, m);
  };
  // Only a call made on a renderer thread without delay is delivered directly. From the UI thread,
  // from any other thread or with a delay, the message goes through the worker.
  if (OnUI() || delay_ms > 0 || ThreadName() != "renderer")
    worker_.Post(send, delay_ms);
  else
    send();
}

void Renderer::SendToBrowser(const std::wstring& name, const json& args) { SendMsg(MessageFromJson(name, args)); }

void Renderer::SendBridgeCheck() { SendMsg(MessageFromJson(js_bridge::kIsJsBridgeEnabled, json::array())); }

void Renderer::NewDocument(int64 main_frame, const std::vector<int64>& subframes, const std::wstring& title, bool bridge,
                           const json& script) {
  std::vector<CefRefPtr<ProcessMessageImpl>> out;
  std::wstring cancel_msg;
  {
    // The message name is a setting of the engine, so it is read under the engine's lock and
    // copied before m_ is taken.
    std::lock_guard<std::recursive_mutex> el(E().mu);
    cancel_msg = E().router_cancel + L"Msg";
  }
  {
    std::lock_guard<std::mutex> l(m_);
    // The previous documents' contexts are released: their pending queries are cancelled.
    std::set<int> with_pending;
    // Ending the queries here means that a late answer is journalled by Handle and not recorded as
    // a result.
    for (auto& q : queries_)
      if (!q.second.ended) {
        with_pending.insert(q.second.context);
        q.second.ended = true;
        q.second.canceled = true;
      }
    // One message per context is enough, as request id 0 stands for all its requests. If requests
    // 4 and 5 of context 2 are open, a single [2, 0] goes out.
    for (int ctx : with_pending) out.push_back(MessageFromJson(cancel_msg, json::array({ctx, 0})));
    contexts_.clear();
    waiting_.clear();
    bridge_enabled_doc_ = false;
    // Context ids come from a running counter, so a new document in the same frame never shares an
    // id with the old one.
    contexts_[main_frame] = next_context_++;
    for (int64 f : subframes) contexts_[f] = next_context_++;
    title_ = title;
    json g = script.is_object() && script.contains("globals") ? script["globals"] : json::object();
    json f = script.is_object() && script.contains("functions") ? script["functions"] : json::object();
    // These are merged into the existing tables: names set by Define or by an earlier document
    // stay unless the new script has the same key.
    for (auto& kv : g.items()) globals_[kv.key()] = kv.value();
    for (auto& kv : f.items()) functions_[kv.key()] = kv.value();
    globals_.erase(N(js_bridge::kPageEnabledFlag));  // a new context: not enabled yet
  }
  // Sent after m_ is released, and before the bridge check, so the browser is told of the
  // cancelled queries first.
  for (auto& m : out) SendMsg(m);
  if (bridge) SendBridgeCheck();
}

void Renderer::SetTitle(const std::wstring& title) {
  std::lock_guard<std::mutex> l(m_);
  title_ = title;
}

json Renderer::PageQuery(const std::wstring& request, bool persistent, int64 frame_id, bool is_main, bool wait_bridge) {
  std::wstring query_msg;
  {
    std::lock_guard<std::recursive_mutex> el(E().mu);
    query_msg = E().router_query + L"Msg";
  }
  int ctx, req;
  {
    std::lock_guard<std::mutex> l(m_);
    auto it = contexts_.find(frame_id);
    // A frame without a context gets one on first use, so a query works even if NewDocument did
    // not list that frame.
    if (it == contexts_.end()) it = contexts_.emplace(frame_id, next_context_++).first;
    ctx = it->second;
    req = next_request_any_++;
    Query q;
    q.context = ctx;
    q.request = req;
    q.text = U8(request);
    q.persistent = persistent;
    // The query is stored before its message is sent; otherwise a quick answer would find no entry
    // in Handle and be dropped.
    queries_[req] = q;
  }
  const uint64 id = static_cast<uint64>(frame_id);
  // List integers have 32 bits, so the 64-bit frame id travels as a low and a high half. For
  // 0x100000002 the low half is 2 and the high half is 1.
  json args = json::array({static_cast<int>(static_cast<uint32>(id & 0xFFFFFFFFu)),
                           static_cast<int>(static_cast<uint32>(id >> 32)), is_main, ctx, req, U8(request), persistent});
  CefRefPtr<ProcessMessageImpl> m = MessageFromJson(query_msg, args);
  {
    std::lock_guard<std::mutex> l(m_);
    // The test and the push share one lock with the place in Handle that sets the flag and empties
    // waiting_. Without that, a query could be queued just after the flush and be left behind.
    if (wait_bridge && !bridge_enabled_doc_) {
      waiting_.push_back(m);
      return json{{"context", ctx}, {"requestId", req}, {"waiting", true}};
    }
  }
  SendMsg(m);
  return json{{"context", ctx}, {"requestId", req}};
}

bool Renderer::PageCancel(int request_id) {
  std::wstring cancel_msg;
  {
    std::lock_guard<std::recursive_mutex> el(E().mu);
    cancel_msg = E().router_cancel + L"Msg";
  }
  int ctx;
  {
    std::lock_guard<std::mutex> l(m_);
    auto it = queries_.find(request_id);
    // Unknown and already finished requests give false and send nothing, so cancelling twice
    // produces one message.
    if (it == queries_.end() || it->second.ended) return false;
    it->second.ended = true;
    it->second.canceled = true;
    ctx = it->second.context;
  }
  SendMsg(MessageFromJson(cancel_msg, json::array({ctx, request_id})));
  return true;
}

// Ends the script context of one frame. The browser hears of it only if a query was still open,
// and a later query from the same frame gets a new context id.
void Renderer::ReleaseContext(int64 frame_id) {
  std::wstring cancel_msg;
  {
    std::lock_guard<std::recursive_mutex> el(E().mu);
    cancel_msg = E().router_cancel + L"Msg";
  }
  int ctx;
  bool pending = false;
  {
    std::lock_guard<std::mutex> l(m_);
    auto it = contexts_.find(frame_id);
    if (it == contexts_.end()) return;
    ctx = it->second;
    contexts_.erase(it);
    for (auto& q : queries_)
      if (q.second.context == ctx && !q.second.ended) {
        q.second.ended = true;
        q.second.canceled = true;
        pending = true;
      }
  }
  if (pending) SendMsg(MessageFromJson(cancel_msg, json::array({ctx, 0})));
}

// Models a renderer that is gone: queries end without being marked as cancelled, no cancel message
// is sent, and work still queued is cleared.
void Renderer::Lose() {
  {
    std::lock_guard<std::mutex> l(m_);
    contexts_.clear();
    for (auto& q : queries_) q.second.ended = true;
  }
  worker_.Clear();
}

void Renderer::Define(const std::string& name, const json& value) {
  std::lock_guard<std::mutex> l(m_);
  globals_[name] = value;
}
void Renderer::DefineFunction(const std::string& name, const json& desc) {
  std::lock_guard<std::mutex> l(m_);
  functions_[name] = desc;
}

// The callback runs on the worker thread, not on the caller's, so it must not rely on the caller's
// locks.
void Renderer::FetchSource(std::function<void()> back_on_renderer) { worker_.Post(std::move(back_on_renderer)); }

// Builds the whole report under one lock, so its parts belong to the same moment. Ids become
// strings because JSON object keys must be strings.
json Renderer::Inspect() {
  std::lock_guard<std::mutex> l(m_);
  json qs = json::object();
  for (auto& kv : queries_) {
    const Query& q = kv.second;
    qs[std::to_string(kv.first)] = {{"context", q.context}, {"request", q.text}, {"persistent", q.persistent},
                                    {"successes", q.successes}, {"failure", q.failure}, {"ended", q.ended},
                                    {"canceled", q.canceled}};
  }
  json ctx = json::object();
  for (auto& kv : contexts_) ctx[std::to_string(kv.first)] = kv.second;
  return json{{"alive", true},          {"bridgeEnabled", bridge_enabled_}, {"waitingQueries", waiting_.size()}, {"runJS", runjs_}, {"received", received_},
              {"queries", qs},          {"contexts", ctx},                  {"title", U8(title_)}, {"calls", calls_},
              {"globals", globals_},    {"events", events_}};
}

void Renderer::Handle(CefRefPtr<ProcessMessageImpl> m) {
  const std::wstring name = m->Name();
  std::vector<Value> args = m->Args()->Values();
  // A missing or wrongly typed argument reads as an empty string, and as 0 in num below, so a
  // short message cannot cause a read past the end.
  auto str = [&](size_t i) { return i < args.size() && args[i].type == VTYPE_STRING ? args[i].s : std::wstring(); };
  std::wstring query_msg;
  {
    std::lock_guard<std::recursive_mutex> el(E().mu);
    query_msg = E().router_query + L"Msg";
  }
  {
    std::lock_guard<std::mutex> l(m_);
    // Recorded before the name is looked at, so messages that no branch handles show up in Inspect
    // too.
    received_.push_back(m->ToJson());
  }
  auto num = [&](size_t i) { return i < args.size() && args[i].type == VTYPE_INT ? args[i].i : 0; };
  if (name == js_bridge::kRunJS) {
    RunJS(str(js_bridge::kRunJSMode), str(js_bridge::kRunJSScript), str(js_bridge::kRunJSRequestId));
  } else if (name == js_bridge::kJsBridgeEnabled) {
    // The page's flag is set and its window event fired; queries that waited for it go.
    std::vector<CefRefPtr<ProcessMessageImpl>> flush;
    {
      std::lock_guard<std::mutex> l(m_);
      // This counter runs across documents, while the flag on the next line is reset by
      // NewDocument and concerns the current one only.
      ++bridge_enabled_;
      bridge_enabled_doc_ = true;
      globals_[N(js_bridge::kPageEnabledFlag)] = true;
      events_.push_back(N(js_bridge::kPageEnabledEvent));
      // Swapping takes the queries out under the lock, so each is sent once and the sending can
      // happen after the lock is released.
      flush.swap(waiting_);
    }
    for (auto& q : flush) SendMsg(q);
  } else if (name == query_msg) {
    namespace a = js_bridge::answer;
    const int ctx = num(a::kContextId);
    const int req = num(a::kRequestId);
    // An answer too short to hold the flag counts as a failure.
    const bool success = args.size() > a::kIsSuccess && args[a::kIsSuccess].b;
    std::lock_guard<std::mutex> l(m_);
    auto it = queries_.find(req);
    if (it == queries_.end()) return;
    Query& q = it->second;
    // An answer that names a different context is journalled and leaves the query open for the
    // right one.
    if (q.context != ctx) {
      Journal("note", "routerAnswerForAnotherContext", browser_id_, {{"requestId", req}, {"context", ctx}});
      return;
    }
    if (q.ended) {
      Journal("note", "routerAnswerAfterEnd", browser_id_, {{"requestId", req}});
      return;
    }
    if (success) {
      q.successes.push_back(U8(str(a::kResponse)));
      // A persistent query stays open and can collect several successes. A failure ends either
      // kind.
      if (!q.persistent) q.ended = true;
    } else {
      q.failure = {{"code", num(a::kErrorCode)}, {"message", U8(str(a::kErrorMessage))}};
      q.ended = true;
    }
  }
}

// Returns false where the script would throw, otherwise true with the result as JSON text or
// "undefined". The order of the cases matters, as the first match wins.
bool Renderer::Eval(const std::wstring& wscript, std::string* out) {
  std::string s = Trim(U8(wscript));
  if (s.compare(0, 7, "window.") == 0) s = s.substr(7);  // the global object's own names
  // The bridge's content function: the page hands the browser its source.
  const std::string get_content = N(js_bridge::kPageGetContent) + "()";
  if (s == get_content) {
    // Done before m_ is taken, since SendMsg may deliver directly on this thread.
    SendMsg(MessageFromJson(js_bridge::kGetContent, json::array()));
    *out = N(js_bridge::kUndefined);
    return true;
  }
  std::lock_guard<std::mutex> l(m_);
  if (s.compare(0, 5, "throw") == 0) return false;
  if (s.empty() || s == "undefined") {
    *out = "undefined";
    return true;
  }
  if (s == "document.title") {
    *out = json(U8(title_)).dump();
    return true;
  }
  // Literals come before names because true, false and null would also pass IsIdentifier.
  // Exceptions are off, so text that is not JSON just moves on to the next case.
  json lit = json::parse(s, nullptr, false);
  if (!lit.is_discarded()) {
    *out = lit.dump();
    return true;
  }
  if (IsIdentifier(s) && functions_.contains(s)) {
    *out = N(js_bridge::kUndefined);  // a function: JSON cannot write it
    return true;
  }
  if (IsIdentifier(s)) {
    *out = globals_.contains(s) ? globals_[s].dump() : "undefined";
    // An unknown plain name throws, as in JavaScript, but an unknown dotted one such as "a.b"
    // gives undefined like a missing property.
    if (!globals_.contains(s) && s.find('.') == std::string::npos) return false;  // ReferenceError
    return true;
  }
  size_t eq = s.find('=');
  // Tells an assignment from a comparison: "x = 1" passes and "x == 1" does not. For "x >= 1" the
  // left side is "x >", which is no identifier, so nothing is stored. Reading one past a final '='
  // yields the string's terminating null.
  if (eq != std::string::npos && eq > 0 && s[eq + 1] != '=') {
    std::string lhs = Trim(s.substr(0, eq));
    json v = json::parse(Trim(s.substr(eq + 1)), nullptr, false);
    if (IsIdentifier(lhs) && !v.is_discarded()) {
      globals_[lhs] = v;
      *out = v.dump();
      return true;
    }
  }
  size_t open = s.find('(');
  if (open != std::string::npos && s.back() == ')') {
    std::string fname = Trim(s.substr(0, open));
    // Takes what lies between the first '(' and the last character. For "add(1, 2)", open is 3 and
    // the size 9, so four characters from index 4 give "1, 2", which parses as [1,2] once in
    // brackets.
    std::string inner = s.substr(open + 1, s.size() - open - 2);
    json argv = json::parse("[" + inner + "]", nullptr, false);
    // Recorded before the function is looked up, so a call to an undefined function is still seen.
    // Arguments that are not JSON are kept as raw text.
    calls_.push_back({{"name", fname}, {"args", argv.is_discarded() ? json(inner) : argv}});
    if (!functions_.contains(fname)) return false;  // TypeError: not a function
    const json& desc = functions_[fname];
    if (desc.contains("throws")) return false;
    if (desc.value("echo", false)) {
      *out = argv.is_discarded() ? "undefined" : argv.dump();
      return true;
    }
    *out = desc.contains("returns") ? desc["returns"].dump() : "undefined";
    return true;
  }
  *out = "undefined";
  // Any other script is outside the model and counts as having run without a result.
  return true;
}

// The answer comes from the first source that has one: the responder, then the prepared replies,
// then Eval.
void Renderer::RunJS(const std::wstring& mode, const std::wstring& script, const std::wstring& id) {
  {
    std::lock_guard<std::mutex> l(m_);
    runjs_.push_back({{"mode", U8(mode)}, {"script", U8(script)}, {"requestId", U8(id)}});
  }
  json reply;
  bool have = AskResponder(browser_id_, mode, script, id, &reply);
  if (!have) {
    std::lock_guard<std::recursive_mutex> el(E().mu);
    // Replies for this browser win over those under key 0, which serve all browsers.
    for (int key : {browser_id_, 0}) {
      auto t = E().run_js_replies.find(key);
      if (t == E().run_js_replies.end()) continue;
      auto r = t->second.find(script);
      if (r != t->second.end()) {
        reply = r->second;
        have = true;
        break;
      }
    }
  }
  // A reply without "text" still runs the script and keeps its other fields, such as a delay. A
  // reply with "text" skips Eval, so the script then changes no globals and records no calls.
  if (!have || !reply.contains("text")) {
    std::string text;
    const bool ok = Eval(script, &text);
    if (!reply.is_object()) reply = json::object();
    if (!reply.contains("text")) reply["text"] = ok ? text : std::string();
    if (!ok) reply["thrown"] = true;
  }
  if (reply.value("none", false)) return;
  // A given name replaces the one chosen by mode, and so makes even a mode without an answer send
  // one.
  std::string send = reply.value("send", std::string());
  if (send.empty()) {
    if (mode == js_bridge::kModeSync) send = N(js_bridge::kResultJSSync);
    else if (mode == js_bridge::kModeAsyncWithReturnValue) send = N(js_bridge::kResultJSAsync);
    else return;  // "Async" (or an unknown mode): no answer
  }
  json args = json::array();
  if (!reply.value("missingArgs", false)) {
    args.push_back(reply["text"].get<std::string>());
    // Only the async result carries a request id, by which the browser can match it; the reply may
    // replace that id with another.
    if (send == N(js_bridge::kResultJSAsync)) args.push_back(reply.value("requestId", U8(id)));
  }
  const int count = reply.value("count", 1);
  const int delay = reply.value("delay", 0);
  // A count of 0 sends nothing and 2 sends the same answer twice, each with the same delay.
  for (int i = 0; i < count; ++i) SendMsg(MessageFromJson(W(send), args), delay);
}

}  // namespace sim
