// The stand-in's idleness, which the tests' "wait until nothing is left" rests on: a chain of
// tasks that hop between the UI and IO threads, each posting the next before it ends, keeps the
// library busy from the first post to the last task's end, however a check for idleness falls
// between the hops. (Looked at queue by queue, a task that moves from the queue not yet looked
// at to one already looked at would be missed, and the check would say idle too early.)
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "include/cef_task.h"
#include "sim_client.h"

using namespace cefsim_test;

namespace {

cefsim::Sim& Sim() {
  static cefsim::Sim s(cefsim::Find());
  return s;
}

// One hop of the chain: on UI it posts the next hop to IO, on IO to UI, until no hop is left;
// the last one marks the chain as done while it still runs.
class HopTask : public CefTask {
 public:
  HopTask(std::atomic<int>* left, std::atomic<bool>* active) : left_(left), active_(active) {}
  void Execute() override {
    if (left_->fetch_sub(1) <= 1) {
      active_->store(false);
      return;
    }
    const cef_thread_id_t next = CefCurrentlyOn(TID_UI) ? TID_IO : TID_UI;
    EXPECT_TRUE(CefPostTask(next, new HopTask(left_, active_)));
  }

 private:
  std::atomic<int>* left_;
  std::atomic<bool>* active_;
  IMPLEMENT_REFCOUNTING(HopTask);
};

TEST(Idleness, NeverIdleWhileATaskChainHopsBetweenThreads) {
  CefRefPtr<TestApp> app = new TestApp();
  ASSERT_NE(BindStandin(), nullptr);
  ASSERT_TRUE(CefInitialize(CefMainArgs(GetModuleHandleW(nullptr)), MakeSettings(), app.get(), nullptr));
  ASSERT_TRUE(Sim().RunUntilIdle());
  // A few browsers, so that a check that walks the queues takes a while between them.
  HWND top = MakeTopLevel();
  CefRefPtr<TestClient> client = new TestClient();
  for (int i = 0; i < 8; ++i)
    ASSERT_TRUE(CefBrowserHost::CreateBrowser(ChildInfo(top), client.get(), "", CefBrowserSettings(), nullptr));
  ASSERT_TRUE(PumpUntil(Sim().control(), [&] { return client->browsers.size() == 8u; }));
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_TRUE(Sim().control()->IsIdle());

  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    std::atomic<int> left{4000};
    std::atomic<bool> active{true};
    ASSERT_TRUE(CefPostTask(TID_IO, new HopTask(&left, &active)));
    // From here to the last hop's end some task is queued or running: no check may say idle.
    std::atomic<bool> stop{false};
    std::atomic<long> checks{0}, idleWhileActive{0};
    std::thread checker([&] {
      while (!stop.load()) {
        if (!active.load()) continue;
        const bool idle = Sim().control()->IsIdle();
        if (idle && active.load()) ++idleWhileActive;
        ++checks;
      }
    });
    const bool ended = PumpUntil(Sim().control(), [&] { return !active.load(); }, 60000);
    stop = true;
    checker.join();
    ASSERT_TRUE(ended) << left.load() << " hops left";
    EXPECT_GT(checks.load(), 0);
    EXPECT_EQ(idleWhileActive.load(), 0) << "of " << checks.load() << " checks";
    ASSERT_TRUE(Sim().RunUntilIdle());
  }

  std::vector<CefRefPtr<CefBrowser>> open = client->browsers;
  for (const CefRefPtr<CefBrowser>& b : open) b->GetHost()->CloseBrowser(true);
  open.clear();
  ASSERT_TRUE(PumpUntil(Sim().control(), [&] { return client->before_close == 8; }));
  ASSERT_TRUE(Sim().RunUntilIdle());
  CefShutdown();
  EXPECT_EQ(Sim().Violations(), std::vector<std::string>{});
  DestroyWindow(top);
}

}  // namespace
