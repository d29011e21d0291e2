// The context menu, the inspector, history, page source and zoom of the component on the real
// engine (CEF 3.2454 with ChildRunner.exe), on the X11 prefix. This host speaks French.
//
// The right-clicks are sent straight to CEF with CefBrowserHost::SendMouseClickEvent (the
// component's own mouse path is not what is tested here). CEF then shows its native menu
// (class "#32768") in a modal loop inside one pass of its work on the main thread; a watcher
// thread reads the menu's items and ends it: with EndMenu, or by choosing an item with the
// keyboard.
#include "tests/view/view_requests.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "view/context_menu.h"
#include "view/history_source_zoom.h"

using namespace view_test;

namespace {

const bool sFrench = [] {
  zorv::VComponentManager::SetLocalizationLanguage(zorv::kLANGUAGE_FRENCH);
  return true;
}();

using Clock = std::chrono::steady_clock;

// Loads a URL and waits until the page with that title has finished loading.
bool Load(TestView& v, const std::string& url, const std::string& title) {
  v.Impl()->LoadURL(zorv::VURL(zorv::VString(url.c_str()), true));
  return PumpUntil(
      [&] {
        CefRefPtr<CefBrowser> b = v.Impl()->GetBrowser();
        return b.get() != nullptr && !b->IsLoading() && PageTitle(v.Impl()) == title;
      },
      20000);
}

template <class F>
void OnWorker(F body) {
  EXPECT_TRUE(RunOnWorkerTask(body));
}

std::vector<std::string> TakeLines(IURLHistoryList* list) {
  std::vector<std::string> out;
  if (list == nullptr) return {"<no list>"};
  for (int n = 1; n <= list->GetCount(); ++n) {
    zorv::VString title;
    list->GetNthElement(n)->GetTitle(title);
    out.push_back(Narrow(title));
  }
  list->Release();
  return out;
}

bool OwnWindow(HWND w) {
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  return pid == GetCurrentProcessId();
}

// Top-level "CefBrowserWindow" windows of this process: developer tools (the view's browser
// window is a child).
std::vector<HWND> TopLevelBrowserWindows() {
  std::vector<HWND> out;
  for (HWND w = FindWindowExW(nullptr, nullptr, L"CefBrowserWindow", nullptr); w != nullptr;
       w = FindWindowExW(nullptr, w, L"CefBrowserWindow", nullptr))
    if (OwnWindow(w)) out.push_back(w);
  return out;
}

// The native menu as it showed: one line an item ("-", or "<id> <label>" and " (off)").
class NativeMenuWatch {
 public:
  // choose: the command to choose with the keyboard, or 0 to dismiss the menu with EndMenu.
  explicit NativeMenuWatch(UINT choose) : fChoose(choose), fStop(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    fThread = std::thread([this] { Run(); });
  }
  ~NativeMenuWatch() {
    SetEvent(fStop);
    fThread.join();
    CloseHandle(fStop);
  }
  bool Done() const { return fDone.load(); }
  const std::vector<std::string>& Lines() const { return fLines; }
  const std::string& Error() const { return fError; }

 private:
  // Waits up to ms for the stop event; false when stopped.
  bool Pause(DWORD ms) { return WaitForSingleObject(fStop, ms) == WAIT_TIMEOUT; }

  HWND FindMenu() {
    for (HWND w = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); w != nullptr;
         w = FindWindowExW(nullptr, w, L"#32768", nullptr))
      if (OwnWindow(w) && IsWindowVisible(w)) return w;
    return nullptr;
  }

  static int Hilited(HMENU menu) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
      if (GetMenuState(menu, i, MF_BYPOSITION) & MF_HILITE) return i;
    return -1;
  }

  void Run() {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
    HWND window = nullptr;
    while ((window = FindMenu()) == nullptr) {
      if (Clock::now() > deadline || !Pause(10)) {
        fError = "no native menu appeared";
        fDone = true;
        return;
      }
    }
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(window, 0x01E1 /* MN_GETHMENU */, 0, 0));
    int target = -1;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      wchar_t text[256] = {};
      MENUITEMINFOW info = {};
      info.cbSize = sizeof info;
      info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING;
      info.dwTypeData = text;
      info.cch = 255;
      GetMenuItemInfoW(menu, i, TRUE, &info);
      if (info.fType & MFT_SEPARATOR) {
        fLines.push_back("-");
        continue;
      }
      std::string line = std::to_string(info.wID) + " " + CefString(text).ToString();
      if (info.fState & MFS_DISABLED) line += " (off)";
      fLines.push_back(line);
      if (info.wID == fChoose) target = i;
    }
    if (fChoose != 0 && target >= 0) {
      // Keys posted to the menu reach its modal loop only when the engine's own message pump
      // (dispatching its work inside that loop) does not take them first: a key that changed
      // nothing is sent again. Up from the last item moves to the one above.
      while (Hilited(menu) != target) {
        const int before = Hilited(menu);
        PostMessageW(window, WM_KEYDOWN, before > target || before < 0 ? VK_UP : VK_DOWN, 0);
        for (int i = 0; i < 40 && Hilited(menu) == before; ++i) {
          if (!Pause(5)) break;
        }
        if (Clock::now() > deadline) {
          fError = "the menu did not follow the keyboard";
          EndMenu();
          fDone = true;
          return;
        }
      }
      while (IsWindow(window) && IsWindowVisible(window) && Clock::now() < deadline) {
        PostMessageW(window, WM_KEYDOWN, VK_RETURN, 0);
        for (int i = 0; i < 40 && IsWindowVisible(window); ++i) {
          if (!Pause(5)) break;
        }
      }
    } else {
      if (fChoose != 0) fError = "the command to choose is not in the menu";
      EndMenu();
    }
    while (IsWindow(window) && IsWindowVisible(window)) {
      if (Clock::now() > deadline || !Pause(5)) {
        fError = "the menu stayed open";
        EndMenu();
        break;
      }
    }
    fDone = true;
  }

  UINT fChoose;
  HANDLE fStop;
  std::thread fThread;
  std::atomic<bool> fDone{false};
  std::vector<std::string> fLines;
  std::string fError;
};

