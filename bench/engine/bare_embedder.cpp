// A bare embedder of CEF 3.2454 for the engine benchmark: the smallest program that shows a page
// in a window of its own on the real library, written directly on the library's C interface
// (cef/capi/), without the binding, the C++ API or the component. It loads libcef.dll by its full
// path from the component folder, starts it with the same settings and switches as the
// component (that folder's ChildRunner.exe as the subprocess, no sandbox, no GPU), creates one
// browser in a child window, pumps cef_do_message_loop_work on this thread, and learns of load
// ends through a client with a load handler.
//
//   bare_embedder.exe URL SECOND_URL [--interval MS]
//
// Prints one line: the time from this process's creation to the first load end of URL, and from
// the request for SECOND_URL to its load end, in milliseconds. Between passes the loop waits for
// this thread's messages at most MS milliseconds (default 10).
//
// The library's objects of this program live as long as the process: their add_ref and release
// count nothing, and the references the library hands over are released as the interface asks.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "capi/app.h"
#include "capi/browser.h"
#include "capi/client.h"
#include "capi/frame.h"
#include "bench/engine/bench_clock.h"
#include "host/component_folder.h"

namespace {

// The library's functions this program calls.
int(CEF_CALLBACK* cef_initialize)(const cef_main_args_t*, const cef_settings_t*, cef_app_t*, void*);
void(CEF_CALLBACK* cef_shutdown)();
void(CEF_CALLBACK* cef_do_message_loop_work)();
int(CEF_CALLBACK* cef_browser_host_create_browser)(const cef_window_info_t*, cef_client_t*,
                                                   const cef_string_t*, const cef_browser_settings_t*,
                                                   cef_request_context_t*);

template <class F>
bool Resolve(HMODULE module, const char* name, F* out) {
  *out = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  return *out != nullptr;
}

// A string the library only reads (settings, switches, URLs): no destructor.
cef_string_t Borrowed(const std::wstring& text) {
  cef_string_t s = {};
  s.str = reinterpret_cast<char16*>(const_cast<wchar_t*>(text.c_str()));
  s.length = text.size();
  s.dtor = nullptr;
  return s;
}

void CEF_CALLBACK AddRef(cef_base_t*) {}
int CEF_CALLBACK Release(cef_base_t*) { return 0; }
int CEF_CALLBACK HasOneRef(cef_base_t*) { return 1; }

template <class T>
void InitBase(T* object) {
  std::memset(object, 0, sizeof(T));
  object->base.size = sizeof(T);
  object->base.add_ref = &AddRef;
  object->base.release = &Release;
  object->base.has_one_ref = &HasOneRef;
}

template <class T>
void ReleaseRef(T* object) {
  if (object != nullptr) object->base.release(&object->base);
}

// State seen by the callbacks (all on this thread, CEF's UI thread).
cef_browser_t* gBrowser = nullptr;
int gMainLoadEnds = 0;
bool gClosed = false;

using bench::NowMs;
using bench::SinceProcessCreation;

// ---- the application: the component's switches ----
void CEF_CALLBACK OnBeforeCommandLineProcessing(cef_app_t*, const cef_string_t*, cef_command_line_t* line) {
  for (const wchar_t* name : {L"disable-gpu", L"disable-gpu-compositing", L"enable-begin-frame-scheduling",
                              L"disable-gpu-shader-disk-cache"}) {
    const std::wstring text(name);
    const cef_string_t s = Borrowed(text);
    if (!line->has_switch(line, &s)) line->append_switch(line, &s);
  }
  ReleaseRef(line);
}

// ---- the client: life span and load ----
cef_life_span_handler_t gLifeSpan;
cef_load_handler_t gLoad;
cef_client_t gClient;
cef_app_t gApp;

void CEF_CALLBACK OnAfterCreated(cef_life_span_handler_t*, cef_browser_t* browser) {
  gBrowser = browser;  // the reference handed over is kept until OnBeforeClose
}

int CEF_CALLBACK DoClose(cef_life_span_handler_t*, cef_browser_t* browser) {
  ReleaseRef(browser);
  return 1;  // the window is destroyed by this program
}

void CEF_CALLBACK OnBeforeClose(cef_life_span_handler_t*, cef_browser_t* browser) {
  ReleaseRef(browser);
  ReleaseRef(gBrowser);
  gBrowser = nullptr;
  gClosed = true;
}

void CEF_CALLBACK OnLoadEnd(cef_load_handler_t*, cef_browser_t* browser, cef_frame_t* frame, int) {
  if (frame != nullptr && frame->is_main(frame)) ++gMainLoadEnds;
  ReleaseRef(frame);
  ReleaseRef(browser);
}

cef_life_span_handler_t* CEF_CALLBACK GetLifeSpanHandler(cef_client_t*) { return &gLifeSpan; }
cef_load_handler_t* CEF_CALLBACK GetLoadHandler(cef_client_t*) { return &gLoad; }

void BuildObjects() {
  InitBase(&gApp);
  gApp.on_before_command_line_processing = &OnBeforeCommandLineProcessing;
  InitBase(&gLifeSpan);
  gLifeSpan.on_after_created = &OnAfterCreated;
  gLifeSpan.do_close = &DoClose;
  gLifeSpan.on_before_close = &OnBeforeClose;
  InitBase(&gLoad);
  gLoad.on_load_end = &OnLoadEnd;
  InitBase(&gClient);
  gClient.get_life_span_handler = &GetLifeSpanHandler;
  gClient.get_load_handler = &GetLoadHandler;
}

// One pass of CEF's work and this thread's messages, then a wait of at most `interval` ms.
template <class F>
bool PumpUntil(F done, DWORD interval, DWORD timeout_ms) {
  const ULONGLONG deadline = GetTickCount64() + timeout_ms;
  for (;;) {
    cef_do_message_loop_work();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (done()) return true;
    if (GetTickCount64() >= deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, interval, QS_ALLINPUT);
  }
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc < 3) {
    std::fprintf(stderr, "usage: bare_embedder URL SECOND_URL [--interval MS]\n");
    return 2;
  }
  const std::wstring first = argv[1], second = argv[2];
  DWORD interval = 10;
  if (argc >= 5 && std::wcscmp(argv[3], L"--interval") == 0) interval = static_cast<DWORD>(_wtoi(argv[4]));

