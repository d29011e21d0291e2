// Main-thread delivery and the answer channel without CEF: the component linked in, the
// toolbox on this (the main) thread, an area plug-in as the primary instance with the main
// thread's handle, and router callbacks of the test's own that record what they are told.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "component/area_plugin.h"
#include "component/toolbox_component/VComponentLibrary.h"
#include "host/component_folder.h"
#include "tests/support/main_task_turns.h"
#include "view/cef_message.h"
#include "view/js_bridge.h"
#include "zorv/zorv.h"

namespace {

const unsigned long kRegs = 0x72656773;
const unsigned long kWebc = 0x77656263;
const unsigned long kArea = 0x61726561;

zorv::VLibrary* gLibrary = nullptr;

class ToolboxEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_TRUE(zorv::VToolbox::Init(GetModuleHandleW(nullptr)));
    const std::wstring module =
        host::LocateComponentFolder(host::StandinComponentFolderName()) + L"SurfpaneCEF.dll";
    gLibrary = new zorv::VLibrary(nullptr, zorv::VFilePath(zorv::VString(module.c_str())));
    ASSERT_EQ(zorv::VComponentLibrary::Main(kRegs, gLibrary), 0u);
  }
  void TearDown() override { zorv::ReleaseRefCountable(&gLibrary); }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ToolboxEnvironment);

std::string Text(const zorv::VString& text) {
  return CefString(text.GetCPointer(), static_cast<size_t>(text.GetLength())).ToString();
}

zorv::VString V(const std::string& utf8) {
  zorv::VString text;
  text.FromUTF8(utf8.data(), utf8.size());
  return text;
}

zorv::VJSONValue Parse(const std::string& json) {
  zorv::VJSONValue value;
  if (json != "undefined") value.ParseFromString(V(json), false);
  return value;
}

std::string Json(const zorv::VJSONValue& value) {
  zorv::VString text;
  value.Stringify(text, zorv::kJSON_COMPACT);
  return Text(text);
}

// A router callback that records every answer with its thread and counts its own life.
class RecordingCallback : public CefMessageRouterBrowserSide::Callback {
 public:
  struct Answer {
    bool success;
    int code;
    std::string text;
    DWORD thread;
  };
  static std::atomic<int> sLive;
  RecordingCallback() { ++sLive; }
  ~RecordingCallback() override { --sLive; }
  void Success(const CefString& response) override {
    std::lock_guard<std::mutex> hold(fLock);
    fAnswers.push_back(Answer{true, 0, response.ToString(), GetCurrentThreadId()});
  }
  void Failure(int code, const CefString& message) override {
    std::lock_guard<std::mutex> hold(fLock);
    fAnswers.push_back(Answer{false, code, message.ToString(), GetCurrentThreadId()});
  }
  std::vector<Answer> Answers() {
    std::lock_guard<std::mutex> hold(fLock);
    return fAnswers;
  }

 private:
  std::mutex fLock;
  std::vector<Answer> fAnswers;
  IMPLEMENT_REFCOUNTING(RecordingCallback);
};
std::atomic<int> RecordingCallback::sLive{0};

// A message that records where it ran and when it went.
class ProbeMessage : public VCefMessage {
 public:
  static std::atomic<int> sRuns;
  static std::atomic<DWORD> sRanOn;
  static std::atomic<bool> sAliveAfterRun;
  static std::atomic<int> sLive;
  ProbeMessage() { ++sLive; }
  ~ProbeMessage() override { --sLive; }
  void Execute() override {
    sRanOn = GetCurrentThreadId();
    sAliveAfterRun = true;
    ++sRuns;
  }
};
std::atomic<int> ProbeMessage::sRuns{0};
std::atomic<DWORD> ProbeMessage::sRanOn{0};
std::atomic<bool> ProbeMessage::sAliveAfterRun{false};
std::atomic<int> ProbeMessage::sLive{0};

