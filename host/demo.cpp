#include "demo.h"

#include <windows.h>

#include <cstdio>

#include "cefsim/control.h"
#include "component/area_plugin.h"
#include "host_screen.h"
#include "host_text.h"

namespace host {

namespace {

const unsigned long kWebc = 0x77656263;
const unsigned long kArea = 0x61726561;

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

int CountJournal(const cefsim::Sim& sim, const char* kind, const char* name) {
  int n = 0;
  for (const auto& e : sim.Journal())
    if (e.kind == kind && e.name == name) ++n;
  return n;
}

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
  c.plugin = static_cast<CSurfpaneComponentCEF*>(static_cast<zorv::CAreaPlugin*>(made));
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
  cefsim::Sim sim;
  if (!sim) {
    // The real engine keeps no journal: CEF runs when its application object, with the
    // pump's message-only window, outlived CefInitialize.
    const bool started = OwnPumpWindow() != nullptr;
    DemoSay(std::string("CEF started (no journal on this engine): pump window ") + (started ? "present" : "missing"));
    return started;
  }
  const nlohmann::json state = sim.State();
  DemoSay("CEF journal: CefInitialize x" + std::to_string(CountJournal(sim, "call", "CefInitialize")) +
          ", initialized " + state["initialized"].dump() + ", subprocess " +
          state["settings"]["browser_subprocess_path"].dump());
  return CountJournal(sim, "call", "CefInitialize") == 1 && state["initialized"] == true;
}

bool SecondDocumentStep(DemoContext& c) {
  CSurfpaneCEF* document = c.plugin->CreateAreaDocument();
  if (document == nullptr) return false;
  c.documents.push_back(document);
  cefsim::Sim sim;
  if (!sim) {
    DemoSay("second document made");
    return OwnPumpWindow() != nullptr;
  }
  const int starts = CountJournal(sim, "call", "CefInitialize");
  DemoSay("second document made; CefInitialize still x" + std::to_string(starts));
  return starts == 1;
}

bool PumpStep(DemoContext& c) {
  cefsim::Sim sim;
  if (!sim) {
    // No pass counter on the real engine: the pump's timer messages show its passes.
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
      MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, MWMO_ALERTABLE | MWMO_INPUTAVAILABLE);
    }
    DemoSay("CEF's work runs from the host's message loop: " + std::to_string(timers) + " timer passes in 0.5 s");
    return timers >= 5;
  }
  const int64_t before = sim.State()["passes"].get<int64_t>();
  c.app.PumpUntil([&] { return sim.State()["passes"].get<int64_t>() >= before + 5; }, 3000);
  const int64_t passes = sim.State()["passes"].get<int64_t>() - before;
  DemoSay("CEF's work runs from the host's message loop: " + std::to_string(passes) + " passes");
  return passes >= 5;
}

bool ReleaseDocumentsStep(DemoContext& c) {
  for (CSurfpaneCEF* d : c.documents) d->Release();
  const size_t n = c.documents.size();
  c.documents.clear();
  cefsim::Sim sim;
  if (sim) c.app.PumpUntil([&] { return sim.control()->IsIdle(); }, 3000);
  DemoSay("released " + std::to_string(n) + " documents");
  return true;
}

bool ReleasePluginStep(DemoContext& c) {
  if (c.plugin == nullptr) return true;
  c.plugin->Release();
  c.plugin = nullptr;
  cefsim::Sim sim;
  if (!sim) {
    // The real engine: CEF's last release at CefShutdown takes the pump and its window along.
    const bool gone = OwnPumpWindow() == nullptr;
    DemoSay(std::string("primary plug-in released: CEF shut down, pump window ") + (gone ? "gone" : "still there"));
    return gone;
  }
  const nlohmann::json state = sim.State();
  int alive = 0;
  for (auto it = state["liveObjects"].begin(); it != state["liveObjects"].end(); ++it)
    alive += it.value().get<int>();
  const size_t violations = sim.Violations().size();
  DemoSay("primary plug-in released: CefShutdown x" + std::to_string(CountJournal(sim, "call", "CefShutdown")) +
          ", objects still alive " + std::to_string(alive) + ", violations " + std::to_string(violations));
  return state["shutdown"] == true && alive == 0 && violations == 0;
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

bool WaitForPagePainted(DemoContext& c, COLORREF background, DWORD timeoutMs) {
  return c.app.PumpUntil(
      [&] {
        HWND area = FindWindowExW(c.app.GetHwnd(), nullptr, L"CEF_childView", nullptr);
        RECT r = {0, 0, 0, 0};
        if (area == nullptr || !GetWindowRect(area, &r) || r.right - r.left < 16 || r.bottom - r.top < 16)
          return false;
        const POINT samples[] = {{r.left + 4, r.top + 4},     {r.right - 5, r.top + 4},
                                 {r.left + 4, r.bottom - 5},  {r.right - 5, r.bottom - 5},
                                 {(r.left + r.right) / 2, r.bottom - 5}};
        for (const POINT& p : samples)
          if (ScreenPixel(p.x, p.y) != background) return false;
        return true;
      },
      timeoutMs);
}

namespace {
BOOL CALLBACK FindBrowserWindow(HWND window, LPARAM found) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (lstrcmpW(name, L"CefBrowserWindow") != 0) return TRUE;
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}
}  // namespace

bool HostHasBrowserWindow(DemoContext& c) {
  bool found = false;
  EnumChildWindows(c.app.GetHwnd(), &FindBrowserWindow, reinterpret_cast<LPARAM>(&found));
  return found;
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
