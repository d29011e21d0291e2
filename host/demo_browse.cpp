// The demo's browsing steps: a web view in the host's window, the demo pages shipped beside the
// host and an optional URL from the command line loaded into it, the URL and title as the
// browser reports them, a step back and a step forward, and the view closed again.
#include <windows.h>

#include <cstdio>

#include "cefsim/control.h"
#include "demo.h"
#include "host_pages.h"
#include "host_text.h"
#include "include/surfpane_document.h"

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

// The requests that CEF made for the view's current page (main document and sub-resources).
void ReportRequests(size_t from) {
  cefsim::Sim sim;
  if (!sim) return;
  const nlohmann::json b = sim.Browser(sDocument->GetBrowserIdentifier());
  const nlohmann::json& requests = b.contains("requests") ? b["requests"] : nlohmann::json::array();
  for (size_t i = from; i < requests.size(); ++i) {
    const nlohmann::json& r = requests[i];
    std::string url = r.is_object() ? r.value("url", r.value("loaded", std::string())) : r.dump();
    DemoSay("  request " + url);
  }
}

size_t RequestCount() {
  cefsim::Sim sim;
  if (!sim) return 0;
  const nlohmann::json b = sim.Browser(sDocument->GetBrowserIdentifier());
  return b.contains("requests") && b["requests"].is_array() ? b["requests"].size() : 0;
}

bool LoadAndReport(DemoContext& c, const std::string& url, const char* what) {
  const size_t before = RequestCount();
  zorv::VURL target(zorv::VString(FromUTF8(url).c_str()), true);
  if (!sDocument->LoadURL(target)) {
    DemoSay(std::string(what) + ": the document did not take " + url);
    return false;
  }
  const bool ok = WaitAndReport(c, url, what);
  ReportRequests(before);
  if (ok) sVisited.push_back(url);
  return ok;
}

bool ViewStep(DemoContext& c) {
  if (c.documents.empty()) return false;
  sDocument = c.documents.front();
  if (!sDocument->CreateView()) return false;
  sView = sDocument->GetView();
  sDocument->SetListener(&sListener);
  RECT rc = {0, 0, 0, 0};
  GetClientRect(c.app.GetHwnd(), &rc);
  c.app.PlaceView(sView, zorv::VRect(0, 0, rc.right, rc.bottom), true);
  const bool ready = c.app.PumpUntil([] { return sDocument->GetBrowserIdentifier() != -1; }, 5000);
  HWND child = FindWindowExW(c.app.GetHwnd(), nullptr, L"CEF_childView", nullptr);
  DemoSay("web view placed in the host window: child window " +
          std::string(child ? "\"CEF_childView\"" : "missing") + ", browser " +
          std::to_string(sDocument->GetBrowserIdentifier()) +
          (child && IsWindowEnabled(child) ? ", enabled" : ", not enabled"));
  return ready && child != nullptr;
}

bool DemoPagesStep(DemoContext& c) {
  if (!LoadAndReport(c, DemoPageURL("index.html"), "demo page")) return false;
  cefsim::Sim sim;
  if (!sim) {
    // The real engine draws the page on the display: the screenshot waits until the page's
    // background shows in the browser's area.
    const ULONGLONG start = GetTickCount64();
    const bool painted = WaitForPagePainted(c, kDemoPageBackground, 15000);
    DemoSay(painted ? "demo page painted in the host window after " +
                          std::to_string(GetTickCount64() - start) + " ms"
                    : std::string("the demo page's background did not show in the host window within 15 s"));
    TakeDemoScreenshot(c);
    if (!painted) return false;
  } else {
    TakeDemoScreenshot(c);
  }
  return LoadAndReport(c, DemoPageURL("second.html"), "second demo page");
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
  c.app.RemoveView(sView);
  cefsim::Sim sim;
  // The stand-in says when no browser is left; on the real engine the browser's window goes.
  const bool closed = sim ? c.app.PumpUntil([&] { return sim.Cmd("browsers").empty(); }, 5000)
                          : c.app.PumpUntil([&] { return !HostHasBrowserWindow(c); }, 5000);
  DemoSay(std::string("view detached: browser ") + (closed ? "closed" : "still open") +
          ", listener " + (sDocument->GetListener() == nullptr ? "dropped" : "still set"));
  sView = nullptr;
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
