/*
 * Gives script tests a real view on a simulated page and recorders for what the component reports
 * back. ScriptTest installs the recording handler, opens a view and loads a page, and at the end
 * checks that nothing of the bridge is still alive. Calls made off the main task go through
 * Worker, while the test's main thread keeps pumping so that deliveries and answers can arrive.
 * The recorders store JSON text and thread ids, which tests compare after pumping.
 */
#include "tests/view_script/script_fixture.h"

using namespace view_test;

namespace script_test {

std::string Text(const zorv::VString& text) { return Narrow(text); }

std::string Json(const zorv::VJSONValue& value) {
  zorv::VString text;
  value.Stringify(text, zorv::kJSON_COMPACT);
  return Text(text);
}

zorv::VString V(const std::string& utf8) {
  zorv::VString text;
  text.FromUTF8(utf8.data(), utf8.size());
  return text;
}

zorv::VJSONValue Parse(const char* json) {
  zorv::VJSONValue value;
  value.ParseFromString(V(json), false);
  return value;
}

bool BridgeListener::IsJSBridgeEnabled() {
  ++checks;
  checkThread = GetCurrentThreadId();
  // The hook runs before the flag is read, so it may still change the answer, and it may start a
  // nested run on the view. The count has already risen by then.
  if (duringCheck) duringCheck();
  return enable.load();
}

void BridgeListener::OnJSBridgeQuery(const zorv::VJSONValue& request,
                                     IWebViewJSBridgeCallback* channel) {
  queries.push_back(Query{Json(request), channel, GetCurrentThreadId()});
  if (duringQuery) duringQuery(request, channel);
}

void RecordingQueryHandler::HandleQuery(int browserId, int frameId,
                                        const zorv::VJSONValue& request, zorv::VJSONValue& result,
                                        int& code, zorv::VString& text) {
  {
    // The lock covers only the record and is released before the result is parsed.
    std::lock_guard<std::mutex> hold(lock);
    queries.push_back(QueryCall{browserId, frameId, Json(request), GetCurrentThreadId()});
  }
  // For "undefined" the result stays as the caller passed it, since that word is not JSON text to
  // parse.
  if (resultJson != "undefined") result = Parse(resultJson.c_str());
  code = errorCode;
  if (!errorText.empty()) text = V(errorText);
}

void RecordingQueryHandler::HandleJSResult(int browserId, const zorv::VString& requestId,
                                           const zorv::VJSONValue& result) {
  std::lock_guard<std::mutex> hold(lock);
  results.push_back(
      ResultCall{browserId, Text(requestId), Json(result), result.GetType(), GetCurrentThreadId()});
}

size_t RecordingQueryHandler::ResultCount() {
  std::lock_guard<std::mutex> hold(lock);
  return results.size();
}

size_t RecordingQueryHandler::QueryCount() {
  std::lock_guard<std::mutex> hold(lock);
  return queries.size();
}

Worker::Worker(const char* name, bool mainTaskFlag)
    : fTask(zorv::VTaskMgr::sInstance->CreateTask(name, mainTaskFlag)) {}

Worker::~Worker() { zorv::VTaskMgr::sInstance->EndTask(fTask); }

std::shared_ptr<std::atomic<bool>> Worker::Start(std::function<void()> fn) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  // The closure owns copies of fn and the flag because it can outlive this call. Whatever fn
  // itself captured by reference must live until the flag turns true.
  zorv::RunOnTask(fTask, [fn, done] {
    fn();
    done->store(true);
  }, false);
  return done;
}

bool Worker::Run(std::function<void()> fn, int timeout_ms) {
  auto done = Start(std::move(fn));
  // False means only that the deadline passed: fn is not cancelled and may still be using the
  // caller's locals.
  return PumpUntil([&] { return done->load(); }, timeout_ms);
}

long long ElapsedMs(const std::function<void()>& fn) {
  const auto start = std::chrono::steady_clock::now();
  fn();
  // The cast drops the fraction, so 4999.7 ms reads as 4999.
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}

