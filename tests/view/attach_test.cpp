// Attaching a browser to a view and detaching it: the windows made, what CEF was given, the
// client's OnAfterCreated, the router handlers, popups and the subclassed widget window.
#include "tests/view/view_harness.h"

#include <set>

#include "include/cef_app.h"
#include "include/cef_process_message.h"
#include "tests/support/quiet_listener.h"
#include "view/widget_procs.h"

using namespace view_test;

namespace {

LONG_PTR WndProcOf(HWND hwnd) { return GetWindowLongPtrW(hwnd, GWLP_WNDPROC); }

const LONG_PTR kWidgetProc = reinterpret_cast<LONG_PTR>(&BrowserWidgetWndProc);

// The window procedure a window had when it received WM_DESTROY (seen by a hook on this thread
// while the object lives); 0 when it was not destroyed.
class ProcAtDestroy {
 public:
  explicit ProcAtDestroy(HWND window) {
    sWindow = window;
    sProc = 0;
    fHook = SetWindowsHookExW(WH_CALLWNDPROC, &Hook, nullptr, GetCurrentThreadId());
  }
  ~ProcAtDestroy() { UnhookWindowsHookEx(fHook); }
  LONG_PTR Proc() const { return sProc; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
    const CWPSTRUCT* m = reinterpret_cast<const CWPSTRUCT*>(lp);
    if (code == HC_ACTION && m->message == WM_DESTROY && m->hwnd == sWindow) sProc = WndProcOf(m->hwnd);
    return CallNextHookEx(nullptr, code, wp, lp);
  }
  static HWND sWindow;
  static LONG_PTR sProc;
  HHOOK fHook;
};
HWND ProcAtDestroy::sWindow = nullptr;
LONG_PTR ProcAtDestroy::sProc = 0;

class NullQueryHandler : public CefQueryHandler {
 public:
  void HandleQuery(int, int, const zorv::VJSONValue&, zorv::VJSONValue&, int&,
                   zorv::VString&) override {}
  void HandleJSResult(int, const zorv::VString&, const zorv::VJSONValue&) override {}
};

using NullListener = test_support::QuietListener;

class AttachTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_TRUE(WaitForAllClosed());
    EXPECT_EQ(CountLive(), (LiveCounts{0, 0, 0, 0, 0}));
    EXPECT_EQ(CountWindowsOfClass(L"CEF_childView"), 0);
  }
};

}  // namespace

