// How the component's browsers close. On this CEF build a close that DoClose lets go on ends in
// WM_CLOSE to the browser window's root window, the host's own top-level window; so every way a
// browser of the component closes ends in the destruction of the browser's window instead: the
// view detached, its document released, the page's own window.close(), and the host's shut-down
// with browsers still open. In each the host's window receives no WM_CLOSE, every browser gets
// exactly one OnBeforeClose, and nothing is left alive at shut-down (the harness's checks at the
// end of the process). One process; the shut-down is the last test.
#include "tests/view/view_harness.h"

#include "include/surfpane_document.h"

using namespace view_test;

namespace {

size_t Count(const std::string& name, int id, size_t from) { return Calls(name, id, from).size(); }

// Serves the main task a few turns more: a WM_CLOSE posted meanwhile would be dispatched.
void ServeSomeTurns() {
  for (int i = 0; i < 5; ++i) ServeOnce(5);
}

// The popup a page of browser `opener` opens in a new tab (CEF opens it on the view's client).
int OpenPopup(int opener) {
  Runtime::Sim().Cmd("openPopup", {{"id", opener}, {"url", "http://popup.test/"},
                                   {"disposition", WOD_NEW_BACKGROUND_TAB}, {"gesture", true}});
  int popup = 0;
  PumpUntil([&] {
    for (const nlohmann::json& b : Runtime::Sim().Cmd("browsers"))
      if (b.value("popup", false) && b.value("openerId", 0) == opener && b.value("state", "") != "closed")
        popup = b.value("id", 0);
    return popup != 0;
  });
  return popup;
}

class CloseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Sim().SetPage("http://close.test/", {{"title", "Close"}});
    Runtime::Sim().SetPage("http://popup.test/", {{"title", "Popup"}});
  }
};

}  // namespace

// Detach (the host disposes the view): the view's browser and the popup CEF opened on its client
// close by their windows, with no CloseBrowser, no DoClose and no WM_CLOSE.
TEST_F(CloseTest, DetachClosesTheBrowsersByTheirWindows) {
  HostWindow host;
  MessageLog hostLog(host.Hwnd());
  TestView v(host);
  v.Impl()->LoadURL(zorv::VURL(zorv::VString("http://close.test/"), true));
  const int id = v.WaitForBrowser();
  ASSERT_TRUE(v.WaitForURL("http://close.test/"));
  // With new windows sent outside, a background tab is left to CEF, on this client.
  v.View()->SetNewWindowsInSystemBrowser(true);
  const int popup = OpenPopup(id);
  ASSERT_GT(popup, 0);
  ASSERT_TRUE(PumpUntil([&] { return Count("OnAfterCreated", popup, 0) == 1; }));
  const size_t mark = JournalMark();
  v.Dispose();
  ASSERT_TRUE(WaitForAllClosed());
  ServeSomeTurns();
  EXPECT_EQ(hostLog.Count(WM_CLOSE), 0);
  EXPECT_TRUE(IsWindow(host.Hwnd()));
  for (int b : {id, popup}) {
    SCOPED_TRACE(b);
    EXPECT_EQ(Count("OnBeforeClose", b, mark), 1u);
    EXPECT_EQ(Count("DoClose", b, mark), 0u);
    EXPECT_EQ(Count("postWmClose", b, mark), 0u);
    EXPECT_EQ(Count("CefBrowserHost::CloseBrowser", b, mark), 0u);
  }
  EXPECT_EQ(CountLive(), (LiveCounts{0, 0, 0, 0, 0}));
}