  const std::wstring folder = host::LocateComponentFolder(host::RealComponentFolderName());
  HMODULE library = LoadLibraryExW((folder + L"libcef.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (library == nullptr || !Resolve(library, "cef_initialize", &cef_initialize) ||
      !Resolve(library, "cef_shutdown", &cef_shutdown) ||
      !Resolve(library, "cef_do_message_loop_work", &cef_do_message_loop_work) ||
      !Resolve(library, "cef_browser_host_create_browser", &cef_browser_host_create_browser)) {
    std::fprintf(stderr, "bare_embedder: no CEF library in the component folder\n");
    return 1;
  }
  BuildObjects();

  const std::wstring subprocess = folder + L"ChildRunner.exe";
  const std::wstring resources = folder.substr(0, folder.size() - 1);
  const std::wstring locales = folder + L"locales";
  cef_settings_t settings = {};
  settings.size = sizeof settings;
  settings.no_sandbox = 1;
  settings.browser_subprocess_path = Borrowed(subprocess);
  settings.resources_dir_path = Borrowed(resources);
  settings.locales_dir_path = Borrowed(locales);
  cef_main_args_t args = {GetModuleHandleW(nullptr)};
  if (!cef_initialize(&args, &settings, &gApp, nullptr)) {
    std::fprintf(stderr, "bare_embedder: cef_initialize failed\n");
    return 1;
  }

  // The host window with a child window for the browser, as the component's view has it.
  RECT area = {0, 0, 1024, 768};
  AdjustWindowRect(&area, WS_OVERLAPPEDWINDOW, FALSE);
  HWND top = CreateWindowExW(0, L"STATIC", L"bare embedder", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                             40, 40, area.right - area.left, area.bottom - area.top, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  RECT client;
  GetClientRect(top, &client);
  HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, client.right,
                                client.bottom, top, nullptr, GetModuleHandleW(nullptr), nullptr);
  cef_window_info_t window = {};
  window.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP;
  window.parent_window = parent;
  window.width = client.right;
  window.height = client.bottom;
  cef_browser_settings_t browser_settings = {};
  browser_settings.size = sizeof browser_settings;
  browser_settings.javascript_access_clipboard = STATE_ENABLED;
  browser_settings.javascript_dom_paste = STATE_ENABLED;
  browser_settings.universal_access_from_file_urls = STATE_ENABLED;
  browser_settings.file_access_from_file_urls = STATE_ENABLED;
  browser_settings.image_loading = STATE_ENABLED;
  browser_settings.local_storage = STATE_ENABLED;
  browser_settings.web_security = STATE_DISABLED;
  const cef_string_t url = Borrowed(first);
  cef_browser_host_create_browser(&window, &gClient, &url, &browser_settings, nullptr);

  int rc = 0;
  if (!PumpUntil([] { return gMainLoadEnds >= 1; }, interval, 30000)) {
    std::fprintf(stderr, "bare_embedder: no load end for the first page\n");
    rc = 1;
  }
  const double firstLoadEnd = SinceProcessCreation();
  double secondNavigation = -1;
  if (rc == 0 && gBrowser != nullptr) {
    cef_frame_t* frame = gBrowser->get_main_frame(gBrowser);
    const cef_string_t next = Borrowed(second);
    const double start = NowMs();
    frame->load_url(frame, &next);
    ReleaseRef(frame);
    if (PumpUntil([] { return gMainLoadEnds >= 2; }, interval, 30000)) {
      secondNavigation = NowMs() - start;
    } else {
      std::fprintf(stderr, "bare_embedder: no load end for the second page\n");
      rc = 1;
    }
  }
  std::printf("first_load_end_ms=%.1f second_navigation_ms=%.1f\n", firstLoadEnd, secondNavigation);
  std::fflush(stdout);

  DestroyWindow(top);  // closes the browser
  PumpUntil([] { return gClosed; }, interval, 10000);
  cef_shutdown();
  return rc;
}
