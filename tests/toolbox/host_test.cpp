// The host skeleton's main loop: queued calls (APCs) run in its alertable wait, toolbox
// messages and window messages are served, PumpUntil waits at least its bound. The host's text: UTF-8.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "host_text.h"
#include "toolbox_env.h"

using namespace zorv;
using tbtest::App;

namespace {

std::atomic<DWORD> gApcThread(0);
void CALLBACK RecordApc(ULONG_PTR) { gApcThread.store(GetCurrentThreadId()); }

TEST(HostLoopTest, QueuedCallsRunOnTheMainThreadInTheLoopsWait) {
  gApcThread.store(0);
  HANDLE mainThread = OpenThread(0x1F03FF, FALSE, VTaskMgr::sInstance->GetMainThreadID());
  ASSERT_NE(mainThread, nullptr);
  VTask* worker = App().StartTask("apc", false);
  // Queued from another thread while the loop is not waiting; it runs at the loop's next wait.
  ASSERT_TRUE(host::HostApp::RunOnTask(worker, [mainThread]() { QueueUserAPC(RecordApc, mainThread, 0); }, false));
  ASSERT_TRUE(App().PumpUntil([]() { return gApcThread.load() != 0; }, 5000));
  EXPECT_EQ(gApcThread.load(), GetCurrentThreadId());
  App().EndTask(worker);
  CloseHandle(mainThread);
}

TEST(HostLoopTest, ToolboxAndWindowMessagesAreServed) {
  std::atomic<bool> message(false);
  ASSERT_EQ(RunOnTask(VTaskMgr::sInstance->GetMainMessageable(), [&]() { message.store(true); }, false), VE_OK);
  EXPECT_FALSE(message.load()) << "sent, not run on the spot";
  App().PumpTurns(1);
  EXPECT_TRUE(message.load()) << "one turn serves the main task's messages";

  struct Handler : IWindowMessageHandler {
    bool seen = false;
    bool HandleWindowMessage(VWindow*, UINT m, WPARAM, LPARAM, LRESULT& r) override {
      if (m != WM_APP + 3) return false;
      seen = true;
      r = 0;
      return true;
    }
  } handler;
  App().GetWindow()->SetMessageHandler(&handler);
  PostMessageW(App().GetHwnd(), WM_APP + 3, 0, 0);
  EXPECT_TRUE(App().PumpUntil([&]() { return handler.seen; }, 5000));
  App().GetWindow()->SetMessageHandler(nullptr);
}

TEST(HostAppTest, TheToolboxStartsOnceAndOnlyTheFirstStartOwnsIt) {
  VTask* mainBefore = VTaskMgr::sInstance->GetMainTask();
  {
    host::HostApp second;
    EXPECT_FALSE(second.Start(GetModuleHandleW(nullptr), L"second"));
    EXPECT_EQ(second.GetWindow(), nullptr);
  }  // its destructor must not end the toolbox
  bool initOnWorker = true;
  VTask* worker = App().StartTask("init", false);
  ASSERT_TRUE(host::HostApp::RunOnTask(worker, [&]() { initOnWorker = VToolbox::Init(nullptr); }, true));
  App().EndTask(worker);
  EXPECT_FALSE(initOnWorker);
  ASSERT_TRUE(VToolbox::IsInitialized());
  EXPECT_EQ(VTaskMgr::sInstance->GetMainTask(), mainBefore);
  EXPECT_TRUE(VTask::IsCurrentMain());
  EXPECT_TRUE(IsWindow(App().GetHwnd()));
}

TEST(HostLoopTest, PumpUntilGivesUpAtItsDeadline) {
  ULONGLONG t0 = GetTickCount64();
  EXPECT_FALSE(App().PumpUntil([]() { return false; }, 150));
  ULONGLONG elapsed = GetTickCount64() - t0;
  EXPECT_GE(elapsed, 140u);
  EXPECT_FALSE(App().SawQuit());
}

// What the host prints (titles and URLs from pages, command-line arguments) is UTF-8, every
// character kept: accented Latin, CJK, a character beyond the 16-bit plane.
TEST(HostTextTest, OutputIsUTF8WithEveryCharacter) {
  struct Case {
    std::wstring text;
    std::string utf8;
  } cases[] = {
      {L"plain ascii", "plain ascii"},
      {L"Caf\u00e9 \u00fcber", "Caf\xc3\xa9 \xc3\xbc" "ber"},
      {L"\u4e2d\u6587 \u20ac", "\xe4\xb8\xad\xe6\x96\x87 \xe2\x82\xac"},
      {L"\U0001F600", "\xf0\x9f\x98\x80"},
      {L"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::ToUTF8(c.text), c.utf8);
    EXPECT_EQ(host::ToUTF8(VString(c.text.c_str())), c.utf8) << "from a toolbox string";
    EXPECT_EQ(host::FromUTF8(c.utf8), c.text) << "and back";
  }
  EXPECT_EQ(host::ToUTF8(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xef\xbf\xbd")
      << "an unpaired surrogate is the replacement character";
}

}  // namespace