// The host releases the document: its view detaches, and the browser goes the same way.
TEST_F(CloseTest, ReleasingTheDocumentClosesItsBrowserByItsWindow) {
  HostWindow host;
  MessageLog hostLog(host.Hwnd());
  ImplCapture capture;
  CSurfpaneCEF* doc = static_cast<CSurfpaneCEF*>(Runtime::Plugin()->CreateAreaDocument());
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(doc->CreateView());
  zorv::VView* view = doc->GetView();
  ASSERT_NE(view, nullptr);
  view->SetParent(host.Content());
  view->FinalizeInit();
  XWebViewCEF* impl = ImplCapture::last;
  ASSERT_NE(impl, nullptr);
  EXPECT_TRUE(doc->LoadURL(zorv::VURL(zorv::VString("http://close.test/"), true)));
  ASSERT_TRUE(PumpUntil([&] { return impl->GetBrowserIdentifier() != -1; }));
  const int id = impl->GetBrowserIdentifier();
  const size_t mark = JournalMark();
  doc->Release();
  ASSERT_TRUE(WaitForAllClosed());
  ServeSomeTurns();
  EXPECT_EQ(hostLog.Count(WM_CLOSE), 0);
  EXPECT_TRUE(IsWindow(host.Hwnd()));
  EXPECT_EQ(Count("OnBeforeClose", id, mark), 1u);
  EXPECT_EQ(Count("DoClose", id, mark), 0u);
  EXPECT_EQ(Count("postWmClose", id, mark), 0u);
  EXPECT_EQ(CountLive(), (LiveCounts{0, 0, 0, 0, 0}));
}

namespace {

// When the browser window receives WM_DESTROY: whether the DoClose that CEF asked had returned
// by then (its journal record carries its answer only once it has returned).
struct AtBrowserDestroy {
  static HWND window;
  static int browser;
  static size_t mark;
  static bool seen;
  static std::string doCloseAnswer;
  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
    const CWPSTRUCT* m = reinterpret_cast<const CWPSTRUCT*>(lp);
    if (code == HC_ACTION && m->message == WM_DESTROY && m->hwnd == window && !seen) {
      seen = true;
      const std::vector<cefsim::Entry> asked = Calls("DoClose", browser, mark);
      doCloseAnswer = asked.size() == 1 ? asked[0].result : "(asked " + std::to_string(asked.size()) + " times)";
    }
    return CallNextHookEx(nullptr, code, wp, lp);
  }
};
HWND AtBrowserDestroy::window = nullptr;
int AtBrowserDestroy::browser = 0;
size_t AtBrowserDestroy::mark = 0;
bool AtBrowserDestroy::seen = false;
std::string AtBrowserDestroy::doCloseAnswer;

}  // namespace

// The page calls window.close(): CEF asks DoClose, which answers true; the component destroys
// the browser's window itself once DoClose has returned. The view stays, without a browser, and
// its later disposal asks CEF for nothing more.
TEST_F(CloseTest, APageClosingItselfLosesItsWindowAfterDoClose) {
  HostWindow host;
  MessageLog hostLog(host.Hwnd());
  TestView v(host);
  v.Impl()->LoadURL(zorv::VURL(zorv::VString("http://close.test/"), true));
  const int id = v.WaitForBrowser();
  ASSERT_TRUE(v.WaitForURL("http://close.test/"));
  AtBrowserDestroy::window = Runtime::Sim().Window(id, "browser");
  AtBrowserDestroy::browser = id;
  AtBrowserDestroy::mark = JournalMark();
  AtBrowserDestroy::seen = false;
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &AtBrowserDestroy::Hook, nullptr, GetCurrentThreadId());
  Runtime::Sim().Cmd("closeByPage", {{"id", id}});
  const bool closed = PumpUntil([&] { return Count("OnBeforeClose", id, AtBrowserDestroy::mark) == 1; });
  UnhookWindowsHookEx(hook);
  ASSERT_TRUE(closed);
  ServeSomeTurns();
  ASSERT_TRUE(AtBrowserDestroy::seen);
  EXPECT_EQ(AtBrowserDestroy::doCloseAnswer, "true") << "the window went inside DoClose, or DoClose let CEF go on";
  EXPECT_EQ(hostLog.Count(WM_CLOSE), 0);
  EXPECT_TRUE(IsWindow(host.Hwnd()));
  EXPECT_EQ(Count("postWmClose", id, AtBrowserDestroy::mark), 0u);
  EXPECT_EQ(Count("OnBeforeClose", id, AtBrowserDestroy::mark), 1u);
  EXPECT_EQ(v.Impl()->GetBrowserIdentifier(), -1);
  EXPECT_TRUE(IsWindow(v.Impl()->GetChildWindow()));
  const size_t mark = JournalMark();
  v.Dispose();
  ASSERT_TRUE(WaitForAllClosed());
  for (const cefsim::Entry& e : Runtime::Sim().Journal(mark))
    EXPECT_FALSE(e.kind == "call" && e.browser == id) << e.name;
}

