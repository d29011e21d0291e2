// The client's owner, the web view object, going away: a view deleted without its disposal,
// and a drag entering the page while a host task detaches and deletes the view.
#include "tests/view/view_harness.h"

#include <atomic>
#include <thread>

using namespace view_test;

namespace {

class OwnerTest : public ::testing::Test {
 protected:
  void SetUp() override { Runtime::Sim().SetPage("http://owner.test/", {{"title", "Owner"}}); }
  void TearDown() override {
    EXPECT_TRUE(WaitForAllClosed());
    EXPECT_EQ(CountLive(), (LiveCounts{0, 0, 0, 0, 0}));
    EXPECT_EQ(CountWindowsOfClass(L"CEF_childView"), 0);
  }
};

// A toolbox task of the test, ended with it.
class Task {
 public:
  explicit Task(bool flagged)
      : fTask(zorv::VTaskMgr::sInstance->CreateTask(flagged ? "flagged" : "unflagged", flagged)) {}
  ~Task() { zorv::VTaskMgr::sInstance->EndTask(fTask); }
  // Runs f there while the main task is served; false when it did not return in time.
  bool Run(std::function<void()> f) {
    std::atomic<bool> done{false};
    zorv::RunOnTask(fTask, [&] { f(); done = true; }, false);
    return PumpUntil([&] { return done.load(); });
  }

 private:
  zorv::VTask* fTask;
};

}  // namespace

// The host deletes a view that it never disposed of (no PrepareDispose), on the main task or on
// a task with the main-task flag: the client is left without an owner at once (no callback
// can reach the freed object), the subclassed widget is put back and unregistered, the browser
// closes by its window (no CloseBrowser, no WM_CLOSE to the host's window) and the child window
// goes.
TEST_F(OwnerTest, AViewDeletedWithoutItsDisposalLetsItsBrowserGo) {
  struct Case {
    const char* name;
    int task;  // 0 main, 1 flagged worker
  };
  for (Case c : {Case{"main task", 0}, Case{"flagged task", 1}}) {
    SCOPED_TRACE(c.name);
    HostWindow host;
    MessageLog hostLog(host.Hwnd());
    TestView v(host);
    v.Impl()->LoadURL(zorv::VURL(zorv::VString("http://owner.test/"), true));
    const int id = v.WaitForBrowser();
    ASSERT_GT(id, 0);
    ASSERT_TRUE(v.WaitForURL("http://owner.test/"));
    CefRefPtr<CefKzClient> client = v.Client();
    HWND child = v.Impl()->GetChildWindow();
    HWND browserWindow = Runtime::Sim().Window(id, "browser");
    HWND widget = client->GetBrowserWidget();
    ASSERT_NE(widget, nullptr);
    const size_t mark = JournalMark();

    if (c.task == 0) {
      v.Delete();
    } else {
      Task task(true);
      ASSERT_TRUE(task.Run([&] { v.Delete(); }));
    }
    EXPECT_EQ(client->GetOwner(), nullptr) << "the client points at the deleted view";
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(browserWindow));
    EXPECT_EQ(FindClientByBrowserWidget(widget), nullptr);
    EXPECT_EQ(client->GetBrowserWidget(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Calls("OnBeforeClose", id, mark).size() == 1; }))
        << "the browser was never closed";
    EXPECT_TRUE(Calls("CefBrowserHost::CloseBrowser", id, mark).empty());
    EXPECT_TRUE(Calls("DoClose", id, mark).empty());
    for (int i = 0; i < 5; ++i) ServeOnce(5);
    EXPECT_EQ(hostLog.Count(WM_CLOSE), 0);
    // What the closing browser still reports finds no owner.
    EXPECT_TRUE(client->OnDragEnter(nullptr, nullptr, DRAG_OPERATION_COPY));
    client = nullptr;
    ASSERT_TRUE(WaitForAllClosed());
  }
}
