// The host's tasks and CEF's threads at once: a view detached, or its listener replaced, while
// CEF's IO thread is inside the listener; many rounds of detaching and destroying while a page
// keeps issuing requests, with the toolbox's quarantine watching for a call into anything
// destroyed; and filter sets and allowed-once entries changed by host tasks while navigations
// run.
#include "tests/navigation/nav_support.h"

#include <atomic>
#include <thread>

using namespace view_test;
using namespace nav_test;

namespace {

std::atomic<long> sDeadUses{0};
void CountDeadUse(const void*, const char*) { ++sDeadUses; }

class RaceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Runtime::Sim().Cmd("defaultPage", {{"title", "Any"}, {"html", "<p>any</p>"}});
  }
  void SetUp() override {
    sDeadUses = 0;
    fPreviousHandler = zorv::VInstrument::SetDeadUseHandler(&CountDeadUse);
  }
  void TearDown() override {
    zorv::VInstrument::SetDeadUseHandler(fPreviousHandler);
    EXPECT_EQ(sDeadUses.load(), 0) << "a call reached an object that was destroyed";
    EXPECT_TRUE(WaitForAllClosed());
    EXPECT_EQ(CountLive(), (LiveCounts{0, 0, 0, 0, 0}));
  }
  zorv::DeadUseHandler fPreviousHandler = nullptr;
};

bool WaitFor(const std::function<bool()>& condition, int timeout_ms = 5000) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeout_ms);
  while (!condition()) {
    if (GetTickCount64() >= end) return false;
    SwitchToThread();
  }
  return true;
}

// A window of one thread that answers a sent message, noting whether the change that the test
// makes on that thread had returned by then.
class Probe {
 public:
  Probe() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &Probe::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"NavigationRaceProbe";
    RegisterClassW(&wc);  // once per process; later calls fail harmlessly
    fWindow = CreateWindowExW(0, L"NavigationRaceProbe", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(fWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~Probe() { DestroyWindow(fWindow); }
  HWND Window() const { return fWindow; }
  std::atomic<bool> changeReturned{false};
  std::atomic<int> answered{0}, answeredBeforeReturn{0};

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_APP) return DefWindowProcW(hwnd, msg, wp, lp);
    Probe* self = reinterpret_cast<Probe*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    ++self->answered;
    if (!self->changeReturned.load()) ++self->answeredBeforeReturn;
    return 1;
  }
  HWND fWindow;
};

// A host thread with a probe window: runs one change when told to, then notes its return. It
// answers sent messages only while it waits to be told (and inside the change, if the change
// does so itself).
class ChangeThread {
 public:
  ChangeThread() : fThread([this] { Run(); }) { WaitFor([this] { return fProbe.load() != nullptr; }); }
  ~ChangeThread() {
    fQuit = true;
    fThread.join();
  }
  Probe* GetProbe() const { return fProbe.load(); }
  void Start(std::function<void()> change) {
    fChange = std::move(change);
    fGo = true;
  }
  bool Done() const { return fDone.load(); }

 private:
  void Run() {
    Probe probe;
    fProbe = &probe;
    while (!fGo.load() && !fQuit.load()) {
      MSG msg;
      PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
      SwitchToThread();
    }
    if (fGo.load()) {
      fChange();
      probe.changeReturned = true;
      fDone = true;
    }
    while (!fQuit.load()) SwitchToThread();
    fProbe = nullptr;
  }
  std::atomic<Probe*> fProbe{nullptr};
  std::atomic<bool> fGo{false}, fDone{false}, fQuit{false};
  std::function<void()> fChange;
  std::thread fThread;
};

}  // namespace

