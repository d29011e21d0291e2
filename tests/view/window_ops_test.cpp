// The web view's window operations: show and hide in their order, the browser's child window
// alone, resizing with the view (the rounding of the sizes), repainting, re-parenting (to the
// same parent, to none and to another) and the focus moving between the page and the host,
// before attach, before the browser and with it. Recorded as the windows' procedures saw it.
#include "tests/view/view_harness.h"
#include "tests/view/window_log.h"

using namespace view_test;

namespace {

const std::set<UINT> kShowMessages = {WM_SHOWWINDOW};

class WindowOpsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ReleaseCapture();
    EXPECT_TRUE(WaitForAllClosed());
    EXPECT_EQ(CountLive(), (LiveCounts{0, 0, 0, 0, 0}));
  }
};

bool Visible(HWND hwnd) { return (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

RECT ClientOf(HWND hwnd) {
  RECT r = {0, 0, 0, 0};
  GetClientRect(hwnd, &r);
  return r;
}

// Where a child window sits in its parent's client area.
POINT OriginInParent(HWND child) {
  RECT r = {0, 0, 0, 0};
  GetWindowRect(child, &r);
  POINT p = {r.left, r.top};
  ScreenToClient(GetAncestor(child, GA_PARENT), &p);
  return p;
}

// The parent of message-only windows.
HWND MessageOnlyRoot() {
  HWND probe = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr, nullptr,
                               nullptr);
  HWND root = GetAncestor(probe, GA_PARENT);
  DestroyWindow(probe);
  return root;
}

bool HasUpdate(HWND hwnd) {
  RECT r = {0, 0, 0, 0};
  return GetUpdateRect(hwnd, &r, FALSE) != FALSE;
}

}  // namespace

// Before attach there is no child window and no client: every operation returns and changes
// nothing, the host window and the focus included, and nothing reaches CEF.
TEST_F(WindowOpsTest, BeforeAttachNothingChanges) {
  HostWindow host(200, 100);
  HostWindow other(200, 100);
  ShowWindow(host.Hwnd(), SW_SHOW);
  TestView v(host, false);
  XWebViewCEF* impl = v.Impl();
  const size_t mark = JournalMark();
  SetCapture(host.Hwnd());
  {
    SentLog sent({host.Hwnd(), other.Hwnd()}, {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING});
    impl->InvalidateContent();
    impl->SetParentView(zorv::VViewRef(other.Hwnd()));
    impl->SetParentView(zorv::VViewRef());
    impl->Show();
    impl->Hide();
    impl->ShowBrowserWindow(true);
    impl->ResizeBy(5, 5, 10, 10);
    impl->FocusBrowser();
    impl->UnfocusBrowser();
    impl->Activate();
    impl->PutOnDuty();
    impl->DoIdle();
    EXPECT_TRUE(sent.All().empty());
  }
  EXPECT_FALSE(impl->IsBrowserWindowVisible());
  EXPECT_EQ(impl->GetChildWindow(), nullptr);
  EXPECT_TRUE(Visible(host.Hwnd()));
  EXPECT_FALSE(Visible(other.Hwnd()));
  EXPECT_EQ(GetCapture(), host.Hwnd());
  EXPECT_TRUE(Runtime::Sim().Journal(mark).empty());
  ReleaseCapture();
}

// Show: the native parent first, the browser window last; Hide the reverse. Before the browser
// exists the two act on the native parent and the child window only.
TEST_F(WindowOpsTest, ShowAndHideInTheirOrder) {
  for (bool withBrowser : {true, false}) {
    SCOPED_TRACE(withBrowser ? "with the browser" : "before the browser");
    HostWindow host(200, 100);
    if (!withBrowser) Runtime::Sim().Cmd("nextBrowser", {{"never", true}});
    TestView v(host);
    HWND parent = host.Hwnd();
    HWND child = v.Impl()->GetChildWindow();
    HWND browser = nullptr;
    if (withBrowser) {
      const int id = v.WaitForBrowser();
      ASSERT_GT(id, 0);
      browser = Runtime::Sim().Window(id, "browser");
    } else {
      ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
      ASSERT_EQ(v.Impl()->GetBrowserIdentifier(), -1);
    }
    // Each starts in the other state, so that every window's change is seen.
    ShowWindow(child, SW_HIDE);
    if (browser != nullptr) ShowWindow(browser, SW_HIDE);
    ASSERT_FALSE(Visible(parent));
    std::vector<std::string> shown;
    {
      SentLog sent({parent, child, browser}, kShowMessages);
      v.Impl()->Show();
      for (const Msg& m : sent.All())
        shown.push_back(m.hwnd == parent ? "parent" : m.hwnd == child ? "child" : "browser");
    }
    std::vector<std::string> hidden;
    {
      SentLog sent({parent, child, browser}, kShowMessages);
      v.Impl()->Hide();
      for (const Msg& m : sent.All())
        hidden.push_back(m.hwnd == parent ? "parent" : m.hwnd == child ? "child" : "browser");
    }
    if (withBrowser) {
      EXPECT_EQ(shown, (std::vector<std::string>{"parent", "child", "browser"}));
      EXPECT_EQ(hidden, (std::vector<std::string>{"browser", "child", "parent"}));
    } else {
      EXPECT_EQ(shown, (std::vector<std::string>{"parent", "child"}));
      EXPECT_EQ(hidden, (std::vector<std::string>{"child", "parent"}));
    }
    EXPECT_FALSE(Visible(parent));
    EXPECT_FALSE(Visible(child));
    v.Dispose();
  }
}

