// Popups and open-from-tab requests on the stand-in, over every disposition of this CEF build,
// with the view's NewWindowsInSystemBrowser option off and on; and a popup that CEF opens on
// the view's client, which goes through the same policy but takes over none of the view's
// fields.
#include "tests/navigation/nav_support.h"

#include <algorithm>

using namespace view_test;
using namespace nav_test;

namespace {

// Every disposition of this build, by name (WOD_SUPPRESS_OPEN comes second).
struct Disposition {
  cef_window_open_disposition_t value;
  const char* name;
  bool systemBrowser;  // sent outside when new windows open in the system browser
};
const Disposition kDispositions[] = {
    {WOD_UNKNOWN, "WOD_UNKNOWN", false},
    {WOD_SUPPRESS_OPEN, "WOD_SUPPRESS_OPEN", false},
    {WOD_CURRENT_TAB, "WOD_CURRENT_TAB", false},
    {WOD_SINGLETON_TAB, "WOD_SINGLETON_TAB", true},
    {WOD_NEW_FOREGROUND_TAB, "WOD_NEW_FOREGROUND_TAB", true},
    {WOD_NEW_BACKGROUND_TAB, "WOD_NEW_BACKGROUND_TAB", false},
    {WOD_NEW_POPUP, "WOD_NEW_POPUP", true},
    {WOD_NEW_WINDOW, "WOD_NEW_WINDOW", true},
    {WOD_SAVE_TO_DISK, "WOD_SAVE_TO_DISK", false},
    {WOD_OFF_THE_RECORD, "WOD_OFF_THE_RECORD", false},
    {WOD_IGNORE_ACTION, "WOD_IGNORE_ACTION", false},
};

class PopupTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Runtime::Sim().Cmd("defaultPage", {{"title", "Any"}, {"html", "<p>any</p>"}});
  }
  void SetUp() override {
    fListener = new RecordingListener();
    fView = new TestView(fHost);
    fView->Impl()->SetListener(fListener);
    fId = fView->WaitForBrowser();
    ASSERT_GT(fId, 0);
    fView->Impl()->LoadURL(URL("http://opener.test/"));
    ASSERT_TRUE(fView->WaitForURL("http://opener.test/"));
    fListener->Clear();
  }
  void TearDown() override {
    delete fView;
    delete fListener;
    EXPECT_TRUE(WaitForAllClosed());
    EXPECT_EQ(CountLive(), (LiveCounts{0, 0, 0, 0, 0}));
  }
  nlohmann::json LastPopupRecord() {
    nlohmann::json popups = Runtime::Sim().Browser(fId)["popups"];
    return popups.empty() ? nlohmann::json() : popups.back();
  }
  std::vector<int> OpenPopups() {
    std::vector<int> out;
    for (const nlohmann::json& b : Runtime::Sim().Cmd("browsers"))
      if (b.value("popup", false) && b.value("openerId", 0) == fId && b.value("state", "") != "closed")
        out.push_back(b.value("id", 0));
    return out;
  }

  HostWindow fHost;
  TestView* fView = nullptr;
  RecordingListener* fListener = nullptr;
  LaunchRecorder fLaunches;
  int fId = 0;
};

}  // namespace

// Option off: every popup is cancelled and reported, on the thread CEF asks on (its IO thread).
// Option on: a singleton or foreground tab, a popup and a new window go to the system browser
// unreported; a background tab and every other disposition are left to CEF, which opens the
// popup on this client.
TEST_F(PopupTest, PopupsOverEveryDisposition) {
  for (bool outside : {false, true}) {
    fView->View()->SetNewWindowsInSystemBrowser(outside);
    for (const Disposition& d : kDispositions) {
      SCOPED_TRACE(testing::Message() << d.name << (outside ? ", new windows outside" : ", inside"));
      fListener->Clear();
      fLaunches.Clear();
      const std::string url = std::string("http://popup.test/") + d.name;
      const size_t before = OpenPopups().size();
      const size_t mark = JournalMark();
      Runtime::Sim().Cmd("openPopup", {{"id", fId}, {"url", url}, {"disposition", d.value}});
      ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
      const nlohmann::json record = LastPopupRecord();
      ASSERT_EQ(record.value("url", ""), url);
      const bool cancelled = !outside || d.systemBrowser;
      EXPECT_EQ(record.value("refused", !cancelled), cancelled);
      EXPECT_EQ(OpenPopups().size(), before + (cancelled ? 0 : 1));
      EXPECT_EQ(fLaunches.Launched(),
                outside && d.systemBrowser ? std::vector<std::string>{url} : std::vector<std::string>{});
      const std::vector<ListenerCall> reports = fListener->Named("OnNewWindowRequested");
      if (outside) {
        EXPECT_TRUE(reports.empty());
      } else {
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].url, url);
        const std::vector<DWORD> asked = CallbackThreads("OnBeforePopup", mark);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0], MainThread()) << "this build asks on its IO thread";
        EXPECT_EQ(reports[0].threadId, asked[0]) << "reported on the thread CEF asked on";
      }
    }
  }
}

