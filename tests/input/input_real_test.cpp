// Input through the host's window on CEF 3.2454: the windows of a real browser and the ones the
// component subclasses, keys typed through the host into a focused field, a click running a
// button's handler, select-all and copy putting a field's text on the Windows clipboard, and the
// render window that a new renderer process brings. The page reports back through its title.
#include "tests/input/real_view_harness.h"

#include <set>
#include <vector>

#include "include/cef_browser.h"
#include "view/widget_procs.h"
#include "view/window_maps.h"

using namespace real_view;

namespace {

const LONG_PTR kWidgetProc = reinterpret_cast<LONG_PTR>(&BrowserWidgetWndProc);
const LONG_PTR kRenderProc = reinterpret_cast<LONG_PTR>(&RenderWidgetWndProc);
LONG_PTR ProcOf(HWND hwnd) { return GetWindowLongPtrW(hwnd, GWLP_WNDPROC); }
LONG_PTR StyleOf(HWND hwnd) { return GetWindowLongPtrW(hwnd, GWL_STYLE); }
LONG_PTR ExStyleOf(HWND hwnd) { return GetWindowLongPtrW(hwnd, GWL_EXSTYLE); }
std::wstring TextOf(HWND hwnd) {
  wchar_t text[256] = {};
  GetWindowTextW(hwnd, text, 256);
  return text;
}

zorv::VURL URL(const std::string& text) { return zorv::VURL(zorv::VString(text.c_str()), true); }

const char kFieldPage[] =
    "<html><head><meta charset='utf-8'><title>start</title></head><body style='margin:0'>"
    "<input id='f' style='position:absolute;left:10px;top:250px;width:300px' value='%VALUE%' "
    "oninput=\"document.title='v:'+this.value\">"
    "<button style='position:absolute;left:0;top:0;width:400px;height:200px' "
    "onclick=\"document.title='clicked '+event.button\">press</button>"
    "<script>window.onload=function(){var f=document.getElementById('f');f.focus();"
    "f.setSelectionRange(f.value.length,f.value.length);document.title='ready';};</script>"
    "</body></html>";

std::string FieldPage(const std::string& name, const std::string& value) {
  std::string html = kFieldPage;
  html.replace(html.find("%VALUE%"), 7, value);
  return WritePage(name, html);
}

// The key messages the host window's toolbox procedure sees.
class HostKeys : public zorv::IWindowMessageHandler {
 public:
  explicit HostKeys(zorv::VWindow* window) : fWindow(window) { fWindow->SetMessageHandler(this); }
  ~HostKeys() { fWindow->SetMessageHandler(nullptr); }
  bool HandleWindowMessage(zorv::VWindow*, UINT message, WPARAM wParam, LPARAM, LRESULT&) override {
    if (message == WM_KEYDOWN || message == WM_LBUTTONDOWN) seen.push_back({message, wParam});
    return false;
  }
  std::vector<std::pair<UINT, WPARAM>> seen;

 private:
  zorv::VWindow* fWindow;
};

// A key as the keyboard gives it to the focused browser widget window.
void Type(HWND widget, wchar_t letter) {
  const UINT vk = static_cast<UINT>(towupper(letter));
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
  PostMessageW(widget, WM_KEYDOWN, vk, scan | 1);
  PostMessageW(widget, WM_KEYUP, vk, scan | 1 | 0xC0000000);
}

std::wstring ClipboardText() {
  std::wstring out;
  if (!OpenClipboard(nullptr)) return out;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const wchar_t* text = static_cast<const wchar_t*>(GlobalLock(data))) out = text;
    GlobalUnlock(data);
  }
  CloseClipboard();
  return out;
}

class InputRealTest : public ::testing::Test {
 protected:
  void TearDown() override { zorv::IFocusable::sFocus = nullptr; }
};

}  // namespace

