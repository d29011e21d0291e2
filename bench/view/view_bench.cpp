// Benchmarks of the browser view: a call carried to the main task beside a bare cross-thread
// SendMessage, and how many views per second are made, loaded and released at 10 and at 100
// views (the cost per view should stay flat). Prints its figures; asserts only that each run
// completed.
#include "tests/view/view_harness.h"

#include <atomic>
#include <chrono>
#include <cstdio>

using namespace view_test;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Runs body on a worker task with or without the main-task flag while the main task is served;
// the seconds it took on the worker.
template <class F>
double OnWorker(bool flagged, F body) {
  zorv::VTask* task = zorv::VTaskMgr::sInstance->CreateTask("bench", flagged);
  std::atomic<bool> done{false};
  std::atomic<double> seconds{0};
  zorv::RunOnTask(task, [&] {
    Clock::time_point start = Clock::now();
    body();
    seconds = Seconds(start);
    done = true;
  }, false);
  EXPECT_TRUE(PumpUntil([&] { return done.load(); }, 60000));
  zorv::VTaskMgr::sInstance->EndTask(task);
  return seconds.load();
}

}  // namespace

TEST(ViewBench, CarriedCallBesideBareSendMessage) {
  HostWindow host;
  TestView v(host);
  ASSERT_GT(v.WaitForBrowser(), 0);
  HWND child = v.Impl()->GetChildWindow();
  const int kCalls = 2000;

  const double carried = OnWorker(true, [&] {
    for (int i = 0; i < kCalls; ++i) v.Impl()->ShowBrowserWindow((i & 1) == 0);
  });
  const double bare = OnWorker(false, [&] {
    for (int i = 0; i < kCalls; ++i) SendMessageW(child, WM_NULL, 0, 0);
  });
  std::printf("[bench] carried ShowBrowserWindow from a flagged task: %.1f us per call\n",
              carried * 1e6 / kCalls);
  std::printf("[bench] bare cross-thread SendMessageW:              %.1f us per call\n",
              bare * 1e6 / kCalls);
  std::printf("[bench] carried / bare: %.2f\n", bare > 0 ? carried / bare : 0.0);
  v.Dispose();
  ASSERT_TRUE(WaitForAllClosed());
}

TEST(ViewBench, ViewsMadeLoadedAndReleasedPerSecond) {
  Runtime::Sim().SetPage("http://bench.test/", {{"title", "Bench"}, {"html", "<p>bench</p>"}});
  HostWindow host(320, 240);
  for (int count : {10, 100}) {
    Clock::time_point start = Clock::now();
    std::vector<std::unique_ptr<TestView>> views;
    for (int i = 0; i < count; ++i) {
      views.emplace_back(new TestView(host));
      views.back()->Impl()->LoadURL(zorv::VURL(zorv::VString("http://bench.test/"), true));
    }
    for (auto& v : views) ASSERT_TRUE(v->WaitForURL("http://bench.test/", 30000));
    const double loaded = Seconds(start);
    views.clear();
    ASSERT_TRUE(WaitForAllClosed(30000));
    const double total = Seconds(start);
    std::printf("[bench] %3d views: %.1f views/s made+loaded+released (%.2f ms per view; "
                "loaded after %.2f s)\n",
                count, count / total, total * 1e3 / count, loaded);
  }
  EXPECT_EQ(CountLive(), (LiveCounts{0, 0, 0, 0, 0}));
}
