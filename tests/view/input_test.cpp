// Input through the host's window: key-downs from the browser widget window to the host window
// and back, button-downs from the render window to the host window and back, focus requests of
// presses in the page's child windows, the render window found and followed when it is replaced,
// the synthetic key and mouse events the host makes, and the edit commands. Recorded as the
// windows' own procedures (the stand-in's, and the host's toolbox window) received it.
#include "tests/view/view_harness.h"
#include "tests/view/window_log.h"

#include <atomic>
#include <functional>
#include <thread>

#include "tests/support/quiet_listener.h"
#include "view/widget_procs.h"

using namespace view_test;

namespace {

const LONG_PTR kWidgetProc = reinterpret_cast<LONG_PTR>(&BrowserWidgetWndProc);
const LONG_PTR kRenderProc = reinterpret_cast<LONG_PTR>(&RenderWidgetWndProc);
const std::set<UINT> kKeys = {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR};
const std::set<UINT> kButtons = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN, WM_LBUTTONUP,
                                 WM_RBUTTONUP,   WM_MBUTTONUP,   WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK,
                                 WM_MOUSEMOVE,   WM_MOUSEWHEEL};

zorv::VURL URL(const char* text) { return zorv::VURL(zorv::VString(text), true); }
LONG_PTR ProcOf(HWND hwnd) { return GetWindowLongPtrW(hwnd, GWLP_WNDPROC); }
// The procedure of a window's class: what a window has once a subclass was put back.
LONG_PTR ClassProcOf(HWND hwnd) { return static_cast<LONG_PTR>(GetClassLongPtrW(hwnd, GCLP_WNDPROC)); }

// Counts the page's requests for the focus.
class RecordingListener : public test_support::QuietListener {
 public:
  void OnFocusRequested() override {
    ++focusRequests;
    if (onFocus) onFocus();
  }
  int focusRequests = 0;
  std::function<void()> onFocus;
};

class InputTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Runtime::Sim().SetPage("http://input.test/", {{"title", "Input"}});
    Runtime::Sim().SetPage("http://other.test/", {{"title", "Other"}});
  }
  void TearDown() override {
    zorv::IFocusable::sFocus = nullptr;
    EXPECT_TRUE(WaitForAllClosed());
    EXPECT_EQ(CountLive(), (LiveCounts{0, 0, 0, 0, 0}));
  }

  // The view's browser, with a page loaded once it exists (its render window is then made after
  // the widget window was subclassed, and the widget hears of it); the browser's id.
  static int Browse(TestView& v, const char* url = "http://input.test/") {
    const int id = v.WaitForBrowser();
    if (id <= 0) return id;
    v.Impl()->LoadURL(URL(url));
    return v.WaitForURL(url) ? id : -1;
  }
};

