// The script bridge on the real engine: CEF 3.2454 with ChildRunner.exe of the real component
// folder as its renderer, driven from this browser-side process through the C++ API and the
// binding, with the real message router's browser side and a handler of the test.
//
// The tests share one browser and run in the order they are written: the first starts the
// engine and loads the page, the last closes the browser, shuts CEF down and checks that no
// subprocess is left. Every wait is bounded; the pump runs on this thread (the UI thread).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bridge_client.h"
#include "bridge_page.h"
#include "real_engine.h"
#include "wrapper/js_bridge_protocol.h"

namespace real_test {
namespace {

constexpr DWORD kWait = 15000;  // ms, for anything the renderer does

// The test process's application: the switches the component's start-up appends too.
class TestApp : public CefApp {
 public:
  void OnBeforeCommandLineProcessing(const CefString&, CefRefPtr<CefCommandLine> line) override {
    for (const char* name : {"disable-gpu", "disable-gpu-compositing"}) {
      if (!line->HasSwitch(name)) line->AppendSwitch(name);
    }
  }

 private:
  IMPLEMENT_REFCOUNTING(TestApp);
};

double NowMs() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return 1000.0 * static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

std::string W2U(const std::wstring& w) { return Narrow(w); }

class Bridge : public ::testing::Test {
 protected:
  struct Answer {
    bool arrived = false;
    Received message;
  };

  static bool Wait(const std::function<bool()>& done, DWORD ms = kWait) {
    return PumpUntil(done, ms);
  }

  // The first message named `name` from index `from` on, waiting for it.
  static Answer Next(const std::string& name, size_t from) {
    Answer a;
    size_t at = from;
    a.arrived = Wait([&] {
      for (; at < client->received.size(); ++at) {
        if (client->received[at].name == name) return true;
      }
      return false;
    });
    if (a.arrived) a.message = client->received[at];
    return a;
  }

  static std::vector<std::string> NamesFrom(size_t from) {
    std::vector<std::string> names;
    for (size_t i = from; i < client->received.size(); ++i) names.push_back(client->received[i].name);
    return names;
  }

  static void RunJS(const std::wstring& mode, const std::wstring& script,
                    const std::wstring& id = L"") {
    ASSERT_TRUE(client->Send(js_bridge::kRunJS, {mode, script, id}));
  }

  // The result text of a "Sync" run; "<no answer>" when none came.
  static std::string Sync(const std::wstring& script) {
    const size_t mark = client->received.size();
    if (!client->Send(js_bridge::kRunJS, {js_bridge::kModeSync, script, L""})) return "<not sent>";
    Answer a = Next("ResultJSSync", mark);
    if (!a.arrived) return "<no answer>";
    if (a.message.args.size() != 1) return "<" + std::to_string(a.message.args.size()) + " args>";
    return a.message.args[0].substr(2);
  }

  // Waits for the next report of the page from index `from` of the reports.
  static std::string NextReport(size_t from) {
    if (!Wait([&] { return client->queries.reports.size() > from; })) return "<no report>";
    return client->queries.reports[from];
  }

  // Closes the browser by destroying its window and shuts CEF down (once).
  static void CloseAndStop() {
    if (window != nullptr) {
      DestroyWindow(window);
      window = nullptr;
      Wait([] { return !client || client->closed; });
    }
    client = nullptr;
    StopEngine();
  }
  static void TearDownTestSuite() { CloseAndStop(); }