// The child window before and after the browser arrives, and what CreateBrowser received.
TEST_F(AttachTest, ChildWindowBrowserWindowAndWhatCefReceived) {
  HostWindow host(640, 480);
  size_t mark = JournalMark();
  TestView v(host);

  // Right after attaching (no pass of CEF's work yet): shown, disabled, the parent's size.
  HWND child = v.Impl()->GetChildWindow();
  ASSERT_TRUE(IsWindow(child));
  EXPECT_EQ(WindowClass(child), "CEF_childView");
  EXPECT_EQ(GetParent(child), host.Hwnd());
  // WS_CHILD | WS_DISABLED as made, WS_VISIBLE from the SetWindowPos that shows it.
  EXPECT_EQ(GetWindowLongPtrW(child, GWL_STYLE), WS_CHILD | WS_VISIBLE | WS_DISABLED);
  EXPECT_EQ(GetWindowLongPtrW(child, GWL_EXSTYLE), 0);
  EXPECT_EQ(GetWindowTextLengthW(child), 0);
  RECT rc = {};
  GetClientRect(child, &rc);
  EXPECT_EQ(rc.right - rc.left, 640);
  EXPECT_EQ(rc.bottom - rc.top, 480);
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_EQ(v.Impl()->GetBrowserIdentifier(), -1);
  EXPECT_EQ(v.Client()->GetBrowser().get(), nullptr);

  std::vector<cefsim::Entry> create = Calls("CefBrowserHost::CreateBrowser", -1, mark);
  ASSERT_EQ(create.size(), 1u);
  EXPECT_EQ(create[0].thread, "UI");

  const int id = v.WaitForBrowser();
  ASSERT_GT(id, 0);
  EXPECT_TRUE(IsWindowEnabled(child));
  EXPECT_EQ(v.Client()->GetBrowser()->GetIdentifier(), id);

  nlohmann::json b = Runtime::Sim().Browser(id);
  const nlohmann::json& wi = b["windowInfo"];
  EXPECT_EQ(wi.value("style", 0u), 0x56010000u);
  EXPECT_EQ(wi.value("ex_style", 1u), 0u);
  EXPECT_EQ(wi.value("parent_window", uint64_t(0)), reinterpret_cast<uintptr_t>(child));
  EXPECT_EQ(wi.value("x", -1), 0);
  EXPECT_EQ(wi.value("y", -1), 0);
  EXPECT_EQ(wi.value("width", 0), 640);
  EXPECT_EQ(wi.value("height", 0), 480);
  EXPECT_EQ(wi.value("window_name", std::string("?")), "");
  EXPECT_EQ(wi.value("windowless_rendering_enabled", 1), 0);
  EXPECT_EQ(wi.value("transparent_painting_enabled", 1), 0);

  // Six switched on, web security off, everything else at CEF's default.
  const nlohmann::json& st = b["settings"];
  for (const char* on : {"javascript_access_clipboard", "javascript_dom_paste",
                         "universal_access_from_file_urls", "file_access_from_file_urls",
                         "image_loading", "local_storage"}) {
    EXPECT_EQ(st.value(on, -1), 1) << on;
  }
  EXPECT_EQ(st.value("web_security", -1), 2);
  // Every other setting that CEF received is at its default (state 0, empty text).
  const std::set<std::string> chosen = {"javascript_access_clipboard", "javascript_dom_paste",
                                        "universal_access_from_file_urls",
                                        "file_access_from_file_urls", "image_loading",
                                        "local_storage", "web_security"};
  int others = 0;
  for (auto it = st.begin(); it != st.end(); ++it) {
    if (chosen.count(it.key())) continue;
    ++others;
    if (it->is_string()) {
      EXPECT_EQ(it->get<std::string>(), "") << it.key();
    } else {
      EXPECT_EQ(it->get<int>(), 0) << it.key();
    }
  }
  EXPECT_GT(others, 0) << st.dump();
  // Attached: idling on the main task.
  EXPECT_EQ(v.Impl()->GetIdlingTask(), zorv::VTaskMgr::sInstance->GetMainTask());

  // The browser window lives in the child window, at its size.
  HWND browserWindow = Runtime::Sim().Window(id, "browser");
  EXPECT_EQ(GetParent(browserWindow), child);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(browserWindow, GWL_STYLE)) & 0x56010000u,
            0x56010000u);
  GetClientRect(browserWindow, &rc);
  EXPECT_EQ(rc.right, 640);
  EXPECT_EQ(rc.bottom, 480);

  // Router with the listener route only (no query handler installed).
  EXPECT_NE(v.Client()->GetRouter().get(), nullptr);
  EXPECT_NE(v.Client()->GetListenerRouteHandler(), nullptr);
  EXPECT_EQ(v.Client()->GetHostRouteHandler(), nullptr);

  // The widget window is subclassed (W functions: it stays a Unicode window) and mapped.
  HWND widget = Runtime::Sim().Window(id, "widget");
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(v.Client()->GetBrowserWidget(), widget);
  EXPECT_EQ(WndProcOf(widget), kWidgetProc);
  EXPECT_TRUE(IsWindowUnicode(widget));
  EXPECT_EQ(FindClientByBrowserWidget(widget), v.Client().get());
  const LONG_PTR saved = reinterpret_cast<LONG_PTR>(v.Client()->GetSavedBrowserWidgetProc());
  EXPECT_NE(saved, 0);

  // Detach: owner gone, widget put back (before its window goes) and unmapped, the browser
  // closed by destroying its window (no CloseBrowser: no DoClose, no WM_CLOSE), the child window
  // destroyed, the listener dropped.
  NullListener listener;
  v.Impl()->SetListener(&listener);
  CefRefPtr<CefKzClient> client = v.Client();
  ProcAtDestroy widgetAtDestroy(widget);
  mark = JournalMark();
  v.Detach();
  EXPECT_EQ(client->GetOwner(), nullptr);
  EXPECT_EQ(widgetAtDestroy.Proc(), saved);
  EXPECT_EQ(FindClientByBrowserWidget(widget), nullptr);
  EXPECT_EQ(client->GetBrowserWidget(), nullptr);
  EXPECT_FALSE(IsWindow(browserWindow));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(v.Impl()->GetChildWindow(), nullptr);
  EXPECT_EQ(v.Impl()->GetListener(), nullptr);
  EXPECT_TRUE(Calls("CefBrowserHost::CloseBrowser", id, mark).empty());
  EXPECT_FALSE(v.Impl()->IsIdling());
  ASSERT_TRUE(PumpUntil([&] { return !Calls("OnBeforeClose", id, mark).empty(); }));
  EXPECT_TRUE(Calls("DoClose", id, mark).empty());
  client = nullptr;
  v.Delete();
}

