// Host tasks that use a view while CEF works on the main thread: a URL given while the browser
// is being created is never lost, and URL and title read on other tasks are always whole.
#include "tests/view/view_harness.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

using namespace view_test;

namespace {

class RaceTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_TRUE(WaitForAllClosed());
    EXPECT_EQ(CountLive(), (LiveCounts{0, 0, 0, 0, 0}));
  }
};

}  // namespace

// A URL is pending when a worker thread gives another one at about the moment the browser
// arrives on the main thread. Whichever comes first, the worker's URL is loaded exactly once and
// is the one the browser ends on. (Spread over many moments by chance; handover_test.cpp makes
// the telling ones on purpose, with the main thread held inside OnAfterCreated.)
TEST_F(RaceTest, URLGivenWhileTheBrowserIsCreatedIsNeverLost) {
  HostWindow host;
  const int kRounds = 40;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    const std::string url = "http://race.test/" + std::to_string(round);
    Runtime::Sim().SetPage(url, {{"title", "Race"}});
    Runtime::Sim().SetPage("http://race.test/earlier", {{"title", "Earlier"}});
    size_t mark = JournalMark();
    TestView v(host);
    v.Impl()->LoadURL(zorv::VURL(zorv::VString("http://race.test/earlier"), true));
    std::atomic<bool> go{false};
    std::thread worker([&] {
      while (!go.load()) SwitchToThread();
      // Spread the moment over the creation pass.
      for (int spin = 0; spin < (round % 8) * 200; ++spin) SwitchToThread();
      v.Impl()->LoadURL(zorv::VURL(zorv::VString(url.c_str()), true));
    });
    go = true;
    const int id = v.WaitForBrowser();
    worker.join();
    ASSERT_GT(id, 0);
    ASSERT_TRUE(v.WaitForURL(url)) << "the URL was lost";
    ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
    EXPECT_EQ(Runtime::Sim().Browser(id).value("url", ""), url);
    std::vector<std::string> loads;
    for (const cefsim::Entry& e : Calls("CefFrame::LoadURL", id, mark))
      loads.push_back(e.args.value("url", ""));
    // The earlier URL at most once and first; the worker's exactly once and last.
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back(), url);
    EXPECT_EQ(std::count(loads.begin(), loads.end(), url), 1);
    EXPECT_LE(loads.size(), 2u);
    v.Dispose();
  }
}

// Two host tasks read URL and title over and over while the main thread navigates: every value
// read is one that CEF reported (or the empty start), never a torn or freed text.
TEST_F(RaceTest, ReadersOnOtherTasksSeeWholeValues) {
  HostWindow host;
  std::set<std::string> urls{""}, titles{""};
  for (int i = 0; i < 8; ++i) {
    const std::string url = "http://read.test/page" + std::to_string(i);
    const std::string title = "Title number " + std::to_string(i) + std::string(40 + i * 7, 'x');
    Runtime::Sim().SetPage(url, {{"title", title}});
    urls.insert(url);
    titles.insert(title);
  }
  TestView v(host);
  ASSERT_GT(v.WaitForBrowser(), 0);

  std::atomic<bool> stop{false};
  std::atomic<long> reads{0}, bad{0};
  auto reader = [&] {
    while (!stop.load()) {
      zorv::VURL* url = v.Impl()->GetURL();
      zorv::VString* title = v.Impl()->GetTitle();
      if (url == nullptr || title == nullptr || !urls.count(Narrow(url->GetAbsoluteURL())) ||
          !titles.count(Narrow(*title)))
        ++bad;
      delete url;
      delete title;
      ++reads;
    }
  };
  std::thread r1(reader), r2(reader);
  for (int pass = 0; pass < 3; ++pass) {
    for (int i = 0; i < 8; ++i) {
      const std::string url = "http://read.test/page" + std::to_string(i);
      v.Impl()->LoadURL(zorv::VURL(zorv::VString(url.c_str()), true));
      ASSERT_TRUE(v.WaitForURL(url));
    }
  }
  stop = true;
  r1.join();
  r2.join();
  EXPECT_GT(reads.load(), 0);
  EXPECT_EQ(bad.load(), 0);
  v.Dispose();
}
