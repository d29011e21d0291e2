// Benchmark of the script bridge through the component, on the engine of the component folder
// (the stand-in's, or the real CEF 3.2454 with ChildRunner.exe):
// - a synchronous script round trip (host call to result) from the main task and from a worker
//   task, beside a bare process-message round trip of our own to the same renderer
//   (bench_bare_round_trip.exe, run first as a process of its own), as ratios;
// - bridge queries answered per second from one page: a burst (every query sent at once) and a
//   chain (each sent when the previous one was answered); the listener answers each inside its
//   call.
// Prints its figures; asserts nothing about time.
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_support.h"
#include "cefsim/control.h"
#include "component/area_plugin.h"
#include "host/component_loader.h"
#include "host/host_app.h"
#include "host/host_text.h"
#include "include/surfpane_document.h"
#include "tests/renderer/bridge_page.h"
#include "tests/support/quiet_listener.h"

namespace {

using Clock = std::chrono::steady_clock;
const unsigned long kWebc = 0x77656263;
const unsigned long kArea = 0x61726561;

double Micros(Clock::time_point since) {
  return std::chrono::duration<double, std::micro>(Clock::now() - since).count();
}

zorv::VString V(const std::string& utf8) { return zorv::VString(host::FromUTF8(utf8).c_str()); }

// The real engine's page: burst(n) and chain(n) put the milliseconds they took in the title.
const char kPage[] = R"html(<!DOCTYPE html><html><head><title>ready</title><script>
function burst(n) {
  var t0 = performance.now(), left = n;
  for (var i = 0; i < n; i++)
    JSBridgeKz_query({request: '"b"', onSuccess: function () {
      if (--left === 0) document.title = 'done:' + (performance.now() - t0); }});
}
function chain(n) {
  var t0 = performance.now();
  (function next(k) {
    if (k === 0) { document.title = 'done:' + (performance.now() - t0); return; }
    JSBridgeKz_query({request: '"c"', onSuccess: function () { next(k - 1); }});
  })(n);
}
</script></head><body></body></html>)html";

class Listener : public test_support::QuietListener {
 public:
  std::atomic<int> answered{0};
  std::atomic<int> checks{0};
  bool IsJSBridgeEnabled() override {
    ++checks;
    return true;
  }
  void OnJSBridgeQuery(const zorv::VJSONValue&, IWebViewJSBridgeCallback* channel) override {
    channel->Respond(zorv::VJSONValue(1));
    ++answered;
  }
};

class Handler : public CefQueryHandler {
 public:
  void HandleQuery(int, int, const zorv::VJSONValue&, zorv::VJSONValue&, int&, zorv::VString&) override {}
  void HandleJSResult(int, const zorv::VString&, const zorv::VJSONValue&) override {}
};

// Runs the bare embedder beside this executable with this process's environment and reads its
// figure; 0 when it gave none.
double BareRoundTripMicros() {
  const std::string out = bench::RunBesideAndRead(L"bench_bare_round_trip.exe", L"");
  const size_t at = out.find("bare_round_trip_us=");
  if (at == std::string::npos) {
    std::printf("[bench] the bare embedder gave no figure: %s\n", out.c_str());
    return 0;
  }
  return std::atof(out.c_str() + at + 19);
}

}  // namespace