// Detach right after attach, before OnAfterCreated: no unhooking and no CloseBrowser from the
// detach; the browser that arrives later finds no owner, gets its router and is closed then.
TEST_F(AttachTest, DetachBeforeTheBrowserArrives) {
  HostWindow host;
  size_t mark = JournalMark();
  TestView v(host);
  v.Impl()->LoadURL(zorv::VURL(zorv::VString("http://pending.test/"), true));
  CefRefPtr<CefKzClient> client = v.Client();
  HWND child = v.Impl()->GetChildWindow();
  v.Detach();
  EXPECT_FALSE(IsWindow(child));
  EXPECT_TRUE(Calls("CefBrowserHost::CloseBrowser", -1, mark).empty());
  EXPECT_EQ(v.Impl()->GetBrowserIdentifier(), -1);

  // The browser arrives on a client without owner. CEF's work runs here one pass at a time,
  // with no window message served in between: the close that OnAfterCreated asks for comes in
  // a later pass, so what OnAfterCreated made can be seen before it goes.
  const ULONGLONG end = GetTickCount64() + 5000;
  while (Calls("OnAfterCreated", -1, mark).empty() && GetTickCount64() < end) {
    CefDoMessageLoopWork();
    MsgWaitForMultipleObjectsEx(0, nullptr, 5, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  ASSERT_FALSE(Calls("OnAfterCreated", -1, mark).empty());
  const int id = Calls("OnAfterCreated", -1, mark)[0].browser;
  ASSERT_TRUE(Calls("OnBeforeClose", id, mark).empty()) << "closed within the same pass";
  EXPECT_NE(client->GetListenerRouteHandler(), nullptr) << "OnAfterCreated made no handler";
  EXPECT_EQ(CountLive().handlers, 1) << "the listener route's handler only (no query handler)";
  ASSERT_TRUE(PumpUntil([&] { return !Calls("OnBeforeClose", id, mark).empty(); }));
  // Router and handlers were made (and are gone again with the close); the pending URL was not
  // loaded; nothing was subclassed; the close was forced, from the UI thread.
  EXPECT_NE(client->GetRouter().get(), nullptr);
  EXPECT_EQ(client->GetListenerRouteHandler(), nullptr);
  EXPECT_TRUE(Calls("CefFrame::LoadURL", id, mark).empty());
  EXPECT_EQ(client->GetBrowserWidget(), nullptr);
  std::vector<cefsim::Entry> close = Calls("CefBrowserHost::CloseBrowser", id, mark);
  ASSERT_EQ(close.size(), 1u);
  EXPECT_EQ(close[0].args.value("force_close", false), true);
  EXPECT_EQ(close[0].thread, "UI");
  EXPECT_EQ(client->GetBrowser().get(), nullptr);
  // Its parent was gone before it came up: the stand-in closed it without DoClose, and reports
  // it (the real library has no window for such a browser and closes it its own way).
  EXPECT_EQ(Calls("parkedBrowserClosed", id, mark).size(), 1u);
  EXPECT_TRUE(Calls("DoClose", id, mark).empty());
  client = nullptr;
  v.Delete();
}

// A web view object that was never attached: detach changes nothing, not even the listener;
// the navigation queries give their no-browser answers.
TEST(NeverAttached, DetachChangesNothingAndQueriesAnswerEmpty) {
  NullListener listener;
  XWebViewCEF* impl = new XWebViewCEF();
  impl->SetListener(&listener);
  impl->DetachFromView();
  EXPECT_EQ(impl->GetListener(), &listener);
  EXPECT_EQ(impl->GetClient().get(), nullptr);
  EXPECT_EQ(impl->GetBrowserIdentifier(), -1);
  EXPECT_FALSE(impl->CanGoBack());
  EXPECT_FALSE(impl->CanGoForward());
  EXPECT_FALSE(impl->IsLoading());
  zorv::VURL* url = impl->GetURL();
  ASSERT_NE(url, nullptr);
  EXPECT_TRUE(url->IsEmpty());
  delete url;
  zorv::VString* title = impl->GetTitle();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetLength(), 0);
  delete title;
  delete impl;
}

// OnAfterCreated with a pending URL: it is loaded first, then the browser window gets the
// main frame's URL as its text; without one nothing is loaded and the text stays.
TEST_F(AttachTest, PendingURLLoadedFirstThenWindowText) {
  HostWindow host;
  // The server answers late: the load's end, which gives the window the main frame's name, does
  // not come while the text is looked at.
  Runtime::Sim().SetPage("http://first.test/", {{"title", "First"}, {"html", "<p>1</p>"}, {"delay", 3000}});
  Runtime::Sim().Cmd("pendingUrlFromGetURL", {{"on", true}});
  struct Case {
    bool pending;
  };
  for (Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.pending ? "with a pending URL" : "without a pending URL");
    size_t mark = JournalMark();
    TestView v(host);
    if (c.pending) v.Impl()->LoadURL(zorv::VURL(zorv::VString("http://first.test/"), true));
    const int id = v.WaitForBrowser();
    ASSERT_GT(id, 0);
    HWND browserWindow = Runtime::Sim().Window(id, "browser");
    // The main frame reports the URL being loaded only once LoadURL was called: a window text
    // equal to it shows that the load came first.
    std::vector<cefsim::Entry> loads = Calls("CefFrame::LoadURL", id, mark);
    // Every WM_SETTEXT that reached the browser window so far (the engine records them).
    size_t setTexts = 0;
    for (const auto& m : Runtime::Sim().Cmd("windowMessages", {{"id", id}, {"window", "browser"}}))
      if (m.value("msg", 0u) == static_cast<unsigned>(WM_SETTEXT)) ++setTexts;
    if (c.pending) {
      ASSERT_EQ(loads.size(), 1u);
      EXPECT_EQ(loads[0].args.value("url", ""), "http://first.test/");
      EXPECT_EQ(loads[0].thread, "UI");
      EXPECT_EQ(WindowText(browserWindow), L"http://first.test/");
      EXPECT_GE(setTexts, 1u);
    } else {
      EXPECT_TRUE(loads.empty());
      EXPECT_EQ(WindowText(browserWindow), L"");
      EXPECT_EQ(setTexts, 0u) << "the window text was set (even to the same text)";
    }
    v.Dispose();
  }
  Runtime::Sim().Cmd("pendingUrlFromGetURL", {{"on", false}});
}

// Moves of the browser window (size changes asked with SetWindowPos or MoveWindow), seen by a
// hook on the main thread while it lives.
class BrowserWindowMoves {
 public:
  BrowserWindowMoves() {
    sCount = 0;
    fHook = SetWindowsHookExW(WH_CALLWNDPROC, &Hook, nullptr, GetCurrentThreadId());
  }
  ~BrowserWindowMoves() { UnhookWindowsHookEx(fHook); }
  int Count() const { return sCount; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
    const CWPSTRUCT* m = reinterpret_cast<const CWPSTRUCT*>(lp);
    if (code == HC_ACTION && m->message == WM_WINDOWPOSCHANGING &&
        WindowClass(m->hwnd) == "CefBrowserWindow") {
      const WINDOWPOS* pos = reinterpret_cast<const WINDOWPOS*>(m->lParam);
      if ((pos->flags & SWP_NOSIZE) == 0) ++sCount;
    }
    return CallNextHookEx(nullptr, code, wp, lp);
  }
  static int sCount;
  HHOOK fHook;
};
int BrowserWindowMoves::sCount = 0;

