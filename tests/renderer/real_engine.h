// The real engine in a test process of the browser side: CEF 3.2454's libcef.dll of the real
// component folder, bound by its full path, started once with ChildRunner.exe of that folder as
// the browser subprocess, and pumped on the main thread (the UI thread) with
// CefDoMessageLoopWork. Also a top-level window for a browser, and the census of the
// subprocesses this process started.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "include/cef_app.h"

namespace real_test {

// The real component folder (ZORV_COMPONENT_FOLDER, or component/ beside the host folder),
// with a trailing '\'.
std::wstring ComponentFolder();

// Binds the folder's libcef.dll and calls CefInitialize (main thread). False with the reason.
bool StartEngine(CefRefPtr<CefApp> app, std::string* why);
// CefShutdown, when the engine started.
void StopEngine();

// Runs CEF's work and this thread's messages until `done` answers true (true) or `timeout_ms`
// has passed (false). `done` is asked after every pass.
bool PumpUntil(const std::function<bool()>& done, DWORD timeout_ms);

// A visible top-level window of `width` x `height` for a browser; destroying it closes the
// browser inside.
HWND CreateHostWindow(int width, int height);

// The processes running ChildRunner.exe whose parent is this process, by id.
std::vector<DWORD> ChildRunnerProcesses();

// Utf-8 of a wide text.
std::string Narrow(const std::wstring& text);

}  // namespace real_test
