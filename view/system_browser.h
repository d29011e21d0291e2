// Opening a URL in the system's default browser.
//
// Only URLs whose scheme is http, https or mailto are handed to the shell: "open" on any other
// text runs whatever the system has registered for it (a program named by a file: URL or a UNC
// path, a custom protocol handler), and the URLs that reach this point come from pages (links,
// redirects, window.open). A refused URL is simply not opened; the caller's policy goes on as for
// a URL the shell could not open.
#pragma once

#include "include/internal/cef_string.h"
#include "zorv/zorv.h"

// The URL's scheme (taken from the parsed absolute URL, without regard to case) is http, https
// or mailto, and the text itself starts with that scheme and ':'. False for the empty text, a
// relative URL and every other scheme.
bool IsURLForSystemBrowser(const zorv::VString& url);

// Hands the URL, as given, to the launcher when IsURLForSystemBrowser allows it; true when it
// did. The launcher's outcome is not looked at.
bool OpenURLInSystemBrowser(const CefString& url);

// What opens a URL: by default ShellExecuteW with no owner window, the verb "open", the URL as
// the file, no parameters and no directory, SW_SHOWNORMAL. Tests put a recorder in its place
// (any thread); returns the launcher that was in place.
using SystemBrowserLauncher = void (*)(const wchar_t* url);
SystemBrowserLauncher SetSystemBrowserLauncher(SystemBrowserLauncher launcher);
