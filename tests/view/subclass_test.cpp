// The subclasses' life against other tasks and reused handles: a detach on another task while
// OnAfterCreated is on its way leaves no window subclassed and no entry; a window procedure
// keeps the client it found alive for its call, whoever releases it meanwhile; putting a
// procedure back never touches a window that is no longer this client's.
#include "tests/view/view_harness.h"
#include "tests/view/window_log.h"

#include <atomic>
#include <thread>

#include "view/widget_procs.h"

using namespace view_test;

namespace {

const LONG_PTR kWidgetProc = reinterpret_cast<LONG_PTR>(&BrowserWidgetWndProc);
const LONG_PTR kRenderProc = reinterpret_cast<LONG_PTR>(&RenderWidgetWndProc);
LONG_PTR ProcOf(HWND hwnd) { return GetWindowLongPtrW(hwnd, GWLP_WNDPROC); }

// A procedure someone else put on a window.
LRESULT CALLBACK ForeignProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
  return DefWindowProcW(hwnd, message, wp, lp);
}
const LONG_PTR kForeignProc = reinterpret_cast<LONG_PTR>(&ForeignProc);

class SubclassTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_TRUE(WaitForAllClosed());
    EXPECT_EQ(CountLive(), (LiveCounts{0, 0, 0, 0, 0}));
  }
};

// While OnAfterCreated sizes the browser window (it has read its owner by then), the view
// detaches on a task without the main-task flag; what OnAfterCreated left when it enabled the
// child window, its last step, is noted.
struct DetachInsideOnAfterCreated {
  static inline XWebViewCEF* impl = nullptr;
  static inline zorv::VTask* worker = nullptr;
  static inline HANDLE detached = nullptr;
  static inline HWND child = nullptr;
  static inline bool started = false, waited = false, enabledSeen = false;
  static inline LONG_PTR widgetProcAtEnable = 0;
  static inline size_t widgetEntriesAtEnable = 99;
  static inline HWND widget = nullptr;

  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
    const CWPSTRUCT* m = reinterpret_cast<const CWPSTRUCT*>(lp);
    if (code == HC_ACTION) {
      if (!started && m->message == WM_WINDOWPOSCHANGING && WindowClass(m->hwnd) == "CefBrowserWindow" &&
          (reinterpret_cast<const WINDOWPOS*>(m->lParam)->flags & SWP_NOSIZE) == 0) {
        started = true;
        widget = GetWindow(m->hwnd, GW_CHILD);
        zorv::RunOnTask(worker, [] {
          impl->DetachFromView();
          SetEvent(detached);
        }, false);
        waited = WaitForSingleObject(detached, 5000) == WAIT_OBJECT_0;
      }
      if (m->message == WM_ENABLE && m->hwnd == child && m->wParam == TRUE && !enabledSeen) {
        enabledSeen = true;
        widgetProcAtEnable = widget != nullptr ? ProcOf(widget) : 0;
        widgetEntriesAtEnable = GetBrowserWidgetMapSize();
      }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
  }
};

}  // namespace

// A detach that comes on another task between OnAfterCreated's reading of its owner and its
// subclassing of the widget window: the widget window is not subclassed after the detach, and
// no map entry is left for it.
TEST_F(SubclassTest, DetachDuringOnAfterCreatedLeavesNoSubclass) {
  HostWindow host(300, 200);
  Runtime::Sim().Cmd("nextBrowser", {{"sizeDelta", {7, 5}}});
  TestView v(host);
  using D = DetachInsideOnAfterCreated;
  D::impl = v.Impl();
  D::worker = zorv::VTaskMgr::sInstance->CreateTask("unflagged", false);
  D::detached = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  D::child = v.Impl()->GetChildWindow();
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &D::Hook, nullptr, GetCurrentThreadId());
  const bool done = PumpUntil([] { return D::enabledSeen; });
  UnhookWindowsHookEx(hook);
  ASSERT_TRUE(done);
  ASSERT_TRUE(D::started && D::waited);
  ASSERT_NE(D::widget, nullptr);
  EXPECT_NE(D::widgetProcAtEnable, kWidgetProc) << "subclassed after the detach";
  EXPECT_EQ(D::widgetEntriesAtEnable, 0u);
  // The browser that came closes by its window; nothing is left.
  ASSERT_TRUE(PumpUntil([] { return !IsWindow(D::widget); }));
  EXPECT_EQ(GetBrowserWidgetMapSize(), 0u);
  zorv::VTaskMgr::sInstance->EndTask(D::worker);
  CloseHandle(D::detached);
  // The detach ran on a task that does not own the child window, which it could not destroy.
  if (IsWindow(D::child)) DestroyWindow(D::child);
  v.Delete();
}

