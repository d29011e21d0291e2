// A record of what this process asks of the real CEF library, taken at the library's exports.
//
// The component binds CEF's functions with GetProcAddress from the module it loads by full path.
// The watch waits for that load (a loader notification, which comes inside the component's
// LoadLibraryExW, before it resolves anything) and points a few entries of the module's export
// table at recorders of this test process; each recorder notes the call and calls the library's
// own function. Nothing else of the library changes: the component meets CEF as it is, and the
// watch sees the calls as CEF does, in their order, with their threads and results.
//
// Recorded: cef_api_hash, cef_version_info, cef_initialize, cef_shutdown (its entry and its
// return, with the browser windows of the process at its entry) and
// cef_browser_host_create_browser; cef_do_message_loop_work is counted (with the passes run off
// the thread of cef_initialize).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/child_processes.h"

namespace realtier {

struct LibraryCall {
  std::string name;     // the export's name; cef_shutdown's return is "cef_shutdown returned"
  std::string detail;   // cef_api_hash: "entry -> answer"; cef_version_info: "entry -> number";
                        // cef_initialize: "-> result"; cef_shutdown: "browser windows N"
  DWORD thread = 0;
};

class LibraryWatch {
 public:
  // Registers for the library's load; call before anything loads it. False when the loader
  // notification is not available or the library is in the process already.
  static bool Arm(std::string* why);

  // How often a module named libcef.dll was loaded since Arm, and the full path of the first.
  static int Loads();
  static std::wstring LoadedFrom();
  // Whether the exports could be pointed at the recorders (false with the reason otherwise).
  static bool Installed(std::string* why);

  static std::vector<LibraryCall> Calls();
  static int Count(const std::string& name);
  // Names of the recorded calls in order, with cef_api_hash and cef_version_info collapsed to one
  // entry per run of them ("version check").
  static std::vector<std::string> Sequence();
  static long MessageLoopPasses();
  static long PassesOffThread();  // passes on another thread than cef_initialize's

 private:
  LibraryWatch() = delete;
};

// Windows of this process with the given class, anywhere: under the desktop and among the
// message-only windows, children included.
int CountOwnWindows(const wchar_t* className);
// The browser windows of this process: CEF's "CefBrowserWindow" windows.
int CountBrowserWindows();
// The browser windows inside a window (its descendants).
int CountBrowserWindowsIn(HWND window);

using test_support::ChildProcesses;

}  // namespace realtier