// A right-click (press and release) at a point of the view, sent to CEF directly.
void RightClick(TestView& v, int x, int y) {
  CefRefPtr<CefBrowserHost> host = v.Impl()->GetBrowser()->GetHost();
  CefMouseEvent event;
  event.x = x;
  event.y = y;
  event.modifiers = 0;
  host->SendMouseMoveEvent(event, false);
  host->SendMouseClickEvent(event, MBT_RIGHT, false, 1);
  host->SendMouseClickEvent(event, MBT_RIGHT, true, 1);
}

const char kFieldPage[] =
    "<html><head><title>Champ</title></head><body style=\"margin:0\">"
    "<input id=\"field\" value=\"bonjour\" autofocus onfocus=\"this.select()\" "
    "style=\"position:absolute;left:20px;top:20px;width:200px;height:30px\">"
    "</body></html>";

// The same field, whose page says by its title when the field has the focus and its text is
// selected: a right-click before that would find nothing selected.
const char kSelectedFieldPage[] =
    "<html><head><title>Champ</title></head><body style=\"margin:0\">"
    "<input id=\"field\" value=\"bonjour\" autofocus "
    "onfocus=\"this.select();document.title='Champ choisi'\" "
    "style=\"position:absolute;left:20px;top:20px;width:200px;height:30px\">"
    "</body></html>";

class RealMenuHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(Runtime::OnStandIn()) << "this test is for the real engine";
    ShowWindow(fHost.Hwnd(), SW_SHOWNOACTIVATE);
  }
  void TearDown() override {
    EXPECT_TRUE(WaitForAllClosed(10000));
    EXPECT_EQ(CountLive(), (LiveCounts{0, 0, 0, 0, 0}));
    EXPECT_EQ(stdClient::GetLiveCount(), 0);
    EXPECT_EQ(CefKzNavigationEntryVisitor::GetLiveCount(), 0);
    EXPECT_EQ(CefKzStringVisitor::GetLiveCount(), 0);
    EXPECT_EQ(CefKzChangeZoomTask::GetLiveCount(), 0);
  }
  HostWindow fHost;
};

}  // namespace

// A right-click into a real page's text field: CEF's native menu shows the component's edit
// menu in French, with the inspector item; choosing that item opens a real developer-tools
// window owned by the host window, and switching the inspector off closes it.
TEST_F(RealMenuHistoryTest, FieldMenuAndInspector) {
  ASSERT_TRUE(sFrench);
  TestView v(fHost);
  ASSERT_GT(v.WaitForBrowser(20000), 0);
  v.View()->SetInspectorEnabled(true);
  ASSERT_TRUE(Load(v, WritePageFile("field.html", kSelectedFieldPage), "Champ choisi"));

  {
    NativeMenuWatch watch(0);
    RightClick(v, 60, 35);
    ASSERT_TRUE(PumpUntil([&] { return watch.Done(); }, 25000));
    ASSERT_EQ(watch.Error(), "");
    // The field's text is selected and nothing was typed: no undo or redo; paste depends on
    // the clipboard, so its state is not looked at.
    std::vector<std::string> lines = watch.Lines();
    ASSERT_EQ(lines.size(), 11u);
    if (lines[5].find(" (off)") != std::string::npos) lines[5].resize(lines[5].size() - 6);
    EXPECT_EQ(lines, (std::vector<std::string>{"110 Annuler (off)", "111 Rétablir (off)", "-",
                                               "112 Couper", "113 Copier", "114 Coller",
                                               "115 Supprimer", "-", "116 Tout sélectionner", "-",
                                               "26501 Inspecter l'élément"}));
  }
  EXPECT_TRUE(TopLevelBrowserWindows().empty());

  HWND browserWindow = v.Impl()->GetBrowser()->GetHost()->GetWindowHandle();
  {
    NativeMenuWatch watch(kMenuIdInspectElement);
    RightClick(v, 60, 35);
    ASSERT_TRUE(PumpUntil([&] { return watch.Done(); }, 25000));
    ASSERT_EQ(watch.Error(), "");
  }
  ASSERT_TRUE(PumpUntil([] { return TopLevelBrowserWindows().size() == 1; }, 20000));
  HWND devtools = TopLevelBrowserWindows()[0];
  EXPECT_EQ(GetWindow(devtools, GW_OWNER), GetAncestor(browserWindow, GA_ROOT));
  EXPECT_EQ(GetWindowLongPtrW(devtools, GWL_STYLE), 0x16CF0000);
  EXPECT_EQ(WindowText(devtools), L"Inspect Element");
  EXPECT_EQ(stdClient::GetLiveCount(), 1);

  v.View()->SetInspectorEnabled(false);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(devtools); }, 20000));
  EXPECT_TRUE(PumpUntil([] { return stdClient::GetLiveCount() == 0; }, 20000));
  v.View()->SetInspectorEnabled(true);
  EXPECT_TRUE(TopLevelBrowserWindows().empty());
  v.Dispose();
}

