// Script runs and the bridge through the component on the real engine (CEF 3.2454 with
// ChildRunner.exe): the host loads the component from component/, makes the plug-in with its
// query handler, a document with a listener and its view in a real window, and drives them
// from its main loop and from a worker task.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "component/area_plugin.h"
#include "host/component_loader.h"
#include "host/host_app.h"
#include "host/host_text.h"
#include "include/surfpane_document.h"
#include "tests/renderer/bridge_page.h"
#include "tests/support/quiet_listener.h"

namespace {

const unsigned long kWebc = 0x77656263;
const unsigned long kArea = 0x61726561;

zorv::VString V(const std::string& utf8) { return zorv::VString(host::FromUTF8(utf8).c_str()); }

std::string Json(const zorv::VJSONValue& value) {
  zorv::VString text;
  value.Stringify(text, zorv::kJSON_COMPACT);
  return host::ToUTF8(text);
}

zorv::VJSONValue Parse(const std::string& json) {
  zorv::VJSONValue value;
  value.ParseFromString(V(json), false);
  return value;
}

// The page: ask(request) sends a bridge query whose answer the page shows in its title.
const char kPage[] = R"html(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>ready</title>
<script>
window.answer = 40 + 2;
function add(a, b) { return a + b; }
function ask(request) {
  JSBridgeKz_query({request: request,
    onSuccess: function (response) { document.title = 'success:' + response; },
    onFailure: function (code, message) { document.title = 'failure:' + code + ':' + message; }});
}
</script></head><body style="font-family: 'DejaVu Sans'"><p>script</p></body></html>
)html";

class Listener : public test_support::QuietListener {
 public:
  std::atomic<bool> enable{true};
  std::atomic<int> checks{0};
  std::mutex lock;
  std::vector<std::pair<std::string, IWebViewJSBridgeCallback*>> queries;
  std::vector<DWORD> queryThreads;

  bool IsJSBridgeEnabled() override {
    ++checks;
    return enable.load();
  }
  void OnJSBridgeQuery(const zorv::VJSONValue& request, IWebViewJSBridgeCallback* channel) override {
    std::lock_guard<std::mutex> hold(lock);
    queries.emplace_back(Json(request), channel);
    queryThreads.push_back(GetCurrentThreadId());
  }
  size_t QueryCount() {
    std::lock_guard<std::mutex> hold(lock);
    return queries.size();
  }
};

class Handler : public CefQueryHandler {
 public:
  struct Result {
    int browserId;
    std::string requestId, value;
    DWORD thread;
  };
  std::mutex lock;
  std::vector<Result> results;
  void HandleQuery(int, int, const zorv::VJSONValue&, zorv::VJSONValue& result, int&,
                   zorv::VString&) override {
    result = zorv::VJSONValue(zorv::VString("host"));
  }
  void HandleJSResult(int browserId, const zorv::VString& requestId,
                      const zorv::VJSONValue& result) override {
    std::lock_guard<std::mutex> hold(lock);
    results.push_back(Result{browserId, host::ToUTF8(requestId), Json(result), GetCurrentThreadId()});
  }
  size_t Count() {
    std::lock_guard<std::mutex> hold(lock);
    return results.size();
  }
};

host::HostApp* gApp = nullptr;
host::ComponentLoader* gLoader = nullptr;
CSurfpaneComponentCEF* gPlugin = nullptr;
CSurfpaneCEF* gDocument = nullptr;
Listener gListener;
Handler gHandler;

