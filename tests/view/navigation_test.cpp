// The navigation operations of the browser view, with and without a browser, and the URL and
// title that the client keeps from CEF's reports.
#include "tests/view/view_harness.h"

#include <atomic>
#include <functional>

using namespace view_test;

namespace {

zorv::VURL URL(const char* text) { return zorv::VURL(zorv::VString(text), true); }

std::string CurrentURL(XWebViewCEF* impl) {
  zorv::VURL* url = impl->GetURL();
  std::string text = url != nullptr ? Narrow(url->GetAbsoluteURL()) : "<null>";
  delete url;
  return text;
}

std::string CurrentTitle(XWebViewCEF* impl) {
  zorv::VString* title = impl->GetTitle();
  std::string text = title != nullptr ? Narrow(*title) : "<null>";
  delete title;
  return text;
}

std::vector<std::string> LoadedURLs(int id, size_t mark) {
  std::vector<std::string> out;
  for (const cefsim::Entry& e : Calls("CefFrame::LoadURL", id, mark)) out.push_back(e.args.value("url", ""));
  return out;
}

class NavigationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Runtime::Sim().SetPage("http://a.test/", {{"title", "Page A"}, {"html", "<p>a</p>"}});
    Runtime::Sim().SetPage("http://b.test/", {{"title", "Page B"}, {"html", "<p>b</p>"}});
    Runtime::Sim().SetPage("http://c.test/", {{"title", "Page C"}, {"html", "<p>c</p>"},
                                              {"frames", {{{"name", "side"}, {"url", "http://side.test/"}}}}});
    Runtime::Sim().SetPage("http://side.test/", {{"title", "Side"}, {"html", "<p>side</p>"}});
  }
  void TearDown() override {
    EXPECT_TRUE(WaitForAllClosed());
    EXPECT_EQ(CountLive(), (LiveCounts{0, 0, 0, 0, 0}));
  }
  HostWindow fHost;
};

}  // namespace

// Two URLs before the browser exists: only the second is loaded when it arrives.
TEST_F(NavigationTest, LastPendingURLWins) {
  size_t mark = JournalMark();
  TestView v(fHost);
  v.Impl()->LoadURL(URL("http://a.test/"));
  v.Impl()->LoadURL(URL("http://b.test/"));
  EXPECT_EQ(Narrow(v.Client()->GetPendingURL()), "http://b.test/");
  const int id = v.WaitForBrowser();
  ASSERT_TRUE(v.WaitForURL("http://b.test/"));
  EXPECT_EQ(LoadedURLs(id, mark), std::vector<std::string>{"http://b.test/"});
  v.Dispose();
}

// A URL whose absolute text is empty leaves no pending URL, also over an earlier one.
TEST_F(NavigationTest, EmptyURLLeavesNothingPending) {
  size_t mark = JournalMark();
  TestView v(fHost);
  v.Impl()->LoadURL(URL("http://a.test/"));
  v.Impl()->LoadURL(zorv::VURL());
  EXPECT_TRUE(v.Client()->GetPendingURL().empty());
  const int id = v.WaitForBrowser();
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  EXPECT_TRUE(LoadedURLs(id, mark).empty());
  v.Dispose();
}

// HTML text before the browser is lost; with a browser it is shown under its base URL, or under
// "about:blank" when the base is empty.
TEST_F(NavigationTest, LoadHTMLStringNeedsTheBrowser) {
  size_t mark = JournalMark();
  TestView v(fHost);
  v.Impl()->LoadHTMLString(zorv::VString("<p>early</p>"), zorv::VString("http://early.test/"));
  const int id = v.WaitForBrowser();
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  EXPECT_TRUE(Calls("CefFrame::LoadString", id, mark).empty());

  struct Case {
    const char* base;
    const char* expected;
  };
  for (Case c : {Case{"", "about:blank"}, Case{"http://x.test/loadHTMLStringKzTemp", nullptr}}) {
    SCOPED_TRACE(c.base);
    mark = JournalMark();
    v.Impl()->LoadHTMLString(zorv::VString("<p>late</p>"), zorv::VString(c.base));
    std::vector<cefsim::Entry> loads = Calls("CefFrame::LoadString", id, mark);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].args.value("url", ""), c.expected ? c.expected : c.base);
    EXPECT_EQ(loads[0].args.value("length", 0u), std::string("<p>late</p>").size());
    ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  }
  v.Dispose();
}