// ShowBrowserWindow changes the child window alone, without activation; the visibility query
// reads the child's own style bit, whatever its ancestors.
TEST_F(WindowOpsTest, ShowBrowserWindowActsOnTheChildWindowOnly) {
  HostWindow host(200, 100);
  ShowWindow(host.Hwnd(), SW_SHOW);
  TestView v(host);
  const int id = v.WaitForBrowser();
  ASSERT_GT(id, 0);
  HWND child = v.Impl()->GetChildWindow();
  HWND browser = Runtime::Sim().Window(id, "browser");

  v.Impl()->ShowBrowserWindow(false);
  EXPECT_FALSE(Visible(child));
  EXPECT_FALSE(v.Impl()->IsBrowserWindowVisible());
  EXPECT_TRUE(Visible(host.Hwnd()));
  EXPECT_TRUE(Visible(browser));
  {
    SentLog sent({child}, {WM_WINDOWPOSCHANGING, WM_SHOWWINDOW});
    v.Impl()->ShowBrowserWindow(true);
    ASSERT_EQ(sent.Of(child, WM_SHOWWINDOW).size(), 1u);
    const std::vector<Msg> pos = sent.Of(child, WM_WINDOWPOSCHANGING);
    ASSERT_FALSE(pos.empty());
    EXPECT_NE(pos[0].swpFlags & SWP_NOACTIVATE, 0u) << "shown with activation";
  }
  EXPECT_TRUE(Visible(child));
  EXPECT_TRUE(v.Impl()->IsBrowserWindowVisible());
  // A hidden native parent does not count.
  ShowWindow(host.Hwnd(), SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(child));
  EXPECT_TRUE(v.Impl()->IsBrowserWindowVisible());
  ShowWindow(host.Hwnd(), SW_SHOW);
  v.Detach();
  EXPECT_FALSE(v.Impl()->IsBrowserWindowVisible()) << "after detach";
  v.Impl()->ShowBrowserWindow(true);
  v.Delete();
}