  static CefRefPtr<BridgeClient> client;
  static HWND window;
  static std::vector<HANDLE> children;  // ChildRunner processes seen while the browser lived
  static double started_ms;
};
CefRefPtr<BridgeClient> Bridge::client;
HWND Bridge::window = nullptr;
std::vector<HANDLE> Bridge::children;
double Bridge::started_ms = 0;

TEST_F(Bridge, TheRendererAsksForTheBridgeOncePerMainFrameContextBeforeAnyQuery) {
  started_ms = NowMs();
  std::string why;
  ASSERT_TRUE(StartEngine(new TestApp(), &why)) << why;
  const double initialized_ms = NowMs();
  window = CreateHostWindow(800, 600);
  ASSERT_NE(window, nullptr);
  client = new BridgeClient();
  CefWindowInfo info;
  RECT r;
  GetClientRect(window, &r);
  info.SetAsChild(window, r);
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(info, client.get(), DataUrl(kBridgePage),
                                            CefBrowserSettings(), nullptr));
  Answer asked = Next(W2U(js_bridge::kIsJsBridgeEnabled), 0);
  ASSERT_TRUE(asked.arrived) << "no isJsBridgeEnabled";
  const double asked_ms = NowMs();
  EXPECT_TRUE(asked.message.args.empty());
  ASSERT_TRUE(Wait([] { return client->main_frame_loads > 0 && !client->queries.reports.empty(); }));
  const double loaded_ms = NowMs();
  std::printf("[timing] CefInitialize %.0f ms; start to isJsBridgeEnabled %.0f ms; to load end "
              "and the sub-frame's report %.0f ms\n",
              initialized_ms - started_ms, asked_ms - started_ms, loaded_ms - started_ms);

  // The sub-frame has the router's functions, not the main frame's own.
  EXPECT_EQ(client->queries.reports[0], "[\"frame\",\"function\",\"function\",\"undefined\"]");
  // One ask, for the main frame's context, before the first query of the page.
  const std::vector<std::string> names = NamesFrom(0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "isJsBridgeEnabled"), 1);
  EXPECT_EQ(names.front(), "isJsBridgeEnabled");
  // Every message arrived on this thread, the UI thread.
  for (const Received& m : client->received) EXPECT_EQ(m.thread, GetCurrentThreadId()) << m.name;

  for (DWORD id : ChildRunnerProcesses()) {
    HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (h != nullptr) children.push_back(h);
  }
  EXPECT_FALSE(children.empty()) << "no ChildRunner.exe started by this process";
}

TEST_F(Bridge, RunJSSyncAnswersTheJsonTextOfTheValueUndefinedOrEmptyWhenTheScriptThrew) {
  ASSERT_TRUE(client && client->browser);
  const struct {
    const wchar_t* script;
    const char* text;
  } cases[] = {
      {L"1 + 1", "2"},
      {L"-0.5e-3", "-0.0005"},
      {L"'\u00E9\u4E2D\U0001F600 \"q\" \\\\ \\n'", "\"\u00E9\u4E2D\U0001F600 \\\"q\\\" \\\\ \\n\""},
      {L"true", "true"},
      {L"false", "false"},
      {L"null", "null"},
      {L"[1, 'x', null, [true]]", "[1,\"x\",null,[true]]"},
      {L"({a: {b: [1.5]}, c: 'd', u: undefined})", "{\"a\":{\"b\":[1.5]},\"c\":\"d\"}"},
      {L"new Date(0)", "\"1970-01-01T00:00:00.000Z\""},
      {L"document.title", "\"Br\u00FCcke\""},
      {L"NaN", "null"},
      // Undefined, and what JSON cannot write.
      {L"undefined", "undefined"},
      {L"void 0", "undefined"},
      {L"var declaredBySync = 3", "undefined"},
      {L"", "undefined"},
      {L"(function () {})", "undefined"},
      {L"(function () { var o = {}; o.self = o; return o; })()", "undefined"},
      // The script threw, or is no script.
      {L"throw new Error('b\u00F6se')", ""},
      {L"notDefinedAnywhere.x", ""},
      {L"(", ""},
      // A global script: its declarations are the window's, and it sees the page's globals.
      {L"window.declaredBySync", "3"},
      {L"typeof ask", "\"function\""},
  };
  std::vector<double> round_trips;
  for (const auto& c : cases) {
    const double t0 = NowMs();
    EXPECT_EQ(Sync(c.script), c.text) << W2U(c.script);
    round_trips.push_back(NowMs() - t0);
  }
  std::sort(round_trips.begin(), round_trips.end());
  std::printf("[timing] runJS Sync round trip: median %.1f ms, max %.1f ms (%zu runs)\n",
              round_trips[round_trips.size() / 2], round_trips.back(), round_trips.size());
}