// Without a browser the moves, reloads and stop do nothing and the queries answer false; with
// one each reaches CEF, and back and forward move through the history.
TEST_F(NavigationTest, HistoryMovesAndQueries) {
  {
    SCOPED_TRACE("without a browser");
    Runtime::Sim().Cmd("nextBrowser", {{"never", true}});
    size_t mark = JournalMark();
    TestView v(fHost);
    v.Impl()->GoBack();
    v.Impl()->GoForward();
    v.Impl()->Reload();
    v.Impl()->ReloadIgnoringCache();
    v.Impl()->StopLoading();
    EXPECT_FALSE(v.Impl()->CanGoBack());
    EXPECT_FALSE(v.Impl()->CanGoForward());
    EXPECT_FALSE(v.Impl()->IsLoading());
    for (const char* name : {"CefBrowser::GoBack", "CefBrowser::GoForward", "CefBrowser::Reload",
                             "CefBrowser::ReloadIgnoreCache", "CefBrowser::StopLoad"}) {
      EXPECT_TRUE(Calls(name, -1, mark).empty()) << name;
    }
    v.Dispose();
  }
  SCOPED_TRACE("with a browser");
  TestView v(fHost);
  v.Impl()->LoadURL(URL("http://a.test/"));
  const int id = v.WaitForBrowser();
  ASSERT_TRUE(v.WaitForURL("http://a.test/"));
  EXPECT_FALSE(v.Impl()->CanGoBack());
  v.Impl()->LoadURL(URL("http://b.test/"));
  ASSERT_TRUE(v.WaitForURL("http://b.test/"));
  EXPECT_TRUE(v.Impl()->CanGoBack());
  EXPECT_FALSE(v.Impl()->CanGoForward());
  v.Impl()->GoBack();
  ASSERT_TRUE(v.WaitForURL("http://a.test/"));
  EXPECT_EQ(CurrentURL(v.Impl()), "http://a.test/");
  EXPECT_TRUE(v.Impl()->CanGoForward());
  v.Impl()->GoForward();
  ASSERT_TRUE(v.WaitForURL("http://b.test/"));
  EXPECT_EQ(CurrentTitle(v.Impl()), "Page B");

  size_t mark = JournalMark();
  v.Impl()->Reload();
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  v.Impl()->ReloadIgnoringCache();
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  v.Impl()->StopLoading();
  EXPECT_EQ(Calls("CefBrowser::Reload", id, mark).size(), 1u);
  EXPECT_EQ(Calls("CefBrowser::ReloadIgnoreCache", id, mark).size(), 1u);
  EXPECT_EQ(Calls("CefBrowser::StopLoad", id, mark).size(), 1u);
  v.Dispose();
}

