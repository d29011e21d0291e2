#include "view/system_browser.h"

#include <windows.h>
#include <shellapi.h>

#include <atomic>

#include "view/cef_text.h"

namespace {

void ShellOpen(const wchar_t* url) {
  ShellExecuteW(nullptr, L"open", url, nullptr, nullptr, SW_SHOWNORMAL);
}

std::atomic<SystemBrowserLauncher> sLauncher{&ShellOpen};

}  // namespace

bool IsURLForSystemBrowser(const zorv::VString& url) {
  zorv::VURL parsed(url, true);
  if (!parsed.IsValid()) return false;
  zorv::VString scheme;
  parsed.GetScheme(scheme);
  static const char* const kAllowed[] = {"http", "https", "mailto"};
  for (const char* allowed : kAllowed) {
    zorv::VString name(allowed);
    if (!scheme.EqualToStringRaw(name)) continue;
    // The parser trims what surrounds a URL; the shell would see the text as it is, so the
    // scheme must be the text's very beginning.
    name.AppendUniChar(':');
    return url.BeginsWith(name, false);
  }
  return false;
}

bool OpenURLInSystemBrowser(const CefString& url) {
  const zorv::VString text = ToVString(url);
  if (!IsURLForSystemBrowser(text)) return false;
  sLauncher.load()(text.GetCPointer());
  return true;
}

SystemBrowserLauncher SetSystemBrowserLauncher(SystemBrowserLauncher launcher) {
  return sLauncher.exchange(launcher != nullptr ? launcher : &ShellOpen);
}
