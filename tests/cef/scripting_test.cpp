// The simulated renderer: "runJS" in its three modes, the bridge check, page queries through
// the message router (success, failure, nobody, cancel, answers from another thread), and a
// renderer crash. One process, tests in the order written, the last one shuts CEF down.
#include <gtest/gtest.h>

#include <thread>

#include "sim_client.h"

using namespace cefsim_test;

namespace {

// Drives one browser through the simulated renderer and checks what comes back. Scripts leave
// through RunJS as a process message, UI passes bring the replies into the client's message list,
// and TakeMessages empties that list for an exact comparison. Page queries take another path: a
// Sim command starts them, the router offers them to its handlers, and Query reads the outcome
// from the renderer's own record. The tests share these globals, which Setup fills and the last
// test releases, so they depend on their order. A message or kept callback left behind by one test
// would upset a later one.
CefRefPtr<TestApp> g_app;
CefRefPtr<TestClient> g_client;
CefRefPtr<CefBrowser> g_browser;
HWND g_top;
// Identifier of g_browser, by which Sim commands address it; it stays 0 until Setup has a browser.
int g_id = 0;

// The static is built on the first call, not before main, so Find() runs only after Setup has
// called BindStandin.
cefsim::Sim& Sim() {
  static cefsim::Sim s(cefsim::Find());
  return s;
}

// Copies and clears under one hold of the client's lock, so code taking the same lock cannot add a
// message in between and have it lost. Each call returns only what arrived since the previous one,
// and an empty result is how the tests see that no reply came. Don't call it with m_ held, as a
// std::mutex cannot be locked twice by one thread.
std::vector<std::pair<std::string, std::vector<std::string>>> TakeMessages() {
  std::lock_guard<std::mutex> l(g_client->m_);
  auto m = g_client->messages;
  g_client->messages.clear();
  return m;
}

// Arguments go by position: mode, script, id. The result tells whether the message was sent, not
// whether the script gave an answer: the unknown mode "Lazy" returns true and no reply follows,
// while after a renderer crash it returns false. The reply is not there on return; the caller must
// pump first.
bool RunJS(const std::string& mode, const std::string& script, const std::string& id) {
  CefRefPtr<CefProcessMessage> m = CefProcessMessage::Create("runJS");
  m->GetArgumentList()->SetString(0, mode);
  m->GetArgumentList()->SetString(1, script);
  m->GetArgumentList()->SetString(2, id);
  return g_browser->SendProcessMessage(PID_RENDERER, m);
}

// Answers the script "asked" and declines every other one by returning false. It notes the thread
// it was called on so that the test can check it.
class Responder : public cefsim::ScriptResponder {
 public:
  bool Respond(int, const CefString&, const CefString& script, const CefString&, CefString& reply) override {
    if (script.ToString() != "asked") return false;
    thread = ThreadTag();
    // Once unescaped this is a JSON object whose text field itself contains quotes, so the client
    // receives "from responder" with the quotes included, like any string result.
    reply = "{\"text\": \"\\\"from responder\\\"\"}";
    return true;
  }
  std::string thread;
  IMPLEMENT_REFCOUNTING(Responder);
};

TEST(Scripting, Setup) {
  g_app = new TestApp();
  ASSERT_NE(BindStandin(), nullptr);
  ASSERT_TRUE(CefInitialize(CefMainArgs(GetModuleHandleW(nullptr)), MakeSettings(), g_app.get(), nullptr));
  // Router names and page content are set before CreateBrowser, because the browser goes straight
  // to this page.
  Sim().Cmd("routerConfig", {{"query", "JSBridgeKz_query"}, {"cancel", "JSBridgeKz_cancel"}});
  // The functions have scripted outcomes: add is given the result 3, so add(1,"two") answers 3 and
  // computes nothing, and boom throws.
  Sim().SetPage("http://s.test/", {{"title", "S"},
                                   {"script", {{"globals", {{"answer", 42}, {"obj", {{"a", {1, 2}}}}}},
                                               {"functions", {{"add", {{"returns", 3}}}, {"boom", {{"throws", "x"}}}}}}}});
  g_top = MakeTopLevel();
  g_client = new TestClient();
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(ChildInfo(g_top), g_client.get(), "http://s.test/", CefBrowserSettings(), nullptr));
  ASSERT_TRUE(Sim().RunUntilIdle());
  ASSERT_EQ(g_client->browsers.size(), 1u);
  g_browser = g_client->browsers[0];
  g_id = g_browser->GetIdentifier();
  // The first load already brings the bridge check. Taking it here leaves the list empty for the
  // next test, which compares whole lists.
  auto msgs = TakeMessages();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0].first, "isJsBridgeEnabled");
  EXPECT_EQ(g_client->LogMatching("OnProcessMessageReceived"),
            std::vector<std::string>{"UI OnProcessMessageReceived isJsBridgeEnabled"});
}