// ResizeBy: each sum in double precision truncated toward zero; the child window never moves;
// with a browser its window fills the child window's new client area. The view's own size and
// position changes reach it the same way.
TEST_F(WindowOpsTest, ResizeRoundsTowardZeroAndNeverMoves) {
  struct Case {
    double dx, dy, dw, dh;
    int width, height;
  };
  const Case cases[] = {
      {0, 0, -0.5, 0, 99, 80},   {0, 0, 0.7, 0, 100, 80},   {0, 0, -0.7, 0.9, 99, 80},
      {0, 0, 1.5, -1.5, 101, 78}, {0, 0, 20.25, 0.99, 120, 80}, {13, -7, 0, 0, 100, 80},
      {-40.5, 3.25, 0, 0, 100, 80}, {0, 0, -100.5, -80.9, 0, 0},
  };
  for (bool withBrowser : {false, true}) {
    SCOPED_TRACE(withBrowser ? "with the browser" : "before the browser");
    HostWindow host(300, 200);
    if (!withBrowser) Runtime::Sim().Cmd("nextBrowser", {{"never", true}});
    TestView v(host);
    HWND child = v.Impl()->GetChildWindow();
    HWND browser = nullptr;
    if (withBrowser) {
      const int id = v.WaitForBrowser();
      ASSERT_GT(id, 0);
      browser = Runtime::Sim().Window(id, "browser");
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "ResizeBy(" << c.dx << ", " << c.dy << ", " << c.dw << ", "
                                      << c.dh << ")");
      MoveWindow(child, 0, 0, 100, 80, FALSE);
      if (browser != nullptr) MoveWindow(browser, 0, 0, 50, 50, FALSE);
      v.Impl()->ResizeBy(c.dx, c.dy, c.dw, c.dh);
      const RECT r = ClientOf(child);
      EXPECT_EQ(r.right, c.width);
      EXPECT_EQ(r.bottom, c.height);
      const POINT at = OriginInParent(child);
      EXPECT_EQ(at.x, 0);
      EXPECT_EQ(at.y, 0);
      if (browser != nullptr) {
        const RECT b = ClientOf(browser);
        EXPECT_EQ(b.right, c.width);
        EXPECT_EQ(b.bottom, c.height);
        EXPECT_EQ(OriginInParent(browser).x, 0);
      }
    }
    // Through the toolbox: the view grows by 10.6 x -3.2, then moves.
    MoveWindow(child, 0, 0, 100, 80, FALSE);
    v.View()->SetBounds(zorv::VRect(0, 0, 10.6, -3.2));
    EXPECT_EQ(ClientOf(child).right, 110);
    EXPECT_EQ(ClientOf(child).bottom, 76);
    v.View()->SetBounds(zorv::VRect(25, 30, 10.6, -3.2));
    EXPECT_EQ(ClientOf(child).right, 110);
    EXPECT_EQ(OriginInParent(child).x, 0);
    v.Dispose();
  }
}

// InvalidateContent marks the whole client area of the browser window's first child for
// repainting; without a browser (or before attach) nothing is marked.
TEST_F(WindowOpsTest, InvalidateContentRepaintsTheBrowserWindowsFirstChild) {
  HostWindow host(200, 100);
  ShowWindow(host.Hwnd(), SW_SHOW);
  TestView v(host);
  const int id = v.WaitForBrowser();
  ASSERT_GT(id, 0);
  HWND first = Runtime::Sim().Window(id, "firstChild");
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  ValidateRect(first, nullptr);
  ValidateRect(v.Impl()->GetChildWindow(), nullptr);
  ASSERT_FALSE(HasUpdate(first));
  v.Impl()->InvalidateContent();
  RECT update = {0, 0, 0, 0};
  ASSERT_TRUE(GetUpdateRect(first, &update, FALSE));
  const RECT client = ClientOf(first);
  EXPECT_TRUE(EqualRect(&update, &client));
  EXPECT_FALSE(HasUpdate(v.Impl()->GetChildWindow()));
  // Through the toolbox: a change of the parent's coordinates.
  ValidateRect(first, nullptr);
  v.View()->DoParentCoordsChangedBy(1, 1, 0, 0, 0);
  EXPECT_TRUE(HasUpdate(first));
  v.Dispose();

  Runtime::Sim().Cmd("nextBrowser", {{"never", true}});
  TestView none(host);
  ValidateRect(none.Impl()->GetChildWindow(), nullptr);
  none.Impl()->InvalidateContent();
  EXPECT_FALSE(HasUpdate(none.Impl()->GetChildWindow()));
  none.Dispose();
}

