// Browsers and their hosts across the C interface, against the peer's browsers (peer_browser.cpp):
// creation, the client's round trip, frames, history, developer tools, input events, missing
// members, and a host of ours called from the peer's C code.
#include <cstddef>

#include "binding/browser.h"
#include "binding/client.h"
#include "binding/frame.h"
#include "lib_test_support.h"

namespace {

using namespace binding_test;

CefRefPtr<CefBrowser> PeerBrowser(int id, size_t host_size = 0) {
  return cefbind::ToCpp<CefBrowser>(PeerFn<PeerNewBrowserFn>("peer_new_browser")(id, host_size));
}

using BrowserTest = LibBound;

TEST_F(BrowserTest, CreateBrowserHandsOverWhatItIsGivenAndTheClientComesBackAsTheSameObject) {
  CefRefPtr<FakeClient> client(new FakeClient());
  CefWindowInfo info;
  info.SetAsChild(reinterpret_cast<HWND>(0x4242), RECT{10, 20, 330, 260});
  CefString(&info.window_name) = L"Fenster \u00FC";
  CefBrowserSettings settings;
  CefString(&settings.standard_font_family) = "DejaVu Sans";
  settings.default_font_size = 15;
  settings.javascript = STATE_DISABLED;
  settings.background_color = 0xFF102030;
  CefRefPtr<FakeRequestContext> context(new FakeRequestContext());

  ASSERT_TRUE(CefBrowserHost::CreateBrowser(info, client.get(), L"http://start.test/\u00E4",
                                            settings, context));
  EXPECT_EQ(PeerLog(), std::vector<std::string>{
                           "create_browser name=Fenster \u00FC style=0x56010000 ex_style=0 "
                           "rect=10,20,320,240 parent=0x4242 windowless=0 client=given "
                           "url=http://start.test/\u00E4 settings.size=" +
                           N(sizeof(cef_browser_settings_t)) +
                           " standard_font=DejaVu Sans default_font_size=15 javascript=2 "
                           "background=0xff102030 request_context=null"});
  // The library keeps the client through its structure.
  EXPECT_FALSE(client->HasOneRef());
  EXPECT_EQ(cefbind::CefClientCppToC::Live(), 1);
  EXPECT_TRUE(context->HasOneRef());

  {
    CefRefPtr<CefBrowser> browser =
        cefbind::ToCpp<CefBrowser>(PeerFn<PeerCreatedBrowserFn>("peer_created_browser")());
    ASSERT_TRUE(browser);
    CefRefPtr<CefBrowserHost> host = browser->GetHost();
    ASSERT_TRUE(host);
    CefRefPtr<CefClient> back = host->GetClient();
    EXPECT_EQ(back.get(), client.get());  // our own object, not a wrapper of it
    EXPECT_EQ(cefbind::CefClientCToCpp::Live(), 0);
    EXPECT_EQ(host->GetWindowHandle(),
              reinterpret_cast<CefWindowHandle>(static_cast<uintptr_t>(0x1000 + browser->GetIdentifier())));
    EXPECT_TRUE(host->GetBrowser()->IsSame(browser));

    host->CloseBrowser(false);
    EXPECT_EQ(PeerLog(), (std::vector<std::string>{
                             "host " + N(browser->GetIdentifier()) + " close_browser force=0",
                             "peer: client released"}));
    EXPECT_FALSE(host->GetClient());
  }
  EXPECT_TRUE(client->HasOneRef());
}

TEST_F(BrowserTest, BrowserHostAndFramesCrossBothWaysAndAreAllFreed) {
  CefRefPtr<CefBrowser> browser = PeerBrowser(7);
  ASSERT_TRUE(browser);
  EXPECT_EQ(browser->GetIdentifier(), 7);
  EXPECT_TRUE(browser->CanGoBack());
  EXPECT_FALSE(browser->CanGoForward());
  EXPECT_TRUE(browser->HasDocument());
  EXPECT_EQ(browser->GetFrameCount(), 1u);
  browser->GoBack();
  browser->Reload();

  CefRefPtr<CefFrame> main = browser->GetMainFrame();
  ASSERT_TRUE(main);
  EXPECT_TRUE(main->IsMain());
  EXPECT_EQ(main->GetIdentifier(), 1);
  CefRefPtr<CefBrowser> owner = main->GetBrowser();
  ASSERT_TRUE(owner);
  EXPECT_EQ(owner->GetIdentifier(), 7);
  // A new wrapper per crossing: compared with IsSame, whose argument goes back to the peer as
  // its own structure.
  EXPECT_NE(owner.get(), browser.get());
  EXPECT_TRUE(owner->IsSame(browser));
  EXPECT_TRUE(browser->GetHost()->GetBrowser()->IsSame(owner));
  EXPECT_FALSE(browser->IsSame(PeerBrowser(8)));
  EXPECT_FALSE(browser->IsSame(nullptr));

  EXPECT_TRUE(browser->GetFrame(1));
  EXPECT_FALSE(browser->GetFrame(99));
  EXPECT_TRUE(browser->GetFrame(CefString())->IsMain());
  EXPECT_FALSE(browser->GetFrame(CefString("named")));
  EXPECT_FALSE(browser->GetFocusedFrame());

  EXPECT_EQ(PeerLive("string"), 0);
  EXPECT_EQ(PeerLog(), (std::vector<std::string>{"browser 7 go_back", "browser 7 reload"}));
  EXPECT_GT(PeerLibLive("frame"), 0);
  EXPECT_GT(cefbind::LiveCToCpp(), 0);
}

struct VisitCase {
  int stop_at;
  std::vector<std::string> peer_log;
};

TEST_F(BrowserTest, OurNavigationVisitorIsCalledForEachEntryAndStopsWhenItAnswersFalse) {
  const std::vector<std::string> visits = {
      "Visit http://one.test/ | One status=200 current=0 index=0 total=3",
      "Visit http://zwei.test/\u00FC | Zwei \u00DC status=201 current=1 index=1 total=3",
      "Visit http://three.test/\u4E09 | \u4E09 three status=202 current=0 index=2 total=3"};
  const VisitCase cases[] = {
      {-1, {"visit 0 -> 1", "visit 1 -> 1", "visit 2 -> 1"}},
      {0, {"visit 0 -> 0"}},
      {1, {"visit 0 -> 1", "visit 1 -> 0"}},
  };
  CefRefPtr<CefBrowserHost> host = PeerBrowser(3)->GetHost();
  for (const VisitCase& c : cases) {
    SCOPED_TRACE("stop at " + N(c.stop_at));
    CefRefPtr<RecordingEntryVisitor> visitor(new RecordingEntryVisitor(c.stop_at));
    host->GetNavigationEntries(visitor, false);
    std::vector<std::string> log = {"host 3 get_navigation_entries current_only=0"};
    log.insert(log.end(), c.peer_log.begin(), c.peer_log.end());
    EXPECT_EQ(PeerLog(), log);
    EXPECT_EQ(Calls(), std::vector<std::string>(visits.begin(), visits.begin() + c.peer_log.size()));
    // The peer released the visitor after the visit, and every entry it handed over.
    EXPECT_TRUE(visitor->HasOneRef());
    EXPECT_EQ(PeerLibLive("entry"), 0);
  }
  host->GetNavigationEntries(nullptr, true);  // nothing to visit with: not passed on
  EXPECT_TRUE(PeerLog().empty());
}

TEST_F(BrowserTest, AVisitorOfTheirsIsCalledThroughItsStructureAndStopsWhenItLacksTheMember) {
  // The simulated engine receives the component's visitors this way.
  CefRefPtr<RecordingEntryVisitor> ours(new RecordingEntryVisitor(0));
  CefRefPtr<FakeNavigationEntry> entry(new FakeNavigationEntry());
  cef_navigation_entry_visitor_t* s =
      cefbind::ToC(CefRefPtr<CefNavigationEntryVisitor>(ours.get()));
  CefRefPtr<CefNavigationEntryVisitor> theirs = cefbind::CefNavigationEntryVisitorCToCpp::Wrap(s);
  EXPECT_TRUE(theirs->Visit(entry, false, 1, 2));
  EXPECT_FALSE(theirs->Visit(entry, true, 0, 2));
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "Visit http://entry.test/ | Entry status=200 current=0 index=1 total=2",
                         "Visit http://entry.test/ | Entry status=200 current=1 index=0 total=2"}));
  s->base.size = sizeof(cef_base_t);  // as made by a side that knows no members
  EXPECT_FALSE(theirs->Visit(entry, false, 1, 2));
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(entry->HasOneRef());
}

