#include "runtime/cef_runtime.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "binding/library.h"
#include "component/area_plugin.h"
#include "include/cef_app.h"
#include "runtime/cef_app.h"
#include "runtime/message_pump.h"
#include "zorv/VProcess.h"

const wchar_t kCefLibraryFileName[] = L"libcef.dll";
const wchar_t kCefChildViewClassName[] = L"CEF_childView";

namespace {

// Main-thread state of the runtime. InitializeCEF runs only on the main thread, so a plain
// flag is enough to keep it to one run even when a queued start-up request arrives after the
// main task started CEF directly.
bool sStartUpRun = false;
HMODULE sCefLibrary = nullptr;
bool sCefInitialized = false;
bool sCefShutDown = false;
DWORD sStartThread = 0;  // the thread that ran start-up: CEF's UI thread

LRESULT CALLBACK ChildViewWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(window, message, wparam, lparam);
}

std::string sDiagnostic;

// Says why CEF was not started: on the host's error output and to a debugger.
void Report(const std::string& text) {
  sDiagnostic = text;
  const std::string line = "SurfpaneCEF: " + text + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  OutputDebugStringA(line.c_str());
}

// Loads the CEF library by its full path in the component folder, with its own dependencies
// taken from that folder too, and binds the binding's functions to that module after checking
// that it is the build the binding was written for. A library that is missing, incomplete or
// of another build is released again and nothing is bound.
HMODULE BindCefLibrary(const zorv::VFilePath& folder) {
  zorv::VFilePath file(folder);
  file.ToSubFile(zorv::VString(kCefLibraryFileName));
  HMODULE module =
      LoadLibraryExW(file.GetPath().GetCPointer(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) {
    Report("the CEF library cannot be loaded from the component folder (error " +
           std::to_string(GetLastError()) + "); CEF is not started");
    return nullptr;
  }
  std::string why;
  if (!cefbind::BindLibrary(module, cefbind::VersionCheck::kCheck, &why)) {
    Report(why);
    FreeLibrary(module);
    return nullptr;
  }
  return module;
}

void RegisterChildViewClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = &ChildViewWndProc;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = zorv::VProcess::sWIN_AppInstance;
  wc.lpszClassName = kCefChildViewClassName;
  RegisterClassExW(&wc);
}

void SetSettingsPath(cef_string_t* field, const zorv::VFilePath& path) {
  const zorv::VString& text = path.GetPath();
  CefString(field).FromString16(text.GetCPointer(), static_cast<size_t>(text.GetLength()));
}

}  // namespace

namespace surfpane_runtime {

void PinComponentModule() {
  HMODULE self = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                     reinterpret_cast<LPCWSTR>(&PinComponentModule), &self);
}

SearchPathState ReadSearchPath(zorv::VString& value, EnvironmentReader read) {
  value.Clear();
  DWORD size = read(L"PATH", nullptr, 0);
  if (size == 0) {
    return kSearchPathAbsent;
  }
  // The size includes the terminator; the read gives the characters copied without it. When
  // the variable grew between the two calls, the read gives the larger size it now needs:
  // try once more with that size, then treat the variable as unreadable.
  for (int attempt = 0; attempt < 2; ++attempt) {
    zorv::UniChar* buffer = value.GetCPointerForWrite(static_cast<zorv::VIndex>(size));
    if (buffer == nullptr) {
      value.Clear();
      return kSearchPathUnreadable;
    }
    SetLastError(ERROR_SUCCESS);
    const DWORD got = read(L"PATH", buffer, size);
    if (got < size) {
      if (got == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) {
        value.Validate(0);
        return kSearchPathAbsent;  // removed in between
      }
      value.Validate(static_cast<zorv::VIndex>(got));
      return kSearchPathRead;
    }
    size = got;
  }
  value.Validate(0);
  return kSearchPathUnreadable;
}