TEST(Scripting, RunJSAnswersInItsThreeModes) {
  struct Case {
    std::string mode, script, id;
    std::vector<std::pair<std::string, std::vector<std::string>>> replies;
  };
  // Sync replies carry the result alone, AsyncWithReturnValue adds the caller's id, and Async
  // sends nothing. Results are JSON text, so the title S arrives as "S" with its quotes. A thrown
  // error gives an empty string, whereas undefined gives the word undefined. Rows depend on each
  // other: the one that sets x must run before the one that reads it.
  const std::vector<Case> cases = {
      {"Sync", "answer", "", {{"ResultJSSync", {"42"}}}},
      {"Sync", "obj", "", {{"ResultJSSync", {"{\"a\":[1,2]}"}}}},
      {"AsyncWithReturnValue", "document.title", "7", {{"ResultJSAsync", {"\"S\"", "7"}}}},
      {"Async", "answer", "", {}},
      {"Sync", "add(1,\"two\")", "", {{"ResultJSSync", {"3"}}}},
      {"Sync", "[1, {\"k\": null}]", "", {{"ResultJSSync", {"[1,{\"k\":null}]"}}}},
      {"Sync", "undefined", "", {{"ResultJSSync", {"undefined"}}}},
      {"Sync", "boom()", "", {{"ResultJSSync", {""}}}},
      {"Sync", "throw new Error('x')", "", {{"ResultJSSync", {""}}}},
      {"AsyncWithReturnValue", "x = \"set\"", "8", {{"ResultJSAsync", {"\"set\"", "8"}}}},
      {"Sync", "x", "", {{"ResultJSSync", {"\"set\""}}}},
      {"Sync", "window.answer", "", {{"ResultJSSync", {"42"}}}},
      {"Sync", "add", "", {{"ResultJSSync", {"undefined"}}}},  // a function: not JSON
      {"Sync", "jsBridgeEnabled", "", {{"ResultJSSync", {""}}}},  // not enabled: not defined
      {"Lazy", "answer", "", {}},                                 // an unknown mode: no answer
  };
  // Running until idle after each script ties a reply, or its absence, to that one case.
  for (const Case& c : cases) {
    ASSERT_TRUE(RunJS(c.mode, c.script, c.id));
    ASSERT_TRUE(Sim().RunUntilIdle());
    EXPECT_EQ(TakeMessages(), c.replies) << c.mode << " " << c.script;
  }
  // The renderer records each script, even the one with an unknown mode. The sizes match only
  // because no earlier test runs a script.
  nlohmann::json r = Sim().Renderer(g_id);
  EXPECT_EQ(r["runJS"].size(), cases.size());
  EXPECT_EQ(r["calls"][0]["name"], "add");
  EXPECT_EQ(r["calls"][0]["args"], nlohmann::json({1, "two"}));
}