// While CEF's IO thread is inside the listener, the host detaches the view on the main task, or
// removes or replaces the listener on the main task or on another task. The change waits for
// the call to end, answering meanwhile the message that the listener sends to the changing
// thread and waits for, and only then returns; the old listener hears nothing after that.
TEST_F(RaceTest, DetachAndListenerChangesWaitForTheIOThreadsCall) {
  enum Change { kDetach, kListenerOffOnMain, kListenerOffOnWorker, kOtherListenerOnWorker };
  const struct {
    Change change;
    const char* name;
  } cases[] = {{kDetach, "detach on the main task"},
               {kListenerOffOnMain, "listener removed on the main task"},
               {kListenerOffOnWorker, "listener removed on another task"},
               {kOtherListenerOnWorker, "listener replaced on another task"}};
  HostWindow host;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingListener* listener = new RecordingListener();
    RecordingListener* other = new RecordingListener();
    TestView v(host);
    v.Impl()->SetListener(listener);
    const int id = v.WaitForBrowser();
    ASSERT_GT(id, 0);
    v.Impl()->LoadURL(URL("http://io.test/"));
    ASSERT_TRUE(v.WaitForURL("http://io.test/"));
    CefRefPtr<CefKzClient> client = v.Client();

    const bool onWorker = c.change == kListenerOffOnWorker || c.change == kOtherListenerOnWorker;
    ChangeThread worker;
    Probe mainProbe;
    Probe* changer = onWorker ? worker.GetProbe() : &mainProbe;

    std::atomic<bool> entered{false}, returned{false}, sawChange{false};
    listener->onFileURL = [&](zorv::VURL&, bool&) {
      entered = true;
      sawChange = WaitFor([&] {
        return c.change == kDetach ? client->GetOwner() == nullptr
                                   : v.Impl()->GetListener() != listener;
      });
      SendMessageW(changer->Window(), WM_APP, 0, 0);
      returned = true;
    };
    Runtime::Sim().Cmd("pageRequest", {{"id", id}, {"url", "file:///C:/io/pic.png"}});
    ASSERT_TRUE(PumpUntil([&] { return entered.load(); }));

    bool returnedAtChangeEnd = false;
    if (onWorker) {
      worker.Start([&] {
        v.Impl()->SetListener(c.change == kOtherListenerOnWorker ? other : nullptr);
        returnedAtChangeEnd = returned.load();
      });
      // The main thread stays out of the way: the worker's wait answers by itself.
      ASSERT_TRUE(WaitFor([&] { return worker.Done(); }));
    } else {
      if (c.change == kDetach)
        v.Detach();
      else
        v.Impl()->SetListener(nullptr);
      returnedAtChangeEnd = returned.load();
      mainProbe.changeReturned = true;
    }
    EXPECT_TRUE(sawChange.load());
    EXPECT_TRUE(returnedAtChangeEnd) << "the change returned while the listener was still inside";
    EXPECT_EQ(changer->answered.load(), 1);
    EXPECT_EQ(changer->answeredBeforeReturn.load(), 1) << "the waiting thread did not answer";

    // Nothing more reaches the old listener.
    listener->onFileURL = nullptr;
    const size_t calls = listener->Calls().size();
    if (c.change != kDetach) {
      Runtime::Sim().Cmd("pageRequest", {{"id", id}, {"url", "file:///C:/io/next.png"}});
      v.Impl()->LoadURL(URL("http://io.test/next"));
      ASSERT_TRUE(v.WaitForURL("http://io.test/next"));
      ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
    }
    EXPECT_EQ(listener->Calls().size(), calls);
    if (c.change == kOtherListenerOnWorker) {
      EXPECT_EQ(other->Count("OnBeforeFileURLLoad"), 1u);
      EXPECT_EQ(other->Count("OnLoadFinished"), 1u);
    }
    v.Dispose();
    delete listener;
    delete other;
  }
}

// Many rounds: a page keeps issuing requests (file URLs offered to the listener, main-frame
// requests stepping the progress) from CEF's IO thread while the host detaches the view at
// varying moments and at once destroys the listener and the view; or replaces the listener and
// destroys the old one. The quarantine sees no call into anything destroyed.
TEST_F(RaceTest, DetachAndDestroyWhileRequestsKeepComing) {
  HostWindow host;
  const int kRounds = 60;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    const bool replaceOnly = round % 3 == 2;
    RecordingListener* listener = new RecordingListener();
    std::atomic<long> offers{0};
    listener->onFileURL = [&offers](zorv::VURL&, bool&) {
      ++offers;
      for (int spin = 0; spin < 50; ++spin) SwitchToThread();  // stay inside a while
    };
    TestView* v = new TestView(host);
    v->Impl()->SetListener(listener);
    const int id = v->WaitForBrowser();
    ASSERT_GT(id, 0);
    v->Impl()->LoadURL(URL("http://busy.test/"));
    ASSERT_TRUE(v->WaitForURL("http://busy.test/"));

    std::atomic<bool> stop{false};
    std::thread page([&] {
      for (int i = 0; !stop.load(); ++i) {
        const std::string n = std::to_string(i);
        Runtime::Sim().Cmd("pageRequest", {{"id", id}, {"url", "file:///C:/busy/" + n + ".png"}});
        Runtime::Sim().Cmd("pageRequest", {{"id", id}, {"url", "http://busy.test/" + n + ".js"}});
        SwitchToThread();
      }
    });
    ASSERT_TRUE(PumpUntil([&] { return offers.load() > round % 5; }));
    for (int turn = 0; turn < round % 7; ++turn) ServeOnce(0);
    if (replaceOnly) {
      v->Impl()->SetListener(nullptr);
      delete listener;
      listener = nullptr;
      for (int turn = 0; turn < 5; ++turn) ServeOnce(1);
      v->Dispose();
    } else {
      v->Detach();
      delete listener;
      listener = nullptr;
      v->Delete();
    }
    delete v;
    stop = true;
    page.join();
    ASSERT_TRUE(WaitForAllClosed());
    ASSERT_EQ(sDeadUses.load(), 0);
  }
}

