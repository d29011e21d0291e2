/*
 * Runs CEF inside the test process on one thread, from loading the library to shutting it down.
 * StartEngine loads and binds libcef.dll before its first CEF API call, then initializes CEF
 * without a message loop thread of its own. From then on browser work advances while PumpUntil
 * runs on that same thread, which also dispatches the host window's messages. StopEngine acts only
 * after a successful start.
 */
#include "real_engine.h"

#include "binding/library.h"
#include "host/component_folder.h"
#include "tests/support/child_processes.h"

namespace real_test {

namespace {

// True only between a successful CefInitialize and StopEngine, so a failed start is never followed
// by CefShutdown.
bool sStarted = false;
const wchar_t kWindowClass[] = L"RendererBridgeTestHost";

void SetPath(cef_string_t* field, const std::wstring& path) {
  CefString(field).FromWString(path);
}

LRESULT CALLBACK HostWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_SIZE) {
    // Keep the browser window filling the host.
    HWND child = GetWindow(hwnd, GW_CHILD);
    // Null while the host has no browser yet, as when it is sized during its own creation.
    if (child != nullptr) {
      RECT r;
      GetClientRect(hwnd, &r);
      SetWindowPos(child, nullptr, 0, 0, r.right, r.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

std::wstring ComponentFolder() { return host::LocateComponentFolder(host::RealComponentFolderName()); }

std::string Narrow(const std::wstring& text) { return CefString(text).ToString(); }

bool StartEngine(CefRefPtr<CefApp> app, std::string* why) {
  const std::wstring folder = ComponentFolder();
  // With this flag and a full path, the DLLs that libcef.dll itself needs are searched for in its
  // folder instead of the test executable's.
  HMODULE module = LoadLibraryExW((folder + L"libcef.dll").c_str(), nullptr,
                                  LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) {
    *why = "cannot load " + Narrow(folder) + "libcef.dll (error " +
           std::to_string(GetLastError()) + ")";
    return false;
  }
  if (!cefbind::BindLibrary(module, cefbind::VersionCheck::kCheck, why)) return false;
  CefSettings settings;
  settings.no_sandbox = 1;
  settings.multi_threaded_message_loop = 0;
  SetPath(&settings.browser_subprocess_path, folder + L"ChildRunner.exe");
  // Drops the trailing backslash: "C:\comp\" becomes "C:\comp". The folder text must not be empty,
  // or size() - 1 would wrap around.
  SetPath(&settings.resources_dir_path, folder.substr(0, folder.size() - 1));
  SetPath(&settings.locales_dir_path, folder + L"locales");
  if (!CefInitialize(CefMainArgs(GetModuleHandleW(nullptr)), settings, app, nullptr)) {
    *why = "CefInitialize failed";
    return false;
  }
  sStarted = true;
  return true;
}

void StopEngine() {
  if (!sStarted) return;
  sStarted = false;
  CefShutdown();
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeout_ms) {
  const ULONGLONG deadline = GetTickCount64() + timeout_ms;
  for (;;) {
    CefDoMessageLoopWork();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // Asked before the deadline is checked, so even a timeout of 0 gets one full pass.
    if (done()) return true;
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    // The pump's cadence: wake for this thread's messages, or after a short pass interval.
    const DWORD wait = static_cast<DWORD>(deadline - now < 5 ? deadline - now : 5);
    // MWMO_INPUTAVAILABLE also wakes for messages already seen but still queued. With 3 ms left
    // the wait is 3, not 5, so the deadline is not overslept.
    MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_ALERTABLE | MWMO_INPUTAVAILABLE);
  }
}

HWND CreateHostWindow(int width, int height) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &HostWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClass;
    registered = RegisterClassExW(&wc) != 0;
  }
  RECT r = {0, 0, width, height};
  // Grows the rectangle by borders and caption, so the client area, not the outer window, gets the
  // requested size.
  AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
  return CreateWindowExW(0, kWindowClass, L"bridge", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                         0, 0, r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

std::vector<DWORD> ChildRunnerProcesses() {
  return test_support::ChildProcesses(GetCurrentProcessId(), L"ChildRunner.exe");
}

}  // namespace real_test