TEST(Scripting, RepliesCanBeScriptedAndComeThroughAUIPass) {
  // The scripted replies cover a repeated answer, no answer, a replaced id and a message without
  // arguments. The entry under id 0 applies to this browser too, though its script is sent to
  // g_id.
  Sim().Cmd("runJSReply", {{"id", g_id}, {"script", "twice"}, {"reply", {{"text", "1"}, {"count", 2}}}});
  Sim().Cmd("runJSReply", {{"id", 0}, {"script", "silent"}, {"reply", {{"none", true}}}});
  Sim().Cmd("runJSReply", {{"id", g_id}, {"script", "wrong"}, {"reply", {{"text", "2"}, {"requestId", "99"}}}});
  Sim().Cmd("runJSReply", {{"id", g_id}, {"script", "bare"}, {"reply", {{"missingArgs", true}}}});
  ASSERT_TRUE(RunJS("Sync", "twice", ""));
  ASSERT_TRUE(RunJS("Sync", "silent", ""));
  ASSERT_TRUE(RunJS("AsyncWithReturnValue", "wrong", "5"));
  ASSERT_TRUE(RunJS("Sync", "bare", ""));
  ASSERT_TRUE(Sim().RunUntilIdle());
  using M = std::vector<std::pair<std::string, std::vector<std::string>>>;
  // Four scripts give four messages: two from "twice", none from "silent", one from "wrong" that
  // carries 99 instead of the 5 it was sent with, and one from "bare" with an empty argument list.
  EXPECT_EQ(TakeMessages(), (M{{"ResultJSSync", {"1"}}, {"ResultJSSync", {"1"}}, {"ResultJSAsync", {"2", "99"}},
                                {"ResultJSSync", {}}}));
  // A responder object answers on the renderer thread; from a host task the reply still needs a
  // UI pass.
  CefRefPtr<Responder> responder = new Responder();
  Sim().control()->SetScriptResponder(g_id, responder.get());
  bool sent = false;
  // The join ends the thread before sent is read, so the plain bool needs no lock.
  std::thread([&] { sent = RunJS("Sync", "asked", ""); }).join();
  EXPECT_TRUE(sent);
  EXPECT_TRUE(PumpUntil(Sim().control(), [] {
    std::lock_guard<std::mutex> l(g_client->m_);
    return !g_client->messages.empty();
  }));
  EXPECT_EQ(TakeMessages(), (M{{"ResultJSSync", {"\"from responder\""}}}));
  EXPECT_EQ(responder->thread, "other");
  // Unsetting the responder makes the library drop its reference, which the HasOneRef check then
  // confirms.
  Sim().control()->SetScriptResponder(g_id, nullptr);
  EXPECT_TRUE(responder->HasOneRef());
  // A delayed reply arrives only after its delay.
  Sim().Cmd("runJSReply", {{"id", g_id}, {"script", "late"}, {"reply", {{"text", "3"}, {"delay", 200}}}});
  // Taken before the script is sent, so the measured time covers the whole delay.
  const DWORD start = GetTickCount();
  ASSERT_TRUE(RunJS("Sync", "late", ""));
  EXPECT_TRUE(PumpUntil(Sim().control(), [] {
    std::lock_guard<std::mutex> l(g_client->m_);
    return !g_client->messages.empty();
  }));
  // The limit is 180 and not 200 because GetTickCount moves in steps of several milliseconds, so a
  // full delay can measure slightly short.
  EXPECT_GE(GetTickCount() - start, 180u);
  EXPECT_EQ(TakeMessages(), (M{{"ResultJSSync", {"3"}}}));
  // The bridge answer reaches the renderer: the page's flag is set and its event fired.
  ASSERT_TRUE(g_browser->SendProcessMessage(PID_RENDERER, CefProcessMessage::Create("jsBridgeEnabled")));
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(Sim().Renderer(g_id)["bridgeEnabled"], 1);
  EXPECT_EQ(Sim().Renderer(g_id)["events"], nlohmann::json::array({"jsBridgeEnabled"}));
  // The same flag gave an empty string in the earlier test, when it was not yet defined.
  ASSERT_TRUE(RunJS("Sync", "window.jsBridgeEnabled", ""));
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(TakeMessages(), (M{{"ResultJSSync", {"true"}}}));
  // Page script asks for its content: the renderer sends "GetContent".
  ASSERT_TRUE(RunJS("Async", "window.JSBridgeKz_getContent()", ""));
  ASSERT_TRUE(Sim().RunUntilIdle());
  // Async mode sends no result of its own, so the content request is the only message.
  EXPECT_EQ(TakeMessages(), (M{{"GetContent", {}}}));
  // Messages the renderer sends on request.
  Sim().Cmd("sendGetContent", {{"id", g_id}});
  Sim().Cmd("sendMessage", {{"id", g_id}, {"name", "custom"}, {"args", {"a", 2}}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  auto msgs = TakeMessages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0].first, "GetContent");
  EXPECT_EQ(msgs[1].first, "custom");
}

