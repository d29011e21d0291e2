// The navigation policy on the stand-in: every navigation of the view's browser, its sub-frames
// and its redirects passes OnBeforeBrowse, which lets it through, blocks it or sends it outside,
// under the two filter sets, the allowed-once list and the view's option.
#include "tests/navigation/nav_support.h"

#include <algorithm>

using namespace view_test;
using namespace nav_test;

namespace {

class PolicyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Runtime::Sim().Cmd("defaultPage", {{"title", "Any"}, {"html", "<p>any</p>"}});
    Runtime::Sim().SetPage("http://start.test/", {{"title", "Start"}});
  }
  void SetUp() override {
    fListener = new RecordingListener();
    fView = new TestView(fHost);
    fView->Impl()->SetListener(fListener);
    fId = fView->WaitForBrowser();
    ASSERT_GT(fId, 0);
    Go("http://start.test/");
    ASSERT_TRUE(fView->WaitForURL("http://start.test/"));
    fListener->Clear();
    fLaunches.Clear();
  }
  void TearDown() override {
    delete fView;
    delete fListener;
    EXPECT_TRUE(WaitForAllClosed());
    EXPECT_EQ(CountLive(), (LiveCounts{0, 0, 0, 0, 0}));
  }

  XWebViewCEF* Impl() const { return fView->Impl(); }
  // The host's navigation (the URL's absolute form), then everything CEF does about it.
  void Go(const std::string& url) {
    Impl()->LoadURL(URL(url));
    ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  }
  // A link in the page, with the URL text exactly as given.
  void Click(const std::string& url) {
    Runtime::Sim().Cmd("clickLink", {{"id", fId}, {"url", url}});
    ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  }
  void SetNavigation(const FilterSet& s) { Impl()->SetNavigationFilters(s.patterns, s.flags); }
  void SetExternal(const FilterSet& s) { Impl()->SetExternalFilters(s.patterns, s.flags); }
  std::string Pending() const { return Narrow(fView->Client()->GetPendingURL()); }
  std::string LastFiltered() const {
    zorv::VURL* url = Impl()->GetLastFilteredURL();
    std::string text = url != nullptr ? Text(*url) : "<null>";
    delete url;
    return text;
  }
  std::vector<std::string> Reports() const {
    std::vector<std::string> out;
    for (const ListenerCall& c : fListener->Calls())
      if (c.name == "OnURLBlocked" || c.name == "OnExternalURL") out.push_back(c.Text());
    return out;
  }

  HostWindow fHost;
  TestView* fView = nullptr;
  RecordingListener* fListener = nullptr;
  LaunchRecorder fLaunches;
  int fId = 0;
};

}  // namespace

// A "javascript:" URL passes whatever the filters say, does not become the pending URL, and
// still takes an allowed-once entry of the same text off the list; the same word in other
// letters is an ordinary URL.
TEST_F(PolicyTest, ScriptURLsPassAndStillTakeAnAllowedOnceEntry) {
  SetNavigation(Filters({{"*", false}}));
  SetExternal(Filters({{"*", false}}));
  const zorv::VString script("javascript:void(0)");
  Impl()->AllowURLOnce(URL("javascript:void(0)"));
  size_t mark = JournalMark();
  Click("javascript:void(0)");
  EXPECT_EQ(BrowseDecisions(fId, mark), std::vector<std::string>{"javascript:void(0) -> false"});
  EXPECT_EQ(Pending(), "http://start.test/");
  EXPECT_TRUE(Reports().empty());
  EXPECT_FALSE(Impl()->TakeAllowedOnceURL(script)) << "the entry was not taken";

  Click("javascript:void(1)");
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(LastFiltered(), "");

  mark = JournalMark();
  Click("JavaScript:void(0)");
  EXPECT_EQ(BrowseDecisions(fId, mark), std::vector<std::string>{"JavaScript:void(0) -> true"});
  EXPECT_EQ(Reports(), std::vector<std::string>{"OnURLBlocked javascript:void(0)"})
      << "the listener's URL is the parsed one";
  EXPECT_EQ(Narrow(fView->Client()->GetLastFilteredURL()), "JavaScript:void(0)");
}