// The windows of a browser on this build, and what the component subclassed: the browser
// window, its "Chrome_WidgetWin_0" with the component's procedure, and the page's render window,
// made inside the first navigation request. Loaded once the browser exists, the render window
// is registered through its creation notice; made inside OnAfterCreated (a URL given before the
// browser existed), it is found among the widget window's children by SubclassRenderWidget.
TEST_F(InputRealTest, TheRenderWindowInTheRealWindowTree) {
  HostWindow host(640, 400);
  TestView v(host);
  ASSERT_TRUE(PumpUntil([&] { return v.Impl()->GetBrowserIdentifier() != -1; }, 15000));
  CefRefPtr<CefKzClient> client = v.Client();
  HWND browser = GetWindow(v.Impl()->GetChildWindow(), GW_CHILD);
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(WindowClass(browser), "CefBrowserWindow");
  EXPECT_EQ(StyleOf(browser), 0x56010000);
  HWND widget = GetWindow(browser, GW_CHILD);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(WindowClass(widget), "Chrome_WidgetWin_0");
  EXPECT_EQ(StyleOf(widget), 0x56000000);
  EXPECT_EQ(ExStyleOf(widget) & WS_EX_NOACTIVATE, WS_EX_NOACTIVATE);
  EXPECT_EQ(client->GetBrowserWidget(), widget);
  EXPECT_EQ(ProcOf(widget), kWidgetProc);
  EXPECT_EQ(FindClientByBrowserWidget(widget), client.get());
  EXPECT_EQ(FindWindowExW(widget, nullptr, kRenderWidgetClass, nullptr), nullptr)
      << "a render window before any navigation";

  const std::string url = FieldPage("tree.html", "x");
  v.Impl()->LoadURL(URL(url));
  HWND render = FindWindowExW(widget, nullptr, kRenderWidgetClass, nullptr);
  ASSERT_NE(render, nullptr) << "no render window made inside LoadURL";
  EXPECT_EQ(TextOf(render), L"Chrome Legacy Window");
  EXPECT_EQ(StyleOf(render), 0x56300000);
  EXPECT_EQ(ExStyleOf(render) & WS_EX_TRANSPARENT, WS_EX_TRANSPARENT);
  EXPECT_EQ(client->GetRenderWidget(), render);
  EXPECT_EQ(ProcOf(render), kRenderProc);
  ASSERT_TRUE(v.WaitForTitle("ready", 15000)) << v.Title();
  EXPECT_EQ(client->GetRenderWidget(), render);

  // A URL that OnAfterCreated loads: its render window is made inside that step, before the
  // widget window is subclassed, so no creation notice registers it; the page's bridge check
  // (ChildRunner asks at the main frame's new script context) finds it below the widget window.
  TestView second(host);
  second.Impl()->LoadURL(URL(FieldPage("tree2.html", "y")));
  ASSERT_TRUE(second.WaitForTitle("ready", 15000)) << second.Title();
  CefRefPtr<CefKzClient> secondClient = second.Client();
  HWND secondRender = FindWindowExW(secondClient->GetBrowserWidget(), nullptr, kRenderWidgetClass, nullptr);
  ASSERT_NE(secondRender, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return secondClient->GetRenderWidget() == secondRender; }, 15000));
  EXPECT_EQ(ProcOf(secondRender), kRenderProc);
  EXPECT_EQ(FindClientByRenderWidget(secondRender), secondClient.get());
  // Once registered, looking again changes nothing.
  secondClient->SubclassRenderWidget();
  EXPECT_EQ(secondClient->GetRenderWidget(), secondRender);
  EXPECT_EQ(GetRenderWidgetMapSize(), 2u);
}

// Keys typed at the widget window take the way through the host window: they reach the page's
// focused field when the host gives them to the web view, and not when the host keeps them.
// Text of an input method (VK_PACKET) arrives intact, also outside Latin-1.
TEST_F(InputRealTest, KeysTypedThroughTheHostReachAFocusedField) {
  HostWindow host(640, 400);
  TestView v(host);
  v.Impl()->LoadURL(URL(FieldPage("keys.html", "")));
  ASSERT_TRUE(v.WaitForTitle("ready", 15000)) << v.Title();
  HWND widget = v.Client()->GetBrowserWidget();
  ASSERT_NE(widget, nullptr);
  v.View()->DoFocus();
  ASSERT_EQ(zorv::IFocusable::sFocus, static_cast<zorv::IFocusable*>(v.View()));
  HostKeys keys(host.Window());

  Type(widget, L'h');
  Type(widget, L'i');
  ASSERT_TRUE(v.WaitForTitle("v:hi", 15000)) << v.Title();
  EXPECT_EQ(keys.seen, (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, 'H'}, {WM_KEYDOWN, 'I'}}));

  // The host keeps a key while the web view is not its focus.
  zorv::IFocusable::sFocus = nullptr;
  Type(widget, L'x');
  ASSERT_TRUE(PumpUntil([&] { return keys.seen.size() == 3; }, 5000));
  zorv::IFocusable::sFocus = v.View();
  Type(widget, L'z');
  ASSERT_TRUE(v.WaitForTitle("v:hiz", 15000)) << v.Title();

  for (WPARAM ch : {WPARAM(0x4E2D), WPARAM(0x20AC)})
    PostMessageW(widget, WM_KEYDOWN, VK_PACKET, static_cast<LPARAM>((ch << 16) | 1));
  ASSERT_TRUE(v.WaitForTitle("v:hiz\xE4\xB8\xAD\xE2\x82\xAC", 15000)) << v.Title();
}