// The browser window is moved only when its right or bottom edge differs from the child
// window's client area.
TEST_F(AttachTest, MoveWindowOnlyWhenEdgesDiffer) {
  HostWindow host(500, 300);
  struct Case {
    int dx, dy;
    bool moved;
  };
  for (Case c : {Case{0, 0, false}, Case{30, 0, true}, Case{0, -20, true}, Case{15, 25, true}}) {
    SCOPED_TRACE(testing::Message() << "size delta " << c.dx << "," << c.dy);
    Runtime::Sim().Cmd("nextBrowser", {{"sizeDelta", {c.dx, c.dy}}});
    TestView v(host);
    const int id = [&] {
      BrowserWindowMoves moves;
      const int browser = v.WaitForBrowser();
      EXPECT_EQ(moves.Count() > 0, c.moved);
      return browser;
    }();
    ASSERT_GT(id, 0);
    RECT rc = {};
    GetClientRect(Runtime::Sim().Window(id, "browser"), &rc);
    EXPECT_EQ(rc.right, 500);
    EXPECT_EQ(rc.bottom, 300);
    v.Dispose();
  }
}

// The widget search follows first children only.
TEST_F(AttachTest, WidgetSearchThroughFirstChildrenOnly) {
  HostWindow host;
  struct Case {
    const char* tree;
    bool found;
  };
  for (Case c : {Case{"normal", true}, Case{"deepWidget", true}, Case{"widgetSecond", false},
                 Case{"noWidget", false}}) {
    SCOPED_TRACE(c.tree);
    Runtime::Sim().Cmd("nextBrowser", {{"tree", c.tree}});
    TestView v(host);
    const int id = v.WaitForBrowser();
    ASSERT_GT(id, 0);
    HWND widget = Runtime::Sim().Window(id, "widget");
    CefRefPtr<CefKzClient> client = v.Client();
    if (c.found) {
      EXPECT_EQ(client->GetBrowserWidget(), widget);
      EXPECT_EQ(WndProcOf(widget), kWidgetProc);
      EXPECT_EQ(GetBrowserWidgetMapSize(), 1u);
    } else {
      EXPECT_EQ(client->GetBrowserWidget(), nullptr);
      EXPECT_EQ(client->GetSavedBrowserWidgetProc(), nullptr);
      if (widget != nullptr) {
        EXPECT_NE(WndProcOf(widget), kWidgetProc);
      }
      EXPECT_EQ(GetBrowserWidgetMapSize(), 0u);
    }
    // The child window is enabled either way.
    EXPECT_TRUE(IsWindowEnabled(v.Impl()->GetChildWindow()));
    client = nullptr;
    v.Dispose();
  }
}

// One router handler without a host query handler, two with one; both go at the close.
TEST_F(AttachTest, RouterHandlersFollowTheQueryHandler) {
  HostWindow host;
  NullQueryHandler handler;
  for (bool withHandler : {false, true}) {
    SCOPED_TRACE(withHandler ? "query handler installed" : "no query handler");
    Runtime::Plugin()->SetCefQueryHandler(withHandler ? &handler : nullptr);
    TestView v(host);
    ASSERT_GT(v.WaitForBrowser(), 0);
    CefRefPtr<CefKzClient> client = v.Client();
    EXPECT_NE(client->GetListenerRouteHandler(), nullptr);
    EXPECT_EQ(client->GetHostRouteHandler() != nullptr, withHandler);
    EXPECT_EQ(CefKzJSBridgeQueryHandler::GetLiveCount(), withHandler ? 2 : 1);
    client = nullptr;
    v.Dispose();
    ASSERT_TRUE(WaitForAllClosed());
    EXPECT_EQ(CefKzJSBridgeQueryHandler::GetLiveCount(), 0);
  }
  Runtime::Plugin()->SetCefQueryHandler(nullptr);
}

