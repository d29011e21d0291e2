// Page queries through the bridge on the stand-in, with the router's renderer half under the
// component's function names: the listener route and the host route, the answers the page
// gets, the permission the listener gives, cancels, closes and crashes with queries pending,
// the bridge check, and messages that come once the view has detached.
#include "tests/view_script/script_fixture.h"

using namespace view_test;
using namespace script_test;
using json = nlohmann::json;

namespace {

// A query of the page's main frame; its renderer request id.
int PageQuery(int id, const std::string& request, bool persistent = false) {
  json r = Runtime::Sim().Cmd("pageQuery", {{"id", id}, {"request", request}, {"persistent", persistent}});
  return r.value("requestId", 0);
}

// The renderer's record of one request: {successes, failure, ended, canceled}.
json PageSees(int id, int request) {
  json queries = Runtime::Sim().Renderer(id)["queries"];
  const std::string key = std::to_string(request);
  return queries.contains(key) ? queries[key] : json();
}

bool Ended(int id, int request) { return PageSees(id, request).value("ended", false); }

// Spins on this thread, serving nothing, until the condition holds or the time is up.
bool SpinUntil(const std::function<bool()>& condition, int timeout_ms) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeout_ms);
  while (!condition()) {
    if (GetTickCount64() >= end) return false;
    SwitchToThread();
  }
  return true;
}

// The router's answers the component sent to the renderer after `mark`.
size_t RouterAnswers(int id, size_t mark) {
  size_t n = 0;
  for (const cefsim::Entry& e : Calls("CefBrowser::SendProcessMessage", id, mark))
    if (e.args["message"].value("name", "") == "JSBridgeKz_queryMsg") ++n;
  return n;
}

class BridgeTest : public ScriptTest {
 protected:
  // Sends a page query and serves the main task until the listener has it.
  IWebViewJSBridgeCallback* QueryToListener(const std::string& request, int* requestId = nullptr,
                                            bool persistent = false) {
    const size_t before = fListener.queries.size();
    const int req = PageQuery(fId, request, persistent);
    if (requestId != nullptr) *requestId = req;
    if (!PumpUntil([&] { return fListener.queries.size() > before; })) return nullptr;
    return fListener.queries.back().channel;
  }
};

}  // namespace

