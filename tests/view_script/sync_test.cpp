// Synchronous runs: the answer written into the result within the wait, the bound of the wait,
// late answers that find nothing, runs of several tasks and re-entrant runs on one view, and
// the main task's run under the toolbox's wait setting (this executable runs once with the
// serving wait and once with ZORV_MAIN_TASK_WAIT=plain).
#include "tests/view_script/script_fixture.h"

using namespace view_test;
using namespace script_test;
using json = nlohmann::json;

namespace {

const long long kBoundMs = 5000;

// The messages named `name` that reached the client from the renderer after `mark`, with the
// client's answer.
std::vector<cefsim::Entry> Received(int id, const std::string& name, size_t mark) {
  std::vector<cefsim::Entry> out;
  for (cefsim::Entry& e : Calls("OnProcessMessageReceived", id, mark))
    if (e.args["message"].value("name", "") == name) out.push_back(std::move(e));
  return out;
}

// The "runJS" sends of the component after `mark`.
std::vector<cefsim::Entry> RunSends(int id, size_t mark) {
  std::vector<cefsim::Entry> out;
  for (cefsim::Entry& e : Calls("CefBrowser::SendProcessMessage", id, mark))
    if (e.args["message"].value("name", "") == "runJS") out.push_back(std::move(e));
  return out;
}

void Reply(const std::string& script, json reply) {
  Runtime::Sim().Cmd("runJSReply", {{"script", script}, {"reply", std::move(reply)}});
}

bool Serving() { return zorv::VSyncEvent::GetServingWaitOnMainTask(); }

class SyncRunTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    OpenView();
  }
  // Serves the main task until the renderer has received `runs` runs in all.
  bool WaitForRuns(size_t runs) {
    return PumpUntil([&] { return RendererRuns(fId).size() >= runs; });
  }
};

}  // namespace

// An answer that comes within the wait is in the result when the run returns: its JSON text
// parsed, "undefined" made undefined, an empty answer (the script threw) leaving the result as
// passed, text that is not JSON whatever the parser leaves (undefined).
TEST_F(SyncRunTest, AnAnswerWithinTheWaitIsWrittenIntoTheResult) {
  Reply("notJson()", {{"text", "{oops"}});
  struct Case {
    const char* script;
    const char* passed;
    const char* expected;
  };
  const Case cases[] = {
      {"answer", "\"as passed\"", "42"},
      {"name", "null", "\"Zo\u00eb\""},
      {"[1,{\"a\":null},\"\\\"q\\\"\"]", "0", "[1,{\"a\":null},\"\\\"q\\\"\"]"},
      {"echo", "5", "undefined"},       // a function: the renderer answers "undefined"
      {"undefined", "true", "undefined"},
      {"fail()", "\"as passed\"", "\"as passed\""},  // threw: empty answer
      {"notJson()", "[]", "undefined"},
  };
  Worker worker;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    zorv::VJSONValue result = Parse(c.passed);
    if (std::string(c.passed) == "undefined") result.SetUndefined();
    ASSERT_TRUE(worker.Run([&] { fView->Impl()->RunJavaScriptSync(V(c.script), &result); }));
    EXPECT_EQ(Json(result), c.expected);
  }
  // Every wait ended by its answer.
  EXPECT_EQ(zorv::VSyncEvent::GetTimeOutCount(), fTimeOutsBefore);
}

// With no result to write into, the run still sends "Sync" and waits for the answer, which
// ends the wait; the event goes with the run.
TEST_F(SyncRunTest, ANullResultStillSendsAndWaitsForTheAnswer) {
  const size_t runs = RendererRuns(fId).size();
  Worker worker;
  ASSERT_TRUE(worker.Run([&] { fView->Impl()->RunJavaScriptSync(V("answer"), nullptr); }));
  json all = RendererRuns(fId);
  ASSERT_EQ(all.size(), runs + 1);
  EXPECT_EQ(all.back(), (json{{"mode", "Sync"}, {"script", "answer"}, {"requestId", ""}}));
  EXPECT_EQ(zorv::VSyncEvent::GetTimeOutCount(), fTimeOutsBefore);
  EXPECT_EQ(zorv::VInstrument::GetLiveCount(zorv::kLIVE_SYNCEVENT), fSyncEventsBefore);
}