// A popup that CEF opens on the view's client does not take over the view's browser, windows
// or handlers; it closes with the view.
TEST_F(AttachTest, PopupDoesNotTakeOverTheViewsBrowser) {
  HostWindow host;
  Runtime::Sim().SetPage("http://opener.test/", {{"title", "Opener"}});
  Runtime::Sim().SetPage("http://popup.test/", {{"title", "Popup"}});
  TestView v(host);
  v.Impl()->LoadURL(zorv::VURL(zorv::VString("http://opener.test/"), true));
  const int id = v.WaitForBrowser();
  ASSERT_TRUE(v.WaitForURL("http://opener.test/"));
  CefRefPtr<CefKzClient> client = v.Client();
  CefKzJSBridgeQueryHandler* handler = client->GetListenerRouteHandler();
  HWND widget = client->GetBrowserWidget();
  HWND child = v.Impl()->GetChildWindow();

  // With new windows sent outside, a background tab is left to CEF, on this client.
  v.View()->SetNewWindowsInSystemBrowser(true);
  Runtime::Sim().Cmd("openPopup", {{"id", id}, {"url", "http://popup.test/"},
                                   {"disposition", WOD_NEW_BACKGROUND_TAB}, {"gesture", true}});
  int popupId = 0;
  ASSERT_TRUE(PumpUntil([&] {
    for (const nlohmann::json& b : Runtime::Sim().Cmd("browsers"))
      if (b.value("popup", false) && b.value("openerId", 0) == id && b.value("state", "") != "closed")
        popupId = b.value("id", 0);
    return popupId != 0 && Runtime::Sim().Browser(popupId).value("url", "") == "http://popup.test/";
  }));
  ServeOnce(0);
  EXPECT_EQ(v.Impl()->GetBrowserIdentifier(), id);
  EXPECT_EQ(client->GetBrowser()->GetIdentifier(), id);
  EXPECT_EQ(client->GetListenerRouteHandler(), handler);
  EXPECT_EQ(client->GetBrowserWidget(), widget);
  EXPECT_EQ(GetBrowserWidgetMapSize(), 1u);
  EXPECT_EQ(WindowClass(GetParent(Runtime::Sim().Window(id, "browser"))), "CEF_childView");
  EXPECT_EQ(GetParent(Runtime::Sim().Window(id, "browser")), child);
  // The popup's own page did not become the view's URL or title.
  zorv::VURL* url = v.Impl()->GetURL();
  EXPECT_EQ(Narrow(url->GetAbsoluteURL()), "http://opener.test/");
  delete url;
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  EXPECT_FALSE(Calls("OnTitleChange", popupId).empty());
  zorv::VString* title = v.Impl()->GetTitle();
  EXPECT_EQ(Narrow(*title), "Opener");
  delete title;
  // The popup's windows got no window work from the client: its widget is not subclassed.
  HWND popupWidget = Runtime::Sim().Window(popupId, "widget");
  ASSERT_NE(popupWidget, nullptr);
  EXPECT_NE(WndProcOf(popupWidget), kWidgetProc);
  EXPECT_EQ(FindClientByWindow(popupWidget), nullptr);

  client = nullptr;
  v.Dispose();
  ASSERT_TRUE(WaitForAllClosed());
  EXPECT_TRUE(Runtime::Sim().Browser(popupId).contains("error")) << "the popup is still open";
}

// A browser that CEF closed by itself: its windows leave the maps at its OnBeforeClose (their
// handles may name other windows from then on), and the detach after it finds nothing to put
// back or close.
TEST_F(AttachTest, DetachAfterCefClosedTheBrowserLeavesNoEntry) {
  HostWindow host;
  TestView v(host);
  Runtime::Sim().SetPage("http://closing.test/", {{"title", "Closing"}});
  const int id = v.WaitForBrowser();
  ASSERT_GT(id, 0);
  // Loaded once the browser is there, the page's render window is made after the widget was
  // subclassed, and the widget hears of it.
  v.Impl()->LoadURL(zorv::VURL(zorv::VString("http://closing.test/"), true));
  ASSERT_TRUE(v.WaitForURL("http://closing.test/"));
  CefRefPtr<CefKzClient> client = v.Client();
  ASSERT_EQ(GetBrowserWidgetMapSize(), 1u);
  ASSERT_EQ(GetRenderWidgetMapSize(), 1u);
  size_t mark = JournalMark();
  Runtime::Sim().Cmd("closeByPage", {{"id", id}});
  ASSERT_TRUE(PumpUntil([&] { return !Calls("OnBeforeClose", id, mark).empty(); }));
  EXPECT_EQ(client->GetBrowser().get(), nullptr);
  EXPECT_EQ(v.Impl()->GetBrowserIdentifier(), -1);
  EXPECT_EQ(GetBrowserWidgetMapSize(), 0u);
  EXPECT_EQ(GetRenderWidgetMapSize(), 0u);
  EXPECT_EQ(client->GetBrowserWidget(), nullptr);
  EXPECT_EQ(client->GetRenderWidget(), nullptr);
  mark = JournalMark();
  v.Detach();
  EXPECT_EQ(GetBrowserWidgetMapSize(), 0u);
  EXPECT_TRUE(Calls("CefBrowserHost::CloseBrowser", -1, mark).empty());
  client = nullptr;
  v.Delete();
}

// Text messages reach the widget's own procedure as Unicode through the subclass (the page's
// characters: tests/view/input_test.cpp).
TEST_F(AttachTest, SubclassedWidgetKeepsUnicodeText) {
  HostWindow host;
  TestView v(host);
  const int id = v.WaitForBrowser();
  ASSERT_GT(id, 0);
  HWND widget = v.Client()->GetBrowserWidget();
  ASSERT_NE(widget, nullptr);
  ASSERT_EQ(GetWindowLongPtrW(widget, GWLP_WNDPROC), kWidgetProc);
  // U+4E2D and U+20AC are outside Latin-1: a subclass installed through the A functions would
  // hand them on as '?'.
  SetWindowTextW(widget, L"\u4E2D\u20AC");
  EXPECT_EQ(WindowText(widget), L"\u4E2D\u20AC");
  EXPECT_EQ(SendMessageW(widget, WM_GETTEXTLENGTH, 0, 0), 2);
  v.Dispose();
}

