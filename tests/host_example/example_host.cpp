// An example host: a program written on the component's public folder (include/) and the
// toolbox's public headers alone, the way a host developer writes one. The README's section
// for host developers walks through it. It drives one web view end to end and exits with 0
// when every required step gave what a host expects (a test runs it on both engines).
//
//   example_host.exe [--component FOLDER] [--require STEP]...
//     --component  the component folder: the one holding SurfpaneCEF.dll (default: the
//                  environment's ZORV_COMPONENT_FOLDER, else "component" beside this
//                  executable's folder)
//     --require    makes an optional step a required one: "script" (a synchronous run and one
//                  with a result for the handler), "bridge" (the page's query answered by the
//                  listener), "blocked" (a navigation that the filters catch). Optional steps
//                  run and report; only required ones can fail.
//
// Everything runs on the main task: the thread that started the toolbox, whose loop (Turn)
// dispatches window messages, serves the toolbox's messages and waits alertably.
#include <windows.h>
#include <shellapi.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "surfpane.h"

namespace {

// ---- Small helpers: text and the main task's loop. -------------------------------------------

std::string UTF8(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n, nullptr,
                      nullptr);
  return out;
}
std::string UTF8(const zorv::VString& text) {
  return UTF8(std::wstring(text.GetCPointer(), static_cast<size_t>(text.GetLength())));
}

void Say(const std::string& text) {
  std::printf("[example] %s\n", text.c_str());
  std::fflush(stdout);
}

// One turn of the main task's loop: window messages, the toolbox's messages for the main task,
// then an alertable wait for more (calls queued to the main thread run in it).
void Turn(DWORD maxWaitMs) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  zorv::VToolbox::ServeMainTask();
  HANDLE wake = zorv::VTask::GetCurrent()->GetWakeEvent();
  MsgWaitForMultipleObjectsEx(1, &wake, maxWaitMs, QS_ALLINPUT, MWMO_ALERTABLE | MWMO_INPUTAVAILABLE);
}

// Runs the loop until the condition holds or the time is up; returns the condition.
bool RunUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  while (!condition()) {
    if (GetTickCount64() >= deadline) return condition();
    Turn(10);
  }
  return true;
}

// ---- The host's listener and handler. --------------------------------------------------------

// The web view's listener. Some calls come on CEF's IO thread (web_view_listener.h): what it
// records is atomic.
class ExampleListener : public IWebViewListener {
 public:
  void OnBeforeFileURLLoad(zorv::VURL&, bool&) override {}  // IO thread; keeps every file URL
  void OnLoadStarted() override {}
  void OnLoadFinished() override {}
  void OnProgressChanged(double) override {}                 // also on the IO thread
  void OnLoadFailed(const zorv::VURL* url, const zorv::VString*, int code) override {
    Say("listener: load failed " + (url ? UTF8(url->GetAbsoluteURL()) : std::string()) + " (" +
        std::to_string(code) + ")");
  }
  void OnURLBlocked(const zorv::VURL& url) override {
    Say("listener: blocked " + UTF8(url.GetAbsoluteURL()));
    ++urlsBlocked;
  }
  void OnExternalURL(const zorv::VURL& url) override { Say("listener: external " + UTF8(url.GetAbsoluteURL())); }
  void OnNewWindowRequested(const zorv::VURL&) override {}
  void OnFocusRequested() override {}
  // The example's pages may use the bridge.
  bool IsJSBridgeEnabled() override {
    ++bridgeAsked;
    return true;
  }
  // A page's query: answered at once, with an object the page receives as JSON text.
  void OnJSBridgeQuery(const zorv::VJSONValue& request, IWebViewJSBridgeCallback* callback) override {
    zorv::VString text;
    request.Stringify(text);
    Say("listener: the page asks " + UTF8(text));
    zorv::VJSONValue answer(zorv::JSON_object);
    answer.SetProperty(zorv::VString("host"), zorv::VJSONValue("example"));
    callback->Respond(answer);
    ++queriesAnswered;
  }

  std::atomic<int> urlsBlocked{0}, bridgeAsked{0}, queriesAnswered{0};
};

// The process-wide handler: results of script runs with a request id (main thread).
class ExampleHandler : public CefQueryHandler {
 public:
  void HandleQuery(int, int, const zorv::VJSONValue&, zorv::VJSONValue&, int& errorCode,
                   zorv::VString& errorText) override {
    errorCode = 1;  // every query of this example comes from a web view, through its listener
    errorText = zorv::VString("no queries here");
  }
  void HandleJSResult(int, const zorv::VString& requestId, const zorv::VJSONValue& result) override {
    lastRequestId = requestId;
    lastResult = result;
    ++results;
  }

  int results = 0;
  zorv::VString lastRequestId;
  zorv::VJSONValue lastResult;
};