TEST_F(BrowserTest, ShowDevToolsPassesWindowInfoClientSettingsAndPoint) {
  CefRefPtr<FakeClient> client(new FakeClient()), devtools(new FakeClient());
  CefWindowInfo info;
  info.SetAsPopup(reinterpret_cast<HWND>(0x77), L"Inspect \u00C9l\u00E9ment");
  CefBrowserSettings settings;
  settings.default_font_size = 11;
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(CefWindowInfo(), client.get(), "", CefBrowserSettings(),
                                            nullptr));
  CefRefPtr<CefBrowser> browser =
      cefbind::ToCpp<CefBrowser>(PeerFn<PeerCreatedBrowserFn>("peer_created_browser")());
  const std::string id = N(browser->GetIdentifier());
  PeerLog();
  CefRefPtr<CefBrowserHost> host = browser->GetHost();

  host->ShowDevTools(info, devtools.get(), settings, CefPoint(12, -34));
  EXPECT_EQ(PeerLog(), std::vector<std::string>{
                           "host " + id + " show_dev_tools name=Inspect \u00C9l\u00E9ment "
                           "style=0x16cf0000 ex_style=0 rect=-2147483648,-2147483648,"
                           "-2147483648,-2147483648 parent=0x77 windowless=0 client=given "
                           "settings.size=" + N(sizeof(cef_browser_settings_t)) +
                           " standard_font= default_font_size=11 javascript=0 background=0x0 "
                           "at=12,-34"});
  {
    CefRefPtr<CefClient> kept =
        cefbind::ToCpp<CefClient>(PeerFn<PeerDevToolsClientFn>("peer_devtools_client")());
    EXPECT_EQ(kept.get(), devtools.get());
  }
  EXPECT_FALSE(devtools->HasOneRef());
  host->CloseDevTools();
  EXPECT_EQ(PeerLog(), std::vector<std::string>{"host " + id + " close_dev_tools"});
  EXPECT_TRUE(devtools->HasOneRef());

  // What this build cannot answer.
  EXPECT_FALSE(host->HasDevTools());
  EXPECT_FALSE(host->HasView());
  EXPECT_FALSE(host->GetRequestContext());
  // TryCloseBrowser starts the close and reports it pending.
  EXPECT_FALSE(host->TryCloseBrowser());
  EXPECT_EQ(PeerLog(), (std::vector<std::string>{"host " + id + " close_browser force=0",
                                                 "peer: client released"}));
  EXPECT_TRUE(client->HasOneRef());
}