// A click in the page takes the way through the host window and back into the render window,
// and runs the button's handler.
TEST_F(InputRealTest, AClickRunsTheButtonsHandler) {
  HostWindow host(640, 400);
  TestView v(host);
  ASSERT_TRUE(PumpUntil([&] { return v.Impl()->GetBrowserIdentifier() != -1; }, 15000));
  v.Impl()->LoadURL(URL(FieldPage("click.html", "")));
  ASSERT_TRUE(v.WaitForTitle("ready", 15000)) << v.Title();
  HWND render = v.Client()->GetRenderWidget();
  ASSERT_NE(render, nullptr);
  HostKeys seen(host.Window());
  PostMessageW(render, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 60));
  PostMessageW(render, WM_LBUTTONUP, 0, MAKELPARAM(50, 60));
  ASSERT_TRUE(v.WaitForTitle("clicked 0", 5000)) << v.Title();
  ASSERT_EQ(seen.seen.size(), 1u);
  EXPECT_EQ(seen.seen[0].first, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(ProcOf(render), kRenderProc);
}

// SelectAll, then Copy, of the focused field: the field's whole text is on the Windows
// clipboard, characters outside Latin-1 included.
TEST_F(InputRealTest, SelectAllThenCopyPutsTheTextOnTheClipboard) {
  HostWindow host(640, 400);
  TestView v(host);
  v.Impl()->LoadURL(URL(FieldPage("copy.html", "copy me \xE4\xB8\xAD\xE2\x82\xAC")));
  ASSERT_TRUE(v.WaitForTitle("ready", 15000)) << v.Title();
  v.Impl()->FocusBrowser();
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  v.Impl()->SelectAll();
  v.Impl()->Copy();
  const std::wstring expected = L"copy me \u4E2D\u20AC";
  ASSERT_TRUE(PumpUntil([&] { return ClipboardText() == expected; }, 5000))
      << "the clipboard holds \"" << Narrow(ClipboardText()) << "\"";
  // The document's own command takes the same way.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  v.View()->DoSelectAll(nullptr);
  v.View()->DoCopy(nullptr);
  EXPECT_TRUE(PumpUntil([&] { return ClipboardText() == expected; }, 5000));
}

// A navigation to another site brings a new renderer process and a new render window: it is
// registered through its creation notice and gets the component's procedure, while the old one
// gets its own procedure back before it goes (this build moves it away first, so its destruction
// is not noticed). Clicks in the new page take the way through the host.
TEST_F(InputRealTest, ANewRendererProcessBringsANewRenderWindow) {
  HostWindow host(640, 400);
  TestView v(host);
  ASSERT_TRUE(PumpUntil([&] { return v.Impl()->GetBrowserIdentifier() != -1; }, 15000));
  v.Impl()->LoadURL(URL(FieldPage("first.html", "")));
  ASSERT_TRUE(v.WaitForTitle("ready", 15000)) << v.Title();
  CefRefPtr<CefKzClient> client = v.Client();
  HWND old = client->GetRenderWidget();
  ASSERT_NE(old, nullptr);
  v.Impl()->LoadURL(URL(
      "data:text/html,<html><body style='margin:0'><button style='width:400px;height:200px' "
      "onclick=\"document.title='clicked there'\">b</button>"
      "<script>document.title='there'</script></body></html>"));
  ASSERT_TRUE(v.WaitForTitle("there", 15000)) << v.Title();
  HWND render = client->GetRenderWidget();
  ASSERT_NE(render, nullptr);
  EXPECT_NE(render, old);
  EXPECT_EQ(GetParent(render), client->GetBrowserWidget());
  EXPECT_EQ(ProcOf(render), kRenderProc);
  EXPECT_EQ(FindClientByRenderWidget(old), nullptr);
  if (IsWindow(old)) {
    EXPECT_NE(ProcOf(old), kRenderProc) << "the old render window kept the subclass";
  }
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(old); }, 10000));
  EXPECT_EQ(client->GetRenderWidget(), render);
  PostMessageW(render, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 60));
  PostMessageW(render, WM_LBUTTONUP, 0, MAKELPARAM(50, 60));
  EXPECT_TRUE(v.WaitForTitle("clicked there", 5000)) << v.Title();
}