TEST_F(Bridge, RunJSAsyncWithReturnValueAnswersWithTheRequestIdAndAsyncIsNotAnswered) {
  ASSERT_TRUE(client && client->browser);
  const size_t mark = client->received.size();
  RunJS(js_bridge::kModeAsyncWithReturnValue, L"({n: 6 * 7})", L"req-\u00FC\u4E2D 1");
  RunJS(js_bridge::kModeAsync, L"window.asyncRuns = (window.asyncRuns || 0) + 1");
  RunJS(js_bridge::kModeAsyncWithReturnValue, L"throw 1", L"");
  RunJS(js_bridge::kModeAsync, L"window.asyncRuns += 1; window.asyncRuns");
  RunJS(js_bridge::kModeAsyncWithReturnValue, L"undefined", L"3");
  RunJS(L"async", L"window.asyncRuns = 100", L"x");  // not a mode: not run
  RunJS(js_bridge::kModeAsyncWithReturnValue, L"window.asyncRuns", L"last");
  ASSERT_TRUE(Wait([&] {
    const std::vector<std::string> names = NamesFrom(mark);
    return std::count(names.begin(), names.end(), "ResultJSAsync") == 4;
  }));
  std::vector<std::vector<std::string>> answers;
  for (size_t i = mark; i < client->received.size(); ++i) {
    EXPECT_EQ(client->received[i].name, "ResultJSAsync");
    answers.push_back(client->received[i].args);
  }
  EXPECT_EQ(answers, (std::vector<std::vector<std::string>>{
                         {"s:{\"n\":42}", "s:req-\u00FC\u4E2D 1"},
                         {"s:", "s:"},
                         {"s:undefined", "s:3"},
                         {"s:2", "s:last"}}));
  // The two Async runs ran, in order, and were not answered; the unknown mode did not run.
  EXPECT_EQ(Sync(L"window.asyncRuns"), "2");
}

TEST_F(Bridge, JsBridgeEnabledSetsTheFlagAndDispatchesTheWindowEvent) {
  ASSERT_TRUE(client && client->browser);
  EXPECT_EQ(Sync(L"[typeof window.jsBridgeEnabled, window.enabledEvents]"), "[\"undefined\",0]");
  const size_t reports = client->queries.reports.size();
  ASSERT_TRUE(client->Send(js_bridge::kJsBridgeEnabled, {}));
  // The listener ran with the flag already set.
  EXPECT_EQ(NextReport(reports), "[\"event\",true]");
  EXPECT_EQ(Sync(L"[window.jsBridgeEnabled, window.enabledEvents]"), "[true,1]");
}

