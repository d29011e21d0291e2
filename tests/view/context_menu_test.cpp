// The page's context menu as the client builds it from CEF's flags, the commands it leaves to
// CEF, the inspector item and its developer-tools window, and the two switches of the web view.
// Labels here are the English localization (the host's language is not French in this process;
// context_menu_fr_test.cpp has the French ones).
#include "tests/view/view_harness.h"

#include <climits>

#include "view/context_menu.h"

using namespace view_test;

namespace {

const int kPage = CM_TYPEFLAG_PAGE;
const int kFrame = CM_TYPEFLAG_FRAME;
const int kLink = CM_TYPEFLAG_LINK;
const int kMedia = CM_TYPEFLAG_MEDIA;
const int kSelection = CM_TYPEFLAG_SELECTION;
const int kEditable = CM_TYPEFLAG_EDITABLE;

const int kAllEdit = CM_EDITFLAG_CAN_UNDO | CM_EDITFLAG_CAN_REDO | CM_EDITFLAG_CAN_CUT |
                     CM_EDITFLAG_CAN_COPY | CM_EDITFLAG_CAN_PASTE | CM_EDITFLAG_CAN_DELETE |
                     CM_EDITFLAG_CAN_SELECT_ALL;

// A menu model as lines: "-" for a separator, "<id> <label>" for an item, " (off)" when
// disabled.
typedef std::vector<std::string> Lines;

Lines ModelLines(const nlohmann::json& model) {
  Lines out;
  for (const nlohmann::json& item : model) {
    if (item.value("type", "") == "separator") {
      out.push_back("-");
      continue;
    }
    std::string line = std::to_string(item.value("id", 0)) + " " + item.value("label", "");
    if (!item.value("enabled", true)) line += " (off)";
    out.push_back(line);
  }
  return out;
}

// The editable field's menu with the items whose edit-state flags are in `edit` enabled.
Lines EditableMenu(int edit) {
  auto item = [edit](int id, const char* label, int flag) {
    return std::to_string(id) + " " + label + ((edit & flag) ? "" : " (off)");
  };
  return {item(110, "Undo", CM_EDITFLAG_CAN_UNDO),
          item(111, "Redo", CM_EDITFLAG_CAN_REDO),
          "-",
          item(112, "Cut", CM_EDITFLAG_CAN_CUT),
          item(113, "Copy", CM_EDITFLAG_CAN_COPY),
          item(114, "Paste", CM_EDITFLAG_CAN_PASTE),
          item(115, "Delete", CM_EDITFLAG_CAN_DELETE),
          "-",
          item(116, "Select All", CM_EDITFLAG_CAN_SELECT_ALL)};
}

const Lines kPageMenu = {"100 Back", "101 Forward", "102 Reload", "-", "131 Print..."};

Lines With(Lines lines, const Lines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

const Lines kInspectorAfter = {"-", "26501 Inspect Element"};

class ContextMenuTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Runtime::Sim().SetPage("http://menu.test/", {{"title", "Menu"}, {"html", "<input>"}});
  }
  void TearDown() override {
    EXPECT_TRUE(WaitForAllClosed());
    EXPECT_EQ(CountLive(), (LiveCounts{0, 0, 0, 0, 0}));
    EXPECT_EQ(stdClient::GetLiveCount(), 0);
  }

  // A view on the menu page; its browser id.
  int Open(TestView& v) {
    const int id = v.WaitForBrowser();
    EXPECT_GT(id, 0);
    v.Impl()->LoadURL(zorv::VURL(zorv::VString("http://menu.test/"), true));
    EXPECT_TRUE(v.WaitForURL("http://menu.test/"));
    return id;
  }

  // A right-click with these flags; the menu record the stand-in keeps of it.
  static nlohmann::json RightClick(int id, int type, int edit, int x = 12, int y = 34) {
    const size_t before = Runtime::Sim().Browser(id)["menus"].size();
    Runtime::Sim().Cmd("contextMenu", {{"id", id}, {"type", type}, {"edit", edit}, {"x", x}, {"y", y}});
    EXPECT_TRUE(PumpUntil([&] { return Runtime::Sim().Browser(id)["menus"].size() > before; }));
    nlohmann::json menus = Runtime::Sim().Browser(id)["menus"];
    return menus.empty() ? nlohmann::json::object() : menus.back();
  }

  // Chooses a command of the open menu; the stand-in's record of it.
  static nlohmann::json Choose(int id, int command) {
    const size_t before = Runtime::Sim().Browser(id)["menuCommands"].size();
    Runtime::Sim().Cmd("chooseMenu", {{"id", id}, {"command", command}});
    EXPECT_TRUE(PumpUntil([&] { return Runtime::Sim().Browser(id)["menuCommands"].size() > before; }));
    nlohmann::json commands = Runtime::Sim().Browser(id)["menuCommands"];
    return commands.empty() ? nlohmann::json::object() : commands.back();
  }