// The host's handler for these tests.
class Handler : public CefQueryHandler {
 public:
  std::string resultJson = "undefined";
  int errorCode = 0;
  std::string errorText;
  std::string seenRequest;
  int seenBrowser = 0, seenFrame = 0;
  std::vector<std::string> results;  // requestId=result
  void HandleQuery(int browserId, int frameId, const zorv::VJSONValue& request,
                   zorv::VJSONValue& result, int& code, zorv::VString& text) override {
    seenBrowser = browserId;
    seenFrame = frameId;
    seenRequest = Json(request);
    EXPECT_TRUE(result.IsUndefined());
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(text.IsEmpty());
    result = Parse(resultJson);
    code = errorCode;
    text = V(errorText);
  }
  void HandleJSResult(int browserId, const zorv::VString& requestId,
                      const zorv::VJSONValue& result) override {
    results.push_back(std::to_string(browserId) + ":" + Text(requestId) + "=" + Json(result) +
                      (result.IsUndefined() ? " (undefined)" : ""));
  }
};

class DeliveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProbeMessage::sRuns = 0;
    ProbeMessage::sRanOn = 0;
    fPlugin = zorv::VComponentLibrary::CreateComponent(kWebc, kArea);
    ASSERT_NE(fPlugin, nullptr);
    ASSERT_NE(VSurfpaneComponentCEF::GetPrimary(), nullptr);
  }
  void TearDown() override {
    if (VSurfpaneComponentCEF::GetPrimary() != nullptr)
      VSurfpaneComponentCEF::GetPrimary()->SetCefQueryHandler(nullptr);
    ReleasePlugin();
    EXPECT_EQ(ProbeMessage::sLive.load(), 0);
    EXPECT_EQ(VCefMessage::GetLiveCount(), 0);
  }
  void ReleasePlugin() {
    if (fPlugin != nullptr) fPlugin->Release();
    fPlugin = nullptr;
  }
  static void Install(CefQueryHandler* handler) {
    VSurfpaneComponentCEF::GetPrimary()->SetCefQueryHandler(handler);
  }
  zorv::CComponent* fPlugin = nullptr;
};

}  // namespace

// On the main task the message runs before PostToMainThread returns, with no reference of its
// own: the creator's release frees it.
TEST_F(DeliveryTest, PostedOnTheMainTaskItRunsAtOnce) {
  ProbeMessage* m = new ProbeMessage();
  m->PostToMainThread();
  EXPECT_EQ(ProbeMessage::sRuns.load(), 1);
  EXPECT_EQ(ProbeMessage::sRanOn.load(), GetCurrentThreadId());
  EXPECT_EQ(m->GetRefCount(), 1);
  m->Release(nullptr);
  EXPECT_EQ(ProbeMessage::sLive.load(), 0);
}

// From another thread the message is queued to the main thread with a reference of its own:
// it does not run on the posting thread, runs on the main thread when it waits alertably, and
// is freed after it ran.
TEST_F(DeliveryTest, PostedFromAnotherThreadItRunsOnTheMainThreadAndIsFreedAfter) {
  std::thread poster([] {
    ProbeMessage* m = new ProbeMessage();
    m->PostToMainThread();
    EXPECT_EQ(m->GetRefCount(), 2);
    m->Release(nullptr);
  });
  poster.join();
  EXPECT_EQ(ProbeMessage::sRuns.load(), 0);
  EXPECT_EQ(ProbeMessage::sLive.load(), 1);
  ASSERT_TRUE(test_support::PumpUntil([] { return ProbeMessage::sLive.load() == 0; }, 5000));
  EXPECT_EQ(ProbeMessage::sRuns.load(), 1);
  EXPECT_EQ(ProbeMessage::sRanOn.load(), GetCurrentThreadId());
  EXPECT_TRUE(ProbeMessage::sAliveAfterRun.load());
}

// Without a primary plug-in (so without a main-thread handle) a message from another thread is
// released at once and never runs. The queued routine does nothing with a null message.
TEST_F(DeliveryTest, WithoutAPrimaryPluginNothingIsQueued) {
  ReleasePlugin();
  ASSERT_EQ(VSurfpaneComponentCEF::GetPrimary(), nullptr);
  std::thread poster([] {
    ProbeMessage* m = new ProbeMessage();
    m->PostToMainThread();
    m->Release(nullptr);
    EXPECT_EQ(ProbeMessage::sLive.load(), 0);
  });
  poster.join();
  test_support::PumpUntil([] { return false; }, 100);
  EXPECT_EQ(ProbeMessage::sRuns.load(), 0);
  RunCefMessageAPC(0);
}