TEST_F(BrowserTest, InputEventsReachThePeerUnchanged) {
  CefRefPtr<CefBrowserHost> host = PeerBrowser(4)->GetHost();
  CefKeyEvent key;
  key.type = KEYEVENT_KEYUP;
  key.modifiers = EVENTFLAG_CONTROL_DOWN | EVENTFLAG_IS_KEY_PAD;
  key.windows_key_code = 0x56;
  key.native_key_code = 0x2F0001;
  key.is_system_key = 1;
  key.character = 0x4E2D;
  key.unmodified_character = L'v';
  key.focus_on_editable_field = 1;
  host->SendKeyEvent(key);
  CefMouseEvent mouse;
  mouse.x = -5;
  mouse.y = 70000;
  mouse.modifiers = EVENTFLAG_RIGHT_MOUSE_BUTTON;
  host->SendMouseClickEvent(mouse, MBT_RIGHT, false, 2);
  host->SendMouseClickEvent(mouse, MBT_LEFT, true, 1);
  host->SendMouseWheelEvent(mouse, 0, -120);
  host->SetFocus(true);
  host->WasHidden(true);
  EXPECT_EQ(PeerLog(),
            (std::vector<std::string>{
                "host 4 send_key_event type=" + N(KEYEVENT_KEYUP) + " modifiers=" +
                    N(EVENTFLAG_CONTROL_DOWN | EVENTFLAG_IS_KEY_PAD) +
                    " code=86 native=3080193 system=1 char=20013 unmodified=118 editable=1",
                "host 4 send_mouse_click_event x=-5 y=70000 modifiers=" +
                    N(EVENTFLAG_RIGHT_MOUSE_BUTTON) + " button=" + N(MBT_RIGHT) + " up=0 count=2",
                "host 4 send_mouse_click_event x=-5 y=70000 modifiers=" +
                    N(EVENTFLAG_RIGHT_MOUSE_BUTTON) + " button=" + N(MBT_LEFT) + " up=1 count=1",
                "host 4 send_mouse_wheel_event x=-5 y=70000 modifiers=" +
                    N(EVENTFLAG_RIGHT_MOUSE_BUTTON) + " delta=0,-120",
                "host 4 set_focus 1", "host 4 was_hidden 1"}));
}