  static HWND DevToolsWindow(int id) {
    nlohmann::json dt = Runtime::Sim().Browser(id)["devtools"];
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(dt.value("hwnd", uint64_t{0})));
  }

  HostWindow fHost;
};

}  // namespace

// Every edge of the menu's choice: switched off, page, selection, editable field with each
// edit-state flag on its own, link and media alone, no flag, with the inspector off and on.
TEST_F(ContextMenuTest, MenuFollowsTheFlags) {
  struct Case {
    const char* name;
    bool menu, inspector;
    int type, edit;
    Lines expected;
  };
  const Case cases[] = {
      {"menu off", false, true, kPage, kAllEdit, {}},
      {"menu off, editable", false, true, kEditable, kAllEdit, {}},
      {"page", true, false, kPage, 0, kPageMenu},
      {"page, inspector", true, true, kPage, 0, With(kPageMenu, kInspectorAfter)},
      {"frame", true, false, kFrame, 0, kPageMenu},
      {"page and frame, all edit flags ignored", true, false, kPage | kFrame, kAllEdit, kPageMenu},
      {"selection, copy", true, false, kSelection, CM_EDITFLAG_CAN_COPY, {"113 Copy"}},
      {"selection, no copy", true, false, kSelection, kAllEdit & ~CM_EDITFLAG_CAN_COPY,
       {"113 Copy (off)"}},
      {"selection, inspector", true, true, kSelection, CM_EDITFLAG_CAN_COPY,
       With({"113 Copy"}, kInspectorAfter)},
      {"selection on a page", true, false, kPage | kSelection, CM_EDITFLAG_CAN_COPY, {"113 Copy"}},
      {"editable, nothing", true, false, kEditable, 0, EditableMenu(0)},
      {"editable, undo", true, false, kEditable, CM_EDITFLAG_CAN_UNDO, EditableMenu(CM_EDITFLAG_CAN_UNDO)},
      {"editable, redo", true, false, kEditable, CM_EDITFLAG_CAN_REDO, EditableMenu(CM_EDITFLAG_CAN_REDO)},
      {"editable, cut", true, false, kEditable, CM_EDITFLAG_CAN_CUT, EditableMenu(CM_EDITFLAG_CAN_CUT)},
      {"editable, copy", true, false, kEditable, CM_EDITFLAG_CAN_COPY, EditableMenu(CM_EDITFLAG_CAN_COPY)},
      {"editable, paste", true, false, kEditable, CM_EDITFLAG_CAN_PASTE, EditableMenu(CM_EDITFLAG_CAN_PASTE)},
      {"editable, delete", true, false, kEditable, CM_EDITFLAG_CAN_DELETE,
       EditableMenu(CM_EDITFLAG_CAN_DELETE)},
      {"editable, select all", true, false, kEditable, CM_EDITFLAG_CAN_SELECT_ALL,
       EditableMenu(CM_EDITFLAG_CAN_SELECT_ALL)},
      {"editable on a page with a selection, all", true, true, kPage | kEditable | kSelection, kAllEdit,
       With(EditableMenu(kAllEdit), kInspectorAfter)},
      {"link, inspector", true, true, kLink, 0, {"26501 Inspect Element"}},
      {"link", true, false, kLink, 0, {}},
      {"media, inspector", true, true, kMedia, 0, {"26501 Inspect Element"}},
      {"link and media", true, false, kLink | kMedia, kAllEdit, {}},
      {"no flag, inspector", true, true, 0, kAllEdit, {}},
  };
  TestView v(fHost);
  const int id = Open(v);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    v.View()->SetContextMenuEnabled(c.menu);
    v.View()->SetInspectorEnabled(c.inspector);
    const size_t mark = JournalMark();
    nlohmann::json menu = RightClick(id, c.type, c.edit);
    EXPECT_EQ(ModelLines(menu["model"]), c.expected);
    // An empty model shows nothing.
    EXPECT_EQ(menu.value("shown", true), !c.expected.empty());
    // CEF asked on its UI thread, once.
    std::vector<cefsim::Entry> asked = Calls("OnBeforeContextMenu", id, mark);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].thread, "UI");
    Runtime::Sim().Cmd("dismissMenu", {{"id", id}});
  }
  v.Dispose();
}