// An allowed-once entry lets one navigation through without filtering; an entry added twice
// lets two; one that differs in letter case or in a trailing '/' matches nothing and stays.
TEST_F(PolicyTest, AllowedOnceEntriesPassExactlyOnceEach) {
  SetNavigation(Filters({{"*", false}}));
  Impl()->AllowURLOnce(URL("http://once.test/"));
  Impl()->AllowURLOnce(URL("http://twice.test/"));
  Impl()->AllowURLOnce(URL("http://twice.test/"));
  Impl()->AllowURLOnce(URL("http://case.test/Page"));
  Impl()->AllowURLOnce(URL("http://slash.test/x/"));

  size_t mark = JournalMark();
  for (const char* url : {"http://once.test/", "http://once.test/", "http://twice.test/",
                          "http://twice.test/", "http://twice.test/"})
    Click(url);
  EXPECT_EQ(BrowseDecisions(fId, mark),
            (std::vector<std::string>{"http://once.test/ -> false", "http://once.test/ -> true",
                                      "http://twice.test/ -> false", "http://twice.test/ -> false",
                                      "http://twice.test/ -> true"}));
  EXPECT_EQ(Reports(), (std::vector<std::string>{"OnURLBlocked http://once.test/",
                                                 "OnURLBlocked http://twice.test/"}));
  // What passed once became the pending URL (the last one that passed).
  EXPECT_EQ(Pending(), "http://twice.test/");

  mark = JournalMark();
  Click("http://case.test/page");
  Click("http://slash.test/x");
  EXPECT_EQ(BrowseDecisions(fId, mark),
            (std::vector<std::string>{"http://case.test/page -> true", "http://slash.test/x -> true"}));
  EXPECT_TRUE(Impl()->TakeAllowedOnceURL(zorv::VString("http://case.test/Page")));
  EXPECT_TRUE(Impl()->TakeAllowedOnceURL(zorv::VString("http://slash.test/x/")));
  EXPECT_FALSE(Impl()->TakeAllowedOnceURL(zorv::VString("http://twice.test/")));
}

// Both sets would catch the URL: it counts as blocked, is reported as blocked only and never
// reaches the system browser.
TEST_F(PolicyTest, AURLBothSetsCatchIsBlocked) {
  SetNavigation(Filters({{"*both*", false}}));
  SetExternal(Filters({{"*both*", false}, {"*outside*", false}}));
  size_t mark = JournalMark();
  Go("http://both.test/");
  EXPECT_EQ(BrowseDecisions(fId, mark), std::vector<std::string>{"http://both.test/ -> true"});
  EXPECT_EQ(Reports(), std::vector<std::string>{"OnURLBlocked http://both.test/"});
  EXPECT_TRUE(fLaunches.Launched().empty());
  EXPECT_EQ(LastFiltered(), "http://both.test/");
  EXPECT_TRUE(fView->WaitForURL("http://start.test/")) << "the page stays";
}

// The external set: the URL goes to the system browser first (when the option is on and its
// scheme allows it), then it becomes the last filtered URL and the listener hears of it, on the
// main thread. With the option off it is reported and not opened; a file URL is never opened.
TEST_F(PolicyTest, ExternalURLsGoOutsideOnlyWhenAllowed) {
  SetExternal(Filters({{"*outside*", false}, {"file:*", false}}));
  std::vector<std::string> launchedAtReport;
  fListener->onCall = [&](const std::string& name) {
    if (name == "OnExternalURL") launchedAtReport = fLaunches.Launched();
  };
  Go("http://outside.test/a");
  EXPECT_EQ(fLaunches.Launched(), std::vector<std::string>{"http://outside.test/a"});
  EXPECT_EQ(launchedAtReport, std::vector<std::string>{"http://outside.test/a"}) << "opened first";
  EXPECT_EQ(Reports(), std::vector<std::string>{"OnExternalURL http://outside.test/a"});
  EXPECT_EQ(LastFiltered(), "http://outside.test/a");
  for (const ListenerCall& c : fListener->Named("OnExternalURL")) EXPECT_EQ(c.thread, "UI");

  fListener->Clear();
  fLaunches.Clear();
  Click("file:///C:/Windows/System32/calc.exe");
  EXPECT_TRUE(fLaunches.Launched().empty()) << "a file URL reached the shell";
  EXPECT_EQ(Reports(), std::vector<std::string>{"OnExternalURL file:///C:/Windows/System32/calc.exe"});
  EXPECT_EQ(LastFiltered(), "file:///C:/Windows/System32/calc.exe");

  fListener->Clear();
  fView->View()->SetExternalURLsInSystemBrowser(false);
  Go("http://outside.test/b");
  EXPECT_TRUE(fLaunches.Launched().empty());
  EXPECT_EQ(Reports(), std::vector<std::string>{"OnExternalURL http://outside.test/b"});
  EXPECT_EQ(LastFiltered(), "http://outside.test/b");
  EXPECT_TRUE(fView->WaitForURL("http://start.test/"));
}