// Three real navigations, then one step back: the selections of the history, from a host task
// and from the main task.
TEST_F(RealMenuHistoryTest, HistoryAfterThreeNavigations) {
  TestView v(fHost);
  ASSERT_GT(v.WaitForBrowser(20000), 0);
  const char* names[] = {"a.html", "b.html", "c.html"};
  const char* titles[] = {"Page A", "Page B", "Page C"};
  for (int i = 0; i < 3; ++i) {
    const std::string html = std::string("<html><head><title>") + titles[i] +
                             "</title></head><body>" + titles[i] + "</body></html>";
    ASSERT_TRUE(Load(v, WritePageFile(names[i], html), titles[i]));
  }
  IURLHistoryList* full = nullptr;
  OnWorker([&] { v.Impl()->GetFullHistory(&full); });
  EXPECT_EQ(TakeLines(full), (std::vector<std::string>{"Page A", "Page B", "Page C"}));

  v.Impl()->GoBack();
  ASSERT_TRUE(PumpUntil([&] { return PageTitle(v.Impl()) == "Page B" && !v.Impl()->IsLoading(); }, 20000));
  IURLHistoryList* back = nullptr;
  IURLHistoryList* forward = nullptr;
  IURLHistoryList* backWith = nullptr;
  OnWorker([&] {
    v.Impl()->GetBackHistory(&back, false);
    v.Impl()->GetForwardHistory(&forward, false);
  });
  EXPECT_EQ(TakeLines(back), std::vector<std::string>{"Page A"});
  EXPECT_EQ(TakeLines(forward), std::vector<std::string>{"Page C"});
  // On the main task the engine visits inside the request.
  const Clock::time_point start = Clock::now();
  v.Impl()->GetBackHistory(&backWith, true);
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count(), 500);
  EXPECT_EQ(TakeLines(backWith), (std::vector<std::string>{"Page A", "Page B"}));
  v.Dispose();
}

// The page source of a real page is its serialized document, from a host task and from the
// main task (the toolbox's serving wait).
TEST_F(RealMenuHistoryTest, PageSource) {
  TestView v(fHost);
  ASSERT_GT(v.WaitForBrowser(20000), 0);
  ASSERT_TRUE(Load(v, WritePageFile("source.html", kFieldPage), "Champ"));
  zorv::VString* fromWorker = nullptr;
  OnWorker([&] { fromWorker = v.Impl()->GetPageSource(); });
  ASSERT_NE(fromWorker, nullptr);
  const std::string text = Narrow(*fromWorker);
  delete fromWorker;
  EXPECT_NE(text.find("<title>Champ</title>"), std::string::npos) << text;
  EXPECT_NE(text.find("id=\"field\""), std::string::npos) << text;

  ASSERT_TRUE(zorv::VSyncEvent::GetServingWaitOnMainTask());
  zorv::VString* fromMain = v.Impl()->GetPageSource();
  ASSERT_NE(fromMain, nullptr);
  EXPECT_EQ(Narrow(*fromMain), text);
  delete fromMain;
  v.Dispose();
}

// Zoom steps change the real engine's level: from the main task at once, from a host task once
// the UI thread ran the step.
TEST_F(RealMenuHistoryTest, Zoom) {
  TestView v(fHost);
  ASSERT_GT(v.WaitForBrowser(20000), 0);
  ASSERT_TRUE(Load(v, WritePageFile("zoom.html", kFieldPage), "Champ"));
  CefRefPtr<CefBrowserHost> host = v.Impl()->GetBrowser()->GetHost();
  ASSERT_EQ(host->GetZoomLevel(), 0.0);
  v.Impl()->ZoomIn();
  EXPECT_EQ(host->GetZoomLevel(), 1.0);
  OnWorker([&] { v.Impl()->ZoomIn(); });
  EXPECT_EQ(host->GetZoomLevel(), 2.0);
  OnWorker([&] { v.Impl()->ZoomOut(); });
  EXPECT_EQ(host->GetZoomLevel(), 1.0);
  host = nullptr;
  v.Dispose();
}