// URL and title: new and empty before CEF reports any, then what CEF reported for the main
// frame; a subframe's address change is ignored; the last values stay after the close.
TEST_F(NavigationTest, URLAndTitleFollowTheMainFrameReports) {
  TestView v(fHost);
  EXPECT_EQ(CurrentURL(v.Impl()), "");
  EXPECT_EQ(CurrentTitle(v.Impl()), "");
  const int id = v.WaitForBrowser();
  EXPECT_EQ(CurrentURL(v.Impl()), "");
  EXPECT_EQ(CurrentTitle(v.Impl()), "");

  v.Impl()->LoadURL(URL("http://c.test/"));
  ASSERT_TRUE(v.WaitForURL("http://c.test/"));
  EXPECT_EQ(CurrentURL(v.Impl()), "http://c.test/");
  EXPECT_EQ(CurrentTitle(v.Impl()), "Page C");

  size_t mark = JournalMark();
  Runtime::Sim().Cmd("subframeAddressChange", {{"id", id}, {"frame", "side"},
                                               {"url", "http://side.test/other"}});
  ASSERT_TRUE(PumpUntil([&] { return !Calls("OnAddressChange", id, mark).empty(); }));
  EXPECT_EQ(CurrentURL(v.Impl()), "http://c.test/");

  Runtime::Sim().Cmd("titleChange", {{"id", id}, {"title", "Retitled"}});
  ASSERT_TRUE(PumpUntil([&] { return CurrentTitle(v.Impl()) == "Retitled"; }));

  v.Detach();
  ASSERT_TRUE(WaitForNoBrowser());
  EXPECT_EQ(CurrentURL(v.Impl()), "http://c.test/");
  EXPECT_EQ(CurrentTitle(v.Impl()), "Retitled");
  v.Delete();
}

// IsLoading answers what the browser says: true while CEF still loads the page (its request
// held on the IO thread), false once the load has ended.
TEST_F(NavigationTest, IsLoadingFollowsTheBrowser) {
  TestView v(fHost);
  ASSERT_GT(v.WaitForBrowser(), 0);
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  EXPECT_FALSE(v.Impl()->IsLoading());
  Runtime::Sim().Cmd("holdIO", {{"on", true}});
  v.Impl()->LoadURL(URL("http://a.test/"));
  const bool sawLoading = PumpUntil([&] { return v.Impl()->IsLoading(); });
  Runtime::Sim().Cmd("holdIO", {{"on", false}});
  EXPECT_TRUE(sawLoading);
  ASSERT_TRUE(v.WaitForURL("http://a.test/"));
  EXPECT_FALSE(v.Impl()->IsLoading());
  v.Dispose();
}

// None of the navigation operations is carried: from a worker task, even one with the
// main-task flag, they call CEF on that task's own thread.
TEST_F(NavigationTest, OperationsRunOnTheCallingTask) {
  TestView v(fHost);
  v.Impl()->LoadURL(URL("http://a.test/"));
  const int id = v.WaitForBrowser();
  ASSERT_TRUE(v.WaitForURL("http://a.test/"));
  zorv::VTask* task = zorv::VTaskMgr::sInstance->CreateTask("navigation", true);
  auto onWorker = [&](std::function<void()> f) {
    std::atomic<bool> done{false};
    zorv::RunOnTask(task, [&] { f(); done = true; }, false);
    // Served while the worker calls, so that a wrongly carried call would still return.
    ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
  };
  size_t mark = JournalMark();
  onWorker([&] { v.Impl()->LoadURL(URL("http://b.test/")); });
  ASSERT_TRUE(v.WaitForURL("http://b.test/"));
  onWorker([&] { v.Impl()->GoBack(); });
  ASSERT_TRUE(v.WaitForURL("http://a.test/"));
  onWorker([&] {
    v.Impl()->GoForward();
    v.Impl()->Reload();
    v.Impl()->ReloadIgnoringCache();
    v.Impl()->StopLoading();
    v.Impl()->LoadHTMLString(zorv::VString("<p>w</p>"), zorv::VString(""));
  });
  zorv::VTaskMgr::sInstance->EndTask(task);
  for (const char* name : {"CefFrame::LoadURL", "CefBrowser::GoBack", "CefBrowser::GoForward",
                           "CefBrowser::Reload", "CefBrowser::ReloadIgnoreCache",
                           "CefBrowser::StopLoad", "CefFrame::LoadString"}) {
    SCOPED_TRACE(name);
    std::vector<cefsim::Entry> calls = Calls(name, id, mark);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].thread, "other");
  }
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  v.Dispose();
}