bool ExtendSearchPath(const zorv::VString& folder, EnvironmentReader read) {
  zorv::VString path;
  switch (ReadSearchPath(path, read)) {
    case kSearchPathRead:
      path.AppendUniChar(L';');
      break;
    case kSearchPathAbsent:
      path.Clear();
      break;
    case kSearchPathUnreadable:
      return false;  // the host's value stays; the library is bound by its full path anyway
  }
  path.AppendString(folder);
  SetEnvironmentVariableW(L"PATH", path.GetCPointer());
  return true;
}

bool WasStartUpRun() { return sStartUpRun; }
bool IsCefLibraryBound() { return sCefLibrary != nullptr && cefbind::Library() != nullptr; }
std::string GetStartUpDiagnostic() { return sDiagnostic; }
bool WasCefInitialized() { return sCefInitialized; }
bool WasCefShutDown() { return sCefShutDown; }

}  // namespace surfpane_runtime

void InitializeCEF() {
  if (sStartUpRun) {
    return;  // CEF starts at most once per process
  }
  sStartUpRun = true;
  sStartThread = GetCurrentThreadId();

  // 1. The component folder, from the primary plug-in instance.
  VSurfpaneComponentCEF* primary = VSurfpaneComponentCEF::GetPrimary();
  zorv::VFolder* bundle = (primary != nullptr) ? primary->GetBundleFolder() : nullptr;
  if (bundle == nullptr) {
    return;  // no folder: nothing to start CEF from
  }
  const zorv::VFilePath folder(bundle->GetPath());

  // 2. The component folder comes last in the process's search path.
  surfpane_runtime::ExtendSearchPath(folder.GetPath());

  // 3. Bind the library from the component folder, before the first call into it.
  sCefLibrary = BindCefLibrary(folder);
  if (sCefLibrary == nullptr) {
    return;
  }
  // Once CEF has started, the pump's window class points into this module, the started mark
  // lives in it and CEF cannot start again: the module stays loaded for the rest of the process.
  surfpane_runtime::PinComponentModule();

  // 4.-6. Main arguments, the child window class and the settings.
  CefMainArgs args(zorv::VProcess::sWIN_AppInstance);
  RegisterChildViewClass();

  CefSettings settings;
  settings.no_sandbox = 1;
  zorv::VFilePath subprocess(folder);
  subprocess.ToSubFile(zorv::VString("ChildRunner.exe"));
  SetSettingsPath(&settings.browser_subprocess_path, subprocess);
  settings.multi_threaded_message_loop = 0;
  settings.external_message_pump = 1;
  SetSettingsPath(&settings.resources_dir_path, folder);
  zorv::VFilePath locales(folder);
  locales.ToSubFolder(zorv::VString("locales"));
  SetSettingsPath(&settings.locales_dir_path, locales);

  // 7.-9. The application object (which makes the handler, the pump and its window on this
  // thread), then CefInitialize. Its result is not looked at; from here on CEF holds the app.
  CefRefPtr<CefApp> app(new myCefApp());
  CefInitialize(args, settings, app, nullptr);
  sCefInitialized = true;
  app = nullptr;
}

void ShutdownCEF() {
  if (sStartThread != 0 && GetCurrentThreadId() != sStartThread) {
    return;  // refused: CEF, its pump and its windows belong to the thread that started it
  }
  if (VMessageLoopPumpCEF::IsPassRunning()) {
    // Asked for from a callback inside a pass of the pump: CEF's last release deletes the pump,
    // which is still running that pass. The shut-down runs once the pass has ended.
    VMessageLoopPumpCEF::RunWhenNoPassRuns(&ShutdownCEF);
    return;
  }
  // Start-up is closed for good: a start-up request still queued to the main task finds it ran.
  sStartUpRun = true;
  UnregisterClassW(kCefChildViewClassName, zorv::VProcess::sWIN_AppInstance);
  if (!sCefInitialized || sCefShutDown) {
    return;  // nothing of CEF to stop (and never a call into an unbound library)
  }
  for (int pass = 0; pass < 10; ++pass) {
    CefDoMessageLoopWork();
    Sleep(50);
  }
  CefShutdown();
  sCefShutDown = true;
}