// ---- What the steps share. -------------------------------------------------------------------

struct Host {
  std::wstring componentFolder;  // with a trailing '\'
  std::set<std::string> required;

  zorv::VWindow* window = nullptr;       // the host's top-level window
  HWND toolBar = nullptr;                // the host's own control above the web area
  zorv::VSystemView* webArea = nullptr;  // the web view's own native window

  HMODULE module = nullptr;
  SurfpaneEntryPoints entries;
  zorv::VLibrary* library = nullptr;  // one reference, the host's
  CSurfpaneComponentCEF* plugin = nullptr;
  CSurfpaneCEF* document = nullptr;
  ExampleListener listener;
  ExampleHandler handler;
};

const int kToolBarHeight = 40;

std::string CurrentURL(CSurfpaneCEF* document) {
  zorv::VURL* url = document->GetURL();  // new: ours to delete
  const std::string text = url != nullptr ? UTF8(url->GetAbsoluteURL()) : std::string();
  delete url;
  return text;
}

std::string CurrentTitle(CSurfpaneCEF* document) {
  zorv::VString* title = document->GetTitle();  // new: ours to delete
  const std::string text = title != nullptr ? UTF8(*title) : std::string();
  delete title;
  return text;
}

// The file URL of a file beside this executable.
std::wstring FileURLBesideMe(const wchar_t* name) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  folder = folder.substr(0, folder.find_last_of(L'\\') + 1) + name;
  std::wstring url = L"file:///";
  for (wchar_t c : folder) url.push_back(c == L'\\' ? L'/' : c);
  return url;
}

// ---- The steps, in order. --------------------------------------------------------------------

