// The moment the browser becomes the view's: OnAfterCreated hands the URL asked for before the
// browser existed to the main frame, and only then does "the browser exists" hold for the host's
// tasks. The stand-in holds the main thread inside a chosen call of OnAfterCreated while a host
// task acts, so each interleaving is made on purpose, not hoped for.
#include "tests/view/view_harness.h"

#include <atomic>
#include <functional>
#include <thread>

using namespace view_test;

namespace {

zorv::VURL URL(const std::string& text) { return zorv::VURL(zorv::VString(text.c_str()), true); }

std::vector<std::string> LoadedURLs(int id, size_t mark) {
  std::vector<std::string> out;
  for (const cefsim::Entry& e : Calls("CefFrame::LoadURL", id, mark)) out.push_back(e.args.value("url", ""));
  return out;
}

// Runs `act` on a thread of its own (a host task without the main-task flag) once the stand-in
// holds the main thread at `name`, then lets the main thread go on. The main thread serves its
// task meanwhile, as the host's loop does, until the worker is done.
class HeldMainThread {
 public:
  HeldMainThread(const std::string& name, std::function<void()> act) {
    ok_ = Runtime::Sim().Cmd("holdCall", {{"name", name}, {"thread", "UI"}}).get<bool>();
    worker_ = std::thread([this, act] {
      held_ = Runtime::Sim().Cmd("waitHeld", {{"timeout", 10000}}).value("held", false);
      if (held_) act();
      Runtime::Sim().Cmd("releaseCall");
      done_ = true;
    });
  }
  ~HeldMainThread() {
    if (worker_.joinable()) worker_.join();
  }
  // Serves the main task until the worker is done; true when the main thread was held and the
  // worker acted while it was.
  bool Run() {
    const bool finished = PumpUntil([this] { return done_.load(); }, 15000);
    worker_.join();
    return ok_ && finished && held_;
  }

 private:
  bool ok_ = false;
  bool held_ = false;
  std::atomic<bool> done_{false};
  std::thread worker_;
};

class HandoverTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Runtime::Sim().SetPage("http://earlier.test/", {{"title", "Earlier"}});
    Runtime::Sim().SetPage("http://later.test/", {{"title", "Later"}});
  }
  void TearDown() override {
    EXPECT_TRUE(WaitForAllClosed());
    EXPECT_EQ(CountLive(), (LiveCounts{0, 0, 0, 0, 0}));
  }
  HostWindow fHost;
};

}  // namespace

// A URL given on another task at each point of the browser's arrival: just before
// OnAfterCreated, and while OnAfterCreated hands the earlier pending URL to the main frame. The
// later URL is loaded exactly once, after the earlier one, and is the page the browser ends on.
TEST_F(HandoverTest, AURLGivenWhileTheBrowserArrivesIsLoadedLast) {
  struct Case {
    const char* name;
    const char* holdAt;
    bool earlierLoaded;
  };
  for (Case c : {Case{"before OnAfterCreated", "OnAfterCreated", false},
                 Case{"inside the hand-over of the pending URL", "CefFrame::LoadURL", true}}) {
    SCOPED_TRACE(c.name);
    const size_t mark = JournalMark();
    TestView v(fHost);
    v.Impl()->LoadURL(URL("http://earlier.test/"));
    XWebViewCEF* impl = v.Impl();
    HeldMainThread held(c.holdAt, [impl] { impl->LoadURL(URL("http://later.test/")); });
    ASSERT_TRUE(held.Run());
    const int id = v.WaitForBrowser();
    ASSERT_GT(id, 0);
    ASSERT_TRUE(v.WaitForURL("http://later.test/")) << Runtime::Sim().Browser(id).value("url", "");
    ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
    EXPECT_EQ(Runtime::Sim().Browser(id).value("url", ""), "http://later.test/");
    const std::vector<std::string> expected =
        c.earlierLoaded ? std::vector<std::string>{"http://earlier.test/", "http://later.test/"}
                        : std::vector<std::string>{"http://later.test/"};
    EXPECT_EQ(LoadedURLs(id, mark), expected);
    // Each load went through the hand-over on the main thread: none came from the host's task.
    for (const cefsim::Entry& e : Calls("CefFrame::LoadURL", id, mark)) EXPECT_EQ(e.thread, "UI");
    v.Dispose();
  }
}

// Until the hand-over has ended, every operation of a host task sees no browser: the identifier
// is -1, the queries answer false, and HTML text, history moves, reloads and stop reach nothing
// (the pending URL would load over them). Afterwards each acts on the browser.
TEST_F(HandoverTest, EveryOperationSeesTheBrowserFromTheSameMoment) {
  const size_t mark = JournalMark();
  TestView v(fHost);
  v.Impl()->LoadURL(URL("http://earlier.test/"));
  XWebViewCEF* impl = v.Impl();
  int idDuring = 0;
  bool canGoBack = true, canGoForward = true, loading = true;
  HeldMainThread held("CefFrame::LoadURL", [&] {
    impl->LoadHTMLString(zorv::VString("<p>too early</p>"), zorv::VString("http://html.test/"));
    impl->GoBack();
    impl->GoForward();
    impl->Reload();
    impl->ReloadIgnoringCache();
    impl->StopLoading();
    idDuring = impl->GetBrowserIdentifier();
    canGoBack = impl->CanGoBack();
    canGoForward = impl->CanGoForward();
    loading = impl->IsLoading();
  });
  ASSERT_TRUE(held.Run());
  EXPECT_EQ(idDuring, -1);
  EXPECT_FALSE(canGoBack);
  EXPECT_FALSE(canGoForward);
  EXPECT_FALSE(loading);
  const int id = v.WaitForBrowser();
  ASSERT_GT(id, 0);
  ASSERT_TRUE(v.WaitForURL("http://earlier.test/"));
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  // Nothing but the hand-over reached the browser.
  for (const cefsim::Entry& e : Runtime::Sim().Journal(mark)) {
    if (e.kind != "call" || e.browser != id) continue;
    EXPECT_EQ(e.thread, "UI") << e.name << " from a host task before the hand-over ended";
  }
  EXPECT_TRUE(Calls("CefFrame::LoadString", id, mark).empty());
  EXPECT_EQ(Runtime::Sim().Browser(id).value("url", ""), "http://earlier.test/");

  // From now on the same operations reach the browser.
  const size_t after = JournalMark();
  std::thread worker([&] {
    EXPECT_EQ(impl->GetBrowserIdentifier(), id);
    impl->LoadHTMLString(zorv::VString("<p>now</p>"), zorv::VString("http://html.test/"));
    impl->Reload();
    impl->StopLoading();
  });
  worker.join();
  EXPECT_EQ(Calls("CefFrame::LoadString", id, after).size(), 1u);
  EXPECT_EQ(Calls("CefBrowser::Reload", id, after).size(), 1u);
  EXPECT_EQ(Calls("CefBrowser::StopLoad", id, after).size(), 1u);
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  v.Dispose();
}
