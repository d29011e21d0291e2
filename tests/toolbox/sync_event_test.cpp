// VSyncEvent: a signal before the wait; time-outs; the serving wait on the main task and the
// plain wait (process-wide setting); plain waits on other tasks.
#include <gtest/gtest.h>

#include <atomic>

#include "toolbox_env.h"

using namespace zorv;
using tbtest::App;

namespace {

class SyncEventTest : public testing::Test {
 protected:
  void SetUp() override {
    worker = App().StartTask("worker", false);
    ASSERT_NE(worker, nullptr);
    VSyncEvent::SetServingWaitOnMainTask(true);
  }
  void TearDown() override {
    VSyncEvent::SetServingWaitOnMainTask(tbtest::ServingWaitAtStart());  // the process's setting
    App().EndTask(worker);
    App().PumpTurns(2);
    EXPECT_EQ(before.Differences(), "");
  }
  tbtest::LiveCounts before;
  VTask* worker = nullptr;
};

ULONGLONG Now() { return GetTickCount64(); }

TEST_F(SyncEventTest, ASignalBeforeTheWaitEndsItAtOnceAndStays) {
  VSyncEvent* e = new VSyncEvent();
  EXPECT_EQ(e->GetRefCount(), 1);
  EXPECT_FALSE(e->IsSignaled());
  e->Unlock();
  e->Unlock();  // several signals are fine
  EXPECT_TRUE(e->Lock(0)) << "seen without any wait";
  EXPECT_TRUE(e->Lock(5000));
  EXPECT_TRUE(e->Lock(5000)) << "stays signalled";
  e->Reset();
  EXPECT_FALSE(e->Lock(0));
  e->Release();
}

TEST_F(SyncEventTest, TimeOutOnEveryKindOfWait) {
  struct Case {
    const char* name;
    bool onMain;
    bool serving;
  } cases[] = {{"main, serving", true, true}, {"main, plain", true, false}, {"worker", false, true}};
  for (const Case& c : cases) {
    VSyncEvent::SetServingWaitOnMainTask(c.serving);
    VSyncEvent* e = new VSyncEvent();
    long timeOuts = VSyncEvent::GetTimeOutCount();
    bool result = true;
    ULONGLONG elapsed = 0;
    auto wait = [&]() {
      ULONGLONG t0 = Now();
      result = e->Lock(200);
      elapsed = Now() - t0;
    };
    if (c.onMain) {
      wait();
    } else {
      ASSERT_TRUE(host::HostApp::RunOnTask(worker, wait, true));
    }
    EXPECT_FALSE(result) << c.name;
    EXPECT_GE(elapsed, 180u) << c.name;
    EXPECT_EQ(VSyncEvent::GetTimeOutCount(), timeOuts + 1) << c.name;
    e->Release();
  }
}

TEST_F(SyncEventTest, NegativeTimeOutWaitsUntilTheSignal) {
  // Signalled by another task once the wait has begun (on the main task: by a message that the
  // serving wait runs; on a worker: by the main task after it saw the worker wait).
  struct Case {
    const char* name;
    bool onMain;
  } cases[] = {{"main, serving", true}, {"worker", false}};
  for (const Case& c : cases) {
    VSyncEvent* e = new VSyncEvent();
    long timeOuts = VSyncEvent::GetTimeOutCount();
    std::atomic<bool> waiting(false), result(false), done(false);
    if (c.onMain) {
      ASSERT_TRUE(host::HostApp::RunOnTask(worker, [e]() {
        e->Retain();
        RunOnTask(VTaskMgr::sInstance->GetMainMessageable(), [e]() { e->Unlock(); e->Release(); }, false);
      }, true));
      result.store(e->Lock(-1));
      done.store(true);
    } else {
      ASSERT_TRUE(host::HostApp::RunOnTask(worker, [&, e]() {
        waiting.store(true);
        result.store(e->Lock(-1));
        done.store(true);
      }, false));
      ASSERT_TRUE(App().PumpUntil([&]() { return waiting.load(); }, 5000));
      e->Unlock();
      ASSERT_TRUE(App().PumpUntil([&]() { return done.load(); }, 5000)) << c.name;
    }
    EXPECT_TRUE(result.load()) << c.name;
    EXPECT_EQ(VSyncEvent::GetTimeOutCount(), timeOuts) << c.name;
    e->Release();
  }
}

// The three kinds of work that the main thread must keep serving while it waits: a toolbox
// message sent to the main task, a queued call (APC) to the main thread, and a window message
// to a window of the main thread. Each one signals the event.
enum class Work { kToolboxMessage, kQueuedCall, kWindowMessage };

std::atomic<VSyncEvent*> gApcEvent(nullptr);
void CALLBACK SignalApc(ULONG_PTR) {
  if (VSyncEvent* e = gApcEvent.load()) e->Unlock();
}

const UINT kSignalMessage = WM_APP + 7;

class SignalHandler : public IWindowMessageHandler {
 public:
  bool HandleWindowMessage(VWindow*, UINT inMessage, WPARAM, LPARAM inLParam, LRESULT& outResult) override {
    if (inMessage != kSignalMessage) return false;
    reinterpret_cast<VSyncEvent*>(inLParam)->Unlock();
    outResult = 0;
    return true;
  }
};

struct WaitCase {
  const char* name;
  Work work;
  bool serving;
  bool expectSignalled;
};

TEST_F(SyncEventTest, ServingWaitOnTheMainTaskRunsTheWorkPlainWaitDoesNot) {
  const WaitCase cases[] = {
      {"message, serving", Work::kToolboxMessage, true, true},
      {"apc, serving", Work::kQueuedCall, true, true},
      {"window message, serving", Work::kWindowMessage, true, true},
      {"message, plain", Work::kToolboxMessage, false, false},
      {"apc, plain", Work::kQueuedCall, false, false},
      {"window message, plain", Work::kWindowMessage, false, false},
  };
  SignalHandler handler;
  App().GetWindow()->SetMessageHandler(&handler);
  HANDLE mainThread = nullptr;
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &mainThread, 0, FALSE,
                  DUPLICATE_SAME_ACCESS);
  HWND hwnd = App().GetHwnd();
  for (const WaitCase& c : cases) {
    VSyncEvent::SetServingWaitOnMainTask(c.serving);
    VSyncEvent* e = new VSyncEvent();
    gApcEvent.store(e);
    // The work is handed over from the worker, so it exists only once the main thread waits.
    ASSERT_TRUE(host::HostApp::RunOnTask(worker, [&c, e, mainThread, hwnd]() {
      switch (c.work) {
        case Work::kToolboxMessage:
          e->Retain();
          RunOnTask(VTaskMgr::sInstance->GetMainMessageable(), [e]() { e->Unlock(); e->Release(); }, false);
          break;
        case Work::kQueuedCall:
          QueueUserAPC(SignalApc, mainThread, 0);
          break;
        case Work::kWindowMessage:
          PostMessageW(hwnd, kSignalMessage, 0, reinterpret_cast<LPARAM>(e));
          break;
      }
    }, false));
    ULONGLONG t0 = Now();
    bool signalled = e->Lock(c.expectSignalled ? 5000 : 300);
    ULONGLONG elapsed = Now() - t0;
    EXPECT_EQ(signalled, c.expectSignalled) << c.name;
    if (!c.expectSignalled) {
      EXPECT_GE(elapsed, 280u) << c.name;
    }
    // A plain wait leaves the work for the loop, which runs it afterwards.
    EXPECT_TRUE(App().PumpUntil([e]() { return e->IsSignaled(); }, 5000)) << c.name;
    gApcEvent.store(nullptr);
    e->Release();
  }
  App().GetWindow()->SetMessageHandler(nullptr);
  CloseHandle(mainThread);
}