// Drags follow the view's DropEnabled flag, read at every drag entry; every download asks
// where to save it.
TEST_F(AttachTest, DragsFollowDropEnabledAndDownloadsAskWhereToSave) {
  HostWindow host;
  TestView v(host);
  const int id = v.WaitForBrowser();
  ASSERT_GT(id, 0);
  std::vector<bool> refused;
  for (bool drop : {true, false, true}) {
    v.View()->SetDropEnabled(drop);
    Runtime::Sim().Cmd("dragEnter", {{"id", id}, {"mask", 1}});
    ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  }
  const nlohmann::json drags = Runtime::Sim().Browser(id)["drags"];
  for (const nlohmann::json& d : drags) refused.push_back(d.value("refused", false));
  EXPECT_EQ(refused, (std::vector<bool>{false, true, false}));

  Runtime::Sim().Cmd("download", {{"id", id}, {"url", "http://files.test/report.pdf"}});
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  const nlohmann::json downloads = Runtime::Sim().Browser(id)["downloads"];
  ASSERT_EQ(downloads.size(), 1u);
  ASSERT_EQ(downloads[0]["continues"].size(), 1u);
  EXPECT_EQ(downloads[0]["continues"][0].value("path", std::string("?")), "");
  EXPECT_EQ(downloads[0]["continues"][0].value("showDialog", false), true);
  v.Dispose();
}

// A view that is in no window has no native parent: no child window can be made; the browser
// still arrives, its window is sized from an empty rectangle (not from garbage), and detach
// closes it.
TEST_F(AttachTest, ViewWithoutNativeParent) {
  ImplCapture capture;
  VWebView* view = new VWebView();
  XWebViewCEF* impl = ImplCapture::last;
  view->FinalizeInit();
  EXPECT_EQ(impl->GetChildWindow(), nullptr);
  const bool arrived = PumpUntil([&] { return impl->GetBrowserIdentifier() != -1; });
  ASSERT_TRUE(arrived);
  const int id = impl->GetBrowserIdentifier();
  RECT rc = {1, 1, 1, 1};
  GetClientRect(Runtime::Sim().Window(id, "browser"), &rc);
  EXPECT_EQ(rc.right, 0);
  EXPECT_EQ(rc.bottom, 0);
  view->PrepareDispose();
  delete view;
}

namespace {

// What the view looked like when its child window received WM_DESTROY during a detach.
struct AtChildDestroy {
  static HWND child;
  static HWND browserWindow;
  static bool seen;
  static bool browserWindowGone;
  static size_t closeCalls, widgetEntries;
  static bool ownerCleared, listenerStillSet, stillIdling;
  static CefKzClient* client;
  static XWebViewCEF* impl;
  static int browser;
  static size_t mark;

  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
    const CWPSTRUCT* m = reinterpret_cast<const CWPSTRUCT*>(lp);
    if (code == HC_ACTION && m->message == WM_DESTROY && m->hwnd == child && !seen) {
      seen = true;
      browserWindowGone = !IsWindow(browserWindow);
      closeCalls = Calls("CefBrowserHost::CloseBrowser", browser, mark).size();
      widgetEntries = GetBrowserWidgetMapSize();
      ownerCleared = client->GetOwner() == nullptr;
      listenerStillSet = impl->GetListener() != nullptr;
      stillIdling = impl->IsIdling();
    }
    return CallNextHookEx(nullptr, code, wp, lp);
  }
};
HWND AtChildDestroy::child = nullptr;
HWND AtChildDestroy::browserWindow = nullptr;
bool AtChildDestroy::seen = false;
bool AtChildDestroy::browserWindowGone = false;
size_t AtChildDestroy::closeCalls = 0, AtChildDestroy::widgetEntries = 0;
bool AtChildDestroy::ownerCleared = false, AtChildDestroy::listenerStillSet = false,
     AtChildDestroy::stillIdling = false;
CefKzClient* AtChildDestroy::client = nullptr;
XWebViewCEF* AtChildDestroy::impl = nullptr;
int AtChildDestroy::browser = 0;
size_t AtChildDestroy::mark = 0;

}  // namespace

// Detach in its order: owner cleared, widget put back and unregistered, the browser closed by
// destroying its window (never CloseBrowser), and only then the child window destroyed; idling
// stops and the listener goes after.
TEST_F(AttachTest, DetachStepsInOrder) {
  HostWindow host;
  TestView v(host);
  const int id = v.WaitForBrowser();
  ASSERT_GT(id, 0);
  ASSERT_EQ(GetBrowserWidgetMapSize(), 1u);
  NullListener listener;
  v.Impl()->SetListener(&listener);
  CefRefPtr<CefKzClient> client = v.Client();
  AtChildDestroy::child = v.Impl()->GetChildWindow();
  AtChildDestroy::browserWindow = Runtime::Sim().Window(id, "browser");
  AtChildDestroy::seen = false;
  AtChildDestroy::client = client.get();
  AtChildDestroy::impl = v.Impl();
  AtChildDestroy::browser = id;
  AtChildDestroy::mark = JournalMark();
  HHOOK hook =
      SetWindowsHookExW(WH_CALLWNDPROC, &AtChildDestroy::Hook, nullptr, GetCurrentThreadId());
  v.Detach();
  UnhookWindowsHookEx(hook);
  ASSERT_TRUE(AtChildDestroy::seen);
  EXPECT_TRUE(AtChildDestroy::ownerCleared);
  EXPECT_EQ(AtChildDestroy::widgetEntries, 0u);
  EXPECT_TRUE(AtChildDestroy::browserWindowGone);
  EXPECT_EQ(AtChildDestroy::closeCalls, 0u);
  EXPECT_TRUE(AtChildDestroy::stillIdling);
  EXPECT_TRUE(AtChildDestroy::listenerStillSet);
  EXPECT_FALSE(v.Impl()->IsIdling());
  EXPECT_EQ(v.Impl()->GetListener(), nullptr);
  client = nullptr;
  v.Delete();
}