TEST_F(Bridge, AQueryOfThePageGetsTheBrowserSidesSuccessOrFailureInItsCallbacks) {
  ASSERT_TRUE(client && client->browser);
  std::vector<Query>& queries = client->queries.queries;
  const size_t first = queries.size();
  const size_t reports = client->queries.reports.size();
  const double t0 = NowMs();
  EXPECT_EQ(Sync(L"typeof ask('hallo \u00FC\u4E2D')"), "\"number\"");
  ASSERT_TRUE(Wait([&] { return queries.size() > first; }));
  const Query q = queries[first];
  EXPECT_EQ(q.request, "hallo \u00FC\u4E2D");
  EXPECT_FALSE(q.persistent);
  EXPECT_TRUE(q.main_frame);
  EXPECT_EQ(q.frame_id, client->browser->GetMainFrame()->GetIdentifier());
  q.callback->Success(L"r\u00E9ponse \u00FC\u4E2D\U0001F600");
  EXPECT_EQ(NextReport(reports), "[\"success\",\"hallo \u00FC\u4E2D\",\"r\u00E9ponse \u00FC\u4E2D\U0001F600\"]");
  std::printf("[timing] page query to onSuccess, through the browser side: %.1f ms\n", NowMs() - t0);

  RunJS(js_bridge::kModeAsync, L"ask('bad')");
  ASSERT_TRUE(Wait([&] { return queries.size() > first + 1; }));
  EXPECT_EQ(queries[first + 1].request, "bad");
  queries[first + 1].callback->Failure(42, L"nein \u00E9");
  EXPECT_EQ(NextReport(reports + 1), "[\"failure\",\"bad\",42,\"nein \u00E9\"]");
  // Answered queries have ended on the browser side.
  EXPECT_EQ(Sync(L"1"), "1");
}

TEST_F(Bridge, ASubFramesQueryComesFromItsFrameAndIsAnsweredInItsOwnContext) {
  ASSERT_TRUE(client && client->browser);
  std::vector<Query>& queries = client->queries.queries;
  const size_t first = queries.size();
  const size_t reports = client->queries.reports.size();
  RunJS(js_bridge::kModeAsync, L"frames[0].frameAsk('aus dem Rahmen')");
  ASSERT_TRUE(Wait([&] { return queries.size() > first; }));
  EXPECT_EQ(queries[first].request, "aus dem Rahmen");
  EXPECT_FALSE(queries[first].main_frame);
  EXPECT_NE(queries[first].frame_id, client->browser->GetMainFrame()->GetIdentifier());
  queries[first].callback->Success(L"f\u00FCr den Rahmen");
  EXPECT_EQ(NextReport(reports), "[\"frame-success\",\"f\u00FCr den Rahmen\",true]");
}

TEST_F(Bridge, TheQueryAndCancelFunctionsThrowOnArgumentsOfTheWrongShape) {
  ASSERT_TRUE(client && client->browser);
  const size_t first = client->queries.queries.size();
  const wchar_t* const throwing[] = {
      L"JSBridgeKz_query()",
      L"JSBridgeKz_query('text')",
      L"JSBridgeKz_query({})",
      L"JSBridgeKz_query({request: 5})",
      L"JSBridgeKz_query({request: 'r'}, {request: 'r'})",
      L"JSBridgeKz_query({request: 'r', onSuccess: 3})",
      L"JSBridgeKz_query({request: 'r', onFailure: 'f'})",
      L"JSBridgeKz_query({request: 'r', persistent: 'yes'})",
      L"JSBridgeKz_cancel()",
      L"JSBridgeKz_cancel('1')",
      L"JSBridgeKz_cancel(1.5)",
  };
  for (const wchar_t* call : throwing) {
    EXPECT_EQ(Sync(std::wstring(L"try { ") + call + L"; 'returned' } catch (e) { e instanceof Error }"),
              "true")
        << W2U(call);
  }
  // A member that is undefined counts as absent; the functions cannot be replaced.
  EXPECT_EQ(Sync(L"JSBridgeKz_query({request: 'bare', onSuccess: undefined}) > 0"), "true");
  EXPECT_EQ(Sync(L"JSBridgeKz_query = null; typeof JSBridgeKz_query"), "\"function\"");
  EXPECT_EQ(Sync(L"Object.keys(window).indexOf('JSBridgeKz_query')"), "-1");
  ASSERT_TRUE(Wait([&] { return client->queries.queries.size() == first + 1; }));
  EXPECT_EQ(client->queries.queries[first].request, "bare");
  client->queries.queries[first].callback->Success("");  // ends it; nothing to call back
  EXPECT_EQ(Sync(L"1"), "1");
}

