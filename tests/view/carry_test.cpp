// The operations that carry themselves to the main task: from a flagged task other than the
// main task they run on the main task and return only after it ran them; from the main task and
// from a task without the flag they run at once on the caller.
#include "tests/view/view_harness.h"

#include <atomic>

using namespace view_test;

namespace {

// A worker task of the toolbox, ended with the test.
class Worker {
 public:
  explicit Worker(bool flagged)
      : fTask(zorv::VTaskMgr::sInstance->CreateTask(flagged ? "flagged" : "unflagged", flagged)) {}
  ~Worker() { zorv::VTaskMgr::sInstance->EndTask(fTask); }

  // Runs f on the worker without waiting; Done() tells when it returned there.
  template <class F>
  void Start(F f) {
    fDone = false;
    zorv::RunOnTask(fTask, [this, f]() {
      fThread = GetCurrentThreadId();
      f();
      fDone = true;
    }, false);
  }
  bool Done() const { return fDone.load(); }
  DWORD Thread() const { return fThread; }

 private:
  zorv::VTask* fTask;
  std::atomic<bool> fDone{false};
  std::atomic<DWORD> fThread{0};
};

DWORD MainThread() { return zorv::VTaskMgr::sInstance->GetMainThreadID(); }

// Waits, without serving the main task's messages, until a message is queued to the main task
// or the worker's call returned; false at the deadline. Window messages sent from other threads
// are answered meanwhile, so a call that wrongly does window work on the worker cannot hang.
bool MainTaskHasAMessageOrWorkerDone(const Worker& worker, int timeout_ms = 5000) {
  zorv::VTask* main = zorv::VTaskMgr::sInstance->GetMainTask();
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeout_ms);
  while (!main->HasPendingMessages() && !worker.Done()) {
    if (GetTickCount64() >= end) return false;
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    SwitchToThread();
  }
  return true;
}

class CarryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_TRUE(WaitForAllClosed());
    EXPECT_EQ(CountLive(), (LiveCounts{0, 0, 0, 0, 0}));
  }
};

}  // namespace

// A flagged worker's ShowBrowserWindow does not return while the main task is not served, and
// its effect is there when it returns.
TEST_F(CarryTest, FlaggedCallReturnsOnlyAfterTheMainTaskRanIt) {
  HostWindow host;
  TestView v(host);
  ASSERT_GT(v.WaitForBrowser(), 0);
  HWND child = v.Impl()->GetChildWindow();
  ASSERT_TRUE(v.Impl()->IsBrowserWindowVisible());

  Worker worker(true);
  const long messages = zorv::VInstrument::GetLiveCount(zorv::kLIVE_MESSAGE);
  worker.Start([&] { v.Impl()->ShowBrowserWindow(false); });
  // The main task is not served: the call waits in its queue and cannot have run.
  ASSERT_TRUE(MainTaskHasAMessageOrWorkerDone(worker));
  EXPECT_FALSE(worker.Done());
  EXPECT_TRUE((GetWindowLongPtrW(child, GWL_STYLE) & WS_VISIBLE) != 0);

  ASSERT_TRUE(PumpUntil([&] { return worker.Done(); }));
  EXPECT_FALSE(v.Impl()->IsBrowserWindowVisible());

  worker.Start([&] { v.Impl()->ShowBrowserWindow(true); });
  ASSERT_TRUE(PumpUntil([&] { return worker.Done(); }));
  EXPECT_TRUE(v.Impl()->IsBrowserWindowVisible());
  // Every carried message (and the worker's own) was released once it had run.
  EXPECT_TRUE(PumpUntil([&] {
    return zorv::VInstrument::GetLiveCount(zorv::kLIVE_MESSAGE) == messages;
  }));
  v.Dispose();
}

