// Process-wide life cycle of CEF inside the host's process: one start-up and one shut-down.
//
// InitializeCEF runs at most once per process, on the host's main thread (the thread of the
// toolbox's main task), while the primary plug-in instance with its component folder exists.
// Because CEF runs without a message-loop thread of its own, its UI thread is the thread that
// ran InitializeCEF. ShutdownCEF runs when the primary plug-in instance is destroyed after CEF
// was started, on the same thread. CEF is never started a second time in a process.
//
// Binding the CEF library: start-up first appends the component folder to the process's "PATH"
// (the browser subprocess inherits it), then loads the library by its full path in the
// component folder and binds the CEF binding's functions to that module (cef/binding/
// library.h), after checking that the library is the build the binding was written for. Until
// then every CEF call of the component does nothing (a web view then has no browser): nothing
// is ever looked up through the ordinary search order. A library that cannot be loaded, or
// that is of another build, leaves CEF unstarted, and the reason is written to the host's
// error output.
#pragma once

#include <windows.h>

#include <string>

#include "zorv/VFilePath.h"
#include "zorv/VString.h"

// File name of the CEF library in the component folder.
extern const wchar_t kCefLibraryFileName[];
// Window class of the child windows that parent the browsers; registered by start-up and
// unregistered by shut-down.
extern const wchar_t kCefChildViewClassName[];

void InitializeCEF();
// On any thread but the one that ran start-up it does nothing: the caller carries it there.
void ShutdownCEF();

namespace surfpane_runtime {

// Keeps the component module loaded for the rest of the process (for code and data of the
// module that something outside it will still reach).
void PinComponentModule();

// How a read of the process's "PATH" went.
enum SearchPathState {
  kSearchPathRead,        // the value was read
  kSearchPathAbsent,      // there is none (also when it went between the length and the read)
  kSearchPathUnreadable,  // it exists but could not be read: it changed twice while it was
                          // read, or no buffer of its length could be had
};
// Reads "PATH": GetEnvironmentVariableW, or a test's stand-in for it.
typedef DWORD(WINAPI* EnvironmentReader)(LPCWSTR name, LPWSTR buffer, DWORD size);

// Appends `folder` to the current value of the process's "PATH" and stores it: "value;folder",
// or "folder" alone when "PATH" is absent. A "PATH" that cannot be read is left as it is (the
// host's search path is never replaced by the folder alone): false then, true when stored.
bool ExtendSearchPath(const zorv::VString& folder,
                      EnvironmentReader read = &GetEnvironmentVariableW);
// Reads the process's "PATH" into `value` (empty unless it was read).
SearchPathState ReadSearchPath(zorv::VString& value,
                               EnvironmentReader read = &GetEnvironmentVariableW);

// What start-up achieved (main thread).
bool WasStartUpRun();         // InitializeCEF ran its steps (once per process)
bool IsCefLibraryBound();     // the library was loaded from the component folder
bool WasCefInitialized();     // CefInitialize was called
bool WasCefShutDown();        // CefShutdown was called
// Why start-up did not start CEF (empty when it did, or before start-up).
std::string GetStartUpDiagnostic();

}  // namespace surfpane_runtime