// The widget window's procedure holds its client for the whole call: the last other reference
// going on another thread while the page's own procedure runs leaves the client alive until the
// procedure returns.
TEST_F(SubclassTest, AWindowProcedureKeepsItsClientForTheCall) {
  RecordingWindow widget(L"Chrome_WidgetWin_test", nullptr);
  CefRefPtr<CefKzClient> client = new CefKzClient(nullptr);
  ASSERT_TRUE(client->SubclassBrowserWidgetWindow(widget.Hwnd()));
  long aliveInside = -1;
  RecordingWindow::onApp = [&](HWND) {
    std::thread([&] { client = nullptr; }).join();
    aliveInside = CefKzClient::GetLiveCount();
  };
  SendMessageW(widget.Hwnd(), WM_APP, 0, 0);
  RecordingWindow::onApp = nullptr;
  EXPECT_EQ(aliveInside, 1) << "the client went while its procedure was still on the way";
  EXPECT_EQ(CefKzClient::GetLiveCount(), 0);
  EXPECT_EQ(GetBrowserWidgetMapSize(), 0u);
  // Its window now answers DefWindowProcW's answers through the procedure left on it.
  EXPECT_EQ(SendMessageW(widget.Hwnd(), WM_GETTEXTLENGTH, 0, 0), 0);
}

// Putting the procedures back checks the window first: a window whose procedure someone else
// replaced keeps it, a handle the map gives to another client keeps that client's entry and
// procedure, a window that is gone is only forgotten. In each case this client lets go of it.
TEST_F(SubclassTest, PuttingBackLeavesWindowsThatAreNoLongerThisClients) {
  struct Case {
    const char* name;
    bool render;
    int change;  // 0 none, 1 someone else's procedure on top, 2 another client's handle, 3 gone
  };
  const Case cases[] = {
      {"widget, untouched", false, 0},          {"widget, another procedure on it", false, 1},
      {"widget, another client's handle", false, 2}, {"widget, gone", false, 3},
      {"render, untouched", true, 0},           {"render, another procedure on it", true, 1},
      {"render, another client's handle", true, 2},  {"render, gone", true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto window = std::make_unique<RecordingWindow>(
        c.render ? L"Chrome_RenderWidgetHostHWND" : L"Chrome_WidgetWin_test", nullptr);
    const HWND w = window->Hwnd();
    CefRefPtr<CefKzClient> a = new CefKzClient(nullptr);
    CefRefPtr<CefKzClient> b = new CefKzClient(nullptr);
    ASSERT_TRUE(c.render ? a->SubclassRenderWindow(w) : a->SubclassBrowserWidgetWindow(w));
    ASSERT_EQ(ProcOf(w), c.render ? kRenderProc : kWidgetProc);
    LONG_PTR expected = RecordingWindow::OwnProc();
    if (c.change == 1) {
      SetWindowLongPtrW(w, GWLP_WNDPROC, kForeignProc);
      expected = kForeignProc;
    } else if (c.change == 2) {
      if (c.render) {
        CefKzClient::RegisterRenderWidget(b.get(), w);
      } else {
        CefKzClient::RegisterBrowserWidget(b.get(), w);
      }
      expected = ProcOf(w);
    } else if (c.change == 3) {
      window.reset();
    }
    a->RestoreSubclassedWindows();
    if (c.change != 3) {
      EXPECT_EQ(ProcOf(w), expected);
    }
    EXPECT_EQ(a->GetBrowserWidget(), nullptr);
    EXPECT_EQ(a->GetRenderWidget(), nullptr);
    CefKzClient* owner = c.render ? FindClientByRenderWidget(w) : FindClientByBrowserWidget(w);
    EXPECT_EQ(owner, c.change == 2 ? b.get() : nullptr);
    // A client that let go of its windows subclasses none again.
    if (window != nullptr) {
      SetWindowLongPtrW(w, GWLP_WNDPROC, RecordingWindow::OwnProc());
      EXPECT_FALSE(c.render ? a->SubclassRenderWindow(w) : a->SubclassBrowserWidgetWindow(w));
      EXPECT_EQ(ProcOf(w), RecordingWindow::OwnProc());
    }
    a = nullptr;
    b = nullptr;
    EXPECT_EQ(GetBrowserWidgetMapSize() + GetRenderWidgetMapSize(), 0u);
  }
}
