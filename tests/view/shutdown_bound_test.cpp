// The host's shut-down waits for browsers still being made, and the wait is bounded. CefShutdown
// while a browser is still being made crashes the engine on one of its own threads, so the
// shut-down lets CEF's passes run until every browser asked for has arrived and closed; a
// browser that never arrives (the stand-in withholds it) holds the shut-down up to the bound,
// no longer. A browser asked for in a window that is gone is never made and is not waited for.
// One process: the shut-down is its test's end.
#include "tests/view/view_harness.h"

#include <windows.h>

using namespace view_test;

namespace {

constexpr DWORD kBoundMs = 5000;

TEST(ShutdownBound, ABrowserThatNeverArrivesHoldsTheShutDownUpToTheBound) {
  HostWindow host1, host2, host3;
  EXPECT_FALSE(CefKzClient::AnyBrowserOpenOrComing());

  // Asked for in a live window: coming, until the view goes with its window.
  Runtime::Sim().Cmd("nextBrowser", {{"never", true}});
  TestView withheld(host1);
  EXPECT_TRUE(CefKzClient::AnyBrowserOpenOrComing());
  withheld.Dispose();
  EXPECT_FALSE(CefKzClient::AnyBrowserOpenOrComing()) << "a browser whose window is gone is awaited";

  // Open: until its OnBeforeClose.
  TestView open(host2);
  ASSERT_GT(open.WaitForBrowser(), 0);
  EXPECT_TRUE(CefKzClient::AnyBrowserOpenOrComing());
  open.Dispose();
  ASSERT_TRUE(WaitForAllClosed());
  EXPECT_FALSE(CefKzClient::AnyBrowserOpenOrComing());

  // The shut-down with a browser withheld in a live window: CEF's passes run to the bound, then
  // CefShutdown comes all the same, on this thread.
  Runtime::Sim().Cmd("nextBrowser", {{"never", true}});
  TestView late(host3);
  const size_t mark = JournalMark();
  const DWORD start = GetTickCount();
  Runtime::ShutDownNow();
  const DWORD took = GetTickCount() - start;
  const nlohmann::json state = Runtime::Sim().State();
  EXPECT_TRUE(state.value("shutdown", false));
  EXPECT_EQ(Calls("CefShutdown", -1, mark).size(), 1u);
  EXPECT_GE(took + 50, kBoundMs) << "the shut-down did not wait for the browser asked for";
  EXPECT_LT(took, kBoundMs + 10000) << "the wait for the browser was not bounded";
  late.Dispose();
  EXPECT_TRUE(Runtime::Sim().Violations().empty()) << Runtime::Sim().Violations().front();
}

}  // namespace
