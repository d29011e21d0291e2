#include "demo.h"

#include <windows.h>

#include <cstdio>

#include "host_screen.h"
#include "host_text.h"
#include "surfpane.h"

namespace host {

namespace {

const unsigned long kWebc = kSurfpanePluginType;
const unsigned long kArea = kSurfpanePluginGroup;

// Height of the host window's tool bar above the web areas, in pixels.
const int kToolBarHeight = 36;

std::string FourCC(unsigned long code) {
  std::string s;
  for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((code >> shift) & 0xFF));
  return "'" + s + "'";
}

std::wstring LoadedPath(const wchar_t* module_name) {
  HMODULE module = GetModuleHandleW(module_name);
  if (module == nullptr) return L"";
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(module, path, MAX_PATH);
  return path;
}

// The pump's message-only window of this process, or null.
HWND OwnPumpWindow() {
  HWND w = nullptr;
  while ((w = FindWindowExW(HWND_MESSAGE, w, L"CEFMainTargetHWND", nullptr)) != nullptr) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == GetCurrentProcessId()) return w;
  }
  return nullptr;
}

// The pump window of CEF's start-up, seen by the first document step.
HWND sPumpWindow = nullptr;

bool LoadStep(DemoContext& c) {
  if (!c.loader.Load()) {
    DemoSay("cannot load " + ToUTF8(ComponentLoader::DefaultComponentFolder()) + "SurfpaneCEF.dll");
    return false;
  }
  DemoSay("loaded " + ToUTF8(c.loader.GetModulePath()) + " and found its six entry points");
  DemoSay(std::string("CEF library bound: ") + (GetModuleHandleW(L"libcef.dll") ? "yes" : "no"));
  return GetModuleHandleW(L"libcef.dll") == nullptr;
}

bool RegisterStep(DemoContext& c) {
  const zorv::VError err = c.loader.Register();
  const unsigned long type = c.loader.GetFirstComponentType();
  DemoSay("Main('regs') -> " + std::to_string(err) + ", first component type " + FourCC(type));
  return err == 0 && type == kWebc;
}

bool PluginStep(DemoContext& c) {
  zorv::CComponent* made = c.loader.CreateComponent(kWebc, kArea);
  if (made == nullptr) {
    DemoSay("CreateComponent('webc', 'area') gave nothing");
    return false;
  }
  c.plugin = AsSurfpanePlugin(made);
  zorv::VString name, area;
  c.plugin->GetPluginName(name);
  c.plugin->GetAreaName(nullptr, area);
  DemoSay("area plug-in " + FourCC(c.plugin->GetComponentType()) + "/" + FourCC(c.plugin->GetComponentGroup()) +
          ": \"" + ToUTF8(name) + "\", area \"" + ToUTF8(area) + "\"");
  return true;
}

bool DocumentStep(DemoContext& c) {
  CSurfpaneCEF* document = c.plugin->CreateAreaDocument();
  if (document == nullptr) {
    DemoSay("CreateAreaDocument gave nothing");
    return false;
  }
  c.documents.push_back(document);
  DemoSay("web-area document " + FourCC(document->GetComponentType()) + "/" +
          FourCC(document->GetComponentGroup()));
  const std::wstring cef = LoadedPath(L"libcef.dll");
  DemoSay("CEF library bound from " + (cef.empty() ? std::string("nowhere") : ToUTF8(cef)));
  // CEF runs when its application object, with the pump's message-only window, outlived
  // CefInitialize: the document was asked for on the main task, where CEF started before it
  // came back.
  sPumpWindow = OwnPumpWindow();
  DemoSay(std::string("CEF started on the main task: pump window ") + (sPumpWindow ? "present" : "missing"));
  return !cef.empty() && sPumpWindow != nullptr;
}

bool SecondDocumentStep(DemoContext& c) {
  CSurfpaneCEF* document = c.plugin->CreateAreaDocument();
  if (document == nullptr) return false;
  c.documents.push_back(document);
  // CEF starts once per process: the second document finds it running, with the same pump.
  const bool same = OwnPumpWindow() == sPumpWindow;
  DemoSay(std::string("second document made; CEF ") + (same ? "not started again" : "started again"));
  return same;
}

