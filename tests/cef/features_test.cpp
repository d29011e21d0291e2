// Context menu with the inspector, developer tools, popups and new tabs, downloads, drags,
// input and edit commands, the render window's notifications, a browser whose parent went away,
// and shut-down with browsers still open. One process, tests in the order written.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "sim_client.h"

using namespace cefsim_test;

namespace {

CefRefPtr<TestApp> g_app;
CefRefPtr<TestClient> g_client;
CefRefPtr<CefBrowser> g_browser;
HWND g_top, g_parent;
int g_id = 0;

cefsim::Sim& Sim() {
  static cefsim::Sim s(cefsim::Find());
  return s;
}

TEST(Features, Setup) {
  g_app = new TestApp();
  ASSERT_NE(BindStandin(), nullptr);
  ASSERT_TRUE(CefInitialize(CefMainArgs(GetModuleHandleW(nullptr)), MakeSettings(), g_app.get(), nullptr));
  Sim().SetPage("http://f.test/", {{"title", "F"}, {"frames", {{{"name", "sub"}, {"url", "http://f.test/sub"}}}}});
  Sim().SetPage("http://f.test/two", {{"title", "Two"}});
  g_top = MakeTopLevel();
  g_parent = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 500, 400, g_top, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  g_client = new TestClient();
  g_client->inspector = true;
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(ChildInfo(g_parent, 500, 400), g_client.get(), "http://f.test/",
                                            CefBrowserSettings(), nullptr));
  ASSERT_TRUE(Sim().RunUntilIdle());
  ASSERT_EQ(g_client->browsers.size(), 1u);
  g_browser = g_client->browsers[0];
  g_id = g_browser->GetIdentifier();
  g_browser->GetMainFrame()->LoadURL("http://f.test/two");
  ASSERT_TRUE(Sim().RunUntilIdle());
}