// Attach and detach from each kind of task: where the child window was made and from which
// thread CEF was asked to create and close the browser.
TEST_F(CarryTest, AttachAndDetachRunWhereTheRuleSays) {
  struct Case {
    const char* name;
    int task;  // 0 main, 1 flagged worker, 2 unflagged worker
  };
  for (Case c : {Case{"main task", 0}, Case{"flagged worker", 1}, Case{"unflagged worker", 2}}) {
    SCOPED_TRACE(c.name);
    HostWindow host;
    TestView v(host, false);
    Worker worker(c.task == 1);
    DWORD caller = MainThread();
    size_t mark = JournalMark();
    auto run = [&](std::function<void()> f) {
      if (c.task == 0) {
        f();
        return;
      }
      worker.Start(f);
      ASSERT_TRUE(PumpUntil([&] { return worker.Done(); }));
      caller = worker.Thread();
    };

    run([&] { v.Impl()->AttachToView(v.View()); });
    HWND child = v.Impl()->GetChildWindow();
    ASSERT_TRUE(IsWindow(child));
    const DWORD owner = GetWindowThreadProcessId(child, nullptr);
    std::vector<cefsim::Entry> create = Calls("CefBrowserHost::CreateBrowser", -1, mark);
    ASSERT_EQ(create.size(), 1u);
    if (c.task == 2) {
      EXPECT_EQ(owner, caller);
      EXPECT_NE(owner, MainThread());
      EXPECT_EQ(create[0].thread, "other");
    } else {
      EXPECT_EQ(owner, MainThread());
      EXPECT_EQ(create[0].thread, "UI");
    }
    const int id = v.WaitForBrowser();
    ASSERT_GT(id, 0);

    mark = JournalMark();
    HWND browserWindow = Runtime::Sim().Window(id, "browser");
    run([&] { v.Impl()->DetachFromView(); });
    EXPECT_FALSE(IsWindow(child));
    // The browser closes by its window, from whichever task: never through CloseBrowser. On the
    // main task the window is gone when the detach returns. The browser window belongs to the
    // main thread, so a task without the flag can only have it destroyed there: by the task it
    // posts to CEF's UI thread, or by its own destruction of the child window, which reaches
    // a child of another thread as a notification (not a wait); either is done once the main
    // task has been served.
    if (c.task == 2) {
      EXPECT_TRUE(PumpUntil([&] { return !IsWindow(browserWindow); }));
    } else {
      EXPECT_FALSE(IsWindow(browserWindow));
    }
    EXPECT_TRUE(Calls("CefBrowserHost::CloseBrowser", id, mark).empty());
    ASSERT_TRUE(PumpUntil([&] { return Calls("OnBeforeClose", id, mark).size() == 1; }));
    v.Delete();
    ASSERT_TRUE(WaitForAllClosed());
  }
}

// From the main task the carried operations run on the spot: no toolbox message is needed.
TEST_F(CarryTest, MainTaskCallsRunOnTheSpot) {
  HostWindow host;
  TestView v(host);
  ASSERT_GT(v.WaitForBrowser(), 0);
  v.Impl()->ShowBrowserWindow(false);
  EXPECT_FALSE(v.Impl()->IsBrowserWindowVisible());
  v.Impl()->ShowBrowserWindow(true);
  EXPECT_TRUE(v.Impl()->IsBrowserWindowVisible());
  v.Dispose();
}

// Each of the five carried operations, called from a flagged worker, waits in the main task's
// queue until the main task is served, and returns only after it ran there; the synthetic mouse
// path is not carried and returns at once while the main task is not served.
TEST_F(CarryTest, EachCarriedOperationWaitsForTheMainTask) {
  HostWindow host;
  TestView v(host, false);
  Worker worker(true);
  zorv::VTask* main = zorv::VTaskMgr::sInstance->GetMainTask();
  MSG native = {};
  native.message = WM_LBUTTONDOWN;
  native.lParam = MAKELPARAM(10, 20);
  const zorv::VMouseEvent nativeClick(native);
  const zorv::VMouseEvent syntheticClick;
  zorv::VPointOf<float> where;
  const zorv::VViewRef parent(host.Hwnd());
  struct Case {
    const char* name;
    std::function<void()> call;
    bool carried;
  };
  XWebViewCEF* impl = v.Impl();
  const std::vector<Case> cases = {
      {"AttachToView", [&] { impl->AttachToView(v.View()); }, true},
      {"ShowBrowserWindow", [&] { impl->ShowBrowserWindow(false); }, true},
      {"SetParentView", [&] { impl->SetParentView(parent); }, true},
      {"SendMouseEvent, native message", [&] { impl->SendMouseEvent(nativeClick, where); }, true},
      {"SendMouseEvent, synthetic", [&] { impl->SendMouseEvent(syntheticClick, where); }, false},
      {"DetachFromView", [&] { impl->DetachFromView(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(main->HasPendingMessages());
    worker.Start(c.call);
    ASSERT_TRUE(MainTaskHasAMessageOrWorkerDone(worker));
    if (c.carried) {
      EXPECT_FALSE(worker.Done()) << "returned before the main task ran it";
      EXPECT_TRUE(main->HasPendingMessages());
      ASSERT_TRUE(PumpUntil([&] { return worker.Done(); }));
    } else {
      EXPECT_TRUE(worker.Done());
      EXPECT_FALSE(main->HasPendingMessages());
    }
    if (std::string(c.name) == "AttachToView") {
      // Its own steps ran on the main task: the child window is the main thread's, and the
      // object idles there.
      ASSERT_TRUE(IsWindow(impl->GetChildWindow()));
      EXPECT_EQ(GetWindowThreadProcessId(impl->GetChildWindow(), nullptr), MainThread());
      EXPECT_TRUE(impl->IsIdling());
    }
  }
  EXPECT_EQ(impl->GetChildWindow(), nullptr);
  EXPECT_FALSE(impl->IsIdling());
  v.Delete();
}