bool PumpStep(DemoContext& c) {
  // CEF's work runs in passes of the pump, driven by its timer on the main task's loop: its
  // timer messages show them.
  HWND pump = OwnPumpWindow();
  int timers = 0;
  const ULONGLONG end = GetTickCount64() + 500;
  while (pump != nullptr && GetTickCount64() < end) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.hwnd == pump && msg.message == WM_TIMER) ++timers;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    zorv::VToolbox::ServeMainTask();
    MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, MWMO_ALERTABLE | MWMO_INPUTAVAILABLE);
  }
  (void)c;
  DemoSay("CEF's work runs from the host's message loop: " + std::to_string(timers) + " timer passes in 0.5 s");
  return timers >= 5;
}

bool ReleaseDocumentsStep(DemoContext& c) {
  // On the main task: each release closes its browser by destroying the browser's windows at
  // once; CEF finishes the closes in its next passes, and the plug-in's release below waits for
  // them. Nothing to wait for here.
  for (CSurfpaneCEF* d : c.documents) d->Release();
  const size_t n = c.documents.size();
  c.documents.clear();
  DemoSay("released " + std::to_string(n) + " documents");
  return true;
}

bool ReleasePluginStep(DemoContext& c) {
  if (c.plugin == nullptr) return true;
  // The primary plug-in, released on the main task: CEF shuts down before Release returns
  // (its last passes close what is still open), and with CEF's application object goes the
  // pump and its window.
  const bool started = OwnPumpWindow() != nullptr;
  c.plugin->Release();
  c.plugin = nullptr;
  if (!started) return true;  // CEF never started
  const bool gone = OwnPumpWindow() == nullptr;
  DemoSay(std::string("primary plug-in released: CEF shut down, pump window ") + (gone ? "gone" : "still there"));
  return gone;
}

bool LeaveStep(DemoContext& c) {
  const bool can_unload = c.loader.Leave();
  DemoSay(std::string("CanUnloadLibrary -> ") +
          (can_unload ? "true, Main('leav') done" : "false, the module stays"));
  return can_unload;
}

}  // namespace

void DemoSay(const std::string& inText) {
  // The text is UTF-8; a console shows it as such.
  static const bool sConsoleSet = (SetConsoleOutputCP(CP_UTF8), true);
  (void)sConsoleSet;
  std::printf("[demo] %s\n", inText.c_str());
  std::fflush(stdout);
}

std::vector<DemoStep> BuildDemoSteps() {
  std::vector<DemoStep> steps = {
      {"load", &LoadStep},
      {"register", &RegisterStep},
      {"plug-in", &PluginStep},
      {"document", &DocumentStep},
      {"second document", &SecondDocumentStep},
      {"pump", &PumpStep},
      // Steps that use the documents go here.
      {"release documents", &ReleaseDocumentsStep},
      {"release plug-in", &ReleasePluginStep},
      {"leave", &LeaveStep},
  };
  const std::vector<DemoStep> browse = BuildBrowseSteps();
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].name == "pump") {
      steps.insert(steps.begin() + static_cast<long>(i) + 1, browse.begin(), browse.end());
      break;
    }
  }
  const std::vector<DemoStep> options = BuildOptionSteps();
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].name == "release documents") {
      steps.insert(steps.begin() + static_cast<long>(i), options.begin(), options.end());
      break;
    }
  }
  return steps;
}

zorv::VSystemView* PlaceWebArea(DemoContext& c) {
  RECT rc = {0, 0, 0, 0};
  GetClientRect(c.app.GetHwnd(), &rc);
  if (c.toolBar == nullptr) {
    // The host's own tool bar across the top of its window.
    c.toolBar = CreateWindowExW(0, L"STATIC", L"  Surfpane demo host: the tool bar stays above the web area",
                                WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE, 0, 0, rc.right,
                                kToolBarHeight, c.app.GetHwnd(), nullptr, GetModuleHandleW(nullptr),
                                nullptr);
  }
  // The web area's own native window: a system view below the tool bar. A web view placed in
  // it fills its client area; placed straight into the host window it would fill the whole
  // client area, tool bar included.
  zorv::VSystemView* area = new zorv::VSystemView();
  if (area == nullptr) return nullptr;
  c.app.PlaceView(area, zorv::VRect(0, kToolBarHeight, rc.right, rc.bottom - kToolBarHeight), false);
  area->Show();
  return area;
}