// Host tasks replace the filter sets over and over and read them back while the main thread
// navigates: every navigation gets the decision that both sets agree on, every set read back is
// one of the two sets whole. Another task adds allowed-once entries while the main thread takes
// entries off the same list: every entry lets exactly one navigation through.
TEST_F(RaceTest, HostTasksChangeThePolicyWhileNavigationsRun) {
  HostWindow host;
  RecordingListener* listener = new RecordingListener();
  TestView v(host);
  v.Impl()->SetListener(listener);
  const int id = v.WaitForBrowser();
  ASSERT_GT(id, 0);
  v.Impl()->LoadURL(URL("http://start.test/"));
  ASSERT_TRUE(v.WaitForURL("http://start.test/"));

  const FilterSet a = Filters({{"*blocked*", false}});
  const FilterSet b = Filters({{"*", true}, {"*blocked*", false}, {"*other*", false}, {"*free*", true}});
  v.Impl()->SetNavigationFilters(a.patterns, a.flags);
  for (int i = 0; i < 20; ++i) v.Impl()->AllowURLOnce(URL("http://blocked.test/first"));

  std::atomic<bool> stop{false};
  std::atomic<long> sets{0}, reads{0}, torn{0}, added{0};
  std::thread setter([&] {
    for (long i = 0; !stop.load(); ++i) {
      const FilterSet& s = i % 2 == 0 ? a : b;
      v.Impl()->SetNavigationFilters(s.patterns, s.flags);
      ++sets;
    }
  });
  std::thread reader([&] {
    while (!stop.load()) {
      URLPatternList patterns;
      URLFilterFlagList flags;
      v.Impl()->GetNavigationFilters(patterns, flags);
      const FilterSet& s = patterns.size() == a.patterns.size() ? a : b;
      bool same = patterns.size() == s.patterns.size() && flags == s.flags;
      for (size_t i = 0; same && i < patterns.size(); ++i) same = patterns[i] == s.patterns[i];
      if (!same) ++torn;
      ++reads;
    }
  });
  std::thread adder([&] {
    for (int i = 0; i < 20; ++i) {
      v.Impl()->AllowURLOnce(URL("http://blocked.test/second"));
      ++added;
      SwitchToThread();
    }
  });

  size_t mark = JournalMark();
  std::vector<std::string> expected;
  for (int i = 0; i < 20; ++i) {
    const std::string n = std::to_string(i);
    for (const std::string& url : {"http://blocked.test/" + n, "http://free.test/" + n}) {
      Runtime::Sim().Cmd("clickLink", {{"id", id}, {"url", url}});
      ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
      expected.push_back(url + (url.find("blocked") != std::string::npos ? " -> true" : " -> false"));
    }
    Runtime::Sim().Cmd("clickLink", {{"id", id}, {"url", "http://blocked.test/first"}});
    ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
    expected.push_back("http://blocked.test/first -> false");
  }
  adder.join();
  stop = true;
  setter.join();
  reader.join();
  for (int i = 0; i < 21; ++i) {
    Runtime::Sim().Cmd("clickLink", {{"id", id}, {"url", "http://blocked.test/second"}});
    ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
    expected.push_back(std::string("http://blocked.test/second -> ") + (i < 20 ? "false" : "true"));
  }
  Runtime::Sim().Cmd("clickLink", {{"id", id}, {"url", "http://blocked.test/first"}});
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  expected.push_back("http://blocked.test/first -> true");

  EXPECT_EQ(BrowseDecisions(id, mark), expected);
  EXPECT_GT(sets.load(), 0);
  EXPECT_GT(reads.load(), 0);
  EXPECT_EQ(torn.load(), 0);
  EXPECT_EQ(added.load(), 20);
  v.Dispose();
  delete listener;
}