TEST(Features, ContextMenuWithTheInspectorOpensDeveloperTools) {
  g_client->ClearLog();
  Sim().Cmd("contextMenu", {{"id", g_id}, {"x", 12}, {"y", 34}, {"type", CM_TYPEFLAG_PAGE}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  nlohmann::json menu = Sim().Browser(g_id)["menus"].back();
  // The library's default page menu, then what the handler added.
  std::vector<int> ids;
  for (auto& item : menu["model"]) ids.push_back(item["id"]);
  EXPECT_EQ(ids, (std::vector<int>{MENU_ID_BACK, MENU_ID_FORWARD, -1, MENU_ID_PRINT, MENU_ID_VIEW_SOURCE, -1,
                                   MENU_ID_USER_FIRST + 1}));
  EXPECT_TRUE(menu["model"][0]["enabled"].get<bool>());   // there is a page to go back to
  EXPECT_FALSE(menu["model"][1]["enabled"].get<bool>());  // nothing forward
  EXPECT_TRUE(menu["shown"].get<bool>());
  Sim().Cmd("chooseMenu", {{"id", g_id}, {"command", MENU_ID_USER_FIRST + 1}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(g_client->Log(), (std::vector<std::string>{"UI OnBeforeContextMenu 5", "UI OnContextMenuCommand 26501",
                                                       "UI OnContextMenuDismissed"}));
  nlohmann::json dt = Sim().Browser(g_id)["devtools"];
  ASSERT_TRUE(dt["open"].get<bool>());
  HWND dtw = reinterpret_cast<HWND>(static_cast<uintptr_t>(dt["hwnd"].get<uint64_t>()));
  ASSERT_TRUE(IsWindow(dtw));
  // A browser of its own in a top-level window of the browser class, through the given client.
  EXPECT_EQ(ClassOf(dtw), "CefBrowserWindow");
  EXPECT_EQ(GetParent(dtw), nullptr);
  EXPECT_EQ(ClassOf(GetWindow(dtw, GW_CHILD)), "Chrome_WidgetWin_0");
  // Owned by the browser window; Windows records the owner's top-level window.
  EXPECT_EQ(GetWindow(dtw, GW_OWNER), GetAncestor(Sim().Window(g_id, "browser"), GA_ROOT));
  EXPECT_EQ(HWND(uintptr_t(dt["shows"][0]["parent_window"].get<uint64_t>())), Sim().Window(g_id, "browser"));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(dtw, GWL_STYLE)) & 0x16CF0000u, 0x16CF0000u);
  wchar_t title[64];
  GetWindowTextW(dtw, title, 64);
  EXPECT_EQ(std::wstring(title), L"Inspect Element");
  EXPECT_EQ(dt["points"].back(), nlohmann::json({12, 34}));
  // A second inspect reuses the window.
  Sim().Cmd("contextMenu", {{"id", g_id}, {"x", 1}, {"y", 2}, {"type", CM_TYPEFLAG_PAGE}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  Sim().Cmd("chooseMenu", {{"id", g_id}, {"command", MENU_ID_USER_FIRST + 1}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  dt = Sim().Browser(g_id)["devtools"];
  EXPECT_EQ(reinterpret_cast<HWND>(static_cast<uintptr_t>(dt["hwnd"].get<uint64_t>())), dtw);
  EXPECT_EQ(dt["points"].size(), 2u);
  // CloseDevTools from another thread closes it; the developer-tools client is released.
  std::thread([] { g_browser->GetHost()->CloseDevTools(); }).join();
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_FALSE(IsWindow(dtw));
  EXPECT_FALSE(Sim().Browser(g_id)["devtools"]["open"].get<bool>());
  EXPECT_EQ(Sim().Cmd("liveObjects").value("CefBrowser", 0), 1);  // only the inspected browser
}

TEST(Features, CefsOwnCommandsRunWhenTheHandlerDeclines) {
  g_client->ClearLog();
  Sim().Cmd("contextMenu", {{"id", g_id}, {"type", CM_TYPEFLAG_EDITABLE},
                            {"edit", CM_EDITFLAG_CAN_COPY | CM_EDITFLAG_CAN_PASTE}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  nlohmann::json model = Sim().Browser(g_id)["menus"].back()["model"];
  ASSERT_EQ(model.size(), 11u);  // the edit menu plus the handler's inspector entry
  EXPECT_FALSE(model[0]["enabled"].get<bool>());  // undo
  EXPECT_TRUE(model[4]["enabled"].get<bool>());   // copy
  EXPECT_TRUE(model[5]["enabled"].get<bool>());   // paste
  Sim().Cmd("chooseMenu", {{"id", g_id}, {"command", MENU_ID_PASTE}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  Sim().Cmd("contextMenu", {{"id", g_id}, {"type", CM_TYPEFLAG_PAGE}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  Sim().Cmd("chooseMenu", {{"id", g_id}, {"command", MENU_ID_BACK}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  nlohmann::json b = Sim().Browser(g_id);
  EXPECT_EQ(b["defaultCommands"], nlohmann::json({MENU_ID_PASTE, MENU_ID_BACK}));
  EXPECT_EQ(b["edits"].back()["command"], "Paste");
  EXPECT_EQ(b["edits"].back()["source"], "menu");
  EXPECT_EQ(g_browser->GetMainFrame()->GetURL().ToString(), "http://f.test/");  // went back
}

TEST(Features, PopupsAskOnIOAndOpenWithTheSameClient) {
  g_client->ClearLog();
  Sim().Cmd("openPopup", {{"id", g_id}, {"url", "http://f.test/two"}, {"disposition", WOD_NEW_POPUP}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(g_client->LogMatching("OnBeforePopup"), std::vector<std::string>{"IO OnBeforePopup http://f.test/two 6"});
  EXPECT_EQ(g_client->popup_style, 0x16CF0000u);  // CEF's popup window info
  ASSERT_EQ(g_client->browsers.size(), 2u);
  CefRefPtr<CefBrowser> popup = g_client->browsers[1];
  EXPECT_TRUE(popup->IsPopup());
  EXPECT_EQ(popup->GetMainFrame()->GetURL().ToString(), "http://f.test/two");
  HWND pw = popup->GetHost()->GetWindowHandle();
  EXPECT_EQ(GetParent(pw), nullptr);  // top-level
  EXPECT_EQ(ClassOf(GetWindow(pw, GW_CHILD)).rfind("Chrome_WidgetWin", 0), 0u);
  EXPECT_EQ(g_client->LogMatching("OnAfterCreated").size(), 1u);
  // Refused: no browser.
  g_client->refuse_popups = true;
  Sim().Cmd("openPopup", {{"id", g_id}, {"url", "http://f.test/x"}, {"disposition", WOD_NEW_FOREGROUND_TAB}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(g_client->LogMatching("OnBeforePopup").back(), "IO OnBeforePopup http://f.test/x 4");
  EXPECT_EQ(g_client->browsers.size(), 2u);
  g_client->refuse_popups = false;
  // Open-URL-from-tab: handled for a new tab, navigates for the current tab.
  g_client->ClearLog();
  Sim().Cmd("openFromTab", {{"id", g_id}, {"url", "http://f.test/two"}, {"disposition", WOD_NEW_BACKGROUND_TAB}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_TRUE(g_client->LogMatching("OnBeforeBrowse").empty());
  Sim().Cmd("openFromTab", {{"id", g_id}, {"url", "http://f.test/two"}, {"disposition", WOD_CURRENT_TAB}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(g_client->LogMatching("OnOpenURLFromTab"),
            (std::vector<std::string>{"UI OnOpenURLFromTab http://f.test/two 5", "UI OnOpenURLFromTab http://f.test/two 2"}));
  EXPECT_EQ(g_browser->GetMainFrame()->GetURL().ToString(), "http://f.test/two");
  // The popup closes like any browser. Its window is its own root: when DoClose lets the close
  // go on, the WM_CLOSE goes to the popup's window, which closes it, and the host's window gets
  // nothing.
  g_client->close_by_window = false;
  g_client->ClearLog();
  const size_t mark = Sim().control()->JournalCount();
  popup->GetHost()->CloseBrowser(false);
  ASSERT_TRUE(Sim().RunUntilIdle());
  g_client->close_by_window = true;
  EXPECT_FALSE(IsWindow(pw));
  EXPECT_EQ(g_client->Log(), (std::vector<std::string>{"UI DoClose", "UI OnBeforeClose"}));
  std::vector<uint64_t> posted;
  for (const cefsim::Entry& e : Sim().Journal(mark))
    if (e.name == "postWmClose") posted.push_back(e.args["window"].get<uint64_t>());
  EXPECT_EQ(posted, std::vector<uint64_t>{static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pw))});
  EXPECT_EQ(ClosesOf(g_top), 0);
  ASSERT_EQ(g_client->browsers.size(), 1u);
  popup = nullptr;
}

class CountedDevToolsClient : public CefClient {
 public:
  explicit CountedDevToolsClient(std::atomic<int>* d) : d_(d) {}
  ~CountedDevToolsClient() override { ++*d_; }

 private:
  std::atomic<int>* d_;
  IMPLEMENT_REFCOUNTING(CountedDevToolsClient);
};

TEST(Features, ClosesByTheUserThePageOrTheWindow) {
  // The user closes the developer-tools window: its client is released.
  std::atomic<int> dt_destroyed{0};
  CefWindowInfo info;
  info.SetAsPopup(g_browser->GetHost()->GetWindowHandle(), "Inspect Element");
  g_browser->GetHost()->ShowDevTools(info, new CountedDevToolsClient(&dt_destroyed), CefBrowserSettings(), CefPoint(1, 1));
  ASSERT_TRUE(Sim().RunUntilIdle());
  // This build's host has no has_dev_tools: the C++ API answers false, the library's record
  // tells.
  EXPECT_FALSE(g_browser->GetHost()->HasDevTools());
  ASSERT_TRUE(Sim().Browser(g_id)["devtools"]["open"].get<bool>());
  EXPECT_EQ(dt_destroyed, 0);
  Sim().Cmd("closeDevToolsByUser", {{"id", g_id}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_FALSE(Sim().Browser(g_id)["devtools"]["open"].get<bool>());
  EXPECT_EQ(dt_destroyed, 1);
  // The page closes itself: DoClose, then OnBeforeClose. An external window destruction: no
  // DoClose.
  struct Case { const char* command; std::vector<std::string> expected; };
  for (const Case& c : {Case{"closeByPage", {"UI DoClose", "UI OnBeforeClose"}},
                        Case{"destroyBrowserWindow", {"UI OnBeforeClose"}}}) {
    CefRefPtr<TestClient> client = new TestClient();
    ASSERT_TRUE(CefBrowserHost::CreateBrowser(ChildInfo(g_parent, 50, 50), client.get(), "", CefBrowserSettings(), nullptr));
    ASSERT_TRUE(Sim().RunUntilIdle());
    ASSERT_EQ(client->browsers.size(), 1u);
    const int id = client->browsers[0]->GetIdentifier();
    client->ClearLog();
    Sim().Cmd(c.command, {{"id", id}});
    ASSERT_TRUE(Sim().RunUntilIdle());
    EXPECT_EQ(client->Log(), c.expected) << c.command;
    EXPECT_TRUE(client->browsers.empty());
    EXPECT_TRUE(client->HasOneRef()) << c.command;
  }
}

TEST(Features, DownloadsAndDragsAreAskedOnUI) {
  g_client->ClearLog();
  Sim().Cmd("download", {{"id", g_id}, {"url", "http://f.test/file.zip"}, {"name", "file.zip"}});
  Sim().Cmd("dragEnter", {{"id", g_id}, {"mask", DRAG_OPERATION_COPY | DRAG_OPERATION_LINK}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  g_client->refuse_drag = true;
  Sim().Cmd("dragEnter", {{"id", g_id}, {"mask", DRAG_OPERATION_MOVE}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(g_client->Log(), (std::vector<std::string>{"UI OnBeforeDownload http://f.test/file.zip file.zip",
                                                       "UI OnDragEnter 3", "UI OnDragEnter 16"}));
  nlohmann::json b = Sim().Browser(g_id);
  ASSERT_EQ(b["downloads"].size(), 1u);
  EXPECT_EQ(b["downloads"][0]["continues"],
            nlohmann::json::array({{{"path", ""}, {"showDialog", true}, {"thread", "UI"}}}));
  EXPECT_FALSE(b["downloads"][0]["cancelled"].get<bool>());
  EXPECT_EQ(b["drags"][0]["refused"], false);
  EXPECT_EQ(b["drags"][1]["refused"], true);
}

TEST(Features, InputFocusAndEditCommandsAreRecorded) {
  CefRefPtr<CefBrowserHost> host = g_browser->GetHost();
  std::thread([&] {
    CefKeyEvent key;
    key.type = KEYEVENT_KEYDOWN;
    key.windows_key_code = 'C';
    key.modifiers = EVENTFLAG_CONTROL_DOWN;
    key.character = L'c';
    host->SendKeyEvent(key);
    CefMouseEvent mouse;
    mouse.x = 5;
    mouse.y = 6;
    host->SendMouseClickEvent(mouse, MBT_RIGHT, false, 2);
    host->SetFocus(true);
    g_browser->GetFocusedFrame()->Undo();
  }).join();
  Sim().Cmd("focusedFrame", {{"id", g_id}, {"which", "null"}});
  EXPECT_EQ(g_browser->GetFocusedFrame().get(), nullptr);
  Sim().Cmd("focusedFrame", {{"id", g_id}, {"which", "main"}});
  nlohmann::json b = Sim().Browser(g_id);
  ASSERT_EQ(b["keys"].size(), 1u);
  EXPECT_EQ(b["keys"][0]["type"], KEYEVENT_KEYDOWN);
  EXPECT_EQ(b["keys"][0]["windows_key_code"], 'C');
  EXPECT_EQ(b["keys"][0]["modifiers"], EVENTFLAG_CONTROL_DOWN);
  EXPECT_EQ(b["keys"][0]["thread"], "other");
  EXPECT_EQ(b["mouse"][0], nlohmann::json({{"x", 5}, {"y", 6}, {"modifiers", 0}, {"button", MBT_RIGHT},
                                           {"mouseUp", false}, {"clickCount", 2}, {"thread", "other"}}));
  EXPECT_EQ(b["focus"][0]["focus"], true);
  EXPECT_EQ(b["edits"].back()["command"], "Undo");
  EXPECT_EQ(b["edits"].back()["main"], true);
}

TEST(Features, RenderWindowRecreationNotifiesTheWidget) {
  HWND widget = Sim().Window(g_id, "widget");
  HWND old_render = Sim().Window(g_id, "render");
  ASSERT_TRUE(IsWindow(old_render));
  const size_t before = Sim().Cmd("windowMessages", {{"id", g_id}, {"window", "widget"}}).size();
  Sim().Cmd("recreateRenderWindow", {{"id", g_id}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  HWND render = Sim().Window(g_id, "render");
  EXPECT_TRUE(IsWindow(render));
  EXPECT_FALSE(IsWindow(old_render));
  EXPECT_EQ(GetParent(render), widget);
  nlohmann::json msgs = Sim().Cmd("windowMessages", {{"id", g_id}, {"window", "widget"}});
  std::vector<int> notices;
  for (size_t i = before; i < msgs.size(); ++i)
    if (msgs[i]["msg"] == WM_PARENTNOTIFY) notices.push_back(static_cast<int>(msgs[i]["wParam"].get<uint64_t>() & 0xFFFF));
  EXPECT_EQ(notices, (std::vector<int>{WM_DESTROY, WM_CREATE}));
  // The render window's own procedure records the page's input.
  SendMessageW(render, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 8));
  nlohmann::json rm = Sim().Cmd("windowMessages", {{"id", g_id}, {"window", "render"}});
  ASSERT_FALSE(rm.empty());
  EXPECT_EQ(rm.back()["msg"], WM_LBUTTONDOWN);
  EXPECT_EQ(rm.back()["lParam"], MAKELPARAM(7, 8));
}

// Creates one browser with the given nextBrowser options and returns its client (null when the
// creation was refused).
CefRefPtr<TestClient> CreateWith(const nlohmann::json& opts, bool* returned = nullptr) {
  Sim().Cmd("nextBrowser", opts);
  CefRefPtr<TestClient> c = new TestClient();
  const bool r = CefBrowserHost::CreateBrowser(ChildInfo(g_parent, 200, 100), c.get(), "", CefBrowserSettings(), nullptr);
  if (returned) *returned = r;
  return c;
}

void CloseAll(CefRefPtr<TestClient> c) {
  for (auto b : std::vector<CefRefPtr<CefBrowser>>(c->browsers)) b->GetHost()->CloseBrowser(false);
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_TRUE(c->browsers.empty());
}

TEST(Features, CreationVariants) {
  struct Tree { const char* tree; bool widget_first; bool has_widget; };
  for (const Tree& t : {Tree{"normal", true, true}, Tree{"deepWidget", false, true}, Tree{"widgetSecond", false, true},
                        Tree{"noWidget", false, false}}) {
    CefRefPtr<TestClient> c = CreateWith({{"tree", t.tree}});
    ASSERT_TRUE(Sim().RunUntilIdle());
    ASSERT_EQ(c->browsers.size(), 1u) << t.tree;
    const int id = c->browsers[0]->GetIdentifier();
    HWND bw = Sim().Window(id, "browser");
    HWND first = GetWindow(bw, GW_CHILD);
    EXPECT_EQ(first, Sim().Window(id, "firstChild")) << t.tree;
    EXPECT_EQ(ClassOf(first) == "Chrome_WidgetWin_0", t.widget_first) << t.tree;
    // Following first children only finds the widget in the normal and deep trees.
    HWND w = bw;
    while (w && ClassOf(w).rfind("Chrome_WidgetWin", 0) != 0) w = GetWindow(w, GW_CHILD);
    EXPECT_EQ(w != nullptr, t.has_widget && std::string(t.tree) != "widgetSecond") << t.tree;
    EXPECT_EQ(Sim().Window(id, "widget") != nullptr, t.has_widget) << t.tree;
    CloseAll(c);
  }
  // Forced ids, a size mismatch and a render window before OnAfterCreated.
  CefRefPtr<TestClient> c = CreateWith({{"id", 77}, {"mainFrameId", 0x7FFFFFFFELL}, {"mainFrameName", "top"},
                                        {"sizeDelta", {10, -5}}, {"render", "beforeCreated"}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  ASSERT_EQ(c->browsers.size(), 1u);
  CefRefPtr<CefBrowser> b = c->browsers[0];
  EXPECT_EQ(b->GetIdentifier(), 77);
  EXPECT_EQ(b->GetMainFrame()->GetIdentifier(), 0x7FFFFFFFELL);
  EXPECT_EQ(b->GetMainFrame()->GetName().ToString(), "top");
  RECT rc;
  GetClientRect(b->GetHost()->GetWindowHandle(), &rc);
  EXPECT_EQ(rc.right, 210);
  EXPECT_EQ(rc.bottom, 95);
  EXPECT_TRUE(IsWindow(Sim().Window(77, "render")));
  b = nullptr;
  CloseAll(c);
  // Refused, never created, and late.
  bool returned = true;
  CefRefPtr<TestClient> refused = CreateWith({{"fail", true}}, &returned);
  EXPECT_FALSE(returned);
  CefRefPtr<TestClient> never = CreateWith({{"never", true}}, &returned);
  EXPECT_TRUE(returned);
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_TRUE(never->Log().empty());
  EXPECT_TRUE(never->HasOneRef());
  const DWORD start = GetTickCount();
  CefRefPtr<TestClient> late = CreateWith({{"delay", 120}});
  ASSERT_TRUE(Sim().PumpUntil([&] { return !late->browsers.empty(); }));
  EXPECT_GE(GetTickCount() - start, 110u);
  CloseAll(late);
}

TEST(Features, ScriptUrlsPendingUrlsAndLinks) {
  g_client->ClearLog();
  g_browser->GetMainFrame()->LoadURL("javascript:void(0)");
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(g_client->Log(), std::vector<std::string>{"UI OnBeforeBrowse javascript:void(0) main"});
  EXPECT_EQ(Sim().Browser(g_id)["scripts"].back()["code"], "javascript:void(0)");
  // GetURL gives the committed URL; the hook switches to the pending one.
  Sim().Cmd("pendingUrlFromGetURL", {{"on", true}});
  g_browser->GetMainFrame()->LoadURL("http://f.test/two");
  EXPECT_EQ(g_browser->GetMainFrame()->GetURL().ToString(), "http://f.test/two");
  Sim().Cmd("pendingUrlFromGetURL", {{"on", false}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  // A link the user clicks navigates like LoadURL.
  g_client->ClearLog();
  Sim().Cmd("clickLink", {{"id", g_id}, {"url", "http://f.test/"}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(g_client->LogMatching("OnAddressChange"), std::vector<std::string>{"UI OnAddressChange http://f.test/ main"});
  // A sub-frame navigates on its own; its address change comes on request.
  g_client->ClearLog();
  Sim().Cmd("subframeNavigate", {{"id", g_id}, {"frame", "sub"}, {"url", "http://f.test/two"}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  Sim().Cmd("subframeAddressChange", {{"id", g_id}, {"frame", "sub"}, {"url", "http://f.test/two#x"}});
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(g_client->LogMatching("sub"),
            (std::vector<std::string>{"UI OnBeforeBrowse http://f.test/two sub", "IO OnBeforeResourceLoad http://f.test/two sub",
                                      "UI OnLoadStart sub", "UI OnLoadEnd sub 200",
                                      "UI OnAddressChange http://f.test/two#x sub"}));
  EXPECT_EQ(g_browser->GetFrame(CefString("sub"))->GetURL().ToString(), "http://f.test/two#x");
}

TEST(Features, BrowserWhoseParentWentAwayStillComesUp) {
  CefRefPtr<TestClient> orphan_client = new TestClient();
  HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 100, 100, g_top, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(ChildInfo(parent, 100, 100), orphan_client.get(), "", CefBrowserSettings(), nullptr));
  DestroyWindow(parent);
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(orphan_client->Log(), std::vector<std::string>{"UI OnAfterCreated"});
  const int id = orphan_client->browsers[0]->GetIdentifier();
  EXPECT_TRUE(Sim().Browser(id)["parked"].get<bool>());
  // Left open on purpose: shut-down closes it. A second one is asked to close: without a parent
  // it closes without DoClose, and the library reports it (the real library, which has no
  // window for it, closes it otherwise).
  CefRefPtr<TestClient> second = new TestClient();
  parent = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 100, 100, g_top, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(ChildInfo(parent, 100, 100), second.get(), "", CefBrowserSettings(), nullptr));
  DestroyWindow(parent);
  ASSERT_TRUE(Sim().RunUntilIdle());
  ASSERT_EQ(second->browsers.size(), 1u);
  const int id2 = second->browsers[0]->GetIdentifier();
  const size_t mark = Sim().control()->JournalCount();
  second->ClearLog();
  second->browsers[0]->GetHost()->CloseBrowser(false);
  ASSERT_TRUE(Sim().RunUntilIdle());
  EXPECT_EQ(second->Log(), std::vector<std::string>{"UI OnBeforeClose"});
  std::vector<std::string> notes;
  for (const cefsim::Entry& e : Sim().Journal(mark))
    if (e.browser == id2 && (e.name == "parkedBrowserClosed" || e.name == "browserClosing"))
      notes.push_back(e.name + " " + e.args.dump());
  EXPECT_EQ(notes, (std::vector<std::string>{"parkedBrowserClosed {\"doClose\":false}",
                                             "browserClosing {\"why\":\"parent gone\"}"}));
  EXPECT_TRUE(second->HasOneRef());
}

// Every callback of this process so far (menus, developer tools, popups, downloads, drags,
// closes, navigation) on the thread this build makes it on: UI, except the resource callbacks
// and OnBeforePopup on IO.
TEST(Features, EveryCallbackRunsOnTheThreadOfThisBuild) {
  const std::set<std::string> io = {"OnBeforeResourceLoad", "OnResourceRedirect", "OnResourceResponse",
                                    "OnBeforePopup"};
  std::set<std::string> seen;
  for (const cefsim::Entry& e : Sim().Journal()) {
    if (e.kind != "callback") continue;
    seen.insert(e.name);
    if (e.name == "CefTask::Execute") continue;  // a task runs on the thread it was posted to
    EXPECT_EQ(e.thread, io.count(e.name) ? "IO" : "UI") << e.name;
  }
  for (const char* name : {"OnBeforePopup", "OnBeforeResourceLoad", "OnResourceResponse", "OnAfterCreated", "DoClose",
                           "OnBeforeClose", "OnBeforeContextMenu", "OnBeforeDownload", "OnDragEnter", "OnLoadEnd"})
    EXPECT_EQ(seen.count(name), 1u) << name << " was never called here";
}

TEST(Features, ShutdownClosesWhatIsOpenAndReportsIt) {
  const size_t violations = Sim().Violations().size();
  g_browser = nullptr;
  CefRefPtr<TestClient> client = g_client;
  g_client = nullptr;
  g_app = nullptr;
  CefShutdown();
  nlohmann::json st = Sim().State();
  EXPECT_EQ(st["openAtShutdown"].size(), 2u);
  // OnBeforeClose came for the open browser (the popup's came at its close); the library let
  // go of the client it still held: only the test's own reference remains.
  EXPECT_EQ(client->before_close, 2);
  EXPECT_TRUE(client->HasOneRef());
  EXPECT_EQ(st["binding"]["embedderObjects"], 0);
  client = nullptr;
  // The orphan client's browser list was cleared by its OnBeforeClose, so nothing is alive.
  EXPECT_TRUE(st["liveAtShutdown"].empty()) << st["liveAtShutdown"].dump();
  EXPECT_EQ(Sim().Violations().size(), violations);
  EXPECT_TRUE(IsWindow(g_top));
  DestroyWindow(g_top);
}

}  // namespace