// The switches through the web view, before and after attaching: the view's cached options
// reach the client when it attaches, and the client's flags answer from then on.
TEST_F(ContextMenuTest, SwitchesFollowTheViewsOptions) {
  TestView v(fHost, false);
  // Not attached: no client, so the implementation keeps nothing and answers off.
  v.Impl()->SetContextMenuEnabled(true);
  v.Impl()->SetInspectorEnabled(true);
  EXPECT_FALSE(v.Impl()->IsContextMenuEnabled());
  EXPECT_FALSE(v.Impl()->IsInspectorEnabled());
  v.View()->SetContextMenuEnabled(false);
  v.Finalize();
  // Applied at attaching: the menu off, the inspector off (the view's default).
  EXPECT_FALSE(v.Impl()->IsContextMenuEnabled());
  EXPECT_FALSE(v.Impl()->IsInspectorEnabled());
  const int id = Open(v);
  EXPECT_TRUE(RightClick(id, kPage, 0)["model"].empty());
  Runtime::Sim().Cmd("dismissMenu", {{"id", id}});

  v.View()->SetContextMenuEnabled(true);
  v.View()->SetInspectorEnabled(true);
  EXPECT_TRUE(v.Impl()->IsContextMenuEnabled());
  EXPECT_TRUE(v.Impl()->IsInspectorEnabled());
  EXPECT_EQ(ModelLines(RightClick(id, kPage, 0)["model"]), With(kPageMenu, kInspectorAfter));
  Runtime::Sim().Cmd("dismissMenu", {{"id", id}});
  v.Dispose();
}

// The inspector item opens exactly one developer-tools popup with the title, style, owner,
// geometry and point the item asks for, through a client of its own; the command is handled.
TEST_F(ContextMenuTest, InspectorItemOpensOneDeveloperToolsPopup) {
  TestView v(fHost);
  const int id = Open(v);
  v.View()->SetInspectorEnabled(true);
  const int windowsBefore = CountWindowsOfClass(L"CefBrowserWindow");
  RightClick(id, kPage, 0, 321, 123);
  const size_t mark = JournalMark();
  nlohmann::json command = Choose(id, kMenuIdInspectElement);
  EXPECT_TRUE(command.value("handled", false));
  EXPECT_TRUE(Runtime::Sim().Browser(id)["defaultCommands"].empty());
  ASSERT_TRUE(PumpUntil([&] { return DevToolsWindow(id) != nullptr; }));

  std::vector<cefsim::Entry> shows = Calls("CefBrowserHost::ShowDevTools", id, mark);
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0].thread, "UI");
  const nlohmann::json& wi = shows[0].args["windowInfo"];
  HWND browserWindow = Runtime::Sim().Window(id, "browser");
  EXPECT_EQ(wi.value("window_name", ""), "Inspect Element");
  EXPECT_EQ(wi.value("style", 0u), 0x16CF0000u);
  EXPECT_EQ(wi.value("ex_style", 1u), 0u);
  for (const char* field : {"x", "y", "width", "height"}) EXPECT_EQ(wi.value(field, 0), INT_MIN) << field;
  EXPECT_EQ(wi.value("parent_window", uint64_t{0}), reinterpret_cast<uintptr_t>(browserWindow));
  EXPECT_EQ(wi.value("menu", uint64_t{1}), 0u);
  EXPECT_EQ(wi.value("windowless_rendering_enabled", 1), 0);
  EXPECT_EQ(shows[0].args["point"], nlohmann::json({321, 123}));
  EXPECT_TRUE(shows[0].args.value("client", false));

  // One top-level window, owned by the host window that holds the browser window.
  HWND devtools = DevToolsWindow(id);
  EXPECT_EQ(CountWindowsOfClass(L"CefBrowserWindow"), windowsBefore + 1);
  EXPECT_EQ(GetWindow(devtools, GW_OWNER), GetAncestor(browserWindow, GA_ROOT));
  EXPECT_EQ(WindowText(devtools), L"Inspect Element");
  EXPECT_EQ(stdClient::GetLiveCount(), 1);
  // The developer-tools browser asks its client for handlers and gets none.
  std::vector<cefsim::Entry> asked = Calls("devtoolsClientHandlers", -1, mark);
  ASSERT_EQ(asked.size(), 1u);
  for (const char* handler : {"lifeSpan", "load", "display", "request", "keyboard", "contextMenu"})
    EXPECT_FALSE(asked[0].args.value(handler, true)) << handler;

  // Switching the inspector off closes it (and its client goes with it).
  v.View()->SetInspectorEnabled(false);
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(devtools) && stdClient::GetLiveCount() == 0; }));
  EXPECT_EQ(Calls("CefBrowserHost::CloseDevTools", id, mark).size(), 1u);
  EXPECT_FALSE(Runtime::Sim().Browser(id)["devtools"].value("open", true));
  // Switching it on again opens nothing.
  const size_t markOn = JournalMark();
  v.View()->SetInspectorEnabled(true);
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  EXPECT_TRUE(Calls("CefBrowserHost::ShowDevTools", -1, markOn).empty());
  EXPECT_TRUE(Calls("CefBrowserHost::CloseDevTools", -1, markOn).empty());
  EXPECT_EQ(CountWindowsOfClass(L"CefBrowserWindow"), windowsBefore);
  v.Dispose();
}