// A web view inside a system view at (30, 40) of the host window: the render window's points and
// the host window's differ by that offset.
struct OffsetView {
  explicit OffsetView(HostWindow& host) : view(host, false) {
    system.SetParent(host.Content());
    system.SetBounds(zorv::VRect(30, 40, 300, 200));
    view.View()->SetParent(&system);
    view.View()->SetBounds(zorv::VRect(0, 0, 300, 200));
    view.Finalize();
  }
  ~OffsetView() {
    view.Dispose();
    system.SetParent(nullptr);
  }
  zorv::VSystemView system;
  TestView view;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Keys.

// An unmarked key-down at the widget window goes to the host window, not to the widget's own
// procedure; the host gives it to the focused web view, which posts it back marked; the widget's
// own procedure gets it with the mark cleared, and the character the loop translates from it.
// The character translated from the first, unmarked key-down is swallowed.
TEST_F(InputTest, KeyDownGoesThroughTheHostWindowAndBack) {
  HostWindow host;
  TestView v(host);
  const int id = Browse(v);
  ASSERT_GT(id, 0);
  HWND widget = v.Client()->GetBrowserWidget();
  ASSERT_EQ(ProcOf(widget), kWidgetProc);
  zorv::IFocusable::sFocus = v.View();
  HostLog hostLog(host.Hwnd());
  const size_t from = EngineMessageCount(id, "widget");

  PostMessageW(widget, WM_KEYDOWN, 'Q', 0x00100001);
  ASSERT_TRUE(PumpUntil([&] { return Texts(EngineMessages(id, "widget", from), {WM_CHAR}).size() == 1; }));
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  EXPECT_EQ(Texts(hostLog.All(), kKeys), (std::vector<std::string>{Text(WM_KEYDOWN, 'Q', 0x00100001)}));
  EXPECT_EQ(Texts(EngineMessages(id, "widget", from), kKeys),
            (std::vector<std::string>{Text(WM_KEYDOWN, 'Q', 0x00100001), Text(WM_CHAR, 'q', 0x00100001)}));
  v.Dispose();
}

// Messages sent straight to the widget window: key-ups and system keys go to its own procedure
// unchanged, a marked key-down and a marked character with the mark cleared; an unmarked
// character is swallowed; an unmarked key-down goes to the host window only, which keeps it when
// the web view is not the focus.
TEST_F(InputTest, OnlyKeyDownsTakeTheWayThroughTheHost) {
  HostWindow host;
  TestView v(host);
  const int id = Browse(v);
  ASSERT_GT(id, 0);
  HWND widget = v.Client()->GetBrowserWidget();
  zorv::IFocusable::sFocus = nullptr;
  struct Case {
    const char* name;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    std::vector<std::string> widget;  // what the widget's own procedure gets
    std::vector<std::string> host;    // what the host window gets
  };
  const Case cases[] = {
      {"key-up", WM_KEYUP, 'Q', LPARAM(0xC0100001), {Text(WM_KEYUP, 'Q', 0xC0100001)}, {}},
      {"system key-down", WM_SYSKEYDOWN, 'Q', 0x20100001, {Text(WM_SYSKEYDOWN, 'Q', 0x20100001)}, {}},
      {"system key-up", WM_SYSKEYUP, 'Q', LPARAM(0xE0100001), {Text(WM_SYSKEYUP, 'Q', 0xE0100001)}, {}},
      {"marked key-down", WM_KEYDOWN, 'Q', 0x20100001, {Text(WM_KEYDOWN, 'Q', 0x00100001)}, {}},
      {"marked character", WM_CHAR, 'q', 0x20100001, {Text(WM_CHAR, 'q', 0x00100001)}, {}},
      {"character", WM_CHAR, 'q', 0x00100001, {}, {}},
      // Not the web view's: the host keeps it, and its loop translates the character for it.
      {"key-down", WM_KEYDOWN, 'Q', 0x00100001, {},
       {Text(WM_KEYDOWN, 'Q', 0x00100001), Text(WM_CHAR, 'q', 0x00100001)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostLog hostLog(host.Hwnd());
    const size_t from = EngineMessageCount(id, "widget");
    SendMessageW(widget, c.msg, c.wParam, c.lParam);
    // The host's turn: what was posted to it, and anything it would send back.
    for (int i = 0; i < 3; ++i) ServeOnce(0);
    ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
    EXPECT_EQ(Texts(EngineMessages(id, "widget", from), kKeys), c.widget);
    EXPECT_EQ(Texts(hostLog.All(), kKeys), c.host);
  }
  v.Dispose();
}

// Text from an input method arrives as VK_PACKET key-downs with the character in lParam's high
// word: it goes to the page at once, with the character the loop translates from it, intact; the
// host window hears nothing of it, and the next plain character is swallowed again.
TEST_F(InputTest, InputMethodTextGoesStraightToThePage) {
  HostWindow host;
  TestView v(host);
  const int id = Browse(v);
  ASSERT_GT(id, 0);
  HWND widget = v.Client()->GetBrowserWidget();
  zorv::IFocusable::sFocus = v.View();
  HostLog hostLog(host.Hwnd());
  const size_t from = EngineMessageCount(id, "widget");
  for (WPARAM ch : {WPARAM(0x4E2D), WPARAM(0x20AC)})
    PostMessageW(widget, WM_KEYDOWN, VK_PACKET, static_cast<LPARAM>((ch << 16) | 1));
  ASSERT_TRUE(PumpUntil([&] { return Texts(EngineMessages(id, "widget", from), {WM_CHAR}).size() == 2; }));
  SendMessageW(widget, WM_CHAR, 'q', 1);
  std::vector<std::string> chars;
  for (const Msg& m : EngineMessages(id, "widget", from)) {
    if (m.msg == WM_KEYDOWN) {
      EXPECT_EQ(m.wParam, WPARAM(VK_PACKET));
    }
    if (m.msg == WM_CHAR) chars.push_back(Text(WM_CHAR, m.wParam, 0));
  }
  EXPECT_EQ(chars, (std::vector<std::string>{Text(WM_CHAR, 0x4E2D, 0), Text(WM_CHAR, 0x20AC, 0)}));
  EXPECT_TRUE(Texts(hostLog.All(), kKeys).empty());
  v.Dispose();
}

// The web view's native key path: the key-down of the host's event (the second message when the
// first is its WM_CHAR) goes back to the widget window with the mark; anything else is refused
// and nothing is posted. Before the widget window is known the answer is still yes, and no
// stray thread message is left in the queue.
TEST_F(InputTest, NativeKeyEventsPostTheKeyDownMarked) {
  HostWindow host;
  TestView v(host);
  const int id = Browse(v);
  ASSERT_GT(id, 0);
  HWND widget = v.Client()->GetBrowserWidget();
  const MSG keyDown = {host.Hwnd(), WM_KEYDOWN, 'Q', 0x00100001, 0, {0, 0}};
  const MSG character = {host.Hwnd(), WM_CHAR, 'q', 0x00100001, 0, {0, 0}};
  const MSG keyUp = {host.Hwnd(), WM_KEYUP, 'Q', LPARAM(0xC0100001), 0, {0, 0}};
  const MSG sysKeyDown = {host.Hwnd(), WM_SYSKEYDOWN, 'Q', 0x20100001, 0, {0, 0}};
  struct Case {
    const char* name;
    MSG first;
    const MSG* second;
    bool passed;
  };
  const Case cases[] = {
      {"character, then its key-down", character, &keyDown, true},
      {"key-down", keyDown, nullptr, true},
      {"system key-down", sysKeyDown, nullptr, false},
      {"key-up", keyUp, nullptr, false},
      {"character, then a key-up", character, &keyUp, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t from = EngineMessageCount(id, "widget");
    zorv::VKeyEvent* event = zorv::VKeyEvent::CreateFromNativeRecord(c.first, c.second);
    EXPECT_EQ(v.Impl()->SendKeyEvent(*event), c.passed);
    event->Release();
    for (int i = 0; i < 3; ++i) ServeOnce(0);
    std::vector<std::string> expected;
    if (c.passed) expected = {Text(WM_KEYDOWN, 'Q', 0x00100001), Text(WM_CHAR, 'q', 0x00100001)};
    EXPECT_EQ(Texts(EngineMessages(id, "widget", from), kKeys), expected);
  }
  ASSERT_NE(widget, nullptr);
  v.Dispose();

  // No widget window: before attach, and with a browser whose windows have none.
  Runtime::Sim().Cmd("nextBrowser", {{"tree", "noWidget"}});
  TestView bare(host, false);
  for (bool attached : {false, true}) {
    SCOPED_TRACE(attached ? "attached, no widget window" : "before attach");
    if (attached) {
      bare.Finalize();
      ASSERT_GT(bare.WaitForBrowser(), 0);
      ASSERT_EQ(bare.Client()->GetBrowserWidget(), nullptr);
    }
    zorv::VKeyEvent* event = zorv::VKeyEvent::CreateFromNativeRecord(keyDown, nullptr);
    EXPECT_TRUE(bare.Impl()->SendKeyEvent(*event));
    event->Release();
    MSG stray;
    EXPECT_FALSE(PeekMessageW(&stray, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE))
        << "a thread message " << stray.message << " was posted";
  }
  bare.Dispose();
}

// A registered widget window whose client has no owner (a detach is under way): keys pass on to
// its own procedure, characters are still swallowed.
TEST_F(InputTest, WithoutAnOwnerKeysPassOn) {
  RecordingWindow widget(L"Chrome_WidgetWin_test", nullptr);
  CefRefPtr<CefKzClient> client = new CefKzClient(nullptr);
  ASSERT_TRUE(client->SubclassBrowserWidgetWindow(widget.Hwnd()));
  ASSERT_EQ(ProcOf(widget.Hwnd()), kWidgetProc);
  SendMessageW(widget.Hwnd(), WM_KEYDOWN, 'Q', 0x00100001);
  SendMessageW(widget.Hwnd(), WM_CHAR, 'q', 0x00100001);
  SendMessageW(widget.Hwnd(), WM_KEYUP, 'Q', LPARAM(0xC0100001));
  for (int i = 0; i < 3; ++i) ServeOnce(0);
  EXPECT_EQ(Texts(widget.Log(), kKeys),
            (std::vector<std::string>{Text(WM_KEYDOWN, 'Q', 0x00100001), Text(WM_KEYUP, 'Q', 0xC0100001)}));
  client->RestoreSubclassedWindows();
  EXPECT_EQ(ProcOf(widget.Hwnd()), RecordingWindow::OwnProc());
  client = nullptr;
}

// Synthetic keys (no native message) become CEF key events: the kind gives the type, the
// modifier bits their flags in the table's order, letters and digits their own key code (a small
// letter its capital's), the text without modifiers the unmodified character (the character when
// that text is empty or missing). Without a browser nothing is sent and the answer is no.
TEST_F(InputTest, SyntheticKeysBecomeCefKeyEvents) {
  HostWindow host;
  TestView v(host);
  const int id = v.WaitForBrowser();
  ASSERT_GT(id, 0);
  const zorv::OsType kDown = zorv::kKEY_DOWN_EVENT, kUp = zorv::kKEY_UP_EVENT, kOther = 0x78787878;
  struct Case {
    const char* name;
    zorv::OsType kind;
    uint32_t keyCode;
    const wchar_t* text;
    const wchar_t* plain;  // null: the event has no text without modifiers
    zorv::KeyModifiers modifiers;
    int type, code, character, unmodified, flags;
  };
  const Case cases[] = {
      {"'q', key code 0", kDown, 0, L"q", L"q", 0, KEYEVENT_KEYDOWN, 81, 'q', 'q', 0},
      {"'5'", kDown, 0, L"5", L"5", 0, KEYEVENT_KEYDOWN, 53, '5', '5', 0},
      {"'!' keeps its key code", kDown, 0x31, L"!", L"1", 0x02, KEYEVENT_KEYDOWN, 0x31, '!', '1', 2},
      {"capital, key-up", kUp, 0, L"A", L"a", 0x02, KEYEVENT_KEYUP, 65, 'A', 'a', 2},
      {"another kind, empty plain text", kOther, 7, L"z", L"", 0, KEYEVENT_RAWKEYDOWN, 90, 'z', 'z', 0},
      {"no text", kDown, 46, L"", nullptr, 0, KEYEVENT_KEYDOWN, 46, 0, 0, 0},
      {"outside Latin-1", kDown, 0, L"\u4E2D", L"\u4E2D", 0, KEYEVENT_KEYDOWN, 0, 0x4E2D, 0x4E2D, 0},
      {"accented letter", kDown, 0x41, L"\u00E9", L"\u00E9", 0, KEYEVENT_KEYDOWN, 0x41, 0xE9, 0xE9, 0},
      {"0x20 and 0x08", kDown, 0x70, L"", nullptr, 0x28, KEYEVENT_KEYDOWN, 0x70, 0, 0, 12},
      {"0x20 alone", kDown, 0x70, L"", nullptr, 0x20, KEYEVENT_KEYDOWN, 0x70, 0, 0, 12},
      {"0x08 alone", kDown, 0x70, L"", nullptr, 0x08, KEYEVENT_KEYDOWN, 0x70, 0, 0, 8},
      {"0x01", kDown, 0x70, L"", nullptr, 0x01, KEYEVENT_KEYDOWN, 0x70, 0, 0, 128},
      {"0x04", kDown, 0x70, L"", nullptr, 0x04, KEYEVENT_KEYDOWN, 0x70, 0, 0, 1},
      {"0x10", kDown, 0x70, L"", nullptr, 0x10, KEYEVENT_KEYDOWN, 0x70, 0, 0, 4},
      {"bits above 0x20", kDown, 0x70, L"", nullptr, 0xC0, KEYEVENT_KEYDOWN, 0x70, 0, 0, 0},
      {"only the low byte", kDown, 0x70, L"", nullptr, 0x110, KEYEVENT_KEYDOWN, 0x70, 0, 0, 4},
      {"every bit", kDown, 0x70, L"", nullptr, 0xFF, KEYEVENT_KEYDOWN, 0x70, 0, 0, 143},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t keysBefore = Runtime::Sim().Browser(id)["keys"].size();
    const zorv::VString plain(c.plain != nullptr ? c.plain : L"");
    zorv::VKeyEvent* event = zorv::VKeyEvent::CreateKeyEvent(
        c.kind, c.keyCode, zorv::VString(c.text), c.plain != nullptr ? &plain : nullptr, c.modifiers, false);
    EXPECT_TRUE(v.Impl()->SendKeyEvent(*event));
    event->Release();
    const nlohmann::json keys = Runtime::Sim().Browser(id)["keys"];
    ASSERT_EQ(keys.size(), keysBefore + 1);
    const nlohmann::json& k = keys.back();
    EXPECT_EQ(k["type"], c.type);
    EXPECT_EQ(k["windows_key_code"], c.code);
    EXPECT_EQ(k["character"], c.character);
    EXPECT_EQ(k["unmodified_character"], c.unmodified);
    EXPECT_EQ(k["modifiers"], c.flags);
    EXPECT_EQ(k["native_key_code"], 0);
    EXPECT_EQ(k["is_system_key"], 0);
    EXPECT_EQ(k["focus_on_editable_field"], 0);
    EXPECT_EQ(k["thread"], "UI");
  }
  v.Dispose();

  Runtime::Sim().Cmd("nextBrowser", {{"never", true}});
  TestView none(host);
  const size_t mark = JournalMark();
  zorv::VKeyEvent* event = zorv::VKeyEvent::CreateTextEvent(kDown, zorv::VString("q"), zorv::VString("q"), 0, false);
  EXPECT_FALSE(none.Impl()->SendKeyEvent(*event));
  event->Release();
  EXPECT_TRUE(Calls("CefBrowserHost::SendKeyEvent", -1, mark).empty());
  none.Dispose();
}

namespace {

// An implementation that notes every SendKeyEvent call made through the interface.
class KeySpy : public XWebViewCEF {
 public:
  struct Call {
    zorv::OsType kind;
    uint32_t keyCode;
    zorv::UniChar first;
    zorv::KeyModifiers modifiers;
  };
  bool SendKeyEvent(const zorv::VKeyEvent& event) override {
    calls.push_back(Call{event.GetKind(), event.GetKeyCode(), event.GetFirstUniChar(), event.GetModifiers()});
    return XWebViewCEF::SendKeyEvent(event);
  }
  static IWebViewImpl* Create(VWebView*) {
    last = new KeySpy();
    return last;
  }
  std::vector<Call> calls;
  static inline KeySpy* last = nullptr;
};

}  // namespace

// The edit commands: a key-down then a key-up of "c", "v", "x" or "a" with the shortcut modifier,
// or of the Delete key with none, each made by the toolbox, sent through SendKeyEvent and
// released right after; undo and redo go to the focused frame. Without a browser no key event is
// made, and undo and redo still answer yes.
TEST_F(InputTest, EditCommandsAreShortcutKeysAndFrameCommands) {
  HostWindow host;
  const WebViewImplFactory previous =
      VWebView::SetImplFactory(WebViewImplFactory{&KeySpy::Create, &GetWebViewImplBrowserIdentifier});
  VWebView* view = new VWebView();
  VWebView::SetImplFactory(previous);
  KeySpy* spy = KeySpy::last;
  ASSERT_NE(spy, nullptr);
  view->SetParent(host.Content());
  view->FinalizeInit();
  ASSERT_TRUE(PumpUntil([&] { return spy->GetBrowserIdentifier() != -1; }));
  const int id = spy->GetBrowserIdentifier();
  const long liveKeys = zorv::VInstrument::GetLiveCount(zorv::kLIVE_KEYEVENT);
  struct Case {
    const char* name;
    std::function<void()> command;
    int code;
    int character;
    int flags;
  };
  const Case cases[] = {
      {"Copy", [&] { spy->Copy(); }, 67, 'c', EVENTFLAG_CONTROL_DOWN},
      {"Paste", [&] { spy->Paste(); }, 86, 'v', EVENTFLAG_CONTROL_DOWN},
      {"Cut", [&] { spy->Cut(); }, 88, 'x', EVENTFLAG_CONTROL_DOWN},
      {"SelectAll", [&] { spy->SelectAll(); }, 65, 'a', EVENTFLAG_CONTROL_DOWN},
      {"DeleteSelection", [&] { spy->DeleteSelection(); }, 46, 0, 0},
      {"the document's copy", [&] { view->DoCopy(nullptr); }, 67, 'c', EVENTFLAG_CONTROL_DOWN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    spy->calls.clear();
    const size_t keysBefore = Runtime::Sim().Browser(id)["keys"].size();
    c.command();
    ASSERT_EQ(spy->calls.size(), 2u);
    EXPECT_EQ(spy->calls[0].kind, zorv::kKEY_DOWN_EVENT);
    EXPECT_EQ(spy->calls[1].kind, zorv::kKEY_UP_EVENT);
    for (const KeySpy::Call& call : spy->calls)
      EXPECT_EQ(call.modifiers, c.code == 46 ? zorv::kKEY_MODIFIERS_NONE : zorv::kKEY_MODIFIERS_SHORTCUT);
    EXPECT_EQ(zorv::VInstrument::GetLiveCount(zorv::kLIVE_KEYEVENT), liveKeys) << "an event was kept";
    const nlohmann::json keys = Runtime::Sim().Browser(id)["keys"];
    ASSERT_EQ(keys.size(), keysBefore + 2);
    for (size_t i = 0; i < 2; ++i) {
      const nlohmann::json& k = keys[keysBefore + i];
      EXPECT_EQ(k["type"], i == 0 ? KEYEVENT_KEYDOWN : KEYEVENT_KEYUP);
      EXPECT_EQ(k["windows_key_code"], c.code);
      EXPECT_EQ(k["character"], c.character);
      EXPECT_EQ(k["unmodified_character"], c.character);
      EXPECT_EQ(k["modifiers"], c.flags);
    }
  }
  {
    SCOPED_TRACE("undo and redo");
    size_t mark = JournalMark();
    EXPECT_TRUE(spy->Undo());
    EXPECT_TRUE(spy->Redo());
    std::vector<std::string> edits;
    for (const cefsim::Entry& e : Runtime::Sim().Journal(mark))
      if (e.name == "CefFrame::Undo" || e.name == "CefFrame::Redo") edits.push_back(e.name);
    EXPECT_EQ(edits, (std::vector<std::string>{"CefFrame::Undo", "CefFrame::Redo"}));
    Runtime::Sim().Cmd("focusedFrame", {{"id", id}, {"which", "null"}});
    mark = JournalMark();
    EXPECT_TRUE(spy->Undo());
    EXPECT_TRUE(spy->Redo());
    EXPECT_TRUE(Calls("CefFrame::Undo", -1, mark).empty());
    EXPECT_TRUE(Calls("CefFrame::Redo", -1, mark).empty());
    Runtime::Sim().Cmd("focusedFrame", {{"id", id}, {"which", "main"}});
  }
  view->PrepareDispose();
  view->SetParent(nullptr);
  delete view;

  // Without a browser.
  Runtime::Sim().Cmd("nextBrowser", {{"never", true}});
  VWebView::SetImplFactory(WebViewImplFactory{&KeySpy::Create, &GetWebViewImplBrowserIdentifier});
  VWebView* bare = new VWebView();
  VWebView::SetImplFactory(previous);
  spy = KeySpy::last;
  bare->SetParent(host.Content());
  bare->FinalizeInit();
  const size_t mark = JournalMark();
  spy->Copy();
  spy->Paste();
  spy->Cut();
  spy->SelectAll();
  spy->DeleteSelection();
  EXPECT_TRUE(spy->Undo());
  EXPECT_TRUE(spy->Redo());
  EXPECT_TRUE(spy->calls.empty());
  EXPECT_TRUE(Calls("CefBrowserHost::SendKeyEvent", -1, mark).empty());
  bare->PrepareDispose();
  bare->SetParent(nullptr);
  delete bare;
}

// ---------------------------------------------------------------------------------------------
// Mouse.

// A button-down in the render window reaches the host window in the host window's coordinates
// (the render window's own procedure does not see it there); the host gives it to the web view,
// which hands it to the render window's own procedure, with the subclass lifted, at the render
// window's point again.
TEST_F(InputTest, ButtonDownsGoThroughTheHostWindowAndBack) {
  HostWindow host(400, 300);
  OffsetView o(host);
  const int id = Browse(o.view);
  ASSERT_GT(id, 0);
  HWND render = o.view.Client()->GetRenderWidget();
  ASSERT_NE(render, nullptr);
  ASSERT_EQ(ProcOf(render), kRenderProc);
  for (UINT button : {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN}) {
    SCOPED_TRACE(button);
    HostLog hostLog(host.Hwnd());
    const size_t from = EngineMessageCount(id, "render");
    SentLog sent({render}, {button});
    SendMessageW(render, button, MK_LBUTTON, MAKELPARAM(10, 20));
    EXPECT_EQ(Texts(hostLog.All(), kButtons), (std::vector<std::string>{Text(button, MK_LBUTTON, MAKELPARAM(40, 60))}));
    EXPECT_EQ(Texts(EngineMessages(id, "render", from), kButtons),
              (std::vector<std::string>{Text(button, MK_LBUTTON, MAKELPARAM(10, 20))}));
    // The first went to this procedure, the one that came back to the page's own.
    ASSERT_EQ(sent.All().size(), 2u);
    EXPECT_EQ(sent.All()[0].proc, kRenderProc);
    EXPECT_EQ(sent.All()[1].proc, ClassProcOf(render));
    EXPECT_EQ(ProcOf(render), kRenderProc) << "the subclass is back";
  }
  {
    SCOPED_TRACE("a point left of the render window");
    HostLog hostLog(host.Hwnd());
    const size_t from = EngineMessageCount(id, "render");
    SendMessageW(render, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, 3));
    EXPECT_EQ(Texts(hostLog.All(), kButtons),
              (std::vector<std::string>{Text(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(25, 43))}));
    // That point of the host window is outside the web view: nothing comes back.
    EXPECT_TRUE(EngineMessages(id, "render", from).empty());
  }
}

// Double-clicks, button-ups and moves go straight to the render window's own procedure; the host
// window hears nothing of them. (The wheel too goes to the page's own procedure; Windows then hands
// a wheel the page leaves to the parent windows, so the host may hear of it that way.)
TEST_F(InputTest, OtherMouseMessagesAreNotRouted) {
  HostWindow host(400, 300);
  OffsetView o(host);
  const int id = Browse(o.view);
  ASSERT_GT(id, 0);
  HWND render = o.view.Client()->GetRenderWidget();
  for (UINT msg : {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP,
                   WM_MOUSEMOVE}) {
    SCOPED_TRACE(msg);
    HostLog hostLog(host.Hwnd());
    const size_t from = EngineMessageCount(id, "render");
    SendMessageW(render, msg, 0, MAKELPARAM(10, 20));
    EXPECT_TRUE(hostLog.All().empty());
    EXPECT_EQ(Texts(EngineMessages(id, "render", from), kButtons),
              (std::vector<std::string>{Text(msg, 0, MAKELPARAM(10, 20))}));
  }
}

// A button pressed in a child window of the render window: the page's own procedure handles the
// notice first; then the listener is asked to focus the web view only when there is a listener,
// the view is not the focused object and it is enabled.
TEST_F(InputTest, PressInAChildWindowAsksForTheFocusWhenItCan) {
  HostWindow host(400, 300);
  OffsetView o(host);
  const int id = Browse(o.view);
  ASSERT_GT(id, 0);
  HWND render = o.view.Client()->GetRenderWidget();
  RecordingListener listener;
  size_t ownSawNotice = 0;
  listener.onFocus = [&] {
    ownSawNotice = Texts(EngineMessages(id, "render"), {WM_PARENTNOTIFY}).size();
  };
  struct Case {
    const char* name;
    bool withListener, focused, enabled;
    UINT event;
    int requests;
  };
  const Case cases[] = {
      {"left press", true, false, true, WM_LBUTTONDOWN, 1},
      {"right press", true, false, true, WM_RBUTTONDOWN, 1},
      {"middle press", true, false, true, WM_MBUTTONDOWN, 1},
      {"no listener", false, false, true, WM_LBUTTONDOWN, 0},
      {"the view has the focus", true, true, true, WM_LBUTTONDOWN, 0},
      {"the view is disabled", true, false, false, WM_LBUTTONDOWN, 0},
      {"a child window made", true, false, true, WM_CREATE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    o.view.Impl()->SetListener(c.withListener ? &listener : nullptr);
    zorv::IFocusable::sFocus = c.focused ? o.view.View() : nullptr;
    o.view.View()->SetEnabled(c.enabled);
    listener.focusRequests = 0;
    ownSawNotice = 0;
    const size_t notices = Texts(EngineMessages(id, "render"), {WM_PARENTNOTIFY}).size();
    SendMessageW(render, WM_PARENTNOTIFY, MAKEWPARAM(c.event, 0), MAKELPARAM(3, 4));
    EXPECT_EQ(listener.focusRequests, c.requests);
    EXPECT_EQ(Texts(EngineMessages(id, "render"), {WM_PARENTNOTIFY}).size(), notices + 1);
    if (c.requests > 0) {
      EXPECT_EQ(ownSawNotice, notices + 1) << "asked before the page's own procedure";
    }
  }
  o.view.View()->SetEnabled(true);
  zorv::IFocusable::sFocus = nullptr;
  o.view.Impl()->SetListener(nullptr);
}

// While the page's press has the listener asking for the focus, a host thread replaces the
// listener: the replacement returns only once that call has ended, so the host may destroy the
// old listener as soon as it returns.
TEST_F(InputTest, AListenerReplacedDuringAFocusRequestWaitsForIt) {
  HostWindow host(400, 300);
  OffsetView o(host);
  ASSERT_GT(Browse(o.view), 0);
  HWND render = o.view.Client()->GetRenderWidget();
  RecordingListener listener, replacement;
  std::atomic<bool> replaced{false};
  bool replacedWhileInside = true;
  std::thread changer;
  const auto spinUntil = [](const std::function<bool()>& condition, int timeout_ms) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeout_ms);
    while (!condition() && GetTickCount64() < end) SwitchToThread();
    return condition();
  };
  listener.onFocus = [&] {
    changer = std::thread([&] {
      o.view.Impl()->SetListener(&replacement);
      replaced = true;
    });
    // The new listener is in place at once; what the thread then waits for is this call. It
    // must not return within a while that is ample for it to return when it does not wait.
    EXPECT_TRUE(spinUntil([&] { return o.view.Impl()->GetListener() == &replacement; }, 5000));
    spinUntil([&] { return replaced.load(); }, 300);
    replacedWhileInside = replaced.load();
  };
  o.view.Impl()->SetListener(&listener);
  zorv::IFocusable::sFocus = nullptr;
  SendMessageW(render, WM_PARENTNOTIFY, MAKEWPARAM(WM_LBUTTONDOWN, 0), MAKELPARAM(3, 4));
  ASSERT_EQ(listener.focusRequests, 1);
  ASSERT_TRUE(changer.joinable());
  changer.join();
  EXPECT_TRUE(replaced.load());
  EXPECT_FALSE(replacedWhileInside) << "the replacement returned while the old listener was in a call";
  o.view.Impl()->SetListener(nullptr);
}

// Presses the host makes itself become CEF clicks at the view's point (truncated toward zero):
// click counts 2 and 3 are kept and any other is 1, button 1 is the left button and any other the
// right one, the modifier bits give their flags; only the button-down is sent. Without a browser
// nothing is sent.
TEST_F(InputTest, SyntheticPressesBecomeCefClicks) {
  HostWindow host(400, 300);
  OffsetView o(host);
  const int id = Browse(o.view);
  ASSERT_GT(id, 0);
  struct Case {
    float x, y;
    long button, clicks;
    zorv::KeyModifiers modifiers;
    int cx, cy, cbutton, ccount, flags;
  };
  const Case cases[] = {
      {-3.7f, 10.9f, 1, 1, 0, -3, 10, MBT_LEFT, 1, 0},
      {5.5f, 6.5f, 2, 2, 0x02, 5, 6, MBT_RIGHT, 2, EVENTFLAG_SHIFT_DOWN},
      {0.f, 0.f, 3, 3, 0x10, 0, 0, MBT_RIGHT, 3, EVENTFLAG_CONTROL_DOWN},
      {7.f, 8.f, 1, 4, 0x28, 7, 8, MBT_LEFT, 1, EVENTFLAG_ALT_DOWN | EVENTFLAG_CONTROL_DOWN},
      {-0.5f, -0.99f, 1, 0, 0x01, 0, 0, MBT_LEFT, 1, EVENTFLAG_COMMAND_DOWN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ") button " << c.button << " clicks " << c.clicks);
    zorv::VPointOf<float> global(c.x, c.y);
    o.view.View()->FrameToGlobal(global);
    const zorv::VMouseEvent press(global, c.button, c.clicks, c.modifiers);
    zorv::VPointOf<float> where;
    const size_t before = Runtime::Sim().Browser(id)["mouse"].size();
    o.view.Impl()->SendMouseEvent(press, where);
    o.view.Impl()->SendMouseUpEvent(press, where);
    const nlohmann::json mouse = Runtime::Sim().Browser(id)["mouse"];
    ASSERT_EQ(mouse.size(), before + 1) << "exactly the button-down";
    const nlohmann::json& m = mouse.back();
    EXPECT_EQ(m["x"], c.cx);
    EXPECT_EQ(m["y"], c.cy);
    EXPECT_EQ(m["button"], c.cbutton);
    EXPECT_EQ(m["clickCount"], c.ccount);
    EXPECT_EQ(m["modifiers"], c.flags);
    EXPECT_EQ(m["mouseUp"], false);
  }
}

// Without a registered render window the native path sends nothing and changes no procedure;
// without a browser the synthetic path sends nothing.
TEST_F(InputTest, PressesWithoutTheirWindowOrBrowserSendNothing) {
  HostWindow host(400, 300);
  Runtime::Sim().Cmd("nextBrowser", {{"render", "none"}});
  TestView v(host);
  const int id = Browse(v);
  ASSERT_GT(id, 0);
  ASSERT_EQ(v.Client()->GetRenderWidget(), nullptr);
  MSG native = {host.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20), 0, {0, 0}};
  zorv::VPointOf<float> where;
  const size_t mark = JournalMark();
  v.Impl()->SendMouseEvent(zorv::VMouseEvent(native), where);
  EXPECT_TRUE(Runtime::Sim().Journal(mark).empty());
  v.Dispose();

  Runtime::Sim().Cmd("nextBrowser", {{"never", true}});
  TestView none(host);
  none.Impl()->SendMouseEvent(zorv::VMouseEvent(zorv::VPointOf<float>(5, 5), 1, 1, 0), where);
  none.Impl()->SendMouseEvent(zorv::VMouseEvent(native), where);
  EXPECT_TRUE(Calls("CefBrowserHost::SendMouseClickEvent", -1, mark).empty());
  none.Dispose();
}

// ---------------------------------------------------------------------------------------------
// The render window.

// Made once the widget window is subclassed, the render window is registered by its creation
// notice. Made before (a URL that OnAfterCreated loads makes it inside that step), it is found
// only by SubclassRenderWidget, which does nothing while one is registered, without a browser or
// without a widget window.
TEST_F(InputTest, RenderWindowByItsNoticeOrBySubclassRenderWidget) {
  HostWindow host;
  {
    SCOPED_TRACE("loaded after the browser came");
    TestView v(host);
    const int id = Browse(v);
    ASSERT_GT(id, 0);
    HWND render = Runtime::Sim().Window(id, "render");
    EXPECT_EQ(v.Client()->GetRenderWidget(), render);
    EXPECT_EQ(ProcOf(render), kRenderProc);
    EXPECT_EQ(FindClientByRenderWidget(render), v.Client().get());
    v.Client()->SubclassRenderWidget();
    EXPECT_EQ(v.Client()->GetRenderWidget(), render);
    EXPECT_EQ(GetRenderWidgetMapSize(), 1u);
    v.Dispose();
  }
  {
    SCOPED_TRACE("loaded by OnAfterCreated");
    // A page whose renderer never asks for the bridge: its check would subclass the render
    // window too.
    Runtime::Sim().SetPage("http://quiet.test/", {{"title", "Quiet"}, {"bridge", false}});
    TestView v(host);
    v.Impl()->LoadURL(URL("http://quiet.test/"));
    const int id = v.WaitForBrowser();
    ASSERT_GT(id, 0);
    ASSERT_TRUE(v.WaitForURL("http://quiet.test/"));
    HWND render = Runtime::Sim().Window(id, "render");
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(v.Client()->GetRenderWidget(), nullptr);
    EXPECT_EQ(ProcOf(render), ClassProcOf(render));
    v.Client()->SubclassRenderWidget();
    EXPECT_EQ(v.Client()->GetRenderWidget(), render);
    EXPECT_EQ(ProcOf(render), kRenderProc);
    v.Dispose();
  }
  {
    SCOPED_TRACE("no browser, no widget window");
    Runtime::Sim().Cmd("nextBrowser", {{"never", true}});
    TestView none(host);
    none.Client()->SubclassRenderWidget();
    EXPECT_EQ(none.Client()->GetRenderWidget(), nullptr);
    none.Dispose();
    Runtime::Sim().Cmd("nextBrowser", {{"tree", "noWidget"}});
    TestView bare(host);
    ASSERT_GT(Browse(bare), 0);
    bare.Client()->SubclassRenderWidget();
    EXPECT_EQ(bare.Client()->GetRenderWidget(), nullptr);
    EXPECT_EQ(GetRenderWidgetMapSize(), 0u);
    bare.Dispose();
  }
}

// The render window replaced while the view is attached: destroyed first and made again (its
// destruction notice lets the registered one go, the creation notice registers the new one), or
// as a new renderer process does it (the new one first: the old one gets its procedure back and
// leaves the map while it still exists, and goes later without a notice). Presses in the new one
// take the way through the host.
TEST_F(InputTest, RenderWindowRecreatedWhileAttached) {
  for (const char* how : {"recreateRenderWindow", "swapRenderWindow"}) {
    SCOPED_TRACE(how);
    HostWindow host(400, 300);
    OffsetView o(host);
    const int id = Browse(o.view);
    ASSERT_GT(id, 0);
    HWND old = o.view.Client()->GetRenderWidget();
    ASSERT_NE(old, nullptr);
    Runtime::Sim().Cmd(how, {{"id", id}});
    ASSERT_TRUE(PumpUntil([&] {
      HWND now = Runtime::Sim().Window(id, "render");
      return now != nullptr && now != old;
    }));
    HWND render = Runtime::Sim().Window(id, "render");
    EXPECT_EQ(o.view.Client()->GetRenderWidget(), render);
    EXPECT_EQ(ProcOf(render), kRenderProc);
    EXPECT_EQ(FindClientByRenderWidget(old), nullptr);
    EXPECT_EQ(GetRenderWidgetMapSize(), 1u);
    if (IsWindow(old)) {
      EXPECT_EQ(ProcOf(old), ClassProcOf(old)) << "the old one still subclassed";
    }
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(old); }));
    EXPECT_EQ(o.view.Client()->GetRenderWidget(), render);
    HostLog hostLog(host.Hwnd());
    const size_t from = EngineMessageCount(id, "render");
    SendMessageW(render, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20));
    EXPECT_EQ(Texts(hostLog.All(), kButtons).size(), 1u);
    EXPECT_EQ(Texts(EngineMessages(id, "render", from), kButtons),
              (std::vector<std::string>{Text(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20))}));
  }
  // A navigation to a new renderer process swaps it the same way.
  HostWindow host;
  TestView v(host);
  const int id = Browse(v);
  ASSERT_GT(id, 0);
  HWND old = v.Client()->GetRenderWidget();
  Runtime::Sim().Cmd("crossProcessNext", {{"id", id}});
  v.Impl()->LoadURL(URL("http://other.test/"));
  ASSERT_TRUE(v.WaitForURL("http://other.test/"));
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(old); }));
  EXPECT_EQ(v.Client()->GetRenderWidget(), Runtime::Sim().Window(id, "render"));
  EXPECT_NE(v.Client()->GetRenderWidget(), old);
  v.Dispose();
}

