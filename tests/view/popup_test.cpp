// A popup that CEF opens on the view's client, closed while the view lives: the popup goes
// alone, its own window is neither moved nor retitled by the client, and the view keeps its
// browser, router handler and subclassed widget.
#include "tests/view/view_harness.h"

#include "view/widget_procs.h"

using namespace view_test;

namespace {

// Size or position changes and text changes that windows of the main thread receive while the
// object lives (a hook on this thread).
class WindowChanges {
 public:
  WindowChanges() {
    sChanges.clear();
    fHook = SetWindowsHookExW(WH_CALLWNDPROC, &Hook, nullptr, GetCurrentThreadId());
  }
  ~WindowChanges() { UnhookWindowsHookEx(fHook); }
  // "move" (position or size asked for) and "text <new text>" records of one window, in order.
  std::vector<std::string> Of(HWND window) const {
    std::vector<std::string> out;
    for (const auto& c : sChanges)
      if (c.first == window) out.push_back(c.second);
    return out;
  }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
    const CWPSTRUCT* m = reinterpret_cast<const CWPSTRUCT*>(lp);
    if (code == HC_ACTION) {
      if (m->message == WM_WINDOWPOSCHANGING) {
        const WINDOWPOS* pos = reinterpret_cast<const WINDOWPOS*>(m->lParam);
        if ((pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
          sChanges.emplace_back(m->hwnd, "move");
      } else if (m->message == WM_SETTEXT) {
        const wchar_t* text = reinterpret_cast<const wchar_t*>(m->lParam);
        sChanges.emplace_back(m->hwnd, "text " + Narrow(zorv::VString(text != nullptr ? text : L"")));
      }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
  }
  static std::vector<std::pair<HWND, std::string>> sChanges;
  HHOOK fHook;
};
std::vector<std::pair<HWND, std::string>> WindowChanges::sChanges;

class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Sim().SetPage("http://opener.test/", {{"title", "Opener"}});
    Runtime::Sim().SetPage("http://popup.test/", {{"title", "Popup"}});
    Runtime::Sim().SetPage("http://after.test/", {{"title", "After"}});
  }
  void TearDown() override {
    EXPECT_TRUE(WaitForAllClosed());
    EXPECT_EQ(CountLive(), (LiveCounts{0, 0, 0, 0, 0}));
  }
};

}  // namespace

// The popup closes by its page's window.close() or by the user closing its window; either way
// only the popup gets its OnBeforeClose, and the view goes on with its own browser.
TEST_F(PopupTest, APopupClosedWhileTheViewLivesGoesAlone) {
  struct Case {
    const char* name;
    bool byPage;
  };
  for (Case c : {Case{"the popup's page closes it", true}, Case{"the user closes its window", false}}) {
    SCOPED_TRACE(c.name);
    HostWindow host;
    TestView v(host);
    v.Impl()->LoadURL(zorv::VURL(zorv::VString("http://opener.test/"), true));
    const int id = v.WaitForBrowser();
    ASSERT_TRUE(v.WaitForURL("http://opener.test/"));
    CefRefPtr<CefKzClient> client = v.Client();
    CefKzJSBridgeQueryHandler* handler = client->GetListenerRouteHandler();
    HWND widget = client->GetBrowserWidget();
    ASSERT_NE(widget, nullptr);
    // The page's bridge check registers the render window: counted once it is done.
    ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
    const LiveCounts before = CountLive();

    // With new windows sent outside, a background tab is left to CEF, on this client.
    v.View()->SetNewWindowsInSystemBrowser(true);
    WindowChanges changes;
    const size_t mark = JournalMark();
    Runtime::Sim().Cmd("openPopup", {{"id", id}, {"url", "http://popup.test/"},
                                     {"disposition", WOD_NEW_BACKGROUND_TAB}, {"gesture", true}});
    int popup = 0;
    ASSERT_TRUE(PumpUntil([&] {
      for (const nlohmann::json& b : Runtime::Sim().Cmd("browsers"))
        if (b.value("popup", false) && b.value("openerId", 0) == id && b.value("state", "") != "closed")
          popup = b.value("id", 0);
      return popup != 0 && !Calls("OnAfterCreated", popup, mark).empty();
    }));
    ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
    ASSERT_EQ(Calls("OnAfterCreated", popup, mark).size(), 1u);
    EXPECT_EQ(Runtime::Sim().Browser(popup).value("url", ""), "http://popup.test/");
    HWND popupWindow = Runtime::Sim().Window(popup, "browser");
    ASSERT_TRUE(IsWindow(popupWindow));
    // The popup's own window stays where and as CEF made it: the client neither sized it to
    // the view's child window nor gave it a URL as its text (the load end gives every browser
    // window its main frame's name, the popup's too).
    const nlohmann::json info = Runtime::Sim().Browser(popup)["windowInfo"];
    const std::vector<std::string> asLoaded = changes.Of(popupWindow);
    for (const std::string& change : asLoaded) {
      EXPECT_NE(change, "move");
      EXPECT_EQ(change.find("popup.test"), std::string::npos) << change;
    }
    EXPECT_NE(GetParent(popupWindow), v.Impl()->GetChildWindow());
    EXPECT_EQ(WindowText(popupWindow), std::wstring(CefString(info.value("window_name", "")).ToWString()));

    if (c.byPage) {
      Runtime::Sim().Cmd("closeByPage", {{"id", popup}});
    } else {
      PostMessageW(popupWindow, WM_CLOSE, 0, 0);
    }
    ASSERT_TRUE(PumpUntil([&] { return Calls("OnBeforeClose", popup, mark).size() == 1; }));
    ServeOnce(5);
    EXPECT_TRUE(Calls("OnBeforeClose", id, mark).empty()) << "the view's browser closed too";
    EXPECT_EQ(Calls("postWmClose", popup, mark).size(), 0u);
    // Until its window went it was never moved or retitled.
    EXPECT_EQ(changes.Of(popupWindow), asLoaded);

    // The view's browser, router handler and widget are as they were.
    EXPECT_EQ(v.Impl()->GetBrowserIdentifier(), id);
    EXPECT_EQ(client->GetListenerRouteHandler(), handler);
    EXPECT_EQ(client->GetBrowserWidget(), widget);
    EXPECT_EQ(FindClientByBrowserWidget(widget), client.get());
    EXPECT_EQ(GetWindowLongPtrW(widget, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&BrowserWidgetWndProc));
    EXPECT_EQ(CountLive(), before);
    // ... and it still navigates.
    v.Impl()->LoadURL(zorv::VURL(zorv::VString("http://after.test/"), true));
    ASSERT_TRUE(v.WaitForURL("http://after.test/"));
    zorv::VURL* url = v.Impl()->GetURL();
    EXPECT_EQ(Narrow(url->GetAbsoluteURL()), "http://after.test/");
    delete url;

    // The view's disposal closes its own browser only: the popup is closed already.
    const size_t disposal = JournalMark();
    client = nullptr;
    v.Dispose();
    ASSERT_TRUE(WaitForAllClosed());
    EXPECT_EQ(Calls("OnBeforeClose", id, disposal).size(), 1u);
    EXPECT_TRUE(Calls("OnBeforeClose", popup, disposal).empty());
  }
}