// "ResultJSSync" while no run waits is handled (true) and changes nothing.
TEST_F(SyncRunTest, AnAnswerWhileNoRunWaitsChangesNothing) {
  const size_t mark = JournalMark();
  Runtime::Sim().Cmd("sendMessage", {{"id", fId}, {"name", "ResultJSSync"}, {"args", {"5"}}});
  ASSERT_TRUE(PumpUntil([&] { return !Received(fId, "ResultJSSync", mark).empty(); }));
  EXPECT_EQ(Received(fId, "ResultJSSync", mark)[0].result, "true");
}

// A withheld answer: the run returns at the bound with the result as passed. The answer that
// comes later, once the caller has freed its result (the toolbox's quarantine watching it),
// writes into nothing and signals nothing. The same for "GetContent", whose source arrives
// after the bound.
TEST_F(SyncRunTest, AWithheldAnswerEndsTheWaitAtTheBoundAndALateOneFindsNothing) {
  Reply("late()", {{"text", "7"}, {"delay", kBoundMs + 600}});
  Runtime::Sim().Cmd("sourceVisit", {{"id", fId}, {"delay", kBoundMs + 600}});
  struct Case {
    const char* script;
    const char* lateMessage;
  };
  for (const Case& c : {Case{"late()", "ResultJSSync"}, Case{"JSBridgeKz_getContent()", "GetContent"}}) {
    SCOPED_TRACE(c.script);
    const size_t mark = JournalMark();
    const long timeOuts = zorv::VSyncEvent::GetTimeOutCount();
    zorv::VJSONValue* result = new zorv::VJSONValue(zorv::VString("as passed"));
    long long ms = 0;
    Worker worker;
    ASSERT_TRUE(worker.Run([&] {
      ms = ElapsedMs([&] { fView->Impl()->RunJavaScriptSync(V(c.script), result); });
    }));
    EXPECT_GE(ms, kBoundMs - 20);
    EXPECT_LE(ms, kBoundMs + 1500);
    EXPECT_EQ(Json(*result), "\"as passed\"");
    EXPECT_EQ(zorv::VSyncEvent::GetTimeOutCount(), timeOuts + 1);
    delete result;  // quarantined: any later use is reported
    if (std::string(c.lateMessage) == "ResultJSSync") {
      ASSERT_TRUE(PumpUntil([&] { return !Received(fId, "ResultJSSync", mark).empty(); }, 3000));
    } else {
      ASSERT_TRUE(PumpUntil([&] { return !Calls("CefStringVisitor::Visit", fId, mark).empty(); }, 3000));
    }
    ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
    EXPECT_EQ(zorv::VInstrument::GetDeadUseCount(), 0);
  }
}

// "GetContent" while a run waits: the run's answer is the main frame's source as a string (the
// value of the script that asked for it does not answer); without a result the run is
// released at once and no source is fetched.
TEST_F(SyncRunTest, GetContentAnswersTheWaitingRunWithTheSource) {
  Worker worker;
  zorv::VJSONValue result(zorv::VString("as passed"));
  ASSERT_TRUE(worker.Run([&] { fView->Impl()->RunJavaScriptSync(V("JSBridgeKz_getContent()"), &result); }));
  EXPECT_EQ(Json(result), "\"<p>script</p>\"");

  const size_t mark = JournalMark();
  ASSERT_TRUE(worker.Run([&] { fView->Impl()->RunJavaScriptSync(V("JSBridgeKz_getContent()"), nullptr); }));
  EXPECT_TRUE(Calls("CefFrame::GetSource", fId, mark).empty());
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  EXPECT_EQ(zorv::VSyncEvent::GetTimeOutCount(), fTimeOutsBefore);
}

// On the main task: the serving wait lets CEF's work go on, so the answer arrives within the
// wait; the plain wait blocks it, so the run ends at the bound and its answer, arriving once
// the main task serves again, finds nothing.
TEST_F(SyncRunTest, OnTheMainTaskTheServingWaitGetsTheAnswerAndThePlainOneTimesOutSafely) {
  const size_t mark = JournalMark();
  zorv::VJSONValue* result = new zorv::VJSONValue(zorv::VString("as passed"));
  const long long ms = ElapsedMs([&] { fView->Impl()->RunJavaScriptSync(V("answer"), result); });
  if (Serving()) {
    EXPECT_EQ(Json(*result), "42");
    EXPECT_LT(ms, kBoundMs);
    EXPECT_EQ(zorv::VSyncEvent::GetTimeOutCount(), fTimeOutsBefore);
    delete result;
    return;
  }
  EXPECT_GE(ms, kBoundMs - 20);
  EXPECT_EQ(Json(*result), "\"as passed\"");
  EXPECT_EQ(zorv::VSyncEvent::GetTimeOutCount(), fTimeOutsBefore + 1);
  delete result;
  ASSERT_TRUE(PumpUntil([&] { return !Received(fId, "ResultJSSync", mark).empty(); }));
  EXPECT_EQ(zorv::VInstrument::GetDeadUseCount(), 0);
}