// Once the view detached, what the closing browser still reports changes nothing: main-frame
// address and title reports are ignored, drags are cancelled and downloads still ask where to
// save.
TEST_F(AttachTest, ReportsOfTheClosingBrowserAfterDetachAreIgnored) {
  HostWindow host;
  Runtime::Sim().SetPage("http://kept.test/", {{"title", "Kept"}});
  TestView v(host);
  v.Impl()->LoadURL(zorv::VURL(zorv::VString("http://kept.test/"), true));
  const int id = v.WaitForBrowser();
  ASSERT_TRUE(v.WaitForURL("http://kept.test/"));
  zorv::VString* title = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    delete title;
    title = v.Impl()->GetTitle();
    return Narrow(*title) == "Kept";
  }));
  delete title;
  const uint64_t mainFrame = Runtime::Sim().Browser(id)["mainFrame"].value("id", uint64_t(0));
  // Four reports that CEF has queued when the view detaches: the detach destroys the browser
  // window, and the close that follows comes after them, so they reach the client after the
  // detach.
  CefRefPtr<CefKzClient> client = v.Client();
  const size_t mark = JournalMark();
  Runtime::Sim().Cmd("subframeAddressChange",
                     {{"id", id}, {"frame", mainFrame}, {"url", "http://late.test/"}});
  Runtime::Sim().Cmd("titleChange", {{"id", id}, {"title", "Late"}});
  Runtime::Sim().Cmd("dragEnter", {{"id", id}, {"mask", 1}});
  Runtime::Sim().Cmd("download", {{"id", id}, {"url", "http://files.test/late.zip"}});
  v.Detach();
  ASSERT_TRUE(PumpUntil([&] { return !Calls("OnBeforeClose", id, mark).empty(); }));
  // All four reached the client before the close.
  std::vector<std::string> seq;
  for (const std::string& e : Runtime::Sim().Sequence("callback", id, mark)) {
    if (e == "UI OnAddressChange" || e == "UI OnTitleChange" || e == "UI OnDragEnter" ||
        e == "UI OnBeforeDownload" || e == "UI OnBeforeClose")
      seq.push_back(e);
  }
  EXPECT_EQ(seq, (std::vector<std::string>{"UI OnAddressChange", "UI OnTitleChange",
                                           "UI OnDragEnter", "UI OnBeforeDownload",
                                           "UI OnBeforeClose"}));
  EXPECT_EQ(Narrow(client->GetCurrentURL()), "http://kept.test/");
  EXPECT_EQ(Narrow(client->GetCurrentTitle()), "Kept");
  // The drag was refused; the download asked where to save (the browser's record went with it:
  // the journal tells).
  const std::vector<cefsim::Entry> drags = Calls("OnDragEnter", id, mark);
  ASSERT_EQ(drags.size(), 1u);
  EXPECT_EQ(drags[0].result, "true");
  const std::vector<cefsim::Entry> continues = Calls("CefBeforeDownloadCallback::Continue", id, mark);
  ASSERT_EQ(continues.size(), 1u);
  EXPECT_EQ(continues[0].args.value("show_dialog", false), true);
  EXPECT_EQ(continues[0].args.value("download_path", std::string("?")), "");
  client = nullptr;
  v.Delete();
}

// The router answers to the bridge's two function names ("JSBridgeKz_query",
// "JSBridgeKz_cancel", each with "Msg" appended) and to no other.
TEST_F(AttachTest, RouterUsesTheBridgeFunctionNames) {
  HostWindow host;
  TestView v(host);
  ASSERT_GT(v.WaitForBrowser(), 0);
  CefRefPtr<CefKzClient> client = v.Client();
  CefRefPtr<CefMessageRouterBrowserSide> router = client->GetRouter();
  ASSERT_NE(router.get(), nullptr);
  CefRefPtr<CefBrowser> browser = client->GetBrowser();
  struct Case {
    const char* name;
    bool routed;
  };
  for (Case c : {Case{"JSBridgeKz_queryMsg", true}, Case{"JSBridgeKz_cancelMsg", true},
                 Case{"cefQueryMsg", false}, Case{"cefQueryCancelMsg", false},
                 Case{"JSBridgeKz_query", false}}) {
    SCOPED_TRACE(c.name);
    CefRefPtr<CefProcessMessage> m = CefProcessMessage::Create(c.name);
    CefRefPtr<CefListValue> args = m->GetArgumentList();
    // A query or cancellation of a request that no page made.
    args->SetInt(0, 0);
    args->SetInt(1, 999999);
    args->SetBool(2, true);
    args->SetInt(3, 0);
    args->SetInt(4, 999999);
    args->SetString(5, "{}");
    args->SetBool(6, false);
    EXPECT_EQ(router->OnProcessMessageReceived(browser, PID_RENDERER, m), c.routed);
  }
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  browser = nullptr;
  router = nullptr;
  client = nullptr;
  v.Dispose();
}