// Every other command goes back to CEF, which runs its own; so does the inspector's when the
// inspector was switched off while its menu was open.
TEST_F(ContextMenuTest, OtherCommandsAreLeftToCEF) {
  TestView v(fHost);
  const int id = Open(v);
  v.View()->SetInspectorEnabled(true);
  struct Case {
    int type, command;
  };
  const Case cases[] = {{kPage, MENU_ID_BACK},       {kPage, MENU_ID_FORWARD},
                        {kPage, MENU_ID_RELOAD},     {kPage, MENU_ID_PRINT},
                        {kEditable, MENU_ID_UNDO},   {kEditable, MENU_ID_REDO},
                        {kEditable, MENU_ID_CUT},    {kEditable, MENU_ID_COPY},
                        {kEditable, MENU_ID_PASTE},  {kEditable, MENU_ID_DELETE},
                        {kEditable, MENU_ID_SELECT_ALL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    RightClick(id, c.type, kAllEdit);
    const size_t before = Runtime::Sim().Browser(id)["defaultCommands"].size();
    EXPECT_FALSE(Choose(id, c.command).value("handled", true));
    nlohmann::json ran = Runtime::Sim().Browser(id)["defaultCommands"];
    ASSERT_EQ(ran.size(), before + 1);
    EXPECT_EQ(ran.back(), c.command);
    ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  }

  const size_t mark = JournalMark();
  RightClick(id, kPage, 0);
  v.View()->SetInspectorEnabled(false);
  EXPECT_FALSE(Choose(id, kMenuIdInspectElement).value("handled", true));
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  EXPECT_TRUE(Calls("CefBrowserHost::ShowDevTools", id, mark).empty());
  v.Dispose();
}

// Detached (no owner): CEF's proposed menu is left as it is, and every command counts as
// handled with nothing run, the inspector's included. (The right-click or the choice runs in
// CEF's next pass, after the view has detached; the browser closes in that same pass, so what
// CEF did is read from its journal.)
TEST_F(ContextMenuTest, WithoutAnOwnerMenusStayAndCommandsAreSwallowed) {
  {
    SCOPED_TRACE("menu");
    TestView v(fHost);
    const int id = Open(v);
    v.View()->SetInspectorEnabled(true);
    const size_t mark = JournalMark();
    Runtime::Sim().Cmd("contextMenu", {{"id", id}, {"type", kPage}});
    v.Detach();
    ASSERT_TRUE(PumpUntil([&] { return !Calls("contextMenuModel", id, mark).empty(); }));
    std::vector<cefsim::Entry> shown = Calls("contextMenuModel", id, mark);
    EXPECT_EQ(Calls("OnBeforeContextMenu", id, mark).size(), 1u);
    // The stand-in's own page menu, untouched.
    EXPECT_EQ(ModelLines(shown[0].args["model"]),
              (Lines{"100 &Back (off)", "101 &Forward (off)", "-", "131 &Print...", "132 View s&ource"}));
    EXPECT_TRUE(shown[0].args.value("shown", false));
    v.Delete();
  }
  for (int command : {kMenuIdInspectElement, static_cast<int>(MENU_ID_RELOAD), static_cast<int>(MENU_ID_COPY)}) {
    SCOPED_TRACE(command);
    TestView v(fHost);
    const int id = Open(v);
    v.View()->SetInspectorEnabled(true);
    RightClick(id, kPage | kSelection, kAllEdit);
    const size_t mark = JournalMark();
    Runtime::Sim().Cmd("chooseMenu", {{"id", id}, {"command", command}});
    v.Detach();
    ASSERT_TRUE(PumpUntil([&] { return !Calls("OnContextMenuCommand", id, mark).empty(); }));
    std::vector<cefsim::Entry> chosen = Calls("OnContextMenuCommand", id, mark);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].args.value("command_id", 0), command);
    EXPECT_EQ(chosen[0].result, "true");
    EXPECT_TRUE(Calls("defaultMenuCommand", id, mark).empty());
    EXPECT_TRUE(Calls("CefBrowserHost::ShowDevTools", id, mark).empty());
    v.Delete();
  }
}

// A key the localization does not hold gives an empty label; the menu is built all the same.
TEST(ContextMenuLabels, UnknownKeyGivesAnEmptyLabel) {
  EXPECT_EQ(Narrow(LocalizedMenuLabel("QMCopy")), "Copy");
  EXPECT_TRUE(LocalizedMenuLabel("QMNoSuchKey").empty());
}