// Option off: an open-from-tab request for the current tab is left to CEF silently (the page
// navigates), every other one is cancelled and reported on the main thread. Option on: the
// system browser's dispositions go outside unreported, the others are left to CEF.
TEST_F(PopupTest, OpenFromTabOverEveryDisposition) {
  for (bool outside : {false, true}) {
    fView->View()->SetNewWindowsInSystemBrowser(outside);
    for (const Disposition& d : kDispositions) {
      SCOPED_TRACE(testing::Message() << d.name << (outside ? ", new windows outside" : ", inside"));
      fListener->Clear();
      fLaunches.Clear();
      const std::string url = std::string("http://tab.test/") + d.name;
      const size_t mark = JournalMark();
      Runtime::Sim().Cmd("openFromTab", {{"id", fId}, {"url", url}, {"disposition", d.value}});
      ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
      const bool handled = outside ? d.systemBrowser : d.value != WOD_CURRENT_TAB;
      const nlohmann::json record = LastPopupRecord();
      ASSERT_EQ(record.value("openFromTab", ""), url);
      EXPECT_EQ(record.value("handled", !handled), handled);
      EXPECT_EQ(fLaunches.Launched(),
                outside && d.systemBrowser ? std::vector<std::string>{url} : std::vector<std::string>{});
      const std::vector<ListenerCall> reports = fListener->Named("OnNewWindowRequested");
      if (outside || !handled) {
        EXPECT_TRUE(reports.empty());
      } else {
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].url, url);
        EXPECT_EQ(reports[0].thread, "UI");
      }
      // What is left to CEF goes on in this browser, through the navigation policy.
      EXPECT_EQ(BrowseDecisions(fId, mark),
                handled ? std::vector<std::string>{} : std::vector<std::string>{url + " -> false"});
    }
  }
}

// New windows outside, and a page asking for one with another scheme: cancelled as for the
// web, never launched, never reported.
TEST_F(PopupTest, NewWindowsOutsideNeverLaunchOtherSchemes) {
  fView->View()->SetNewWindowsInSystemBrowser(true);
  for (const char* url : {"file:///C:/Windows/System32/calc.exe", "ms-settings:display", "foo:bar",
                          "\\\\server\\share\\setup.exe"}) {
    SCOPED_TRACE(url);
    Runtime::Sim().Cmd("openPopup", {{"id", fId}, {"url", url}, {"disposition", WOD_NEW_POPUP}});
    Runtime::Sim().Cmd("openFromTab", {{"id", fId}, {"url", url}, {"disposition", WOD_NEW_WINDOW}});
    ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
    // The popup is asked on the IO thread, the open-from-tab on the UI thread: either may come
    // first.
    int records = 0;
    const nlohmann::json popups = Runtime::Sim().Browser(fId)["popups"];
    for (const nlohmann::json& p : popups) {
      if (p.value("url", "") == url) {
        ++records;
        EXPECT_TRUE(p.value("refused", false));
      } else if (p.value("openFromTab", "") == url) {
        ++records;
        EXPECT_TRUE(p.value("handled", false));
      }
    }
    EXPECT_EQ(records, 2);
  }
  EXPECT_TRUE(fLaunches.Launched().empty());
  EXPECT_EQ(fListener->Count("OnNewWindowRequested"), 0u);
}

