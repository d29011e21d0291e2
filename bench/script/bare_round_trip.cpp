// A bare embedder of our own, for comparison with the component: CEF of the component folder
// (the real engine's or the stand-in's, as ZORV_COMPONENT_FOLDER says) with ChildRunner.exe,
// one browser in a window of its own, and the script bridge's "runJS" round trip done by hand:
// one "Sync" run sent from the UI thread, the thread pumping CEF until "ResultJSSync" comes
// back. No component, no toolbox. Prints "bare_round_trip_us=<microseconds per round trip>".
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/cef_process_message.h"
#include "tests/renderer/real_engine.h"
#include "wrapper/js_bridge_protocol.h"

namespace {

class BareClient : public CefClient, public CefLifeSpanHandler, public CefLoadHandler {
 public:
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }
  void OnAfterCreated(CefRefPtr<CefBrowser> b) override { browser = b; }
  void OnBeforeClose(CefRefPtr<CefBrowser>) override {
    browser = nullptr;
    closed = true;
  }
  void OnLoadEnd(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame> frame, int) override {
    if (frame.get() != nullptr && frame->IsMain()) loaded = true;
  }
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser>, CefProcessId,
                                CefRefPtr<CefProcessMessage> message) override {
    if (message->GetName() == js_bridge::kResultJSSync) ++answers;
    return true;
  }

  CefRefPtr<CefBrowser> browser;
  bool loaded = false;
  bool closed = false;
  int answers = 0;
  IMPLEMENT_REFCOUNTING(BareClient);
};

}  // namespace

int main() {
  std::string why;
  if (!real_test::StartEngine(nullptr, &why)) {
    std::fprintf(stderr, "bare: %s\n", why.c_str());
    return 2;
  }
  HWND window = real_test::CreateHostWindow(400, 300);
  CefRefPtr<BareClient> client = new BareClient();
  CefWindowInfo info;
  info.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  info.parent_window = window;
  info.width = 400;
  info.height = 300;
  CefBrowserSettings settings;
  CefBrowserHost::CreateBrowser(info, client.get(), "data:text/html,<title>bare</title>", settings,
                                nullptr);
  int code = 0;
  if (!real_test::PumpUntil([&] { return client->loaded; }, 20000)) {
    std::fprintf(stderr, "bare: the page did not load\n");
    code = 3;
  } else {
    const int kWarmUp = 10, kRuns = 200;
    auto roundTrip = [&] {
      CefRefPtr<CefProcessMessage> m = CefProcessMessage::Create(js_bridge::kRunJS);
      CefRefPtr<CefListValue> args = m->GetArgumentList();
      args->SetString(js_bridge::kRunJSMode, js_bridge::kModeSync);
      args->SetString(js_bridge::kRunJSScript, "1");
      args->SetString(js_bridge::kRunJSRequestId, "");
      const int before = client->answers;
      client->browser->SendProcessMessage(PID_RENDERER, m);
      return real_test::PumpUntil([&] { return client->answers > before; }, 5000);
    };
    for (int i = 0; i < kWarmUp && code == 0; ++i)
      if (!roundTrip()) code = 4;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns && code == 0; ++i)
      if (!roundTrip()) code = 4;
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kRuns;
    if (code == 0) std::printf("bare_round_trip_us=%.1f\n", us);
    std::fflush(stdout);
  }
  DestroyWindow(window);
  real_test::PumpUntil([&] { return client->closed; }, 5000);
  client = nullptr;
  real_test::StopEngine();
  return code;
}