// SetParentView: the current parent changes nothing (no raise, no repaint); none parks the child
// window, browser and all, as a message-only window that keeps its own visibility; a real parent
// takes it back and is shown and raised, its place and size kept. The toolbox's re-parenting of
// the view takes the same way.
TEST_F(WindowOpsTest, ReparentToTheSameNoneAndAnother) {
  HostWindow host(200, 100);
  HostWindow second(220, 120);
  ShowWindow(host.Hwnd(), SW_SHOW);
  TestView v(host);
  const int id = v.WaitForBrowser();
  ASSERT_GT(id, 0);
  HWND child = v.Impl()->GetChildWindow();
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  ValidateRect(child, nullptr);
  {
    SCOPED_TRACE("the same parent");
    SentLog sent({host.Hwnd(), child}, {WM_WINDOWPOSCHANGING});
    v.Impl()->SetParentView(zorv::VViewRef(host.Hwnd()));
    EXPECT_TRUE(sent.All().empty());
    EXPECT_EQ(GetParent(child), host.Hwnd());
    EXPECT_FALSE(HasUpdate(child));
  }
  {
    SCOPED_TRACE("no parent");
    v.Impl()->SetParentView(zorv::VViewRef());
    EXPECT_EQ(GetAncestor(child, GA_PARENT), MessageOnlyRoot());
    EXPECT_TRUE(IsWindow(child));
    EXPECT_TRUE(v.Impl()->IsBrowserWindowVisible());
    EXPECT_EQ(Runtime::Sim().Browser(id).value("state", std::string()), "created");
    EXPECT_EQ(v.Impl()->GetBrowserIdentifier(), id);
  }
  {
    SCOPED_TRACE("another parent");
    ASSERT_FALSE(Visible(second.Hwnd()));
    SentLog sent({second.Hwnd()}, {WM_WINDOWPOSCHANGING});
    v.Impl()->SetParentView(zorv::VViewRef(second.Hwnd()));
    EXPECT_EQ(GetParent(child), second.Hwnd());
    EXPECT_TRUE(Visible(second.Hwnd()));
    const std::vector<Msg> pos = sent.Of(second.Hwnd(), WM_WINDOWPOSCHANGING);
    ASSERT_FALSE(pos.empty());
    const UINT expected = SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW;
    EXPECT_EQ(pos[0].swpFlags & expected, expected);
    EXPECT_EQ(pos[0].insertAfter, HWND_TOP);
    EXPECT_TRUE(HasUpdate(child));
  }
  {
    SCOPED_TRACE("through the toolbox");
    v.View()->SetParent(nullptr);
    EXPECT_EQ(GetAncestor(child, GA_PARENT), MessageOnlyRoot());
    v.View()->SetParent(host.Content());
    EXPECT_EQ(GetParent(child), host.Hwnd());
  }
  // The browser kept running all along.
  EXPECT_EQ(Runtime::Sim().Browser(id).value("state", std::string()), "created");
  v.Dispose();
}

// FocusBrowser ends a mouse capture before the page takes the focus; UnfocusBrowser takes it
// from the page, then gives the Windows focus to the native parent. Without a browser neither
// changes anything, the capture and the Windows focus included.
TEST_F(WindowOpsTest, FocusEndsTheCaptureFirstAndUnfocusGoesToTheNativeParent) {
  HostWindow host(200, 100);
  ShowWindow(host.Hwnd(), SW_SHOW);
  {
    SCOPED_TRACE("before the browser");
    Runtime::Sim().Cmd("nextBrowser", {{"never", true}});
    TestView v(host);
    HWND child = v.Impl()->GetChildWindow();
    EnableWindow(child, TRUE);
    SetFocus(child);
    const HWND focused = GetFocus();
    SetCapture(child);
    const size_t mark = JournalMark();
    v.Impl()->FocusBrowser();
    v.Impl()->UnfocusBrowser();
    EXPECT_EQ(GetCapture(), child);
    EXPECT_EQ(GetFocus(), focused);
    EXPECT_TRUE(Calls("CefBrowserHost::SetFocus", -1, mark).empty());
    ReleaseCapture();
    v.Dispose();
  }
  TestView v(host);
  const int id = v.WaitForBrowser();
  ASSERT_GT(id, 0);
  HWND widget = Runtime::Sim().Window(id, "widget");
  SetCapture(widget);
  ASSERT_EQ(GetCapture(), widget);
  {
    SentLog sent({widget}, {WM_CAPTURECHANGED});
    const size_t mark = JournalMark();
    v.Impl()->FocusBrowser();
    EXPECT_EQ(GetCapture(), nullptr);
    const std::vector<Msg> lost = sent.Of(widget, WM_CAPTURECHANGED);
    ASSERT_EQ(lost.size(), 1u);
    // The capture ended before CEF was asked.
    EXPECT_EQ(lost[0].journal, mark);
    const std::vector<cefsim::Entry> focus = Calls("CefBrowserHost::SetFocus", id, mark);
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(focus[0].args.value("focus", false), true);
  }
  SetFocus(widget);
  {
    SentLog sent({host.Hwnd()}, {WM_SETFOCUS});
    const size_t mark = JournalMark();
    v.Impl()->UnfocusBrowser();
    const std::vector<cefsim::Entry> focus = Calls("CefBrowserHost::SetFocus", id, mark);
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(focus[0].args.value("focus", true), false);
    const std::vector<Msg> got = sent.Of(host.Hwnd(), WM_SETFOCUS);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_GT(got[0].journal, mark) << "the Windows focus moved before CEF was told";
  }
  v.Dispose();
}