// A popup that CEF opened on the view's client: its navigations pass the same filters and the
// listener hears of what they block, its file URLs are offered for rewriting, but the view's
// pending URL, last filtered URL, progress and last error stay the view's own, and its loads
// are not reported as the view's.
TEST_F(PopupTest, APopupOnTheViewsClientTakesOverNoneOfTheViewsFields) {
  Runtime::Sim().SetPage("http://opener.test/err", {{"title", "Err"},
                                                   {"resources", {{{"url", "http://opener.test/gone.png"},
                                                                   {"status", 404}, {"statusText", "Not Found"}}}}});
  fView->Impl()->LoadURL(URL("http://opener.test/err"));
  ASSERT_TRUE(fView->WaitForURL("http://opener.test/err"));
  const FilterSet blocked = Filters({{"*blocked*", false}});
  fView->Impl()->SetNavigationFilters(blocked.patterns, blocked.flags);
  fView->Impl()->LoadURL(URL("http://blocked.test/view"));
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  CefRefPtr<CefKzClient> client = fView->Client();
  const std::string pending = Narrow(client->GetPendingURL());
  const std::string lastFiltered = Narrow(client->GetLastFilteredURL());
  const double progress = client->GetProgress();
  zorv::VURL errorURL;
  zorv::VString errorText;
  int errorCode = 0;
  fView->Impl()->GetLastLoadError(errorURL, errorText, &errorCode);
  ASSERT_EQ(Text(errorURL), "http://opener.test/gone.png");
  ASSERT_EQ(lastFiltered, "http://blocked.test/view");
  fListener->Clear();

  Runtime::Sim().SetPage("http://popup.test/", {{"title", "Popup"},
                                               {"resources", {{{"url", "http://popup.test/a.png"}},
                                                              {{"url", "file:///C:/popup/b.png"}},
                                                              {{"url", "http://popup.test/missing.png"},
                                                               {"status", 500}, {"statusText", "Oops"}}}},
                                               {"frames", {{{"name", "f"}, {"url", "http://blocked.test/frame"}}}}});
  fView->View()->SetNewWindowsInSystemBrowser(true);
  Runtime::Sim().Cmd("openPopup", {{"id", fId}, {"url", "http://popup.test/"},
                                   {"disposition", WOD_NEW_BACKGROUND_TAB}});
  int popup = 0;
  ASSERT_TRUE(PumpUntil([&] {
    std::vector<int> open = OpenPopups();
    popup = open.empty() ? 0 : open.back();
    return popup != 0 && Runtime::Sim().Browser(popup).value("url", "") == "http://popup.test/" &&
           !Runtime::Sim().Browser(popup).value("loading", true);
  }));
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  // The same policy: the popup's blocked frame is reported.
  EXPECT_EQ(BrowseDecisions(popup, 0),
            (std::vector<std::string>{"http://popup.test/ -> false", "http://blocked.test/frame -> true"}));
  std::vector<std::string> reports;
  for (const ListenerCall& c : fListener->Calls()) reports.push_back(c.Text());
  std::sort(reports.begin(), reports.end());  // from two threads
  EXPECT_EQ(reports, (std::vector<std::string>{"OnBeforeFileURLLoad file:///popup/b.png",
                                               "OnURLBlocked http://blocked.test/frame"}))
      << "the popup's loads are not the view's; its file URLs are offered all the same";
  // None of the view's fields followed.
  EXPECT_EQ(Narrow(client->GetPendingURL()), pending);
  EXPECT_EQ(Narrow(client->GetLastFilteredURL()), lastFiltered);
  EXPECT_EQ(client->GetProgress(), progress);
  zorv::VURL afterURL;
  zorv::VString afterText;
  int afterCode = 0;
  fView->Impl()->GetLastLoadError(afterURL, afterText, &afterCode);
  EXPECT_EQ(Text(afterURL), "http://opener.test/gone.png");
  EXPECT_EQ(Narrow(afterText), "Not Found");
  EXPECT_EQ(afterCode, 404);
  EXPECT_EQ(fView->Impl()->GetBrowserIdentifier(), fId);
}