// The host shuts down (releases the primary plug-in) while two views still have their browsers
// and one of them a popup, and two more views' browsers are still being created, one arriving
// during the shut-down's ten passes and one only after them: every browser is closed by its
// window (a late one as soon as it arrives), gets its OnBeforeClose before CefShutdown, and
// CefShutdown finds none open and none still being made. The views disposed afterwards ask CEF
// for nothing.
TEST_F(CloseTest, ShutDownWithBrowsersOpenClosesThemFirst) {
  HostWindow host1, host2, host3, host4;
  MessageLog log1(host1.Hwnd()), log2(host2.Hwnd()), log3(host3.Hwnd()), log4(host4.Hwnd());
  TestView v1(host1), v2(host2);
  v1.Impl()->LoadURL(zorv::VURL(zorv::VString("http://close.test/"), true));
  const int id1 = v1.WaitForBrowser(), id2 = v2.WaitForBrowser();
  ASSERT_GT(id1, 0);
  ASSERT_GT(id2, 0);
  ASSERT_TRUE(v1.WaitForURL("http://close.test/"));
  v1.View()->SetNewWindowsInSystemBrowser(true);
  const int popup = OpenPopup(id1);
  ASSERT_GT(popup, 0);
  ASSERT_TRUE(PumpUntil([&] { return Count("OnAfterCreated", popup, 0) == 1; }));
  const size_t mark = JournalMark();
  Runtime::Sim().Cmd("nextBrowser", {{"delay", 150}});
  TestView v3(host3);
  Runtime::Sim().Cmd("nextBrowser", {{"delay", 1500}});
  TestView v4(host4);
  ASSERT_EQ(v3.Impl()->GetBrowserIdentifier(), -1);
  ASSERT_EQ(v4.Impl()->GetBrowserIdentifier(), -1);
  Runtime::ShutDownNow();
  const nlohmann::json state = Runtime::Sim().State();
  EXPECT_TRUE(state.value("shutdown", false));
  EXPECT_TRUE(state["openAtShutdown"].empty()) << state["openAtShutdown"].dump();
  EXPECT_EQ(state.value("beingMadeAtShutdown", -1), 0);
  // Each OnBeforeClose came before CefShutdown was called.
  int64 shutdownAt = -1;
  for (const cefsim::Entry& e : Runtime::Sim().Journal(mark))
    if (e.kind == "call" && e.name == "CefShutdown") shutdownAt = e.seq;
  ASSERT_GE(shutdownAt, 0);
  const std::vector<cefsim::Entry> late = Calls("OnAfterCreated", -1, mark);
  ASSERT_EQ(late.size(), 2u) << "the late views' browsers arrived during the shut-down";
  const int id3 = late[0].browser, id4 = late[1].browser;
  for (int b : {id1, id2, popup, id3, id4}) {
    SCOPED_TRACE(b);
    const std::vector<cefsim::Entry> closes = Calls("OnBeforeClose", b, mark);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_LT(closes[0].seq, shutdownAt);
    EXPECT_EQ(Count("postWmClose", b, mark), 0u);
  }
  ServeSomeTurns();
  for (const MessageLog* log : {&log1, &log2, &log3, &log4}) EXPECT_EQ(log->Count(WM_CLOSE), 0);
  for (const HostWindow* host : {&host1, &host2, &host3, &host4}) EXPECT_TRUE(IsWindow(host->Hwnd()));
  // The views are disposed after the shut-down: no call into CEF, which the stand-in would
  // report as a use after shut-down.
  v1.Dispose();
  v2.Dispose();
  v3.Dispose();
  v4.Dispose();
  EXPECT_TRUE(Runtime::Sim().Violations().empty()) << Runtime::Sim().Violations().front();
  EXPECT_EQ(CountLive(), (LiveCounts{0, 0, 0, 0, 0}));
}