// Fetches the renderer's state anew on each call, so it can be polled while pumping. Queries are
// keyed by the request id written as a string.
nlohmann::json Query(int request_id) { return Sim().Renderer(g_id)["queries"][std::to_string(request_id)]; }

TEST(Scripting, PageQueriesSucceedFailAndCancel) {
  g_client->ClearLog();
  const int ok = Sim().Cmd("pageQuery", {{"id", g_id}, {"request", "ok:hello"}})["requestId"];
  const int fail = Sim().Cmd("pageQuery", {{"id", g_id}, {"request", "fail:7"}})["requestId"];
  const int nobody = Sim().Cmd("pageQuery", {{"id", g_id}, {"request", "nobody"}})["requestId"];
  const int keep = Sim().Cmd("pageQuery", {{"id", g_id}, {"request", "keep"}, {"persistent", true}})["requestId"];
  const int thread = Sim().Cmd("pageQuery", {{"id", g_id}, {"request", "thread"}})["requestId"];
  // Ids start at 1, so this must be the first page query of the process; a test placed earlier
  // that starts one would break it.
  EXPECT_EQ(ok, 1);
  // This query is answered from another thread, so the test waits for its ended flag before it
  // checks any outcome.
  ASSERT_TRUE(PumpUntil(Sim().control(), [&] { return Query(thread)["ended"].get<bool>(); }));
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(Query(ok)["successes"], nlohmann::json({"hello"}));
  EXPECT_TRUE(Query(ok)["ended"].get<bool>());
  EXPECT_EQ(Query(fail)["failure"], nlohmann::json({{"code", 7}, {"message", "failed"}}));
  // A query that no handler takes fails with the same code and text as one whose handler is
  // removed.
  EXPECT_EQ(Query(nobody)["failure"], nlohmann::json({{"code", -1}, {"message", "The query has been canceled"}}));
  EXPECT_EQ(Query(thread)["successes"], nlohmann::json({"from thread"}));
  EXPECT_FALSE(Query(keep)["ended"].get<bool>());
  // Every OnQuery ran on UI.
  for (auto& s : g_client->LogMatching("OnQuery ")) EXPECT_EQ(s.rfind("UI ", 0), 0u) << s;
  ASSERT_EQ(g_client->kept.size(), 1u);
  EXPECT_EQ(g_client->router->GetPendingCount(g_browser, nullptr), 1);
  // A persistent query takes several answers.
  g_client->kept[0]->Success("one");
  g_client->kept[0]->Success("two");
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(Query(keep)["successes"], nlohmann::json({"one", "two"}));
  // An answer naming the request under another context is not the request's: dropped.
  {
    CefRefPtr<CefProcessMessage> m = CefProcessMessage::Create("JSBridgeKz_queryMsg");
    CefRefPtr<CefListValue> a = m->GetArgumentList();
    // The arguments are context, request id, success flag and text. Only the context is off by
    // one; the id is right, so the mismatch alone must keep "stray" out of the successes.
    a->SetInt(0, Query(keep)["context"].get<int>() + 1);
    a->SetInt(1, keep);
    a->SetBool(2, true);
    a->SetString(3, "stray");
    ASSERT_TRUE(g_browser->SendProcessMessage(PID_RENDERER, m));
    ASSERT_TRUE(Sim().RunUntilIdle());
    EXPECT_EQ(Query(keep)["successes"], nlohmann::json({"one", "two"}));
    EXPECT_FALSE(Query(keep)["ended"].get<bool>());
  }
  // The page cancels: the handler hears it, later answers are ignored.
  EXPECT_TRUE(Sim().Cmd("pageCancel", {{"id", g_id}, {"requestId", keep}}).get<bool>());
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(g_client->LogMatching("OnQueryCanceled"), std::vector<std::string>{"UI OnQueryCanceled"});
  EXPECT_EQ(g_client->router->GetPendingCount(g_browser, nullptr), 0);
  // The test still holds the callback after the cancel, so it can be called, but the page's record
  // must stay at "one" and "two".
  g_client->kept[0]->Success("late");
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(Query(keep)["successes"], nlohmann::json({"one", "two"}));
  g_client->kept.clear();
}