nlohmann::json RendererReceived(int id) {
  nlohmann::json r = Runtime::Sim().Renderer(id);
  return r.contains("received") ? r["received"] : nlohmann::json::array();
}

nlohmann::json RendererRuns(int id) {
  nlohmann::json r = Runtime::Sim().Renderer(id);
  return r.contains("runJS") ? r["runJS"] : nlohmann::json::array();
}

void ScriptTest::SetUpTestSuite() {
  // GoogleTest runs this once per suite, before its first test. The page's globals and functions
  // fix the expected answers: "answer" gives 42, echo called with 1 and "x" gives [1,"x"], and
  // fail() throws.
  Runtime::Sim().Cmd("routerConfig", {{"query", "JSBridgeKz_query"}, {"cancel", "JSBridgeKz_cancel"}});
  Runtime::Sim().SetPage("http://script.test/",
                         {{"title", "Script"},
                          {"html", "<p>script</p>"},
                          {"script", {{"globals", {{"answer", 42}, {"name", "Zoë"}}},
                                      {"functions", {{"echo", {{"echo", true}}},
                                                     {"fail", {{"throws", "no"}}}}}}}});
  Runtime::Sim().SetPage("http://other.test/", {{"title", "Other"}, {"html", "<p>other</p>"}});
}

void ScriptTest::SetUp() {
  Runtime::Plugin()->SetCefQueryHandler(&fHandler);
  // Counters are kept as baselines because some tests time out on purpose; tests compare against
  // these values, not against zero.
  fTimeOutsBefore = zorv::VSyncEvent::GetTimeOutCount();
  fSyncEventsBefore = zorv::VInstrument::GetLiveCount(zorv::kLIVE_SYNCEVENT);
}

void ScriptTest::OpenView(bool withListener, const std::string& url) {
  fView.reset(new TestView(fHost));
  // The listener goes in before the wait for the browser, so it is already there for checks made
  // while the first document loads.
  if (withListener) fView->Impl()->SetListener(&fListener);
  fId = fView->WaitForBrowser();
  ASSERT_GT(fId, 0);
  if (!url.empty()) Show(url);
}

void ScriptTest::Show(const std::string& url) {
  // Read before the load starts, so a check that arrives early still counts: with 2 checks so far,
  // the wait below ends at 3.
  const int checks = fListener.checks.load();
  fView->Impl()->LoadURL(zorv::VURL(V(url), true));
  ASSERT_TRUE(fView->WaitForURL(url));
  // The new document's bridge check has been answered (when there is a listener to ask).
  if (fView->Impl()->GetListener() != nullptr) {
    ASSERT_TRUE(PumpUntil([&] { return fListener.checks.load() > checks; }));
  }
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
}

void ScriptTest::TearDown() {
  // A test may already have closed and reset its view.
  if (fView) {
    fView->Dispose();
    fView.reset();
  }
  EXPECT_TRUE(WaitForAllClosed());
  // The handler is a member of this fixture, which GoogleTest destroys after each test, so the
  // plug-in must not keep its pointer.
  Runtime::Plugin()->SetCefQueryHandler(nullptr);
  // Nothing of the bridge is left behind: no message for the main thread, no answer channel
  // holding a router callback, no toolbox event.
  EXPECT_TRUE(PumpUntil([] { return VCefMessage::GetLiveCount() == 0; }));
  EXPECT_EQ(CefKzCallbackWrapper::GetHoldingCount(), 0);
  EXPECT_EQ(zorv::VInstrument::GetLiveCount(zorv::kLIVE_SYNCEVENT), fSyncEventsBefore);
  EXPECT_EQ(zorv::VInstrument::GetDeadUseCount(), 0);
  EXPECT_EQ(CountLive(), (LiveCounts{0, 0, 0, 0, 0}));
}

}  // namespace script_test