TEST_F(BrowserTest, HostMembersPastTheSizeGiveTheDocumentedAnswersAndKeepNothing) {
  // The peer's host ends before get_zoom_level: from there on nothing is called.
  CefRefPtr<CefBrowserHost> host = PeerBrowser(5, offsetof(cef_browser_host_t, get_zoom_level))->GetHost();
  CefRefPtr<RecordingEntryVisitor> visitor(new RecordingEntryVisitor(-1));
  CefRefPtr<FakeClient> client(new FakeClient());
  host->SetZoomLevel(2.0);
  EXPECT_EQ(host->GetZoomLevel(), 0.0);
  host->GetNavigationEntries(visitor, false);
  host->ShowDevTools(CefWindowInfo(), client.get(), CefBrowserSettings(), CefPoint(1, 1));
  host->SendKeyEvent(CefKeyEvent());
  host->SendMouseClickEvent(CefMouseEvent(), MBT_LEFT, false, 1);
  EXPECT_FALSE(host->IsMouseCursorChangeDisabled());
  EXPECT_TRUE(PeerLog().empty());
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(visitor->HasOneRef());  // no structure was made for it
  EXPECT_TRUE(client->HasOneRef());
  EXPECT_EQ(cefbind::LiveCppToC(), 0);
  // Members before the size still work.
  host->SetFocus(false);
  EXPECT_FALSE(host->GetClient());
  EXPECT_EQ(host->GetBrowser()->GetIdentifier(), 5);
  EXPECT_EQ(PeerLog(), std::vector<std::string>{"host 5 set_focus 0"});
}

TEST_F(BrowserTest, OurHostCalledFromCAnswersNeutrallyWhereTheApiHasNothingAndReleasesWhatItGets) {
  CefRefPtr<FakeClient> client(new FakeClient());
  CefRefPtr<CefBrowserHost> host = CefRefPtr<CefBrowser>(new FakeBrowser(61, client.get()))->GetHost();
  cef_browser_host_t* s = cefbind::ToC(host);
  ASSERT_TRUE(cefbind::CefBrowserHostCppToC::IsOurs(s));
  PeerFn<PeerCallHostFn>("peer_call_host")(s);
  EXPECT_EQ(PeerLog(), (std::vector<std::string>{
                           "get_nstext_input_context=null", "get_request_context=null",
                           "get_windowless_frame_rate=0", "after neutral members: opaque alive=0",
                           "peer visitor: http://entry.test/ | Entry status=200 transition=" +
                               N(TT_LINK) + " completion_year=0 current=1 index=0 total=2",
                           "peer visitor: http://entry.test/ | Entry status=200 transition=" +
                               N(TT_LINK) + " completion_year=0 current=0 index=1 total=2",
                           "after get_navigation_entries: visitor alive=0", "get_client=set", "get_browser id=61", "get_window_handle=0x5150"}));
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{
                "GetNavigationEntries current_only=1", "Visit 0 -> 1", "Visit 1 -> 0",
                "SendKeyEvent type=" + N(KEYEVENT_CHAR) + " modifiers=" + N(EVENTFLAG_SHIFT_DOWN) +
                    " code=233 char=201 unmodified=233 editable=1",
                "ShowDevTools name=Inspect \u00C9l\u00E9ment style=" + N(0x16CF0000) +
                    " rect=-2147483648,-2147483648,-2147483648,-2147483648 client=given "
                    "settings.size=" + N(sizeof(cef_browser_settings_t)) +
                    " default_font_size=17 at=12,34",
                // A null point arrives as (0, 0).
                "ShowDevTools name=Inspect \u00C9l\u00E9ment style=" + N(0x16CF0000) +
                    " rect=-2147483648,-2147483648,-2147483648,-2147483648 client=null "
                    "settings.size=" + N(sizeof(cef_browser_settings_t)) +
                    " default_font_size=17 at=0,0"}));
  EXPECT_EQ(PeerLibLive("opaque"), 0);
  host = nullptr;
  EXPECT_TRUE(client->HasOneRef());
}

}  // namespace