// A host-route query run on the main thread: the handler gets the parsed request, the browser
// and frame ids; a string result answers with its bare text, any other with its JSON text, a
// nonzero code fails with the handler's text; with no handler the query fails with -1.
TEST_F(DeliveryTest, AHostRouteQueryAnswersWithWhatTheHandlerLeft) {
  Handler handler;
  struct Case {
    bool installed;
    const char* result;
    int code;
    const char* text;
    bool success;
    int expectedCode;
    const char* expectedText;
  };
  const Case cases[] = {
      {true, "\"bare \\\"text\\\"\"", 0, "", true, 0, "bare \"text\""},
      {true, "{\"a\":[1,true]}", 0, "", true, 0, "{\"a\":[1,true]}"},
      {true, "[null]", 0, "", true, 0, "[null]"},
      {true, "-3.5", 0, "", true, 0, "-3.5"},
      {true, "false", 0, "", true, 0, "false"},
      {true, "null", 0, "", true, 0, "null"},
      {true, "undefined", 0, "", true, 0, "undefined"},
      {true, "\"dropped\"", 404, "not here", false, 404, "not here"},
      {false, "1", 0, "", false, -1, "No CefQueryHandler installed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    Install(c.installed ? &handler : nullptr);
    handler.resultJson = c.result;
    handler.errorCode = c.code;
    handler.errorText = c.text;
    CefRefPtr<RecordingCallback> callback = new RecordingCallback();
    VMessage_CefQuery* m = new VMessage_CefQuery(3, -5, V("{\"q\":[\"\\u00e9\"]}"), callback);
    m->PostToMainThread();
    m->Release(nullptr);
    std::vector<RecordingCallback::Answer> answers = callback->Answers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].success, c.success);
    EXPECT_EQ(answers[0].code, c.expectedCode);
    EXPECT_EQ(answers[0].text, c.expectedText);
    if (c.installed) {
      EXPECT_EQ(handler.seenBrowser, 3);
      EXPECT_EQ(handler.seenFrame, -5);
      EXPECT_EQ(handler.seenRequest, "{\"q\":[\"\u00e9\"]}");
    }
  }
  // The message let go of its callback.
  EXPECT_EQ(RecordingCallback::sLive.load(), 0);
}

// An asynchronous result: empty text and "undefined" give an undefined value, any other text
// its parsed value; with no handler it is dropped.
TEST_F(DeliveryTest, AnAsyncResultReachesHandleJSResult) {
  Handler handler;
  Install(&handler);
  for (const char* text : {"", "undefined", "3", "\"s\"", "{\"k\":{}}"}) {
    VMessage_GetJSResult* m = new VMessage_GetJSResult(9, V("id"), V(text));
    m->PostToMainThread();
    m->Release(nullptr);
  }
  Install(nullptr);
  VMessage_GetJSResult* dropped = new VMessage_GetJSResult(9, V("none"), V("1"));
  dropped->PostToMainThread();
  dropped->Release(nullptr);
  EXPECT_EQ(handler.results,
            (std::vector<std::string>{"9:id=undefined (undefined)", "9:id=undefined (undefined)",
                                      "9:id=3", "9:id=\"s\"", "9:id={\"k\":{}}"}));
}