// The process's host: the component from the real component folder, one document with its view
// in the host window, shut down in order at the end.
class RealHost : public ::testing::Environment {
 public:
  void SetUp() override {
    gApp = new host::HostApp();
    ASSERT_TRUE(gApp->Start(GetModuleHandleW(nullptr), L"script real host", 800, 600));
    gLoader = new host::ComponentLoader();
    ASSERT_TRUE(gLoader->Load());
    ASSERT_EQ(gLoader->Register(), 0u);
    zorv::CComponent* made = gLoader->CreateComponent(kWebc, kArea);
    ASSERT_NE(made, nullptr);
    gPlugin = static_cast<CSurfpaneComponentCEF*>(static_cast<zorv::CAreaPlugin*>(made));
    // Installed before the browser exists.
    gPlugin->SetCefQueryHandler(&gHandler);
    gDocument = gPlugin->CreateAreaDocument();
    ASSERT_NE(gDocument, nullptr);
    ASSERT_TRUE(gDocument->CreateView());
    gDocument->SetListener(&gListener);
    RECT rc = {0, 0, 0, 0};
    GetClientRect(gApp->GetHwnd(), &rc);
    gApp->PlaceView(gDocument->GetView(), zorv::VRect(0, 0, rc.right, rc.bottom), true);
    ASSERT_TRUE(gApp->PumpUntil([] { return gDocument->GetBrowserIdentifier() != -1; }, 10000));
  }
  void TearDown() override {
    if (gDocument != nullptr) {
      gApp->RemoveView(gDocument->GetView());
      gDocument->Release();
      gDocument = nullptr;
      // The browser closes in CEF's next passes.
      gApp->PumpTurns(50, 20);
    }
    if (gPlugin != nullptr) {
      gPlugin->SetCefQueryHandler(nullptr);
      gPlugin->Release();  // CEF shuts down here, on the main task
      gPlugin = nullptr;
    }
    if (gLoader != nullptr) {
      gLoader->Leave();
      delete gLoader;
      gLoader = nullptr;
    }
    if (gApp != nullptr) {
      gApp->Stop();
      delete gApp;
      gApp = nullptr;
    }
  }
};
const auto* const kRealHost = ::testing::AddGlobalTestEnvironment(new RealHost);

std::string Title() {
  zorv::VString* title = gDocument->GetTitle();
  std::string text = title != nullptr ? host::ToUTF8(*title) : std::string();
  delete title;
  return text;
}

class RealScript : public ::testing::Test {
 protected:
  void SetUp() override { ShowPage(true); }
  // Loads the page afresh; its context's bridge check answered as told.
  void ShowPage(bool enable) {
    gListener.enable = enable;
    const int checks = gListener.checks.load();
    ASSERT_TRUE(gDocument->LoadURL(zorv::VURL(V(real_test::DataUrl(kPage)), true)));
    ASSERT_TRUE(gApp->PumpUntil(
        [&] { return gListener.checks.load() > checks && Title() == "ready" && !gDocument->IsLoading(); },
        15000));
  }
  // Runs fn on a worker task while the main loop turns.
  static bool OnWorker(std::function<void()> fn, DWORD timeout = 15000) {
    zorv::VTask* task = gApp->StartTask("script worker", false);
    std::atomic<bool> done{false};
    host::HostApp::RunOnTask(task, [&] {
      fn();
      done = true;
    }, false);
    const bool finished = gApp->PumpUntil([&] { return done.load(); }, timeout);
    gApp->EndTask(task);
    return finished;
  }
  // Has the page ask through the bridge and waits for the listener to get it.
  IWebViewJSBridgeCallback* PageAsks(const std::string& request) {
    const size_t before = gListener.QueryCount();
    zorv::VString script = V("ask(" + request + ")");
    gDocument->RunJavaScriptAsync(script);
    if (!gApp->PumpUntil([&] { return gListener.QueryCount() > before; }, 10000)) return nullptr;
    std::lock_guard<std::mutex> hold(gListener.lock);
    return gListener.queries.back().second;
  }
};

}  // namespace

// A synchronous run on the main task (the toolbox's serving wait keeps CEF's work going) and
// one from a worker task both come back with the script's value.
TEST_F(RealScript, SyncRunsOnTheMainTaskAndFromAWorkerTaskReturnTheValue) {
  zorv::VJSONValue onMain(zorv::VString("as passed"));
  gDocument->RunJavaScriptSync(V("window.answer"), &onMain);
  EXPECT_EQ(Json(onMain), "42");

  zorv::VJSONValue fromWorker, called, title, thrown(zorv::VString("as passed"));
  ASSERT_TRUE(OnWorker([&] {
    gDocument->RunJavaScriptSync(V("({list: [1, 'two'], none: null})"), &fromWorker);
    gDocument->CallFunctionSync(V("add"), {Parse("\"Zo\""), Parse("\"\\u00eb\"")}, &called);
    gDocument->RunJavaScriptSync(V("document.title"), &title);
    gDocument->RunJavaScriptSync(V("throw new Error('no')"), &thrown);
  }));
  EXPECT_EQ(Json(fromWorker), "{\"list\":[1,\"two\"],\"none\":null}");
  EXPECT_EQ(Json(called), "\"Zo\u00eb\"");
  EXPECT_EQ(Json(title), "\"ready\"");
  EXPECT_EQ(Json(thrown), "\"as passed\"");
}