TEST_F(SyncEventTest, WaitOnAnotherTaskIsPlain) {
  // A message queued to the waiting worker does not run during its wait.
  std::atomic<bool> result(true);
  std::atomic<bool> done(false);
  VSyncEvent* e = new VSyncEvent();
  ASSERT_TRUE(host::HostApp::RunOnTask(worker, [&, e]() {
    e->Retain();
    RunOnTask(worker, [e]() { e->Unlock(); e->Release(); }, false);
    result.store(e->Lock(300));
    done.store(true);
  }, false));
  ASSERT_TRUE(App().PumpUntil([&]() { return done.load(); }, 5000));
  EXPECT_FALSE(result.load());
  EXPECT_TRUE(App().PumpUntil([e]() { return e->IsSignaled(); }, 5000)) << "ran after the wait";
  e->Release();
}

TEST(SyncEventSettingTest, StartingValueFollowsTheEnvironment) {
  char mode[16] = {0};
  DWORD n = GetEnvironmentVariableA("ZORV_MAIN_TASK_WAIT", mode, sizeof mode);
  bool plain = n > 0 && lstrcmpiA(mode, "plain") == 0;
  EXPECT_EQ(tbtest::ServingWaitAtStart(), !plain);
}

TEST_F(SyncEventTest, QuitSeenDuringAServingWaitIsPostedAgain) {
  VSyncEvent* e = new VSyncEvent();
  PostQuitMessage(5);
  EXPECT_FALSE(e->Lock(50));
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 5u);
  e->Release();
}

}  // namespace