// The destruction notice of any render window lets the registered one go, even when another is
// going; the creation of another registers it and puts the first one's procedure back. The test's
// own "Chrome_RenderWidgetHostHWND" (its class registered with the W function) keeps receiving
// Unicode characters through the subclass.
TEST_F(InputTest, AnyRenderWindowsDestructionLetsTheRegisteredOneGo) {
  HostWindow host;
  TestView v(host);
  const int id = Browse(v);
  ASSERT_GT(id, 0);
  HWND widget = v.Client()->GetBrowserWidget();
  HWND first = v.Client()->GetRenderWidget();
  ASSERT_NE(first, nullptr);
  RecordingWindow second(L"Chrome_RenderWidgetHostHWND", widget);
  EXPECT_EQ(v.Client()->GetRenderWidget(), second.Hwnd());
  EXPECT_EQ(ProcOf(second.Hwnd()), kRenderProc);
  EXPECT_EQ(ProcOf(first), ClassProcOf(first)) << "the first one kept the subclass";
  EXPECT_EQ(GetRenderWidgetMapSize(), 1u);
  for (WPARAM ch : {WPARAM(0x4E2D), WPARAM(0x20AC)}) SendMessageW(second.Hwnd(), WM_CHAR, ch, 1);
  EXPECT_EQ(Texts(second.Log(), {WM_CHAR}),
            (std::vector<std::string>{Text(WM_CHAR, 0x4E2D, 1), Text(WM_CHAR, 0x20AC, 1)}));
  // The first one goes: the registered one, the second, is put back and let go.
  Runtime::Sim().Cmd("destroyRenderWindow", {{"id", id}});
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(first); }));
  EXPECT_EQ(v.Client()->GetRenderWidget(), nullptr);
  EXPECT_EQ(ProcOf(second.Hwnd()), RecordingWindow::OwnProc());
  EXPECT_EQ(GetRenderWidgetMapSize(), 0u);
  v.Dispose();
}