// The widget procedure of a window that neither map knows is DefWindowProcW's answer; nothing
// is called through a missing saved procedure.
TEST(BrowserWidgetProc, UnknownWindowGoesToDefWindowProc) {
  HWND w = CreateWindowExW(0, L"STATIC", L"abcde", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(FindClientByWindow(w), nullptr);
  // DefWindowProcW answers WM_GETTEXTLENGTH from the window's own text.
  EXPECT_EQ(BrowserWidgetWndProc(w, WM_GETTEXTLENGTH, 0, 0), 5);
  wchar_t text[16] = {};
  EXPECT_EQ(BrowserWidgetWndProc(w, WM_GETTEXT, 16, reinterpret_cast<LPARAM>(text)), 5);
  EXPECT_EQ(std::wstring(text), L"abcde");
  EXPECT_EQ(GetBrowserWidgetMapSize(), 0u);
  DestroyWindow(w);
}

namespace {

// What the client had done when the child window was enabled (the last step of
// OnAfterCreated), and the browser window's size changes before that.
struct AtChildEnable {
  static HWND child;
  static bool seen;
  static int movesBefore;
  static size_t journalAt;
  static bool browserHeld, routerMade, widgetSubclassed;
  static std::wstring browserText;
  static RECT browserRect;
  static CefKzClient* client;

  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
    const CWPSTRUCT* m = reinterpret_cast<const CWPSTRUCT*>(lp);
    if (code == HC_ACTION && !seen) {
      if (m->message == WM_WINDOWPOSCHANGING && WindowClass(m->hwnd) == "CefBrowserWindow" &&
          (reinterpret_cast<const WINDOWPOS*>(m->lParam)->flags & SWP_NOSIZE) == 0)
        ++movesBefore;
      if (m->message == WM_ENABLE && m->hwnd == child && m->wParam == TRUE) {
        seen = true;
        journalAt = JournalMark();
        CefRefPtr<CefBrowser> browser = client->GetBrowser();
        browserHeld = browser.get() != nullptr;
        routerMade = client->GetRouter().get() != nullptr;
        HWND widget = client->GetBrowserWidget();
        widgetSubclassed = widget != nullptr && WndProcOf(widget) == kWidgetProc;
        HWND bw = browserHeld ? browser->GetHost()->GetWindowHandle() : nullptr;
        browserText = bw != nullptr ? WindowText(bw) : L"";
        GetClientRect(bw, &browserRect);
      }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
  }
};
HWND AtChildEnable::child = nullptr;
bool AtChildEnable::seen = false;
int AtChildEnable::movesBefore = 0;
size_t AtChildEnable::journalAt = 0;
bool AtChildEnable::browserHeld = false, AtChildEnable::routerMade = false,
     AtChildEnable::widgetSubclassed = false;
std::wstring AtChildEnable::browserText;
RECT AtChildEnable::browserRect = {0, 0, 0, 0};
CefKzClient* AtChildEnable::client = nullptr;

}  // namespace

// OnAfterCreated in its order: browser and router first, the pending URL loaded, the browser
// window sized, the widget subclassed and the window text set, and only then the child window
// enabled.
TEST_F(AttachTest, OnAfterCreatedStepsInOrder) {
  HostWindow host(400, 300);
  Runtime::Sim().SetPage("http://order.test/", {{"title", "Order"}});
  Runtime::Sim().Cmd("pendingUrlFromGetURL", {{"on", true}});
  Runtime::Sim().Cmd("nextBrowser", {{"sizeDelta", {20, 10}}});
  size_t mark = JournalMark();
  TestView v(host);
  v.Impl()->LoadURL(zorv::VURL(zorv::VString("http://order.test/"), true));
  CefRefPtr<CefKzClient> client = v.Client();
  AtChildEnable::child = v.Impl()->GetChildWindow();
  AtChildEnable::seen = false;
  AtChildEnable::movesBefore = 0;
  AtChildEnable::client = client.get();
  HHOOK hook =
      SetWindowsHookExW(WH_CALLWNDPROC, &AtChildEnable::Hook, nullptr, GetCurrentThreadId());
  const int id = v.WaitForBrowser();
  ASSERT_TRUE(PumpUntil([] { return AtChildEnable::seen; }));
  UnhookWindowsHookEx(hook);
  Runtime::Sim().Cmd("pendingUrlFromGetURL", {{"on", false}});
  ASSERT_GT(id, 0);
  EXPECT_TRUE(AtChildEnable::browserHeld);
  EXPECT_TRUE(AtChildEnable::routerMade);
  EXPECT_TRUE(AtChildEnable::widgetSubclassed);
  EXPECT_EQ(AtChildEnable::browserText, L"http://order.test/");
  EXPECT_EQ(AtChildEnable::browserRect.right, 400);
  EXPECT_EQ(AtChildEnable::browserRect.bottom, 300);
  EXPECT_GT(AtChildEnable::movesBefore, 0);
  // The pending URL went to the main frame within OnAfterCreated, on the UI thread, before the
  // child window was enabled.
  const std::vector<cefsim::Entry> since = Runtime::Sim().Journal(mark);
  std::vector<std::string> seq;
  size_t loadAt = SIZE_MAX;
  for (size_t i = 0; i < since.size(); ++i) {
    const cefsim::Entry& e = since[i];
    if (e.browser != id || (e.name != "OnAfterCreated" && e.name != "CefFrame::LoadURL")) continue;
    seq.push_back(e.thread + " " + e.name);
    if (e.name == "CefFrame::LoadURL" && loadAt == SIZE_MAX) loadAt = mark + i;
  }
  EXPECT_EQ(seq, (std::vector<std::string>{"UI OnAfterCreated", "UI CefFrame::LoadURL"}));
  EXPECT_LT(loadAt, AtChildEnable::journalAt);
  client = nullptr;
  v.Dispose();
}