int main() {
  const double bare = BareRoundTripMicros();

  host::HostApp app;
  if (!app.Start(GetModuleHandleW(nullptr), L"script bench", 640, 480)) return 2;
  host::ComponentLoader loader;
  if (!loader.Load() || loader.Register() != 0) return 3;
  CSurfpaneComponentCEF* plugin = static_cast<CSurfpaneComponentCEF*>(
      static_cast<zorv::CAreaPlugin*>(loader.CreateComponent(kWebc, kArea)));
  if (plugin == nullptr) return 4;
  Handler handler;
  Listener listener;
  plugin->SetCefQueryHandler(&handler);
  CSurfpaneCEF* document = plugin->CreateAreaDocument();
  if (document == nullptr || !document->CreateView()) return 5;
  cefsim::Sim sim;
  const bool standin = static_cast<bool>(sim);
  std::string url = real_test::DataUrl(kPage);
  if (standin) {
    sim.Cmd("routerConfig", {{"query", "JSBridgeKz_query"}, {"cancel", "JSBridgeKz_cancel"}});
    url = "http://bench.test/";
    sim.SetPage(url, {{"title", "ready"}, {"html", "<p>bench</p>"}});
  }
  document->SetListener(&listener);
  app.PlaceView(document->GetView(), zorv::VRect(0, 0, 640, 480), true);
  app.PumpUntil([&] { return document->GetBrowserIdentifier() != -1; }, 10000);
  const int id = document->GetBrowserIdentifier();
  document->LoadURL(zorv::VURL(V(url), true));
  auto title = [&] {
    zorv::VString* t = document->GetTitle();
    std::string text = t != nullptr ? host::ToUTF8(*t) : std::string();
    delete t;
    return text;
  };
  if (!app.PumpUntil([&] { return listener.checks.load() > 0 && title() == "ready" && !document->IsLoading(); },
                     20000)) {
    std::printf("[bench] the page did not load\n");
    return 6;
  }
  const char* engine = standin ? "stand-in" : "real engine";
  std::printf("[bench] engine: %s\n", engine);
  std::printf("[bench] bare process-message round trip (UI thread pumping): %.1f us\n", bare);

  // Synchronous round trips.
  const int kRuns = standin ? 300 : 100;
  zorv::VJSONValue result;
  for (int i = 0; i < 5; ++i) document->RunJavaScriptSync(V("1"), &result);
  Clock::time_point start = Clock::now();
  for (int i = 0; i < kRuns; ++i) document->RunJavaScriptSync(V("1"), &result);
  const double onMain = Micros(start) / kRuns;
  zorv::VTask* task = app.StartTask("bench worker", false);
  std::atomic<double> onWorker{0};
  std::atomic<bool> done{false};
  host::HostApp::RunOnTask(task, [&] {
    zorv::VJSONValue r;
    for (int i = 0; i < 5; ++i) document->RunJavaScriptSync(V("1"), &r);
    Clock::time_point s = Clock::now();
    for (int i = 0; i < kRuns; ++i) document->RunJavaScriptSync(V("1"), &r);
    onWorker = Micros(s) / kRuns;
    done = true;
  }, false);
  app.PumpUntil([&] { return done.load(); }, 120000);
  app.EndTask(task);
  std::printf("[bench] RunJavaScriptSync on the main task:   %.1f us per round trip (%.1f x bare)\n",
              onMain, bare > 0 ? onMain / bare : 0.0);
  std::printf("[bench] RunJavaScriptSync from a worker task: %.1f us per round trip (%.1f x bare)\n",
              onWorker.load(), bare > 0 ? onWorker.load() / bare : 0.0);

  // Bridge queries from one page.
  const int kBurst = 500, kChain = standin ? 100 : 200;
  double burstMs = 0, chainMs = 0;
  if (standin) {
    int base = listener.answered.load();
    start = Clock::now();
    for (int i = 0; i < kBurst; ++i) sim.Cmd("pageQuery", {{"id", id}, {"request", "\"b\""}});
    app.PumpUntil([&] { return listener.answered.load() >= base + kBurst; }, 60000);
    burstMs = Micros(start) / 1000;
    base = listener.answered.load();
    start = Clock::now();
    for (int i = 0; i < kChain; ++i) {
      sim.Cmd("pageQuery", {{"id", id}, {"request", "\"c\""}});
      app.PumpUntil([&] { return listener.answered.load() > base + i; }, 10000);
    }
    chainMs = Micros(start) / 1000;
  } else {
    for (auto* run : {&burstMs, &chainMs}) {
      const std::string call = run == &burstMs ? "burst(" + std::to_string(kBurst) + ")"
                                               : "chain(" + std::to_string(kChain) + ")";
      document->RunJavaScriptSync(V("document.title = 'ready'"), &result);
      document->RunJavaScriptAsync(V(call));
      app.PumpUntil([&] { return title().compare(0, 5, "done:") == 0; }, 60000);
      *run = std::atof(title().c_str() + 5);
    }
  }
  std::printf("[bench] bridge queries, a burst of %d from one page: %.0f answered per second (%s)\n", kBurst,
              burstMs > 0 ? kBurst * 1000.0 / burstMs : 0.0,
              standin ? "sent by the stand-in's page, answered by the listener" : "timed by the page");
  std::printf("[bench] bridge queries, a chain of %d from one page: %.0f answered per second\n", kChain,
              chainMs > 0 ? kChain * 1000.0 / chainMs : 0.0);
  std::fflush(stdout);

  app.RemoveView(document->GetView());
  document->Release();
  app.PumpTurns(50, 20);
  plugin->SetCefQueryHandler(nullptr);
  plugin->Release();
  loader.Leave();
  app.Stop();
  return 0;
}