// Characters outside Latin-1 reach the page's own procedures intact through both subclasses.
TEST_F(InputTest, UnicodeCharactersArriveIntact) {
  HostWindow host;
  TestView v(host);
  const int id = Browse(v);
  ASSERT_GT(id, 0);
  HWND widget = v.Client()->GetBrowserWidget();
  HWND render = v.Client()->GetRenderWidget();
  const size_t fromWidget = EngineMessageCount(id, "widget");
  const size_t fromRender = EngineMessageCount(id, "render");
  // Two characters outside Latin-1, and the two halves of U+1F600.
  const WPARAM chars[] = {0x4E2D, 0x20AC, 0xD83D, 0xDE00};
  std::vector<std::string> expected;
  for (WPARAM ch : chars) {
    // At the widget window a character goes on only as the loop translates it from a key-down
    // that came back from the host: marked.
    SendMessageW(widget, WM_CHAR, ch, 0x20000001);
    SendMessageW(render, WM_CHAR, ch, 1);
    expected.push_back(Text(WM_CHAR, ch, 1));
  }
  EXPECT_EQ(Texts(EngineMessages(id, "widget", fromWidget), {WM_CHAR}), expected);
  EXPECT_EQ(Texts(EngineMessages(id, "render", fromRender), {WM_CHAR}), expected);
  v.Dispose();
}