// Logs each query it is asked about and takes only its own: the handler named "last" accepts
// "take-last". Accepting keeps the callback without answering, which leaves the query pending.
class OrderHandler : public CefMessageRouterBrowserSide::Handler {
 public:
  OrderHandler(const char* name, std::vector<std::string>* log) : name_(name), log_(log) {}
  bool OnQuery(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int64, const CefString& request, bool,
               CefRefPtr<Callback> callback) override {
    log_->push_back(name_ + " " + request.ToString());
    if (request.ToString() == "take-" + name_) {
      kept = callback;
      return true;
    }
    return false;
  }
  void OnQueryCanceled(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int64) override { log_->push_back(name_ + " canceled"); }
  CefRefPtr<Callback> kept;

 private:
  std::string name_;
  // Not owned. Both handlers write to the same vector, which makes the order between them visible,
  // and it must outlive them.
  std::vector<std::string>* log_;
};

TEST(Scripting, RouterAsksHandlersInListOrderHonouringFirst) {
  CefMessageRouterConfig bad;
  bad.js_query_function = "";
  EXPECT_EQ(CefMessageRouterBrowserSide::Create(bad).get(), nullptr);
  std::vector<std::string> log;
  // The handlers live on the stack and the router is given plain pointers, so both must be removed
  // before this test returns.
  OrderHandler last("last", &log), front("front", &log);
  CefRefPtr<CefMessageRouterBrowserSide> router = g_client->router;
  ASSERT_TRUE(router->AddHandler(&last, false));
  // Passing true puts this handler ahead of the client's own, which was added earlier; false put
  // the other one at the end.
  ASSERT_TRUE(router->AddHandler(&front, true));
  EXPECT_FALSE(router->AddHandler(&front, false));  // already added
  const int order = Sim().Cmd("pageQuery", {{"id", g_id}, {"request", "order"}})["requestId"];
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(log, (std::vector<std::string>{"front order", "last order"}));  // the client's own handler sits between
  EXPECT_EQ(g_client->LogMatching("OnQuery order").size(), 1u);
  EXPECT_EQ(Query(order)["failure"]["code"], -1);
  // Removing a handler cancels its pending queries towards the page.
  log.clear();
  const int taken = Sim().Cmd("pageQuery", {{"id", g_id}, {"request", "take-last"}})["requestId"];
  ASSERT_TRUE(Sim().RunUntilIdle());
  // Counts only the queries held by this handler, which proves that "last" took it and not the
  // client's handler.
  EXPECT_EQ(router->GetPendingCount(g_browser, &last), 1);
  EXPECT_TRUE(router->RemoveHandler(&last));
  EXPECT_FALSE(router->RemoveHandler(&last));
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(log, (std::vector<std::string>{"front take-last", "last take-last", "last canceled"}));
  EXPECT_EQ(Query(taken)["failure"], nlohmann::json({{"code", -1}, {"message", "The query has been canceled"}}));
  last.kept->Success("ignored");  // the query has ended
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_TRUE(Query(taken)["successes"].empty());
  EXPECT_TRUE(router->RemoveHandler(&front));
  last.kept = nullptr;
}