TEST_F(Bridge, APersistentQueryTakesAnswersUntilItFailsAndEndedRequestsDropLateAnswers) {
  ASSERT_TRUE(client && client->browser);
  std::vector<Query>& queries = client->queries.queries;
  const size_t first = queries.size();
  const size_t raw = client->received.size();
  size_t reports = client->queries.reports.size();
  RunJS(js_bridge::kModeAsync, L"window.tickerId = ask('ticker', true)");
  RunJS(js_bridge::kModeAsync, L"window.onceId = ask('once')");
  ASSERT_TRUE(Wait([&] { return queries.size() == first + 2; }));
  EXPECT_TRUE(queries[first].persistent);
  EXPECT_FALSE(queries[first + 1].persistent);
  // The router's messages as they crossed: frame id, main frame, context, request, persistent.
  std::vector<Received> sent;
  for (size_t i = raw; i < client->received.size(); ++i) {
    if (client->received[i].name == "JSBridgeKz_queryMsg") sent.push_back(client->received[i]);
  }
  ASSERT_EQ(sent.size(), 2u);
  ASSERT_EQ(sent[0].args.size(), 7u);
  const int64 main_id = client->browser->GetMainFrame()->GetIdentifier();
  EXPECT_EQ(sent[0].args[0], "i:" + std::to_string(static_cast<int>(static_cast<uint32>(main_id))));
  EXPECT_EQ(sent[0].args[1], "i:" + std::to_string(static_cast<int>(static_cast<uint32>(main_id >> 32))));
  EXPECT_EQ(sent[0].args[2], "b:1");
  EXPECT_EQ(sent[0].args[5], "s:ticker");
  EXPECT_EQ(sent[0].args[6], "b:1");
  EXPECT_EQ(sent[1].args[6], "b:0");
  EXPECT_EQ(sent[0].args[3], sent[1].args[3]);  // one context
  const int context_id = std::stoi(sent[0].args[3].substr(2));
  const int ticker_id = std::stoi(sent[0].args[4].substr(2));
  const int once_id = std::stoi(sent[1].args[4].substr(2));
  EXPECT_GT(context_id, 0);
  EXPECT_EQ(Sync(L"[window.tickerId, window.onceId]"),
            "[" + std::to_string(ticker_id) + "," + std::to_string(once_id) + "]");

  queries[first].callback->Success("1");
  queries[first].callback->Success("2");
  queries[first + 1].callback->Success("only");
  EXPECT_EQ(NextReport(reports++), "[\"success\",\"ticker\",\"1\"]");
  EXPECT_EQ(NextReport(reports++), "[\"success\",\"ticker\",\"2\"]");
  EXPECT_EQ(NextReport(reports++), "[\"success\",\"once\",\"only\"]");

  // Straight to the renderer, past the browser side: an answer for the ended request, one for a
  // context that does not exist, then one for the live persistent request. Answers run in the
  // order they came, so the last one's report shows that the first two were dropped.
  ASSERT_TRUE(client->SendRouterSuccess(context_id, once_id, L"late"));
  ASSERT_TRUE(client->SendRouterSuccess(context_id + 1000, ticker_id, L"elsewhere"));
  ASSERT_TRUE(client->SendRouterSuccess(context_id, ticker_id, L"3"));
  EXPECT_EQ(NextReport(reports++), "[\"success\",\"ticker\",\"3\"]");

  // A failure ends a persistent request; later answers are dropped.
  queries[first].callback->Failure(7, L"Ende");
  EXPECT_EQ(NextReport(reports++), "[\"failure\",\"ticker\",7,\"Ende\"]");
  ASSERT_TRUE(client->SendRouterSuccess(context_id, ticker_id, L"after the end"));
  RunJS(js_bridge::kModeAsync, L"report('barrier')");
  EXPECT_EQ(NextReport(reports++), "[\"barrier\"]");
  EXPECT_EQ(client->queries.reports.size(), reports);
}

