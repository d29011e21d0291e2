// The browser subprocess named in CefSettings::browser_subprocess_path. CEF starts it for each
// of its subprocesses (renderer, GPU, utility...) with the type on its command line; the
// renderer gets the application below, whose render process handler holds the renderer side
// of the script bridge.
#include <windows.h>

#include <string>

#include "child_app.h"
#include "engine_binding.h"
#include "include/cef_app.h"

namespace {

// Exit codes of our own (a subprocess otherwise ends with CEF's code).
constexpr int kExitNoEngine = 2;         // libcef.dll missing or of another build
constexpr int kExitNotASubprocess = 3;   // started without a process type

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  std::string why;
  if (!childrunner::BindEngineBesideExecutable(&why)) {
    OutputDebugStringA(("ChildRunner: " + why + "\n").c_str());
    return kExitNoEngine;
  }
  CefRefPtr<CefApp> app(new childrunner::ChildApp());
  const int code = CefExecuteProcess(CefMainArgs(instance), app, nullptr);
  return code >= 0 ? code : kExitNotASubprocess;
}