void PlaceViewInWebArea(zorv::VSystemView* inArea, zorv::VView* inView) {
  inView->SetParent(inArea);
  const zorv::VRect& bounds = inArea->GetBounds();
  inView->SetBounds(zorv::VRect(0, 0, bounds.GetWidth(), bounds.GetHeight()));
  inView->FinalizeInit();
}

namespace {
struct ClassSearch {
  const wchar_t* name;
  HWND found;
};
BOOL CALLBACK MatchClass(HWND window, LPARAM search) {
  ClassSearch* s = reinterpret_cast<ClassSearch*>(search);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (lstrcmpW(name, s->name) != 0) return TRUE;
  s->found = window;
  return FALSE;
}
}  // namespace

// The first window of that class anywhere below `parent` (the web area sits in a window of
// its own below the host window).
HWND FindDescendantOfClass(HWND parent, const wchar_t* className) {
  ClassSearch search = {className, nullptr};
  EnumChildWindows(parent, &MatchClass, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Brings the host window above the other windows of the screen. With no window manager a
// top-level window that another program makes later covers it on the display whatever the
// window order says; passing through the topmost band restacks it on the display too.
static void BringToFront(HWND window) {
  const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, flags);
  SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
}

// Serves the host's loop until the web area's corners and the middle of its bottom show the
// page's background on the screen; a look that finds another colour brings the host window to
// the front before the next.
bool WaitForPagePainted(DemoContext& c, COLORREF background, DWORD timeoutMs) {
  return c.app.PumpUntil(
      [&] {
        HWND area = FindDescendantOfClass(c.app.GetHwnd(), L"CEF_childView");
        RECT r = {0, 0, 0, 0};
        if (area == nullptr || !GetWindowRect(area, &r) || r.right - r.left < 16 || r.bottom - r.top < 16)
          return false;
        const POINT samples[] = {{r.left + 4, r.top + 4},     {r.right - 5, r.top + 4},
                                 {r.left + 4, r.bottom - 5},  {r.right - 5, r.bottom - 5},
                                 {(r.left + r.right) / 2, r.bottom - 5}};
        for (const POINT& p : samples) {
          if (ScreenPixel(p.x, p.y) != background) {
            BringToFront(c.app.GetHwnd());
            return false;
          }
        }
        return true;
      },
      timeoutMs);
}

void TakeDemoScreenshot(DemoContext& c) {
  if (c.screenshot.empty() || c.screenshotTaken) return;
  c.screenshotTaken = true;
  ScreenImage image;
  CaptureWindow(c.app.GetHwnd(), image);
  std::string error;
  const std::wstring path = FromUTF8(c.screenshot);
  if (WritePng(image, path, &error))
    DemoSay("screenshot of the host window (" + std::to_string(image.width) + "x" +
            std::to_string(image.height) + ") written to " + c.screenshot);
  else
    DemoSay("screenshot not written to " + c.screenshot + ": " + error);
}

int RunDemo(HostApp& inApp, const std::vector<std::string>& inArguments,
            const std::string& inScreenshot) {
  DemoContext context(inApp);
  context.arguments = inArguments;
  context.screenshot = inScreenshot;
  const std::vector<DemoStep> steps = BuildDemoSteps();
  int failed = 0;
  for (size_t i = 0; i < steps.size() && failed == 0; ++i) {
    if (!steps[i].run(context)) {
      DemoSay("step \"" + steps[i].name + "\" failed");
      failed = static_cast<int>(i + 1);
      TakeDemoScreenshot(context);
    }
  }
  if (failed != 0) {
    // Clean up what the failed run left: documents, then the plug-in (which shuts CEF down).
    ReleaseDocumentsStep(context);
    ReleasePluginStep(context);
    if (context.loader.GetModule() != nullptr) context.loader.Leave();
  } else {
    DemoSay("done: CEF started once and shut down cleanly");
  }
  return failed;
}

}  // namespace host