TEST(Scripting, AQueryCanWaitForTheBridge) {
  // A new document: its bridge has not been enabled yet.
  g_browser->GetMainFrame()->LoadURL("http://s.test/");
  ASSERT_TRUE(Sim().RunUntilIdle());
  // Drops the new document's bridge check, so that later tests compare only their own messages.
  TakeMessages();
  g_client->ClearLog();
  nlohmann::json q = Sim().Cmd("pageQuery", {{"id", g_id}, {"request", "ok:later"}, {"waitBridge", true}});
  EXPECT_TRUE(q.value("waiting", false));
  // Idle without any OnQuery shows that the query is held back in the renderer; the bridge message
  // below lets it go, under the request id it already had.
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_TRUE(g_client->LogMatching("OnQuery").empty());
  ASSERT_TRUE(g_browser->SendProcessMessage(PID_RENDERER, CefProcessMessage::Create("jsBridgeEnabled")));
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(g_client->LogMatching("OnQuery"), std::vector<std::string>{"UI OnQuery ok:later"});
  EXPECT_EQ(Query(q["requestId"].get<int>())["successes"], nlohmann::json({"later"}));
}

TEST(Scripting, NavigationCancelsPendingQueries) {
  g_client->ClearLog();
  const int keep = Sim().Cmd("pageQuery", {{"id", g_id}, {"request", "keep"}, {"persistent", true}})["requestId"];
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(g_client->router->GetPendingCount(g_browser, nullptr), 1);
  g_browser->GetMainFrame()->LoadURL("http://s.test/");
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(g_client->router->GetPendingCount(g_browser, nullptr), 0);
  EXPECT_EQ(g_client->LogMatching("OnQueryCanceled").size(), 1u);
  // The renderer's record of the query outlives the document that made it, so it can still be read
  // after the navigation.
  EXPECT_TRUE(Query(keep)["canceled"].get<bool>());
  g_client->kept.clear();
  TakeMessages();
}

TEST(Scripting, RendererCrashIsReportedAndTheNextNavigationRestartsIt) {
  g_client->ClearLog();
  Sim().Cmd("crashRenderer", {{"id", g_id}, {"status", TS_PROCESS_CRASHED}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  // The 2 is the numeric value of TS_PROCESS_CRASHED, the status passed to the crash command.
  EXPECT_EQ(g_client->LogMatching("OnRenderProcessTerminated"),
            std::vector<std::string>{"UI OnRenderProcessTerminated 2"});
  EXPECT_FALSE(RunJS("Sync", "answer", ""));
  g_browser->GetMainFrame()->LoadURL("http://s.test/");
  ASSERT_TRUE(Sim().RunUntilIdle());
  // Clears whatever the reload sent, so the last comparison sees only the script's reply.
  TakeMessages();
  EXPECT_TRUE(RunJS("Sync", "answer", ""));
  ASSERT_TRUE(Sim().RunUntilIdle());
  using M = std::vector<std::pair<std::string, std::vector<std::string>>>;
  EXPECT_EQ(TakeMessages(), (M{{"ResultJSSync", {"42"}}}));
}

TEST(Scripting, CloseAndShutdownLeaveNothingAlive) {
  const size_t violations = Sim().Violations().size();
  g_browser->GetHost()->CloseBrowser(false);
  // Dropped before the passes that finish the close, since a browser reference held through
  // CefShutdown would be reported as alive.
  g_browser = nullptr;
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(g_client->before_close, 1);
  // With the browser closed, the test's reference must be the last one, so neither the library nor
  // the router still holds the client.
  EXPECT_TRUE(g_client->HasOneRef());
  g_client = nullptr;
  g_app = nullptr;
  CefShutdown();
  nlohmann::json st = Sim().State();
  EXPECT_TRUE(st["liveAtShutdown"].empty()) << st["liveAtShutdown"].dump();
  // Compares with the count taken at the start, so the check covers just the close and the
  // shut-down.
  EXPECT_EQ(Sim().Violations().size(), violations);
  DestroyWindow(g_top);
}

}  // namespace
