// The stand-in's hold of one thread at a chosen call, which the race tests rest on: the held
// call has done nothing yet, the same call on another thread goes through, release lets the
// held one go on, and a hold that is never released ends at its limit as a violation.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "sim_client.h"

using namespace cefsim_test;

namespace {

cefsim::Sim& Sim() {
  static cefsim::Sim s(cefsim::Find());
  return s;
}

std::vector<std::string> Navigations(int id) {
  std::vector<std::string> out;
  const nlohmann::json browser = Sim().Browser(id);
  for (const nlohmann::json& n : browser["navigations"])
    out.push_back(n.value("thread", "") + " " + n.value("url", ""));
  return out;
}

TEST(Hold, HoldsOneThreadAtTheChosenCallUntilReleased) {
  CefRefPtr<TestApp> app = new TestApp();
  ASSERT_NE(BindStandin(), nullptr);
  ASSERT_TRUE(CefInitialize(CefMainArgs(GetModuleHandleW(nullptr)), MakeSettings(), app.get(), nullptr));
  HWND top = MakeTopLevel();
  CefRefPtr<TestClient> client = new TestClient();
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(ChildInfo(top), client.get(), "", CefBrowserSettings(), nullptr));
  ASSERT_TRUE(PumpUntil(Sim().control(), [&] { return client->browsers.size() == 1u; }));
  CefRefPtr<CefBrowser> browser = client->browsers[0];
  const int id = browser->GetIdentifier();
  CefRefPtr<CefFrame> frame = browser->GetMainFrame();
  ASSERT_TRUE(Sim().RunUntilIdle());

  {
    SCOPED_TRACE("held, then released");
    ASSERT_TRUE(Sim().Cmd("holdCall", {{"name", "CefFrame::LoadURL"}, {"thread", "other"}}).get<bool>());
    // One hold at a time.
    EXPECT_FALSE(Sim().Cmd("holdCall", {{"name", "CefFrame::LoadURL"}}).get<bool>());
    std::atomic<bool> returned{false};
    std::thread other([&] {
      frame->LoadURL("http://held.test/");
      returned = true;
    });
    const nlohmann::json held = Sim().Cmd("waitHeld", {{"timeout", 5000}});
    ASSERT_TRUE(held.value("held", false));
    EXPECT_EQ(held.value("name", ""), "CefFrame::LoadURL");
    EXPECT_FALSE(returned.load());
    // The held call is journaled but has done nothing yet.
    EXPECT_EQ(Navigations(id), std::vector<std::string>{});
    // The same call on this (the UI) thread is not held.
    frame->LoadURL("http://ui.test/");
    EXPECT_EQ(Navigations(id), std::vector<std::string>{"UI http://ui.test/"});
    EXPECT_TRUE(Sim().Cmd("releaseCall").get<bool>());
    other.join();
    EXPECT_TRUE(returned.load());
    EXPECT_EQ(Navigations(id), (std::vector<std::string>{"UI http://ui.test/", "other http://held.test/"}));
    ASSERT_TRUE(Sim().RunUntilIdle());
  }
  {
    SCOPED_TRACE("never released");
    ASSERT_TRUE(Sim().Cmd("holdCall", {{"name", "CefBrowser::Reload"}, {"thread", "other"}, {"limit", 200}}).get<bool>());
    std::thread other([&] { browser->Reload(); });
    ASSERT_TRUE(Sim().Cmd("waitHeld", {{"timeout", 5000}}).value("held", false));
    other.join();  // the limit ends the hold
    EXPECT_EQ(Sim().Violations(), std::vector<std::string>{"the hold of CefBrowser::Reload was never released [other]"});
    EXPECT_FALSE(Sim().Cmd("releaseCall").get<bool>()) << "nothing was left to release";
    ASSERT_TRUE(Sim().RunUntilIdle());
  }

  frame = nullptr;
  browser->GetHost()->CloseBrowser(true);
  browser = nullptr;
  ASSERT_TRUE(PumpUntil(Sim().control(), [&] { return client->before_close == 1; }));
  ASSERT_TRUE(Sim().RunUntilIdle());
  CefShutdown();
  EXPECT_EQ(Sim().Violations().size(), 1u);
  DestroyWindow(top);
}

}  // namespace