// 1. The toolbox on this thread (the main task), and a window: a tool bar across the top and,
//    below it, a native window of the web area's own. The web view fills the client area of its
//    native parent window, so it gets one of its own rather than the whole top-level window.
bool OpenWindow(Host& h) {
  if (!zorv::VToolbox::Init(GetModuleHandleW(nullptr))) return false;
  h.window = new zorv::VWindow(zorv::VString("Example host"), zorv::VRect(60, 60, 900, 640));
  if (h.window == nullptr || !h.window->IsValid()) return false;
  h.window->Show();
  RECT client = {0, 0, 0, 0};
  GetClientRect(h.window->GetWindowRef(), &client);
  h.toolBar = CreateWindowExW(0, L"STATIC", L"  Example host", WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE,
                              0, 0, client.right, kToolBarHeight, h.window->GetWindowRef(), nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  h.webArea = new zorv::VSystemView();
  if (h.webArea == nullptr) return false;
  h.webArea->SetParent(h.window->GetContentFrame());  // its native window is made here
  h.webArea->SetBounds(
      zorv::VRect(0, kToolBarHeight, client.right, client.bottom - kToolBarHeight));
  h.webArea->Show();
  Say("window open, web area " + std::to_string(client.right) + "x" +
      std::to_string(client.bottom - kToolBarHeight) + " below the tool bar");
  return h.webArea->GetHwnd() != nullptr;
}

// 2. The module, by its full path in the component folder; its six entry points by name; and
//    Main('regs') with the host's VLibrary for it.
bool LoadComponent(Host& h) {
  const std::wstring path = h.componentFolder + kSurfpaneModuleFileName;
  h.module = LoadLibraryW(path.c_str());
  if (h.module == nullptr) {
    Say("cannot load " + UTF8(path) + " (error " + std::to_string(GetLastError()) + ")");
    return false;
  }
  if (!h.entries.Find(h.module)) {
    Say(UTF8(path) + " lacks an entry point");
    return false;
  }
  h.library = new zorv::VLibrary(h.module, zorv::VFilePath(zorv::VString(path.c_str())));
  const zorv::VError err = h.entries.Main(kSurfpaneSelectorRegister, h.library);
  unsigned long type = 0;
  const bool listed = h.entries.GetNthComponentType(1, type) && type == kSurfpanePluginType;
  Say("loaded " + UTF8(path) + ", Main('regs') -> " + std::to_string(err) +
      (listed ? ", type 'webc' listed" : ", no 'webc'"));
  return err == 0 && listed;
}

// 3. The area plug-in, and the process-wide handler on it.
bool CreatePlugin(Host& h) {
  h.plugin = AsSurfpanePlugin(h.entries.CreateComponent(kSurfpanePluginType, kSurfpanePluginGroup));
  if (h.plugin == nullptr) return false;  // also while the library is locked
  h.plugin->SetCefQueryHandler(&h.handler);
  zorv::VString name;
  h.plugin->GetPluginName(name);
  Say("plug-in \"" + UTF8(name) + "\"");
  return true;
}

// 4. A document. The first one starts CEF, here on the main task, before it comes back.
bool CreateDocument(Host& h) {
  h.document = h.plugin->CreateAreaDocument();
  Say(h.document != nullptr ? "document made (the first one started CEF)" : "no document");
  return h.document != nullptr;
}

// 5. The view: made, given its listener, options and filters (all kept until the view is
//    finalized), placed in the web area's window filling it, and finalized: the browser is
//    asked for then. Then the loop runs until the browser exists.
bool ShowView(Host& h) {
  if (!h.document->CreateView()) return false;
  h.document->SetListener(&h.listener);  // after CreateView: before it, it would be dropped
  h.document->SetOption(kOptionContextMenuEnabled, false);
  h.document->SetNavigationFilters({zorv::VString("*://blocked.example/*")}, {false});

  zorv::VView* view = h.document->GetView();
  view->SetParent(h.webArea);
  const zorv::VRect& area = h.webArea->GetBounds();
  view->SetBounds(zorv::VRect(0, 0, area.GetWidth(), area.GetHeight()));
  view->FinalizeInit();

  const bool ready = RunUntil([&] { return h.document->GetBrowserIdentifier() != -1; }, 15000);
  // The browser's child window fills the web area's window, and only that: the tool bar stays.
  HWND child = FindWindowExW(h.webArea->GetHwnd(), nullptr, L"CEF_childView", nullptr);
  RECT web = {0, 0, 0, 0}, own = {0, 0, 0, 0};
  GetWindowRect(h.webArea->GetHwnd(), &own);
  if (child != nullptr) GetWindowRect(child, &web);
  const bool fills = child != nullptr && EqualRect(&web, &own);
  Say("view finalized, browser " + std::to_string(h.document->GetBrowserIdentifier()) +
      (fills ? ", filling the web area" : ", not filling the web area"));
  return ready && fills;
}

// 6. A page from a file URL, judged by the URL and the title that the browser reports.
bool LoadPage(Host& h) {
  const std::wstring page = FileURLBesideMe(L"example_page.html");
  if (!h.document->LoadURL(zorv::VURL(zorv::VString(page.c_str()), true))) return false;
  const bool loaded = RunUntil(
      [&] {
        return CurrentURL(h.document) == UTF8(page) && !h.document->IsLoading() &&
               CurrentTitle(h.document).compare(0, 12, "Example page") == 0;
      },
      15000);
  Say("page loaded: " + CurrentURL(h.document) + ", title \"" + CurrentTitle(h.document) + "\"");
  return loaded;
}

// 7. The filters set before the view was finalized read back from the browser view.
bool ReadFilters(Host& h) {
  URLPatternList patterns;
  URLFilterFlagList allow;
  h.document->GetNavigationFilters(patterns, allow);
  const bool same = patterns.size() == 1 && allow.size() == 1 &&
                    UTF8(patterns[0]) == "*://blocked.example/*" && !allow[0];
  Say(std::string("navigation filters read back: ") + (same ? "as set" : "not as set"));
  return same;
}

// 8. Script: a synchronous run, and one whose result comes to the handler.
bool RunScripts(Host& h) {
  // The page retitles itself once the host answers its question, which may happen while the run
  // waits: the script's answer is the title from before or from after it.
  zorv::VJSONValue title;
  const std::string titleBefore = CurrentTitle(h.document);
  h.document->RunJavaScriptSync(zorv::VString("document.title"), &title);
  const std::string titleAfter = CurrentTitle(h.document);
  const bool sync = title.IsString() && (UTF8(title.GetString()) == titleBefore ||
                                         UTF8(title.GetString()) == titleAfter);
  Say("script: document.title -> " + (title.IsUndefined() ? std::string("no value") : UTF8(title.GetString())));

  const int before = h.handler.results;
  h.document->RunJavaScriptWithResult(zorv::VString("req-1"), zorv::VString("[6, 7]"));
  const bool came = RunUntil([&] { return h.handler.results > before; }, 5000);
  zorv::VString text;
  if (came) h.handler.lastResult.Stringify(text);
  Say("script: [6, 7] for the handler -> " + (came ? UTF8(text) : std::string("no result")));
  return sync && came && UTF8(h.handler.lastRequestId) == "req-1" && UTF8(text) == "[6,7]";
}

// 9. The bridge: the page asks once it may; the listener answers; the page shows the answer in
//    its title.
bool AnswerThePage(Host& h) {
  const std::string expected = "Example page: answered {\"host\":\"example\"}";
  const bool answered = RunUntil([&] { return CurrentTitle(h.document) == expected; }, 5000);
  Say("bridge: asked " + std::to_string(h.listener.bridgeAsked.load()) + " time(s), " +
      std::to_string(h.listener.queriesAnswered.load()) + " query answered, title \"" +
      CurrentTitle(h.document) + "\"");
  return answered;
}

// 10. A navigation that the navigation filters catch: the listener hears of it, the document
//     names it as the last filtered URL, and the page stays.
bool TryBlockedURL(Host& h) {
  const std::string blocked = "http://blocked.example/page";
  const int before = h.listener.urlsBlocked;
  h.document->LoadURL(zorv::VURL(zorv::VString(blocked.c_str()), true));
  const bool heard = RunUntil([&] { return h.listener.urlsBlocked > before; }, 5000);
  zorv::VURL* last = h.document->GetLastFilteredURL();  // new: ours to delete
  const std::string lastText = last != nullptr ? UTF8(last->GetAbsoluteURL()) : std::string();
  delete last;
  Say("filters: " + blocked + (heard ? " blocked" : " not reported") + ", last filtered URL \"" +
      lastText + "\", now at " + CurrentURL(h.document));
  return heard && lastText == blocked && CurrentURL(h.document) != blocked;
}

// 11. HTML text of the host's own, shown in place of the page (the browser has a page loaded:
//     on this CEF build a browser that never loaded one shows no text).
bool ShowText(Host& h) {
  h.document->LoadHTMLString(
      zorv::VString("<html><head><title>Example text</title></head><body>From the host.</body></html>"),
      zorv::VString("about:blank"));
  const bool shown = RunUntil([&] { return CurrentTitle(h.document) == "Example text"; }, 15000);
  Say("HTML text shown: " + CurrentURL(h.document) + ", title \"" + CurrentTitle(h.document) + "\"");
  return shown;
}

// 12. Shut-down, in order, on the main task: the document (its browser closes by its windows at
//     once, nothing to wait for), then the plug-in (CEF shuts down before Release returns), then
//     the module (CanUnloadLibrary, Main('leav'), the VLibrary, FreeLibrary), then the window.
bool ShutDown(Host& h) {
  if (h.document != nullptr) h.document->Release();
  h.document = nullptr;
  if (h.plugin != nullptr) h.plugin->Release();
  h.plugin = nullptr;
  bool left = true;
  if (h.module != nullptr && h.library != nullptr) {
    left = h.entries.CanUnloadLibrary();
    if (left) h.entries.Main(kSurfpaneSelectorLeave, h.library);
  }
  if (h.library != nullptr) h.library->Release();
  h.library = nullptr;
  if (h.module != nullptr) FreeLibrary(h.module);  // once CEF started, the module stays loaded
  h.module = nullptr;
  delete h.webArea;
  h.webArea = nullptr;
  delete h.window;
  h.window = nullptr;
  zorv::VToolbox::Deinit();
  Say(std::string("shut down; CanUnloadLibrary ") + (left ? "true" : "false"));
  return left;
}

std::wstring DefaultComponentFolder() {
  wchar_t buffer[MAX_PATH] = {};
  if (GetEnvironmentVariableW(L"ZORV_COMPONENT_FOLDER", buffer, MAX_PATH) > 0) return buffer;
  GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  std::wstring path(buffer);
  path = path.substr(0, path.find_last_of(L'\\'));      // this executable's folder
  return path.substr(0, path.find_last_of(L'\\') + 1) + L"component";
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  Host h;
  h.componentFolder = DefaultComponentFolder();
  for (int i = 1; i < argc; ++i) {
    const std::wstring a = argv[i];
    if (a == L"--component" && i + 1 < argc) {
      h.componentFolder = argv[++i];
    } else if (a == L"--require" && i + 1 < argc) {
      h.required.insert(UTF8(std::wstring(argv[++i])));
    } else {
      std::fprintf(stderr, "example_host: unknown argument %s\n", UTF8(a).c_str());
      return 2;
    }
  }
  LocalFree(argv);
  if (!h.componentFolder.empty() && h.componentFolder.back() != L'\\') h.componentFolder += L'\\';

  struct Step {
    const char* name;
    bool (*run)(Host&);
    bool optional;  // reported, and failing only when required
  };
  const Step steps[] = {
      {"window", &OpenWindow, false},       {"load", &LoadComponent, false},
      {"plug-in", &CreatePlugin, false},    {"document", &CreateDocument, false},
      {"view", &ShowView, false},           {"page", &LoadPage, false},
      {"filters", &ReadFilters, false},     {"script", &RunScripts, true},
      {"bridge", &AnswerThePage, true},     {"blocked", &TryBlockedURL, true},
      {"text", &ShowText, false},
  };
  int failed = 0;
  for (const Step& step : steps) {
    const bool ok = step.run(h);
    const bool counts = !step.optional || h.required.count(step.name) != 0;
    if (!ok && counts) {
      Say(std::string("step \"") + step.name + "\" failed");
      failed = 1;
      break;
    }
    if (!ok) Say(std::string("step \"") + step.name + "\" gave nothing yet (not required)");
  }
  if (!ShutDown(h)) failed = 1;
  return failed;
}
