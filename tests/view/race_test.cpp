// Host tasks that use a view while CEF works on the main thread: a URL given while the browser
// is being created is never lost, and URL and title read on other tasks are always whole.
#include "tests/view/view_harness.h"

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

// A worker thread gives the URL at about the moment the browser arrives on the main thread.
// Whichever comes first, the URL is loaded exactly once.
TEST_F(RaceTest, URLGivenWhileTheBrowserIsCreatedIsNeverLost) {
  HostWindow host;
  const int kRounds = 40;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    const std::string url = "http://race.test/" + std::to_string(round);
    Runtime::Sim().SetPage(url, {{"title", "Race"}});
    size_t mark = JournalMark();
    TestView v(host);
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
    std::vector<cefsim::Entry> loads = Calls("CefFrame::LoadURL", id, mark);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].args.value("url", ""), url);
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