// Two tasks run on one view at once: the second run is sent only once the first has its
// answer, and each gets its own.
TEST_F(SyncRunTest, RunsOfTwoTasksOnOneViewTakeTurns) {
  Reply("first()", {{"text", "1"}, {"delay", 300}});
  Reply("second()", {{"text", "2"}});
  const size_t mark = JournalMark();
  const size_t runs = RendererRuns(fId).size();
  zorv::VJSONValue one, two;
  Worker a("first worker"), b("second worker");
  auto doneA = a.Start([&] { fView->Impl()->RunJavaScriptSync(V("first()"), &one); });
  ASSERT_TRUE(WaitForRuns(runs + 1));
  auto doneB = b.Start([&] { fView->Impl()->RunJavaScriptSync(V("second()"), &two); });
  ASSERT_TRUE(PumpUntil([&] { return doneA->load() && doneB->load(); }, 3 * kBoundMs));
  EXPECT_EQ(Json(one), "1");
  EXPECT_EQ(Json(two), "2");
  EXPECT_EQ(zorv::VSyncEvent::GetTimeOutCount(), fTimeOutsBefore);
  const std::vector<cefsim::Entry> sends = RunSends(fId, mark);
  const std::vector<cefsim::Entry> answers = Received(fId, "ResultJSSync", mark);
  ASSERT_EQ(sends.size(), 2u);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(sends[1].args["message"]["args"][1], "second()");
  EXPECT_GT(sends[1].seq, answers[0].seq) << "the second run was sent before the first was answered";
}

// The main task runs behind a worker's run on the same view. With the serving wait the
// worker's answer arrives while the main task waits for its turn, then the main task's own;
// with the plain wait nothing can arrive while the main task waits: both runs end at their
// bounds with their results as passed, and both late answers find nothing.
TEST_F(SyncRunTest, AMainTaskRunBehindAWorkersRunWaitsForItsTurn) {
  Reply("first()", {{"text", "1"}, {"delay", 300}});
  Reply("second()", {{"text", "2"}});
  const size_t mark = JournalMark();
  const size_t runs = RendererRuns(fId).size();
  zorv::VJSONValue one(zorv::VString("one")), two(zorv::VString("two"));
  Worker worker;
  auto done = worker.Start([&] { fView->Impl()->RunJavaScriptSync(V("first()"), &one); });
  ASSERT_TRUE(WaitForRuns(runs + 1));
  fView->Impl()->RunJavaScriptSync(V("second()"), &two);
  ASSERT_TRUE(PumpUntil([&] { return done->load(); }, 3 * kBoundMs));
  if (Serving()) {
    EXPECT_EQ(Json(one), "1");
    EXPECT_EQ(Json(two), "2");
    EXPECT_EQ(zorv::VSyncEvent::GetTimeOutCount(), fTimeOutsBefore);
    return;
  }
  EXPECT_EQ(Json(one), "\"one\"");
  EXPECT_EQ(Json(two), "\"two\"");
  EXPECT_EQ(zorv::VSyncEvent::GetTimeOutCount(), fTimeOutsBefore + 2);
  ASSERT_TRUE(PumpUntil([&] { return Received(fId, "ResultJSSync", mark).size() == 2; }));
  EXPECT_EQ(Json(one), "\"one\"");
  EXPECT_EQ(Json(two), "\"two\"");
}