// Runs with a request id: the value reaches the host's HandleJSResult on the main thread with
// the browser's id and the request id.
TEST_F(RealScript, AnAsyncRunsResultReachesHandleJSResult) {
  const size_t before = gHandler.Count();
  gDocument->RunJavaScriptWithResult(V("first"), V("window.answer + 1"));
  ASSERT_TRUE(OnWorker([] { gDocument->CallFunctionWithResult(V("second"), V("add"), {Parse("[1]"), Parse("2")}); }));
  ASSERT_TRUE(gApp->PumpUntil([&] { return gHandler.Count() >= before + 2; }, 10000));
  std::lock_guard<std::mutex> hold(gHandler.lock);
  const Handler::Result& first = gHandler.results[before];
  const Handler::Result& second = gHandler.results[before + 1];
  EXPECT_EQ(first.requestId, "first");
  EXPECT_EQ(first.value, "43");
  EXPECT_EQ(second.requestId, "second");
  EXPECT_EQ(second.value, "\"12\"");
  for (const Handler::Result* r : {&first, &second}) {
    EXPECT_EQ(r->browserId, gDocument->GetBrowserIdentifier());
    EXPECT_EQ(r->thread, GetCurrentThreadId());
  }
}

// The page's query reaches the listener (not the host's handler: the browser has its client);
// the listener's answer arrives in the page's success callback, also when given from a worker
// task; an undefined answer arrives in its failure callback with 0 and an empty message.
TEST_F(RealScript, APagesQueryGetsTheListenersAnswerInItsCallbacks) {
  IWebViewJSBridgeCallback* channel = PageAsks("'{\"ask\":[1,\"two\"]}'");
  ASSERT_NE(channel, nullptr);
  {
    std::lock_guard<std::mutex> hold(gListener.lock);
    EXPECT_EQ(gListener.queries.back().first, "{\"ask\":[1,\"two\"]}");
    EXPECT_EQ(gListener.queryThreads.back(), GetCurrentThreadId());
  }
  channel->Respond(Parse("{\"ok\":[1,\"\\u00e9\"]}"));
  EXPECT_TRUE(gApp->PumpUntil([] { return Title() == "success:{\"ok\":[1,\"\u00e9\"]}"; }, 10000)) << Title();

  channel = PageAsks("'\"from a worker\"'");
  ASSERT_NE(channel, nullptr);
  ASSERT_TRUE(OnWorker([&] { channel->Respond(zorv::VJSONValue(zorv::VString("worker"))); }));
  EXPECT_TRUE(gApp->PumpUntil([] { return Title() == "success:\"worker\""; }, 10000)) << Title();

  channel = PageAsks("'\"fail me\"'");
  ASSERT_NE(channel, nullptr);
  channel->Respond(zorv::VJSONValue());
  EXPECT_TRUE(gApp->PumpUntil([] { return Title() == "failure:0:"; }, 10000)) << Title();
}

// A page the listener did not let use the bridge: its query fails at once with the bridge's
// code and text, and the listener never hears of it.
TEST_F(RealScript, APageDeniedTheBridgeGetsTheFailure) {
  ShowPage(false);
  const size_t before = gListener.QueryCount();
  gDocument->RunJavaScriptAsync(V("ask('\"may I\"')"));
  EXPECT_TRUE(gApp->PumpUntil(
      [] { return Title() == "failure:-2:JS bridge not enabled for this page"; }, 10000))
      << Title();
  EXPECT_EQ(gListener.QueryCount(), before);
}