// The answer channel: undefined fails the query with 0 and an empty message, any other value
// succeeds with its JSON text (a string keeps its quotes), on the task that answers.
TEST_F(DeliveryTest, AChannelAnswersWithTheValuesJsonText) {
  struct Case {
    const char* answer;
    bool success;
    const char* text;
  };
  const Case cases[] = {
      {"\"quoted\"", true, "\"quoted\""}, {"12", true, "12"},        {"[1,[2]]", true, "[1,[2]]"},
      {"{\"o\":null}", true, "{\"o\":null}"}, {"true", true, "true"}, {"null", true, "null"},
      {"undefined", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    CefRefPtr<RecordingCallback> callback = new RecordingCallback();
    IWebViewJSBridgeCallback* channel = new CefKzCallbackWrapper(callback, 1, false);
    DWORD answeredOn = 0;
    std::thread([&] {
      answeredOn = GetCurrentThreadId();
      channel->Respond(Parse(c.answer));
    }).join();
    std::vector<RecordingCallback::Answer> answers = callback->Answers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].success, c.success);
    EXPECT_EQ(answers[0].code, 0);
    EXPECT_EQ(answers[0].text, c.text);
    EXPECT_EQ(answers[0].thread, answeredOn);
  }
  EXPECT_EQ(CefKzCallbackWrapper::GetHoldingCount(), 0);
}

// A query that is not persistent ends with its first answer: the channel lets go of the
// router's callback there, and later answers (from any task, also at the same moment) reach
// nothing. A persistent one keeps it until a failure. A closing browser takes the callbacks of
// all its channels, and leaves the other browsers' alone.
TEST_F(DeliveryTest, AChannelHoldsTheCallbackOnlyWhileAnAnswerCanStillCome) {
  CefRefPtr<RecordingCallback> once = new RecordingCallback();
  IWebViewJSBridgeCallback* onceChannel = new CefKzCallbackWrapper(once, 1, false);
  RecordingCallback* onceRaw = once.get();
  once = nullptr;  // the channel holds the only reference
  EXPECT_EQ(RecordingCallback::sLive.load(), 1);
  {
    // Eight tasks answer at once: exactly one answer is given, then the callback is gone.
    std::vector<std::thread> tasks;
    std::atomic<bool> go{false};
    CefRefPtr<RecordingCallback> keep = onceRaw;  // to read the answers afterwards
    for (int i = 0; i < 8; ++i)
      tasks.emplace_back([&, i] {
        while (!go.load()) SwitchToThread();
        onceChannel->Respond(zorv::VJSONValue(i));
      });
    go = true;
    for (std::thread& t : tasks) t.join();
    EXPECT_EQ(keep->Answers().size(), 1u);
  }
  EXPECT_EQ(RecordingCallback::sLive.load(), 0);
  onceChannel->Respond(zorv::VJSONValue(9));  // safe: nothing left to answer through

  CefRefPtr<RecordingCallback> stream = new RecordingCallback();
  IWebViewJSBridgeCallback* streamChannel = new CefKzCallbackWrapper(stream, 2, true);
  streamChannel->Respond(zorv::VJSONValue(1));
  streamChannel->Respond(zorv::VJSONValue(2));
  EXPECT_EQ(CefKzCallbackWrapper::GetHoldingCount(), 1);
  streamChannel->Respond(zorv::VJSONValue());
  streamChannel->Respond(zorv::VJSONValue(3));
  EXPECT_EQ(stream->Answers().size(), 3u);
  EXPECT_FALSE(stream->Answers().back().success);
  EXPECT_EQ(CefKzCallbackWrapper::GetHoldingCount(), 0);

  CefRefPtr<RecordingCallback> closing = new RecordingCallback();
  CefRefPtr<RecordingCallback> other = new RecordingCallback();
  IWebViewJSBridgeCallback* closingA = new CefKzCallbackWrapper(closing, 5, false);
  IWebViewJSBridgeCallback* closingB = new CefKzCallbackWrapper(closing, 5, true);
  IWebViewJSBridgeCallback* otherChannel = new CefKzCallbackWrapper(other, 6, false);
  EXPECT_EQ(closing->HasOneRef(), false);
  CefKzCallbackWrapper::ForgetBrowser(5);
  EXPECT_TRUE(closing->HasOneRef());
  closingA->Respond(zorv::VJSONValue(1));
  closingB->Respond(zorv::VJSONValue(1));
  EXPECT_TRUE(closing->Answers().empty());
  EXPECT_EQ(CefKzCallbackWrapper::GetHoldingCount(), 1);
  otherChannel->Respond(zorv::VJSONValue(1));
  EXPECT_EQ(other->Answers().size(), 1u);
  EXPECT_EQ(CefKzCallbackWrapper::GetHoldingCount(), 0);
}