// A listener called back while the main task's run waits (the serving wait runs CEF's work)
// starts another run on the same view: it returns at once with its result untouched and sends
// nothing, whether the outer run waits for its answer or for its turn behind a worker's run.
TEST_F(SyncRunTest, ARunStartedFromAListenerDuringTheWaitReturnsAtOnce) {
  if (!Serving()) GTEST_SKIP() << "the plain wait calls no listener while it waits";
  Reply("first()", {{"text", "1"}, {"delay", 300}});
  for (bool behindWorker : {false, true}) {
    SCOPED_TRACE(behindWorker ? "waiting for its turn" : "waiting for its answer");
    const size_t runsBefore = RendererRuns(fId).size();
    zorv::VJSONValue inner(zorv::VString("inner")), outer, one;
    long long innerMs = -1;
    DWORD innerThread = 0;
    fListener.duringCheck = [&] {
      innerThread = GetCurrentThreadId();
      innerMs = ElapsedMs([&] { fView->Impl()->RunJavaScriptSync(V("name"), &inner); });
    };
    Worker worker;
    std::shared_ptr<std::atomic<bool>> done;
    if (behindWorker) {
      done = worker.Start([&] { fView->Impl()->RunJavaScriptSync(V("first()"), &one); });
      ASSERT_TRUE(WaitForRuns(runsBefore + 1));
    }
    Runtime::Sim().Cmd("sendBridgeCheck", {{"id", fId}});
    fView->Impl()->RunJavaScriptSync(V("answer"), &outer);
    if (done) {
      ASSERT_TRUE(PumpUntil([&] { return done->load(); }));
    }
    fListener.duringCheck = nullptr;
    EXPECT_EQ(innerThread, GetCurrentThreadId());
    EXPECT_GE(innerMs, 0);
    EXPECT_LT(innerMs, 1000);
    EXPECT_EQ(Json(inner), "\"inner\"");
    EXPECT_EQ(Json(outer), "42");
    json runs = RendererRuns(fId);
    ASSERT_EQ(runs.size(), runsBefore + (behindWorker ? 2 : 1));
    for (size_t i = runsBefore; i < runs.size(); ++i) EXPECT_NE(runs[i].value("script", ""), "name");
  }
  EXPECT_EQ(zorv::VSyncEvent::GetTimeOutCount(), fTimeOutsBefore);
}

// The wait for the turn is bounded too: a run behind one that is held up outside its own wait
// (here the host blocks the main thread inside the main task's serving wait, until the run it
// started on a worker is over) gives up once the run ahead could have ended, its result
// untouched and nothing sent.
TEST_F(SyncRunTest, ARunThatIsNotHandedItsTurnInTimeGivesUp) {
  if (!Serving()) GTEST_SKIP() << "the plain wait runs no host message while it waits";
  Reply("never()", {{"none", true}});
  const size_t runs = RendererRuns(fId).size();
  zorv::VJSONValue mine(zorv::VString("mine")), behind(zorv::VString("behind"));
  long long behindMs = -1;
  HANDLE behindEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  Worker worker;
  // Sent to the main task now; it runs inside the main task's wait below.
  zorv::RunOnTask(zorv::VTaskMgr::sInstance->GetMainMessageable(), [&] {
    worker.Start([&] {
      behindMs = ElapsedMs([&] { fView->Impl()->RunJavaScriptSync(V("second()"), &behind); });
      SetEvent(behindEnded);
    });
    WaitForSingleObject(behindEnded, 30000);
  }, false);
  fView->Impl()->RunJavaScriptSync(V("never()"), &mine);
  CloseHandle(behindEnded);
  EXPECT_GE(behindMs, kBoundMs + 1000 - 20);
  EXPECT_LE(behindMs, kBoundMs + 1000 + 1500);
  EXPECT_EQ(Json(behind), "\"behind\"");
  EXPECT_EQ(Json(mine), "\"mine\"");
  json all = RendererRuns(fId);
  ASSERT_EQ(all.size(), runs + 1);
  EXPECT_EQ(all.back().value("script", ""), "never()");
}

// A run whose browser closes while it waits can get no answer: it returns then, not at the
// bound, with its result untouched.
TEST_F(SyncRunTest, ARunWaitingWhenItsBrowserClosesReturnsWithItsResultUntouched) {
  Reply("never()", {{"none", true}});
  const size_t runs = RendererRuns(fId).size();
  zorv::VJSONValue result(zorv::VString("as passed"));
  long long ms = -1;
  Worker worker;
  auto done = worker.Start([&] {
    ms = ElapsedMs([&] { fView->Impl()->RunJavaScriptSync(V("never()"), &result); });
  });
  ASSERT_TRUE(WaitForRuns(runs + 1));
  fView->Detach();
  ASSERT_TRUE(PumpUntil([&] { return done->load(); }, 2 * static_cast<int>(kBoundMs)));
  EXPECT_LT(ms, kBoundMs);
  EXPECT_EQ(Json(result), "\"as passed\"");
  EXPECT_EQ(zorv::VSyncEvent::GetTimeOutCount(), fTimeOutsBefore);
  fView->Delete();
  fView.reset();
}