TEST_F(Bridge, CancelEndsAPendingRequestOfTheContextAndTheBrowserSideHearsIt) {
  ASSERT_TRUE(client && client->browser);
  std::vector<Query>& queries = client->queries.queries;
  const size_t first = queries.size();
  const size_t canceled = client->queries.canceled.size();
  EXPECT_EQ(Sync(L"window.heldId = ask('held'); window.heldId > 0"), "true");
  ASSERT_TRUE(Wait([&] { return queries.size() == first + 1; }));
  EXPECT_EQ(Sync(L"JSBridgeKz_cancel(window.heldId)"), "true");
  ASSERT_TRUE(Wait([&] { return client->queries.canceled.size() == canceled + 1; }));
  EXPECT_EQ(client->queries.canceled[canceled], queries[first].id);
  // Nothing pending any more, and unknown ids cancel nothing.
  EXPECT_EQ(Sync(L"[JSBridgeKz_cancel(window.heldId), JSBridgeKz_cancel(987654), JSBridgeKz_cancel(0), JSBridgeKz_cancel(-1)]"),
            "[false,false,false,false]");
  // An answer to the canceled query reaches nobody.
  const size_t reports = client->queries.reports.size();
  queries[first].callback->Success("too late");
  RunJS(js_bridge::kModeAsync, L"report('barrier')");
  EXPECT_EQ(NextReport(reports), "[\"barrier\"]");
  EXPECT_EQ(client->queries.canceled.size(), canceled + 1);
}

TEST_F(Bridge, GetContentIsSentWhenThePageCallsItsFunction) {
  ASSERT_TRUE(client && client->browser);
  const size_t mark = client->received.size();
  EXPECT_EQ(Sync(L"JSBridgeKz_getContent()"), "undefined");
  const std::vector<std::string> names = NamesFrom(mark);
  EXPECT_EQ(names, (std::vector<std::string>{"GetContent", "ResultJSSync"}));
  EXPECT_TRUE(client->received[mark].args.empty());
}

TEST_F(Bridge, ANewDocumentReleasesTheOldContextWhichCancelsItsRequestsAndAsksAgain) {
  ASSERT_TRUE(client && client->browser);
  std::vector<Query>& queries = client->queries.queries;
  const size_t first = queries.size();
  RunJS(js_bridge::kModeAsync, L"ask('left behind'); ask('also left', true)");
  ASSERT_TRUE(Wait([&] { return queries.size() == first + 2; }));
  const size_t canceled = client->queries.canceled.size();
  const size_t mark = client->received.size();
  const size_t reports = client->queries.reports.size();
  const int loads = client->main_frame_loads;
  client->browser->Reload();
  ASSERT_TRUE(Wait([&] { return client->main_frame_loads > loads && client->queries.reports.size() > reports; }));
  // The browser side heard the cancel of both (the test's client does not cancel on
  // navigation itself: this came from the renderer).
  ASSERT_TRUE(Wait([&] { return client->queries.canceled.size() == canceled + 2; }));
  std::vector<int64> ids(client->queries.canceled.begin() + canceled, client->queries.canceled.end());
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int64>{queries[first].id, queries[first + 1].id}));
  const std::vector<std::string> names = NamesFrom(mark);
  const auto cancel = std::find(names.begin(), names.end(), "JSBridgeKz_cancelMsg");
  const auto ask = std::find(names.begin(), names.end(), "isJsBridgeEnabled");
  ASSERT_NE(cancel, names.end());
  ASSERT_NE(ask, names.end());
  EXPECT_EQ(std::count(names.begin(), names.end(), "JSBridgeKz_cancelMsg"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "isJsBridgeEnabled"), 1);
  // The new page starts without the flag and with its functions.
  EXPECT_EQ(client->queries.reports[reports], "[\"frame\",\"function\",\"function\",\"undefined\"]");
  EXPECT_EQ(Sync(L"[typeof window.jsBridgeEnabled, typeof JSBridgeKz_getContent]"),
            "[\"undefined\",\"function\"]");
}

