// The demo's browsing steps: a web view in a native window of its own below the host's tool
// bar, the demo pages shipped beside the host and an optional URL from the command line loaded
// into it, the URL and title as the browser reports them, a step back and a step forward, and
// the view closed again.
#include <windows.h>

#include <cstdio>

#include "demo.h"
#include "host_text.h"
#include "surfpane.h"

namespace host {

namespace {

// The host's listener: prints what the web view tells it.
class DemoListener : public IWebViewListener {
 public:
  void OnBeforeFileURLLoad(zorv::VURL& url, bool&) override {
    DemoSay("  listener: file load " + ToUTF8(url.GetAbsoluteURL()));
  }
  void OnLoadStarted() override { DemoSay("  listener: load started"); }
  void OnLoadFinished() override { DemoSay("  listener: load finished"); }
  void OnProgressChanged(double) override {}
  void OnLoadFailed(const zorv::VURL* url, const zorv::VString* text, int code) override {
    DemoSay("  listener: load failed " + (url ? ToUTF8(url->GetAbsoluteURL()) : std::string()) +
            " (" + std::to_string(code) + (text ? " " + ToUTF8(*text) : std::string()) + ")");
  }
  void OnURLBlocked(const zorv::VURL& url) override {
    DemoSay("  listener: blocked " + ToUTF8(url.GetAbsoluteURL()));
  }
  void OnExternalURL(const zorv::VURL& url) override {
    DemoSay("  listener: external " + ToUTF8(url.GetAbsoluteURL()));
  }
  void OnNewWindowRequested(const zorv::VURL& url) override {
    DemoSay("  listener: new window " + ToUTF8(url.GetAbsoluteURL()));
  }
  void OnFocusRequested() override {}
  bool IsJSBridgeEnabled() override { return false; }
  void OnJSBridgeQuery(const zorv::VJSONValue&, IWebViewJSBridgeCallback*) override {}
};

DemoListener sListener;
CSurfpaneCEF* sDocument = nullptr;
zorv::VView* sView = nullptr;
zorv::VSystemView* sArea = nullptr;  // the view's own native window
std::vector<std::string> sVisited;

std::string CurrentURL() {
  zorv::VURL* url = sDocument->GetURL();
  std::string text = url != nullptr ? ToUTF8(url->GetAbsoluteURL()) : std::string();
  delete url;
  return text;
}

std::string CurrentTitle() {
  zorv::VString* title = sDocument->GetTitle();
  std::string text = title != nullptr ? ToUTF8(*title) : std::string();
  delete title;
  return text;
}

// The file URL of a demo page in the host folder's demo_pages/.
std::string DemoPageURL(const char* name) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  folder = folder.substr(0, folder.find_last_of(L'\\') + 1);
  std::string url = "file:///";
  for (wchar_t c : folder) url.push_back(c == L'\\' ? '/' : static_cast<char>(c));
  return url + "demo_pages/" + name;
}

// Waits until the browser reports the URL and has finished loading; prints URL and title.
bool WaitAndReport(DemoContext& c, const std::string& expected, const char* what) {
  const bool arrived = c.app.PumpUntil(
      [&] { return CurrentURL() == expected && !sDocument->IsLoading(); }, 10000);
  // The title comes with the page; give it the same moment.
  c.app.PumpUntil([&] { return !CurrentTitle().empty(); }, 2000);
  DemoSay(std::string(what) + ": URL " + CurrentURL() + ", title \"" + CurrentTitle() + "\"");
  if (!arrived) DemoSay("  the browser did not report " + expected);
  return arrived;
}

bool LoadAndReport(DemoContext& c, const std::string& url, const char* what) {
  zorv::VURL target(zorv::VString(FromUTF8(url).c_str()), true);
  if (!sDocument->LoadURL(target)) {
    DemoSay(std::string(what) + ": the document did not take " + url);
    return false;
  }
  const bool ok = WaitAndReport(c, url, what);
  if (ok) sVisited.push_back(url);
  return ok;
}

bool ViewStep(DemoContext& c) {
  if (c.documents.empty()) return false;
  sDocument = c.documents.front();
  if (!sDocument->CreateView()) return false;
  sView = sDocument->GetView();
  // The listener goes in once the view exists (before CreateView it would be dropped).
  sDocument->SetListener(&sListener);
  sArea = PlaceWebArea(c);
  if (sArea == nullptr) return false;
  PlaceViewInWebArea(sArea, sView);
  // The browser is created in later passes of the main loop: its identifier tells when.
  const bool ready = c.app.PumpUntil([] { return sDocument->GetBrowserIdentifier() != -1; }, 5000);
  HWND child = FindWindowExW(sArea->GetHwnd(), nullptr, L"CEF_childView", nullptr);
  RECT area = {0, 0, 0, 0}, web = {0, 0, 0, 0}, bar = {0, 0, 0, 0};
  GetWindowRect(sArea->GetHwnd(), &area);
  if (child != nullptr) GetWindowRect(child, &web);
  if (c.toolBar != nullptr) GetWindowRect(c.toolBar, &bar);
  const bool fits = child != nullptr && EqualRect(&area, &web) && web.top >= bar.bottom;
  DemoSay("web view placed in its own window below the tool bar: child window " +
          std::string(child ? "\"CEF_childView\"" : "missing") + " " +
          std::to_string(web.right - web.left) + "x" + std::to_string(web.bottom - web.top) +
          (fits ? ", filling the web area" : ", not filling the web area") + ", browser " +
          std::to_string(sDocument->GetBrowserIdentifier()) +
          (child && IsWindowEnabled(child) ? ", enabled" : ", not enabled"));
  return ready && fits;
}

bool DemoPagesStep(DemoContext& c) {
  const bool shown = LoadAndReport(c, DemoPageURL("index.html"), "demo page") &&
                     LoadAndReport(c, DemoPageURL("second.html"), "second demo page");
  if (shown) TakeDemoScreenshot(c);
  return shown;
}

bool CommandLineURLStep(DemoContext& c) {
  if (c.arguments.empty()) {
    DemoSay("no URL on the command line");
    return true;
  }
  zorv::VURL given(zorv::VString(FromUTF8(c.arguments.front()).c_str()), true);
  return LoadAndReport(c, ToUTF8(given.GetAbsoluteURL()), "command-line URL");
}

bool BackAndForwardStep(DemoContext& c) {
  if (sVisited.size() < 2) return false;
  const std::string last = sVisited.back();
  const std::string before = sVisited[sVisited.size() - 2];
  DemoSay(std::string("can go back: ") + (sDocument->CanGoBack() ? "yes" : "no"));
  sDocument->GoBack();
  if (!WaitAndReport(c, before, "back")) return false;
  DemoSay(std::string("can go forward: ") + (sDocument->CanGoForward() ? "yes" : "no"));
  sDocument->GoForward();
  return WaitAndReport(c, last, "forward");
}

bool CloseViewStep(DemoContext& c) {
  if (sView == nullptr) return true;
  // Disposing of the view closes its browser by destroying the browser's windows, at once.
  HWND child = FindWindowExW(sArea->GetHwnd(), nullptr, L"CEF_childView", nullptr);
  c.app.RemoveView(sView);
  const bool closed = child != nullptr && !IsWindow(child);
  DemoSay(std::string("view detached: browser windows ") + (closed ? "gone" : "still there") +
          ", listener " + (sDocument->GetListener() == nullptr ? "dropped" : "still set"));
  sView = nullptr;
  delete sArea;  // the web area's window, now empty
  sArea = nullptr;
  return closed;
}

}  // namespace

std::vector<DemoStep> BuildBrowseSteps() {
  return {
      {"view", &ViewStep},
      {"demo pages", &DemoPagesStep},
      {"command-line URL", &CommandLineURLStep},
      {"back and forward", &BackAndForwardStep},
      {"close view", &CloseViewStep},
  };
}

}  // namespace host