// Before the client holds a browser, creation notices are not looked at.
TEST_F(InputTest, WithoutABrowserCreationNoticesAreNotExamined) {
  RecordingWindow widget(L"Chrome_WidgetWin_test", nullptr);
  CefRefPtr<CefKzClient> client = new CefKzClient(nullptr);
  ASSERT_TRUE(client->SubclassBrowserWidgetWindow(widget.Hwnd()));
  {
    RecordingWindow render(L"Chrome_RenderWidgetHostHWND", widget.Hwnd());
    EXPECT_EQ(client->GetRenderWidget(), nullptr);
    EXPECT_EQ(ProcOf(render.Hwnd()), RecordingWindow::OwnProc());
    client->SubclassRenderWidget();
    EXPECT_EQ(client->GetRenderWidget(), nullptr);
  }
  client->RestoreSubclassedWindows();
  client = nullptr;
  EXPECT_EQ(GetRenderWidgetMapSize(), 0u);
}

// Once the view detached, a message still reaching the render window's procedure for a
// registered render window gets 0, and the page's own procedure never sees it.
TEST_F(InputTest, WithoutAnOwnerTheRenderProcedureAnswersZero) {
  RecordingWindow render(L"Chrome_RenderWidgetHostHWND", nullptr);
  SetWindowTextW(render.Hwnd(), L"abc");
  CefRefPtr<CefKzClient> client = new CefKzClient(nullptr);
  ASSERT_TRUE(client->SubclassRenderWindow(render.Hwnd()));
  EXPECT_EQ(SendMessageW(render.Hwnd(), WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_EQ(SendMessageW(render.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1)), 0);
  EXPECT_EQ(SendMessageW(render.Hwnd(), WM_APP, 0, 0), 0);
  EXPECT_TRUE(render.Log().empty());
  client->RestoreSubclassedWindows();
  EXPECT_EQ(SendMessageW(render.Hwnd(), WM_GETTEXTLENGTH, 0, 0), 3);
  client = nullptr;
}

// Two web views in one process: each window finds its own client, keys go to each view's own
// host window and presses come back to each view's own render window.
TEST_F(InputTest, TwoViewsEachFindTheirOwnClient) {
  HostWindow hostA(300, 200), hostB(300, 200);
  TestView a(hostA), b(hostB);
  a.View()->SetBounds(zorv::VRect(0, 0, 300, 200));
  b.View()->SetBounds(zorv::VRect(0, 0, 300, 200));
  const int idA = Browse(a, "http://input.test/");
  const int idB = Browse(b, "http://other.test/");
  ASSERT_GT(idA, 0);
  ASSERT_GT(idB, 0);
  struct Side {
    TestView* view;
    HostWindow* host;
    int id;
  } sides[] = {{&a, &hostA, idA}, {&b, &hostB, idB}};
  EXPECT_EQ(GetBrowserWidgetMapSize(), 2u);
  EXPECT_EQ(GetRenderWidgetMapSize(), 2u);
  for (const Side& s : sides) {
    EXPECT_EQ(FindClientByWindow(s.view->Client()->GetBrowserWidget()), s.view->Client().get());
    EXPECT_EQ(FindClientByWindow(s.view->Client()->GetRenderWidget()), s.view->Client().get());
  }
  for (const Side& s : sides) {
    SCOPED_TRACE(s.id);
    zorv::IFocusable::sFocus = s.view->View();
    HostLog logA(hostA.Hwnd());
    HostLog logB(hostB.Hwnd());
    const size_t from = EngineMessageCount(s.id, "widget");
    PostMessageW(s.view->Client()->GetBrowserWidget(), WM_KEYDOWN, 'Q', 0x00100001);
    ASSERT_TRUE(PumpUntil([&] { return !Texts(EngineMessages(s.id, "widget", from), {WM_KEYDOWN}).empty(); }));
    EXPECT_EQ(Texts((s.host == &hostA ? logA : logB).All(), {WM_KEYDOWN}).size(), 1u);
    EXPECT_TRUE((s.host == &hostA ? logB : logA).All().empty());
    const Side& other = &s == &sides[0] ? sides[1] : sides[0];
    const size_t otherFrom = EngineMessageCount(other.id, "render");
    const size_t renderFrom = EngineMessageCount(s.id, "render");
    SendMessageW(s.view->Client()->GetRenderWidget(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
    EXPECT_EQ(Texts(EngineMessages(s.id, "render", renderFrom), {WM_LBUTTONDOWN}).size(), 1u);
    EXPECT_TRUE(EngineMessages(other.id, "render", otherFrom).empty());
  }
  zorv::IFocusable::sFocus = nullptr;
  a.Dispose();
  EXPECT_EQ(GetBrowserWidgetMapSize(), 1u);
  EXPECT_EQ(FindClientByWindow(b.Client()->GetBrowserWidget()), b.Client().get());
  b.Dispose();
}
