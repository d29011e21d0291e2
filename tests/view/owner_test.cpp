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

namespace {

// A web view alone on a page of memory that the test can make report its next touch (a guard
// page): that touch is the moment some code reads the view. Deleting it keeps the memory, so a
// read after the deletion finds what the destructors left and the test can tell it happened.
class PagedView : public VWebView {
 public:
  static void* operator new(size_t size) noexcept {
    sPage = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    sSize = size;
    return sPage;
  }
  static void operator delete(void*, size_t) {}
  static void FreePage() {
    if (sPage != nullptr) VirtualFree(sPage, 0, MEM_RELEASE);
    sPage = nullptr;
  }
  static void* sPage;
  static size_t sSize;
};
void* PagedView::sPage = nullptr;
size_t PagedView::sSize = 0;

// The first touch of the view's page after Arm: on the main thread it signals `reading` and
// keeps that thread inside the touch for up to one second, or until the host task says its
// detach and deletion are done (`done`). Records what it saw.
struct ReadWatch {
  static DWORD mainThread;
  static HANDLE reading, done;
  static std::atomic<int> touches;
  static std::atomic<bool> otherThread, doneDuringRead;

  static void Arm() {
    DWORD old = 0;
    VirtualProtect(PagedView::sPage, PagedView::sSize, PAGE_READWRITE | PAGE_GUARD, &old);
  }
  static LONG CALLBACK Handler(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* r = info->ExceptionRecord;
    if (r->ExceptionCode != STATUS_GUARD_PAGE_VIOLATION || r->NumberParameters < 2)
      return EXCEPTION_CONTINUE_SEARCH;
    const char* at = reinterpret_cast<const char*>(r->ExceptionInformation[1]);
    const char* page = static_cast<const char*>(PagedView::sPage);
    if (page == nullptr || at < page || at >= page + PagedView::sSize) return EXCEPTION_CONTINUE_SEARCH;
    ++touches;
    if (GetCurrentThreadId() != mainThread) {
      otherThread = true;
      return EXCEPTION_CONTINUE_EXECUTION;
    }
    SetEvent(reading);
    // The host task may go as far as it can while this read is under way.
    doneDuringRead = WaitForSingleObject(done, 1000) == WAIT_OBJECT_0;
    return EXCEPTION_CONTINUE_EXECUTION;  // the guard is gone: the read now goes through
  }
};
DWORD ReadWatch::mainThread = 0;
HANDLE ReadWatch::reading = nullptr;
HANDLE ReadWatch::done = nullptr;
std::atomic<int> ReadWatch::touches{0};
std::atomic<bool> ReadWatch::otherThread{false}, ReadWatch::doneDuringRead{false};

}  // namespace

// A drag enters the page while a host task without the main-task flag detaches the view and
// deletes it. The moment the drag handler reads the view (its DropEnabled flag) is found by a
// guard page, and the host task goes ahead right then: the detach must wait until the handler
// has read the flag (owner and view are read in one step under the client's lock), or the
// handler would go on reading a view that is gone.
TEST_F(OwnerTest, ADetachOnAnotherTaskWaitsForTheDragHandlerReadingTheView) {
  ImplCapture capture;
  // No native parent and no widget: the host task's detach touches no window of the main
  // thread, so nothing but the lock can make it wait.
  Runtime::Sim().Cmd("nextBrowser", {{"tree", "noWidget"}});
  VWebView* view = new PagedView();
  ASSERT_EQ(view, PagedView::sPage);
  XWebViewCEF* impl = ImplCapture::last;
  view->FinalizeInit();
  ASSERT_TRUE(PumpUntil([&] { return impl->GetBrowserIdentifier() != -1; }));
  const int id = impl->GetBrowserIdentifier();
  ASSERT_TRUE(view->GetDropEnabled());
  CefRefPtr<CefKzClient> client = impl->GetClient();

  ReadWatch::mainThread = GetCurrentThreadId();
  ReadWatch::reading = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ReadWatch::done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  void* handler = AddVectoredExceptionHandler(1, &ReadWatch::Handler);
  ASSERT_NE(handler, nullptr);
  const size_t mark = JournalMark();
  ASSERT_TRUE(Runtime::Sim().Cmd("holdCall", {{"name", "OnDragEnter"}, {"id", id}}).get<bool>());
  std::atomic<bool> hostDone{false};
  bool held = false, sawRead = false;
  std::thread hostTask([&] {
    // The main thread is held just before the drag handler; the guard is set from here, so the
    // handler's own read is the first touch.
    held = Runtime::Sim().Cmd("waitHeld", {{"timeout", 10000}}).value("held", false);
    if (held) ReadWatch::Arm();
    Runtime::Sim().Cmd("releaseCall");
    sawRead = held && WaitForSingleObject(ReadWatch::reading, 10000) == WAIT_OBJECT_0;
    if (sawRead) {
      impl->DetachFromView();
      delete view;
    }
    SetEvent(ReadWatch::done);
    hostDone = true;
  });
  Runtime::Sim().Cmd("dragEnter", {{"id", id}, {"mask", 1}});
  const bool finished = PumpUntil([&] { return hostDone.load(); }, 15000);
  hostTask.join();
  RemoveVectoredExceptionHandler(handler);
  ASSERT_TRUE(finished);
  ASSERT_TRUE(held);
  ASSERT_TRUE(sawRead) << "the drag handler never read the view";
  EXPECT_FALSE(ReadWatch::otherThread.load());
  EXPECT_FALSE(ReadWatch::doneDuringRead.load())
      << "the view was detached and deleted while the drag handler was reading it";
  // The flag was read while the view was attached: drops allowed, the drag not refused.
  const std::vector<cefsim::Entry> drags = Calls("OnDragEnter", id, mark);
  ASSERT_EQ(drags.size(), 1u);
  EXPECT_EQ(drags[0].result, "false");
  EXPECT_EQ(client->GetOwner(), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return Calls("OnBeforeClose", id, mark).size() == 1; }));
  client = nullptr;
  CloseHandle(ReadWatch::reading);
  CloseHandle(ReadWatch::done);
  PagedView::FreePage();
}