// With a CefQueryHandler installed, a query of a browser that has its client goes to the
// listener, on the main thread, with the parsed request; the page gets what the listener
// answers: any value's JSON text (a string with its quotes), or for undefined the failure
// code 0 with an empty message.
TEST_F(BridgeTest, TheListenerRouteAnswersThePageWithTheValuesJsonText) {
  OpenView();
  struct Case {
    const char* answer;
    json expected;  // successes, or the failure
  };
  const Case cases[] = {
      {"\"hi \\\"there\\\"\"", json{{"successes", {"\"hi \\\"there\\\"\""}}}},
      {"42.5", json{{"successes", {"42.5"}}}},
      {"{\"a\":[1,null,true]}", json{{"successes", {"{\"a\":[1,null,true]}"}}}},
      {"[]", json{{"successes", {"[]"}}}},
      {"false", json{{"successes", {"false"}}}},
      {"null", json{{"successes", {"null"}}}},
      {"undefined", json{{"failure", {{"code", 0}, {"message", ""}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    int req = 0;
    IWebViewJSBridgeCallback* channel = QueryToListener("{\"ask\":[1,\"two\"]}", &req);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(fListener.queries.back().request, "{\"ask\":[1,\"two\"]}");
    EXPECT_EQ(fListener.queries.back().thread, GetCurrentThreadId());
    channel->Respond(std::string(c.answer) == "undefined" ? zorv::VJSONValue() : Parse(c.answer));
    ASSERT_TRUE(PumpUntil([&] { return Ended(fId, req); }));
    json seen = PageSees(fId, req);
    if (c.expected.contains("successes")) {
      EXPECT_EQ(seen["successes"], c.expected["successes"]);
      EXPECT_TRUE(seen["failure"].is_null());
    } else {
      EXPECT_TRUE(seen["successes"].empty());
      EXPECT_EQ(seen["failure"], c.expected["failure"]);
    }
  }
  EXPECT_EQ(fHandler.QueryCount(), 0u);
}

// An answer given inside the listener's call, and one given later from a worker task, both
// reach the page; a second answer to a query that is not persistent reaches nothing.
TEST_F(BridgeTest, AnswersFromInsideTheCallAndFromAWorkerTask) {
  OpenView();
  fListener.duringQuery = [](const zorv::VJSONValue& request, IWebViewJSBridgeCallback* channel) {
    if (request.GetString() == zorv::VString("now")) channel->Respond(zorv::VJSONValue(zorv::VString("at once")));
  };
  int now = 0;
  ASSERT_NE(QueryToListener("\"now\"", &now), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return Ended(fId, now); }));
  EXPECT_EQ(PageSees(fId, now)["successes"], json::array({"\"at once\""}));

  int later = 0;
  IWebViewJSBridgeCallback* channel = QueryToListener("\"later\"", &later);
  ASSERT_NE(channel, nullptr);
  Worker worker;
  ASSERT_TRUE(worker.Run([&] { channel->Respond(Parse("[\"from a worker\"]")); }));
  ASSERT_TRUE(PumpUntil([&] { return Ended(fId, later); }));
  EXPECT_EQ(PageSees(fId, later)["successes"], json::array({"[\"from a worker\"]"}));

  const size_t mark = JournalMark();
  ASSERT_TRUE(worker.Run([&] { channel->Respond(Parse("\"again\"")); }));
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  EXPECT_EQ(RouterAnswers(fId, mark), 0u);
}

// A persistent query takes every answer until one fails it.
TEST_F(BridgeTest, APersistentQueryTakesAnswersUntilAFailure) {
  OpenView();
  int req = 0;
  IWebViewJSBridgeCallback* channel = QueryToListener("\"stream\"", &req, true);
  ASSERT_NE(channel, nullptr);
  channel->Respond(Parse("1"));
  channel->Respond(Parse("2"));
  ASSERT_TRUE(PumpUntil([&] { return PageSees(fId, req)["successes"].size() == 2; }));
  EXPECT_EQ(CefKzCallbackWrapper::GetHoldingCount(), 1);
  channel->Respond(zorv::VJSONValue());
  ASSERT_TRUE(PumpUntil([&] { return Ended(fId, req); }));
  EXPECT_EQ(PageSees(fId, req)["successes"], json::array({"1", "2"}));
  EXPECT_EQ(PageSees(fId, req)["failure"], (json{{"code", 0}, {"message", ""}}));
  EXPECT_EQ(CefKzCallbackWrapper::GetHoldingCount(), 0);
}

// The host route: only a query of a browser without a client (the listener route's handler
// declines it) reaches the CefQueryHandler installed before the browser was made, on the main
// thread, with the browser's id and the low 32 bits of the frame's id as a signed number. A
// string result answers with the bare string, other kinds with their JSON text; an error code
// fails the query with the handler's text.
TEST_F(BridgeTest, TheHostRouteServesABrowserWithoutAClient) {
  Runtime::Sim().Cmd("nextBrowser", {{"mainFrameId", 0x180000005LL}});
  OpenView();
  Runtime::Sim().Cmd("clientNull", {{"id", fId}, {"on", true}});
  struct Case {
    const char* result;
    int code;
    const char* text;
    json expected;
  };
  const Case cases[] = {
      {"\"bare\"", 0, "", json{{"successes", {"bare"}}}},
      {"{\"k\":\"v\"}", 0, "", json{{"successes", {"{\"k\":\"v\"}"}}}},
      {"[1,2]", 0, "", json{{"successes", {"[1,2]"}}}},
      {"7", 0, "", json{{"successes", {"7"}}}},
      {"true", 0, "", json{{"successes", {"true"}}}},
      {"undefined", 0, "", json{{"successes", {"undefined"}}}},
      {"\"ignored\"", 13, "refused \u00e0 la porte", json{{"failure", {{"code", 13}, {"message", "refused \u00e0 la porte"}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    fHandler.resultJson = c.result;
    fHandler.errorCode = c.code;
    fHandler.errorText = c.text;
    const size_t before = fHandler.QueryCount();
    const int req = PageQuery(fId, "{\"q\":\"host\"}");
    ASSERT_TRUE(PumpUntil([&] { return Ended(fId, req); }));
    ASSERT_EQ(fHandler.QueryCount(), before + 1);
    const RecordingQueryHandler::QueryCall call = fHandler.queries.back();
    EXPECT_EQ(call.browserId, fId);
    EXPECT_EQ(call.frameId, static_cast<int32_t>(0x80000005u));
    EXPECT_EQ(call.request, "{\"q\":\"host\"}");
    EXPECT_EQ(call.thread, GetCurrentThreadId());
    json seen = PageSees(fId, req);
    if (c.expected.contains("successes"))
      EXPECT_EQ(seen["successes"], c.expected["successes"]);
    else
      EXPECT_EQ(seen["failure"], c.expected["failure"]);
  }
  EXPECT_TRUE(fListener.queries.empty());
  Runtime::Sim().Cmd("clientNull", {{"id", fId}, {"on", false}});
}

// A CefQueryHandler installed after the browser was made adds no host route to it: a query of
// that browser without its client is taken by nobody and fails as the router fails it.
TEST_F(BridgeTest, AHandlerInstalledAfterTheBrowserAddsNoHostRoute) {
  Runtime::Plugin()->SetCefQueryHandler(nullptr);
  OpenView();
  ASSERT_EQ(fView->Client()->GetHostRouteHandler(), nullptr);
  Runtime::Plugin()->SetCefQueryHandler(&fHandler);
  Runtime::Sim().Cmd("clientNull", {{"id", fId}, {"on", true}});
  const int req = PageQuery(fId, "\"nobody\"");
  ASSERT_TRUE(PumpUntil([&] { return Ended(fId, req); }));
  EXPECT_EQ(PageSees(fId, req)["failure"], (json{{"code", -1}, {"message", "The query has been canceled"}}));
  EXPECT_EQ(fHandler.QueryCount(), 0u);
  Runtime::Sim().Cmd("clientNull", {{"id", fId}, {"on", false}});
}

// The listener hears a page's queries only while its last answer to "isJsBridgeEnabled" for
// that browser was yes; otherwise the query fails at once with the bridge's own code and text.
// Without a listener the query stays unanswered.
TEST_F(BridgeTest, OnlyAPageTheListenerLetUseTheBridgeReachesIt) {
  fListener.enable = false;
  OpenView();
  const int denied = PageQuery(fId, "\"denied\"");
  ASSERT_TRUE(PumpUntil([&] { return Ended(fId, denied); }));
  EXPECT_EQ(PageSees(fId, denied)["failure"],
            (json{{"code", kJSBridgeNotEnabledCode}, {"message", std::string(kJSBridgeNotEnabledText)}}));
  EXPECT_TRUE(fListener.queries.empty());

  // A new document asks again; this time the listener says yes.
  fListener.enable = true;
  Show("http://other.test/");
  ASSERT_NE(QueryToListener("\"allowed\""), nullptr);

  // The page asks again in the same document and the listener says no: closed again.
  fListener.enable = false;
  const int checks = fListener.checks.load();
  Runtime::Sim().Cmd("sendBridgeCheck", {{"id", fId}});
  ASSERT_TRUE(PumpUntil([&] { return fListener.checks.load() > checks; }));
  const int again = PageQuery(fId, "\"again\"");
  ASSERT_TRUE(PumpUntil([&] { return Ended(fId, again); }));
  EXPECT_EQ(PageSees(fId, again)["failure"]["code"], kJSBridgeNotEnabledCode);
  EXPECT_EQ(fListener.queries.size(), 1u);
  fListener.queries.back().channel->Respond(zorv::VJSONValue());

  // No listener at all: nothing answers.
  fView->Impl()->SetListener(nullptr);
  const int unheard = PageQuery(fId, "\"unheard\"");
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  EXPECT_FALSE(Ended(fId, unheard));
}

// "isJsBridgeEnabled": the render window is subclassed whatever the answer; "jsBridgeEnabled"
// goes back only on yes; the dispatch answers false in every case.
TEST_F(BridgeTest, TheBridgeCheckSubclassesTheRenderWindowAndAnswersOnlyOnYes) {
  struct Case {
    const char* what;
    bool listener, enable;
  };
  for (Case c : {Case{"yes", true, true}, Case{"no", true, false}, Case{"no listener", false, false}}) {
    SCOPED_TRACE(c.what);
    fListener.enable = c.enable;
    const size_t mark = JournalMark();
    OpenView(c.listener);
    ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
    HWND render = Runtime::Sim().Window(fId, "render");
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(fView->Client()->GetRenderWidget(), render);
    // Subclassed: the window's procedure is no longer the one it had.
    const WNDPROC saved = fView->Client()->GetSavedRenderWidgetProc();
    EXPECT_NE(saved, nullptr);
    EXPECT_NE(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(render, GWLP_WNDPROC)), saved);
    int checks = 0;
    for (const cefsim::Entry& e : Calls("OnProcessMessageReceived", fId, mark)) {
      if (e.args["message"].value("name", "") != "isJsBridgeEnabled") continue;
      ++checks;
      EXPECT_EQ(e.result, "false");
    }
    EXPECT_GE(checks, 1);
    size_t enabled = 0;
    for (const cefsim::Entry& e : Calls("CefBrowser::SendProcessMessage", fId, mark))
      if (e.args["message"].value("name", "") == "jsBridgeEnabled") ++enabled;
    EXPECT_EQ(enabled > 0, c.enable);
    EXPECT_EQ(Runtime::Sim().Renderer(fId).value("bridgeEnabled", 0) > 0, c.enable);
    fView->Dispose();
    fView.reset();
    ASSERT_TRUE(WaitForAllClosed());
  }
}

// A query cancelled by the page, one pending when the browser closes and one pending when the
// renderer crashes: answering each later (also from a worker task, also twice) is safe and
// reaches no page; the channels let go of the router's callbacks when the browser closes.
TEST_F(BridgeTest, AnsweringCancelledClosedAndCrashedQueriesIsSafe) {
  OpenView();
  int cancelled = 0;
  IWebViewJSBridgeCallback* cancelledChannel = QueryToListener("\"cancel me\"", &cancelled);
  ASSERT_NE(cancelledChannel, nullptr);
  ASSERT_TRUE(Runtime::Sim().Cmd("pageCancel", {{"id", fId}, {"requestId", cancelled}}).get<bool>());
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  size_t mark = JournalMark();
  cancelledChannel->Respond(Parse("\"too late\""));
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  EXPECT_EQ(RouterAnswers(fId, mark), 0u);
  EXPECT_TRUE(PageSees(fId, cancelled)["successes"].empty());

  IWebViewJSBridgeCallback* crashedChannel = QueryToListener("\"crash\"");
  ASSERT_NE(crashedChannel, nullptr);
  Runtime::Sim().Cmd("crashRenderer", {{"id", fId}});
  ASSERT_TRUE(PumpUntil([&] { return !Calls("OnRenderProcessTerminated", fId, mark).empty(); }));
  mark = JournalMark();
  crashedChannel->Respond(Parse("\"after the crash\""));
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  for (const cefsim::Entry& e : Calls("CefBrowser::SendProcessMessage", fId, mark))
    EXPECT_EQ(e.result, "false") << "delivered to a crashed renderer";

  // A new renderer for a new document; a query pending there when the browser closes.
  Show("http://other.test/");
  IWebViewJSBridgeCallback* closedChannel = QueryToListener("\"close\"");
  ASSERT_NE(closedChannel, nullptr);
  EXPECT_GE(CefKzCallbackWrapper::GetHoldingCount(), 1);
  fView->Dispose();
  fView.reset();
  ASSERT_TRUE(WaitForAllClosed());
  EXPECT_EQ(CefKzCallbackWrapper::GetHoldingCount(), 0);
  mark = JournalMark();
  Worker worker;
  ASSERT_TRUE(worker.Run([&] {
    closedChannel->Respond(Parse("\"after the close\""));
    closedChannel->Respond(zorv::VJSONValue());
    crashedChannel->Respond(Parse("\"twice\""));
  }));
  closedChannel->Respond(Parse("\"on the main task\""));
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  EXPECT_TRUE(Calls("CefBrowser::SendProcessMessage", -1, mark).empty());
  EXPECT_TRUE(Calls("CefPostTask", -1, mark).empty());
}

// Once the view has detached, the messages that still reach its client are ignored, router
// messages included: each answers false and nothing reaches the listener, the host or the
// router. (The client is called here as CEF calls it, between the detach and the close.)
TEST_F(BridgeTest, MessagesAfterTheViewDetachedAreIgnored) {
  OpenView();
  CefRefPtr<CefKzClient> client = fView->Client();
  CefRefPtr<CefBrowser> browser = client->GetBrowser();
  ASSERT_NE(browser.get(), nullptr);
  auto message = [](const wchar_t* name, std::function<void(CefRefPtr<CefListValue>)> fill) {
    CefRefPtr<CefProcessMessage> m = CefProcessMessage::Create(name);
    fill(m->GetArgumentList());
    return m;
  };
  auto result = [&] {
    return message(L"ResultJSAsync", [](CefRefPtr<CefListValue> a) {
      a->SetString(0, "1");
      a->SetString(1, "direct");
    });
  };
  // With its owner the client takes the result and hands it to the host.
  const size_t results = fHandler.ResultCount();
  EXPECT_TRUE(client->OnProcessMessageReceived(browser, PID_RENDERER, result()));
  EXPECT_EQ(fHandler.ResultCount(), results + 1);

  const int checks = fListener.checks.load();
  fView->Detach();
  const CefRefPtr<CefProcessMessage> messages[] = {
      result(),
      message(L"ResultJSSync", [](CefRefPtr<CefListValue> a) { a->SetString(0, "2"); }),
      message(L"GetContent", [](CefRefPtr<CefListValue>) {}),
      message(L"isJsBridgeEnabled", [](CefRefPtr<CefListValue>) {}),
      message(L"JSBridgeKz_queryMsg", [](CefRefPtr<CefListValue> a) {
        a->SetInt(0, 1);
        a->SetInt(1, 0);
        a->SetBool(2, true);
        a->SetInt(3, 1);
        a->SetInt(4, 99);
        a->SetString(5, "\"after detach\"");
        a->SetBool(6, false);
      }),
  };
  for (const CefRefPtr<CefProcessMessage>& m : messages) {
    SCOPED_TRACE(m->GetName().ToString());
    EXPECT_FALSE(client->OnProcessMessageReceived(browser, PID_RENDERER, m));
  }
  EXPECT_EQ(client->GetRouter()->GetPendingCount(browser, nullptr), 0);
  EXPECT_EQ(fHandler.ResultCount(), results + 1);
  EXPECT_EQ(fListener.checks.load(), checks);
  EXPECT_TRUE(fListener.queries.empty());
  browser = nullptr;
  ASSERT_TRUE(WaitForNoBrowser());
  client = nullptr;
  fView->Delete();
  fView.reset();
}

// A popup that CEF opened on the view's client asks for the bridge itself: the answer goes to
// the popup's browser, and the popup's queries follow its own grant.
TEST_F(BridgeTest, APopupsBridgeCheckIsAnsweredToThePopup) {
  OpenView();
  // With new windows sent outside, a background tab is left to CEF, on this client.
  fView->View()->SetNewWindowsInSystemBrowser(true);
  const size_t mark = JournalMark();
  Runtime::Sim().Cmd("openPopup", {{"id", fId}, {"url", "http://other.test/"},
                                   {"disposition", WOD_NEW_BACKGROUND_TAB}});
  int popup = -1;
  ASSERT_TRUE(PumpUntil([&] {
    for (const json& b : Runtime::Sim().Cmd("browsers"))
      if (b.value("popup", false) && b.value("state", "") != "closed") popup = b.value("id", -1);
    return popup > 0 && Runtime::Sim().Renderer(popup).value("bridgeEnabled", 0) > 0;
  }));
  for (const cefsim::Entry& e : Calls("CefBrowser::SendProcessMessage", fId, mark))
    EXPECT_NE(e.args["message"].value("name", ""), "jsBridgeEnabled") << "sent to the view's browser";
  EXPECT_TRUE(fView->Client()->IsJSBridgeGranted(popup));
  const size_t before = fListener.queries.size();
  PageQuery(popup, "\"from the popup\"");
  ASSERT_TRUE(PumpUntil([&] { return fListener.queries.size() > before; }));
  fListener.queries.back().channel->Respond(Parse("1"));
}

// While the main thread is inside the listener for the page's bridge check or for a query, a
// host task replaces the listener: the replacement returns only once that call has ended, so
// the host may destroy the old listener as soon as it returns.
TEST_F(BridgeTest, AListenerReplacedOnAnotherTaskWaitsForTheBridgesCallInIt) {
  enum Call { kCheck, kQuery };
  for (Call call : {kCheck, kQuery}) {
    SCOPED_TRACE(call == kCheck ? "bridge check" : "query");
    OpenView();
    BridgeListener replacement;
    Worker worker;
    std::shared_ptr<std::atomic<bool>> replaced;
    bool replacedWhileInside = true;
    const std::function<void()> inside = [&] {
      replaced = worker.Start([&] { fView->Impl()->SetListener(&replacement); });
      // The new listener is in place at once; what the task then waits for is this call. It
      // must not return within a while that is ample for it to return when it does not wait.
      ASSERT_TRUE(SpinUntil([&] { return fView->Impl()->GetListener() == &replacement; }, 5000));
      SpinUntil([&] { return replaced->load(); }, 300);
      replacedWhileInside = replaced->load();
    };
    if (call == kCheck) {
      fListener.duringCheck = inside;
      Runtime::Sim().Cmd("sendBridgeCheck", {{"id", fId}});
    } else {
      fListener.duringQuery = [&](const zorv::VJSONValue&, IWebViewJSBridgeCallback*) { inside(); };
      PageQuery(fId, "\"while replaced\"");
    }
    ASSERT_TRUE(PumpUntil([&] { return replaced != nullptr; }));
    EXPECT_FALSE(replacedWhileInside) << "the replacement returned while the old listener was in a call";
    ASSERT_TRUE(PumpUntil([&] { return replaced->load(); }));
    fListener.duringCheck = nullptr;
    fListener.duringQuery = nullptr;
    for (const BridgeListener::Query& q : fListener.queries) q.channel->Respond(zorv::VJSONValue());
    fListener.queries.clear();
    fView->Impl()->SetListener(&fListener);
    fView->Dispose();
    fView.reset();
    ASSERT_TRUE(WaitForAllClosed());
  }
}
