// LoadString on a browser of the CEF stand-in that has shown no page yet, as CEF 3.2454 does it
// (measured): the browser has no renderer until its first navigation of a URL, so the text waits
// for that renderer and nothing is reported meanwhile; the navigation that starts the renderer
// then fails as an aborted one (ERR_ABORTED, no text, no load start or end, no history entry)
// and the text loads in its place. Once a page was shown, LoadString loads at once and makes a
// history entry that shows the text again when history comes back to it. One process; the tests
// run in the order written.
#include <gtest/gtest.h>

#include <algorithm>

#include "sim_client.h"

using namespace cefsim_test;

namespace {

CefRefPtr<TestApp> g_app;
CefRefPtr<TestClient> g_client;
HWND g_top = nullptr;

cefsim::Sim& Sim() {
  static cefsim::Sim s(cefsim::Find());
  return s;
}

std::vector<std::string> Notes(size_t from) {
  std::vector<std::string> out;
  for (const cefsim::Entry& e : Sim().Journal(from))
    if (e.kind == "note" && (e.name == "loadStringHeld" || e.name == "heldStringLoads"))
      out.push_back(e.name + " " + e.args.value("url", ""));
  return out;
}

TEST(HeldString, Setup) {
  g_app = new TestApp();
  ASSERT_NE(BindStandin(), nullptr);
  ASSERT_TRUE(CefInitialize(CefMainArgs(GetModuleHandleW(nullptr)), MakeSettings(), g_app.get(), nullptr));
  ASSERT_TRUE(Sim());
  Sim().SetPage("http://page.test/", {{"html", "<html><title>Page</title><body>p</body></html>"}});
  g_top = MakeTopLevel();
  g_client = new TestClient();
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(ChildInfo(g_top), g_client.get(), "", CefBrowserSettings(), nullptr));
  ASSERT_TRUE(Sim().RunUntilIdle());
  ASSERT_EQ(g_client->browsers.size(), 1u);
}

TEST(HeldString, WaitsForTheFirstNavigationAndTakesItsPlace) {
  CefRefPtr<CefBrowser> b = g_client->browsers[0];
  g_client->ClearLog();
  const size_t mark = Sim().control()->JournalCount();
  b->GetMainFrame()->LoadString("<html><title>Early</title><body>e</body></html>", "http://early.test/");
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_TRUE(g_client->Log().empty()) << "nothing loads without a renderer";
  EXPECT_EQ(b->GetMainFrame()->GetURL().ToString(), "");
  EXPECT_EQ(Notes(mark), std::vector<std::string>{"loadStringHeld http://early.test/"});

  b->GetMainFrame()->LoadURL("http://page.test/");
  ASSERT_TRUE(Sim().RunUntilIdle());
  // The navigation fails as CEF reports an aborted one, before anything of it loads.
  const std::vector<std::string> log = g_client->Log();
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
            (std::vector<std::string>{"UI OnLoadingStateChange true", "UI OnBeforeBrowse http://page.test/ main",
                                      "UI OnLoadError -3  http://page.test/ main", "UI OnLoadingStateChange false"}));
  // Then the text loads in its place. (The order of the text's own callbacks is the stand-in's
  // order for every load; see the README for how CEF 3.2454 orders them.)
  const std::vector<std::string> rest(log.begin() + 4, log.end());
  for (const char* expected : {"UI OnLoadStart main", "UI OnAddressChange http://early.test/ main",
                               "UI OnTitleChange Early"})
    EXPECT_NE(std::find(rest.begin(), rest.end(), expected), rest.end()) << expected;
  for (const std::string& line : rest) EXPECT_EQ(line.find("page.test"), std::string::npos) << line;
  EXPECT_EQ(b->GetMainFrame()->GetURL().ToString(), "http://early.test/");
  EXPECT_FALSE(b->CanGoBack()) << "the aborted navigation left no history entry";
  EXPECT_EQ(Notes(mark), (std::vector<std::string>{"loadStringHeld http://early.test/",
                                                   "heldStringLoads http://early.test/"}));
}

TEST(HeldString, OnceAPageWasShownATextLoadsAtOnceAsAHistoryEntry) {
  CefRefPtr<CefBrowser> b = g_client->browsers[0];
  const size_t mark = Sim().control()->JournalCount();
  g_client->ClearLog();
  b->GetMainFrame()->LoadString("<html><title>Later</title><body>l</body></html>", "http://later.test/");
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_TRUE(Notes(mark).empty());
  EXPECT_EQ(b->GetMainFrame()->GetURL().ToString(), "http://later.test/");
  EXPECT_TRUE(b->CanGoBack());
  // Back and forward show the texts again, with their titles.
  g_client->ClearLog();
  b->GoBack();
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(b->GetMainFrame()->GetURL().ToString(), "http://early.test/");
  EXPECT_EQ(g_client->LogMatching("OnTitleChange"), std::vector<std::string>{"UI OnTitleChange Early"});
  g_client->ClearLog();
  b->GoForward();
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(b->GetMainFrame()->GetURL().ToString(), "http://later.test/");
  EXPECT_EQ(g_client->LogMatching("OnTitleChange"), std::vector<std::string>{"UI OnTitleChange Later"});
}

TEST(HeldString, ShutDown) {
  g_client->close_by_window = true;
  DestroyWindow(g_top);
  ASSERT_TRUE(PumpUntil(Sim().control(), [] { return g_client->browsers.empty(); }));
  g_client = nullptr;
  g_app = nullptr;
  CefShutdown();
  EXPECT_TRUE(Sim().State()["openAtShutdown"].empty());
  EXPECT_TRUE(Sim().Violations().empty()) << Sim().Violations().front();
}

}  // namespace