TEST_F(Bridge, RunJSKeepsTheContextsOwnEvalAndJsonWhateverThePageDoesToThem) {
  ASSERT_TRUE(client && client->browser);
  // The library's own eval of this build would call the page's window.eval.
  EXPECT_EQ(Sync(L"window.eval = function () { return 'hijacked'; };"
                 L"JSON.stringify = function () { return 'fake'; }; 1"),
            "1");
  EXPECT_EQ(Sync(L"[2, eval('3')]"), "[2,\"hijacked\"]");
  EXPECT_EQ(Sync(L"JSON.stringify({})"), "\"fake\"");
  EXPECT_EQ(Sync(L"window.eval = undefined; delete window.JSON; typeof JSON"), "\"undefined\"");
  EXPECT_EQ(Sync(L"({still: 'json'})"), "{\"still\":\"json\"}");
  // A run with its arguments missing runs the empty script.
  const size_t mark = client->received.size();
  ASSERT_TRUE(client->Send(js_bridge::kRunJS, {js_bridge::kModeSync}));
  Answer a = Next("ResultJSSync", mark);
  ASSERT_TRUE(a.arrived);
  EXPECT_EQ(a.message.args, std::vector<std::string>{"s:undefined"});
}

TEST_F(Bridge, ClosingTheBrowserAndShuttingDownLeavesNoSubprocess) {
  ASSERT_TRUE(client && client->browser);
  const double t0 = NowMs();
  DestroyWindow(window);
  window = nullptr;
  ASSERT_TRUE(Wait([] { return client->closed; })) << "OnBeforeClose did not come";
  const double closed_ms = NowMs();
  client = nullptr;
  StopEngine();
  const double stopped_ms = NowMs();
  ASSERT_FALSE(children.empty());
  const DWORD waited =
      WaitForMultipleObjects(static_cast<DWORD>(children.size()), children.data(), TRUE, kWait);
  EXPECT_NE(waited, WAIT_TIMEOUT) << "a ChildRunner.exe still runs after CefShutdown";
  std::printf("[timing] close %.0f ms; CefShutdown %.0f ms; subprocesses gone %.0f ms after it\n",
              closed_ms - t0, stopped_ms - closed_ms, NowMs() - stopped_ms);
  for (HANDLE h : children) {
    DWORD code = 0;
    GetExitCodeProcess(h, &code);
    EXPECT_NE(code, static_cast<DWORD>(STILL_ACTIVE));
    CloseHandle(h);
  }
  children.clear();
  EXPECT_TRUE(ChildRunnerProcesses().empty());
}

// The exit code of `exe` run without arguments, or -1 when it did not start or end in time.
int RunToExit(const std::wstring& exe) {
  std::wstring line = L"\"" + exe + L"\"";
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessW(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi)) {
    return -1;
  }
  CloseHandle(pi.hThread);
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(pi.hProcess, kWait) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  return static_cast<int>(code);
}

TEST(ChildRunner, EndsWithItsOwnCodesWithoutAnEngineBesideItOrWithoutAProcessType) {
  const std::wstring exe = ComponentFolder() + L"ChildRunner.exe";
  // Beside the real engine, but not started by CEF: nothing to run.
  EXPECT_EQ(RunToExit(exe), 3);
  // A copy in a folder without libcef.dll: the engine of another folder is never used.
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"childrunner-alone-" +
                              std::to_wstring(GetCurrentProcessId()) + L"\\";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  ASSERT_TRUE(CopyFileW(exe.c_str(), (folder + L"ChildRunner.exe").c_str(), FALSE));
  EXPECT_EQ(RunToExit(folder + L"ChildRunner.exe"), 2);
  DeleteFileW((folder + L"ChildRunner.exe").c_str());
  RemoveDirectoryW(folder.c_str());
}

}  // namespace
}  // namespace real_test