// Sub-frames and redirects are filtered like the main frame; an allowed sub-frame becomes the
// pending URL too. The abort CEF reports for a blocked frame is no load error.
TEST_F(PolicyTest, SubFramesAndRedirectsAreFilteredAlike) {
  Runtime::Sim().SetPage("http://frames.test/", {{"title", "Frames"},
                                                 {"frames", {{{"name", "ad"}, {"url", "http://side.test/ads"}},
                                                             {{"name", "ok"}, {"url", "http://side.test/ok"}}}}});
  Runtime::Sim().SetPage("http://hop.test/", {{"redirect", "http://side.test/ads/landing"}});
  SetNavigation(Filters({{"*ads*", false}}));
  size_t mark = JournalMark();
  Go("http://frames.test/");
  EXPECT_EQ(BrowseDecisions(fId, mark),
            (std::vector<std::string>{"http://frames.test/ -> false", "http://side.test/ads -> true",
                                      "http://side.test/ok -> false"}));
  EXPECT_EQ(Reports(), std::vector<std::string>{"OnURLBlocked http://side.test/ads"});
  EXPECT_EQ(Pending(), "http://side.test/ok");
  EXPECT_EQ(fListener->Count("OnLoadFailed"), 0u);
  EXPECT_TRUE(fView->WaitForURL("http://frames.test/"));

  fListener->Clear();
  mark = JournalMark();
  Go("http://hop.test/");
  EXPECT_EQ(BrowseDecisions(fId, mark),
            (std::vector<std::string>{"http://hop.test/ -> false", "http://side.test/ads/landing -> true"}));
  std::vector<cefsim::Entry> browse = Calls("OnBeforeBrowse", fId, mark);
  ASSERT_EQ(browse.size(), 2u);
  EXPECT_TRUE(browse[1].args.value("is_redirect", false));
  EXPECT_EQ(Reports(), std::vector<std::string>{"OnURLBlocked http://side.test/ads/landing"});
  EXPECT_EQ(LastFiltered(), "http://side.test/ads/landing");
  EXPECT_EQ(fListener->Count("OnLoadFailed"), 0u);
}

// The last filtered URL: empty text before anything was filtered, then always the latest.
TEST_F(PolicyTest, LastFilteredURLIsTheLatest) {
  EXPECT_EQ(LastFiltered(), "");
  SetNavigation(Filters({{"*one*", false}}));
  SetExternal(Filters({{"*two*", false}}));
  Go("http://one.test/");
  EXPECT_EQ(LastFiltered(), "http://one.test/");
  Go("http://two.test/");
  EXPECT_EQ(LastFiltered(), "http://two.test/");
  Go("http://three.test/");
  EXPECT_EQ(LastFiltered(), "http://two.test/") << "an allowed navigation changes nothing";
}

// A listener that changes the policy from inside its report: nothing deadlocks, and the change
// holds from the next navigation on.
TEST_F(PolicyTest, TheListenerMayChangeThePolicyWhileItIsTold) {
  SetNavigation(Filters({{"*", false}}));
  fListener->onCall = [&](const std::string& name) {
    if (name != "OnURLBlocked") return;
    SetNavigation(FilterSet{});
    Impl()->AllowURLOnce(URL("http://later.test/"));
    URLPatternList patterns;
    URLFilterFlagList flags;
    Impl()->GetNavigationFilters(patterns, flags);
    EXPECT_TRUE(patterns.empty());
  };
  size_t mark = JournalMark();
  Go("http://first.test/");
  fListener->onCall = nullptr;
  Go("http://second.test/");
  EXPECT_EQ(BrowseDecisions(fId, mark),
            (std::vector<std::string>{"http://first.test/ -> true", "http://second.test/ -> false"}));
  EXPECT_TRUE(Impl()->TakeAllowedOnceURL(zorv::VString("http://later.test/")));
}

// The filter operations without a client keep nothing and leave the outputs as they were; with
// one they replace a set whole, and unequal lists empty it.
TEST(PolicyOperations, FilterSetsLiveInTheClient) {
  HostWindow host;
  {
    TestView early(host, false);
    FilterSet s = Filters({{"*x*", false}});
    early.Impl()->SetNavigationFilters(s.patterns, s.flags);
    URLPatternList patterns{zorv::VString("kept")};
    URLFilterFlagList flags{true};
    early.Impl()->GetNavigationFilters(patterns, flags);
    early.Impl()->GetExternalFilters(patterns, flags);
    EXPECT_EQ(patterns.size(), 1u);
    EXPECT_EQ(Narrow(patterns[0]), "kept");
    zorv::VURL* last = early.Impl()->GetLastFilteredURL();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(Text(*last), "");
    delete last;
  }
  TestView v(host);
  FilterSet nav = Filters({{"*a*", false}, {"*b*", true}});
  FilterSet ext = Filters({{"*c*", false}});
  v.Impl()->SetNavigationFilters(nav.patterns, nav.flags);
  v.Impl()->SetExternalFilters(ext.patterns, ext.flags);
  URLPatternList patterns;
  URLFilterFlagList flags;
  v.Impl()->GetNavigationFilters(patterns, flags);
  ASSERT_EQ(patterns.size(), 2u);
  EXPECT_EQ(Narrow(patterns[1]), "*b*");
  EXPECT_EQ(flags, (URLFilterFlagList{false, true}));
  // Three patterns and two flags empty the navigation set; the external set stays.
  URLPatternList three{zorv::VString("1"), zorv::VString("2"), zorv::VString("3")};
  v.Impl()->SetNavigationFilters(three, URLFilterFlagList{true, false});
  v.Impl()->GetNavigationFilters(patterns, flags);
  EXPECT_TRUE(patterns.empty());
  EXPECT_TRUE(flags.empty());
  v.Impl()->GetExternalFilters(patterns, flags);
  ASSERT_EQ(patterns.size(), 1u);
  EXPECT_EQ(Narrow(patterns[0]), "*c*");
  v.Dispose();
  EXPECT_TRUE(WaitForAllClosed());
}
