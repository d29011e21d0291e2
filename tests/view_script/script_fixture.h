// What the script tests share on the stand-in: a listener and a query handler that record
// what reaches them (with the thread), worker tasks that run a call while the test's main
// thread serves the main task, and a fixture with one web view showing a page.
#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "include/query_handler.h"
#include "include/web_view_listener.h"
#include "tests/support/quiet_listener.h"
#include "tests/view/view_harness.h"
#include "view/cef_message.h"
#include "view/js_bridge.h"

namespace script_test {

std::string Text(const zorv::VString& text);
zorv::VString V(const std::string& utf8);
std::string Json(const zorv::VJSONValue& value);  // the value's JSON text ("undefined" too)
zorv::VJSONValue Parse(const char* json);

// The host's listener of one view: answers "isJsBridgeEnabled" as told and records the
// bridge's calls; other entries do nothing. Called on the main thread.
class BridgeListener : public test_support::QuietListener {
 public:
  struct Query {
    std::string request;  // the request's JSON text as the listener received it
    IWebViewJSBridgeCallback* channel;
    DWORD thread;
  };
  std::atomic<bool> enable{true};
  std::atomic<int> checks{0};
  DWORD checkThread = 0;
  std::vector<Query> queries;
  // Optional: run inside IsJSBridgeEnabled (before it answers) and inside OnJSBridgeQuery.
  std::function<void()> duringCheck;
  std::function<void(const zorv::VJSONValue&, IWebViewJSBridgeCallback*)> duringQuery;

  bool IsJSBridgeEnabled() override;
  void OnJSBridgeQuery(const zorv::VJSONValue& request, IWebViewJSBridgeCallback* channel) override;
};

// The host's process-wide handler: records both operations with their thread; HandleQuery
// leaves `result` (parsed from resultJson; "undefined" leaves it undefined) or the error.
class RecordingQueryHandler : public CefQueryHandler {
 public:
  struct QueryCall {
    int browserId, frameId;
    std::string request;
    DWORD thread;
  };
  struct ResultCall {
    int browserId;
    std::string requestId, result;  // result: the value's JSON text
    zorv::JSONType type;
    DWORD thread;
  };
  std::string resultJson = "undefined";
  int errorCode = 0;
  std::string errorText;
  std::vector<QueryCall> queries;
  std::vector<ResultCall> results;
  std::mutex lock;  // over the two records

  void HandleQuery(int browserId, int frameId, const zorv::VJSONValue& request,
                   zorv::VJSONValue& result, int& errorCode, zorv::VString& errorText) override;
  void HandleJSResult(int browserId, const zorv::VString& requestId,
                      const zorv::VJSONValue& result) override;
  size_t ResultCount();
  size_t QueryCount();
};

// A worker task (a thread with its own toolbox queue) for calls made off the main task.
class Worker {
 public:
  explicit Worker(const char* name = "script worker", bool mainTaskFlag = false);
  ~Worker();
  // Starts fn on the task; the returned flag turns true once fn has returned.
  std::shared_ptr<std::atomic<bool>> Start(std::function<void()> fn);
  // Starts fn and serves the main task until it has returned (false at the deadline).
  bool Run(std::function<void()> fn, int timeout_ms = 20000);
  DWORD ThreadId() const { return fTask->GetThreadID(); }

 private:
  zorv::VTask* fTask;
};

// Milliseconds of a call on this thread.
long long ElapsedMs(const std::function<void()>& fn);

// The messages the renderer of a browser received, as {name, args} objects.
nlohmann::json RendererReceived(int id);
// The "runJS" records of the renderer ({mode, script, requestId}).
nlohmann::json RendererRuns(int id);

// One web view with a listener, showing http://script.test/ (the page's bridge check answered),
// the stand-in's router under the component's function names. The host's query handler is the
// fixture's while a test runs, and gone after it.
class ScriptTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;
  // Makes the view (with a listener, unless told otherwise) and loads the page.
  void OpenView(bool withListener = true, const std::string& url = "http://script.test/");
  // Loads a URL into the view and waits until it is shown.
  void Show(const std::string& url);

  view_test::HostWindow fHost;
  std::unique_ptr<view_test::TestView> fView;
  BridgeListener fListener;
  RecordingQueryHandler fHandler;
  int fId = -1;
  long fTimeOutsBefore = 0;
  long fSyncEventsBefore = 0;
};

}  // namespace script_test
