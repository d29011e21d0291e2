// The binding before any library is bound: a process of its own, since binding is
// process-wide. Every C++ API call is then a no-op, and modules that lack the functions or
// are of another build are refused.
#include <windows.h>

#include <atomic>
#include <string>

#include <gtest/gtest.h>

#include "binding/app.h"
#include "binding/browser.h"
#include "binding/library.h"
#include "binding/request.h"
#include "binding/strings.h"
#include "binding/task.h"
#include "binding/v8.h"
#include "binding/values.h"
#include "include/cef_client.h"
#include "peer_support.h"

namespace {

using namespace binding_test;

// A task of ours that counts its runs and its own life.
class CountingTask : public CefTask {
 public:
  explicit CountingTask(std::atomic<int>* alive) : alive_(alive) { ++*alive_; }
  ~CountingTask() override { --*alive_; }
  void Execute() override { ++runs; }
  int runs = 0;

 private:
  std::atomic<int>* alive_;
  IMPLEMENT_REFCOUNTING(CountingTask);
};

// ---- Before any library is bound (runs first: the binding is process-wide).

TEST(Unbound, EveryCallIsANoOpAndReleasesWhatItWasGiven) {
  ASSERT_EQ(cefbind::Library(), nullptr);
  std::atomic<int> alive{0};
  {
    CefRefPtr<CountingTask> task(new CountingTask(&alive));
    EXPECT_FALSE(CefPostTask(TID_UI, task));
    EXPECT_FALSE(CefPostDelayedTask(TID_IO, task, 10));
    EXPECT_FALSE(CefCurrentlyOn(TID_UI));
    EXPECT_TRUE(task->HasOneRef());  // nothing kept it
  }
  EXPECT_EQ(alive.load(), 0);
  EXPECT_EQ(CefListValue::Create(), nullptr);
  EXPECT_EQ(CefProcessMessage::Create("x"), nullptr);
  EXPECT_EQ(cefbind::ToUserFree(CefString(L"x")), nullptr);
  EXPECT_EQ(cefbind::LiveCppToC(), 0);
}

class IdleClient : public CefClient {
  IMPLEMENT_REFCOUNTING(IdleClient);
};

TEST(Unbound, NoBrowserIsCreatedAndNoRequestMadeAndTheClientIsNotKept) {
  ASSERT_EQ(cefbind::Library(), nullptr);
  CefRefPtr<IdleClient> client(new IdleClient());
  EXPECT_FALSE(CefBrowserHost::CreateBrowser(CefWindowInfo(), client.get(), "http://x.test/",
                                             CefBrowserSettings(), nullptr));
  EXPECT_TRUE(client->HasOneRef());
  EXPECT_EQ(CefRequest::Create(), nullptr);
  EXPECT_EQ(cefbind::LiveCppToC(), 0);
}

// An application whose browser process handler counts requests for work.
class PumpedApp : public CefApp, public CefBrowserProcessHandler {
 public:
  CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() override { return this; }
  void OnScheduleMessagePumpWork(int64) override { ++requests; }
  int requests = 0;
  IMPLEMENT_REFCOUNTING(PumpedApp);
};

TEST(Unbound, TheProcessFunctionsAndCommandLinesDoNothing) {
  ASSERT_EQ(cefbind::Library(), nullptr);
  CefRefPtr<PumpedApp> app(new PumpedApp());
  CefSettings settings;
  settings.external_message_pump = 1;
  EXPECT_FALSE(CefInitialize(CefMainArgs(GetModuleHandleW(nullptr)), settings, app.get(), nullptr));
  EXPECT_EQ(app->requests, 0);  // no library started: no request for work
  EXPECT_EQ(CefExecuteProcess(CefMainArgs(GetModuleHandleW(nullptr)), app.get(), nullptr), -1);
  CefDoMessageLoopWork();
  CefShutdown();
  EXPECT_TRUE(app->HasOneRef());  // nothing kept it
  EXPECT_EQ(CefCommandLine::CreateCommandLine(), nullptr);
  EXPECT_EQ(CefCommandLine::GetGlobalCommandLine(), nullptr);
  EXPECT_EQ(cefbind::LiveCppToC(), 0);
}

class IdleHandler : public CefV8Handler {
 public:
  bool Execute(const CefString&, CefRefPtr<CefV8Value>, const CefV8ValueList&,
               CefRefPtr<CefV8Value>&, CefString&) override {
    return false;
  }
  IMPLEMENT_REFCOUNTING(IdleHandler);
};

TEST(Unbound, NoScriptValueOrContextIsMadeAndTheHandlerIsNotKept) {
  ASSERT_EQ(cefbind::Library(), nullptr);
  EXPECT_FALSE(CefV8Context::GetCurrentContext());
  EXPECT_FALSE(CefV8Context::GetEnteredContext());
  EXPECT_FALSE(CefV8Context::InContext());
  EXPECT_FALSE(CefV8Value::CreateUndefined());
  EXPECT_FALSE(CefV8Value::CreateNull());
  EXPECT_FALSE(CefV8Value::CreateBool(true));
  EXPECT_FALSE(CefV8Value::CreateInt(1));
  EXPECT_FALSE(CefV8Value::CreateUInt(1));
  EXPECT_FALSE(CefV8Value::CreateDouble(1));
  EXPECT_FALSE(CefV8Value::CreateString("x"));
  EXPECT_FALSE(CefV8Value::CreateObject());
  EXPECT_FALSE(CefV8Value::CreateArray(1));
  CefRefPtr<IdleHandler> handler(new IdleHandler());
  EXPECT_FALSE(CefV8Value::CreateFunction("f", handler.get()));
  EXPECT_TRUE(handler->HasOneRef());
  EXPECT_EQ(cefbind::LiveCppToC(), 0);
}

TEST(Unbound, AModuleWithoutTheFunctionsOrOfAnotherBuildBindsNothing) {
  std::string why;
  EXPECT_FALSE(cefbind::BindLibrary(GetModuleHandleW(L"kernel32.dll"), cefbind::VersionCheck::kNone, &why));
  EXPECT_NE(why.find("lacks cef_execute_process"), std::string::npos) << why;
  ASSERT_NE(Peer(), nullptr);
  EXPECT_FALSE(cefbind::BindLibrary(Peer(), cefbind::VersionCheck::kCheck, &why));
  EXPECT_NE(why.find("API hash peer"), std::string::npos) << why;
  EXPECT_NE(why.find(cefbind::kBuiltFor.api_hash_platform), std::string::npos) << why;
  EXPECT_EQ(cefbind::Library(), nullptr);
}

}  // namespace
