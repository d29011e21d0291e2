// Results of runs with a request id: "ResultJSAsync" delivered to the host's CefQueryHandler on
// the main thread with the browser's id and the request id, also when the delivery is posted
// from a worker thread; dropped when no handler is installed.
#include "tests/view_script/script_fixture.h"

#include <thread>

using namespace view_test;
using namespace script_test;
using json = nlohmann::json;

namespace {

class ResultsTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    OpenView();
  }
  // The results that reached the handler after the first `from`.
  bool WaitForResults(size_t count) {
    return PumpUntil([&] { return fHandler.ResultCount() >= count; });
  }
};

}  // namespace

// Each run with a request id ends at HandleJSResult, on the main thread, with the browser's id,
// the request id as given and the value: the JSON text parsed, and undefined for "undefined"
// and for an empty text (the script threw). Runs are made from a worker task here.
TEST_F(ResultsTest, ARunsResultReachesHandleJSResultOnTheMainThread) {
  struct Case {
    const char* requestId;
    const char* script;  // a function call when args is set
    std::vector<const char*> args;
    const char* expected;
    zorv::JSONType type;
  };
  const Case cases[] = {
      {"r-number", "answer", {}, "42", zorv::JSON_number},
      {"r-string", "name", {}, "\"Zo\u00eb\"", zorv::JSON_string},
      {"r-object", "{\"k\":[true,null]}", {}, "{\"k\":[true,null]}", zorv::JSON_object},
      {"r-function", "echo", {}, "undefined", zorv::JSON_undefined},
      {"r-threw", "fail()", {}, "undefined", zorv::JSON_undefined},
      {"r-call", "echo", {"1", "\"x\""}, "[1,\"x\"]", zorv::JSON_array},
      {"", "answer", {}, "42", zorv::JSON_number},
  };
  Worker worker;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requestId);
    const size_t before = fHandler.ResultCount();
    ASSERT_TRUE(worker.Run([&] {
      if (c.args.empty()) {
        fView->Impl()->RunJavaScriptWithResult(V(c.requestId), V(c.script));
      } else {
        std::vector<zorv::VJSONValue> args;
        for (const char* a : c.args) args.push_back(Parse(a));
        fView->Impl()->CallFunctionWithResult(V(c.requestId), V(c.script), args);
      }
    }));
    ASSERT_TRUE(WaitForResults(before + 1));
    const RecordingQueryHandler::ResultCall r = fHandler.results.back();
    EXPECT_EQ(r.browserId, fId);
    EXPECT_EQ(r.requestId, c.requestId);
    EXPECT_EQ(r.result, c.expected);
    EXPECT_EQ(r.type, c.type);
    EXPECT_EQ(r.thread, GetCurrentThreadId());
  }
}

// The request id is the one the renderer sent back, and a missing argument reads as empty.
TEST_F(ResultsTest, TheRequestIdAndTextAreTakenAsTheRendererSentThem) {
  Runtime::Sim().Cmd("runJSReply", {{"script", "swap()"}, {"reply", {{"text", "1"}, {"requestId", "other"}}}});
  Runtime::Sim().Cmd("runJSReply", {{"script", "bare()"}, {"reply", {{"text", "1"}, {"missingArgs", true}}}});
  fView->Impl()->RunJavaScriptWithResult(V("mine"), V("swap()"));
  fView->Impl()->RunJavaScriptWithResult(V("mine"), V("bare()"));
  ASSERT_TRUE(WaitForResults(2));
  EXPECT_EQ(fHandler.results[0].requestId, "other");
  EXPECT_EQ(fHandler.results[0].result, "1");
  EXPECT_EQ(fHandler.results[1].requestId, "");
  EXPECT_EQ(fHandler.results[1].type, zorv::JSON_undefined);
}

// Without a handler the result is dropped (and the message still counts as handled); a
// handler installed after the browser was made receives the results from then on.
TEST_F(ResultsTest, WithoutAHandlerTheResultIsDroppedAndALaterHandlerGetsTheNextOne) {
  Runtime::Plugin()->SetCefQueryHandler(nullptr);
  const size_t mark = JournalMark();
  fView->Impl()->RunJavaScriptWithResult(V("dropped"), V("answer"));
  std::vector<cefsim::Entry> dispatched;
  ASSERT_TRUE(PumpUntil([&] {
    dispatched.clear();
    for (cefsim::Entry& e : Calls("OnProcessMessageReceived", fId, mark))
      if (e.args["message"].value("name", "") == "ResultJSAsync") dispatched.push_back(e);
    return !dispatched.empty();
  }));
  EXPECT_EQ(dispatched[0].result, "true");
  EXPECT_EQ(VCefMessage::GetLiveCount(), 0);
  Runtime::Plugin()->SetCefQueryHandler(&fHandler);
  fView->Impl()->RunJavaScriptWithResult(V("kept"), V("answer"));
  ASSERT_TRUE(WaitForResults(1));
  EXPECT_EQ(fHandler.results.size(), 1u);
  EXPECT_EQ(fHandler.results[0].requestId, "kept");
}

// A delivery posted from a worker thread does not run there: it runs later, on the main thread
// when it waits alertably, and is freed once it has run. Posted on the main task it runs before
// PostToMainThread returns, holding no reference beyond its creator's.
TEST_F(ResultsTest, DeliveriesPostedFromAWorkerRunOnTheMainThreadAndAreFreedAfter) {
  long liveAfterPost = -1;
  std::thread worker([&] {
    VMessage_GetJSResult* m = new VMessage_GetJSResult(fId, V("from a worker"), V("[1]"));
    m->PostToMainThread();
    m->Release(nullptr);
  });
  worker.join();
  EXPECT_EQ(fHandler.ResultCount(), 0u);  // nothing has waited alertably on the main thread yet
  EXPECT_EQ(VCefMessage::GetLiveCount(), 1);  // the queue's reference
  ASSERT_TRUE(WaitForResults(1));
  EXPECT_EQ(fHandler.results[0].requestId, "from a worker");
  EXPECT_EQ(fHandler.results[0].result, "[1]");
  EXPECT_EQ(fHandler.results[0].thread, GetCurrentThreadId());
  EXPECT_EQ(VCefMessage::GetLiveCount(), 0);

  VMessage_GetJSResult* m = new VMessage_GetJSResult(fId, V("on the main task"), V("2"));
  m->PostToMainThread();
  EXPECT_EQ(fHandler.ResultCount(), 2u);
  EXPECT_EQ(m->GetRefCount(), 1);
  liveAfterPost = VCefMessage::GetLiveCount();
  m->Release(nullptr);
  EXPECT_EQ(liveAfterPost, 1);
  EXPECT_EQ(VCefMessage::GetLiveCount(), 0);
}
