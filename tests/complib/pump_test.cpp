// The external message pump: the scheduling logic through a recording subclass, and the Windows
// pump with its real message-only window and timer. CEF's passes are counted by the CEF
// library, which this process starts with a bare application object.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "cefsim/bind.h"
#include "cefsim/control.h"
#include "complib_support.h"
#include "include/cef_app.h"
#include "include/cef_task.h"
#include "runtime/message_pump.h"

namespace {

class BareApp : public CefApp {
  IMPLEMENT_REFCOUNTING(BareApp);
};

class FunctionTask : public CefTask {
 public:
  explicit FunctionTask(std::function<void()> fn) : fn_(std::move(fn)) {}
  void Execute() override { fn_(); }

 private:
  std::function<void()> fn_;
  IMPLEMENT_REFCOUNTING(FunctionTask);
};

cefsim::Sim* gSim = nullptr;

class CefEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::wstring library = complib_test::ComponentFolder() + L"libcef.dll";
    std::string why;
    ASSERT_NE(cefsim::Bind(library, &why), nullptr) << why;
    gSim = new cefsim::Sim();
    CefSettings settings;
    settings.no_sandbox = 1;
    settings.external_message_pump = 1;
    CefMainArgs args(GetModuleHandleW(nullptr));
    ASSERT_TRUE(CefInitialize(args, settings, new BareApp(), nullptr));
  }
  void TearDown() override {
    CefShutdown();
    delete gSim;
    gSim = nullptr;
  }
};
const auto* const kCefEnvironment = ::testing::AddGlobalTestEnvironment(new CefEnvironment);

int64_t Passes() { return gSim->State()["passes"].get<int64_t>(); }

void PostUI(std::function<void()> fn) { ASSERT_TRUE(CefPostTask(TID_UI, new FunctionTask(std::move(fn)))); }

// Records the window and timer operations; the timer-pending flag follows the calls.
class RecordingPump : public VMessageLoopPumpCEF {
 public:
  void RequestWork(int64_t delay_ms) override { calls.push_back("request " + std::to_string(delay_ms)); }
  void StartWorkTimer(int delay_ms) override {
    pending = true;
    calls.push_back("start " + std::to_string(delay_ms));
  }
  void StopWorkTimer() override {
    calls.push_back(pending ? "stop" : "stop (none pending)");
    pending = false;
  }
  bool IsWorkTimerPending() override { return pending; }

  std::vector<std::string> calls;
  bool pending = false;
};

const int64_t kPlaceholder = 0x7FFFFFFF;

struct SchedulingCase {
  const char* what;
  bool timer_pending_before;
  std::function<void(RecordingPump&)> act;
  std::vector<std::string> calls;
  int64_t passes;
  bool timer_pending_after;
};

TEST(PumpScheduling, EveryRequestKind) {
  const std::vector<SchedulingCase> cases = {
      {"delay 0 stops the pending timer and runs one pass", true,
       [](RecordingPump& p) { p.ScheduleWork(0); },
       {"stop", "request 2147483647"}, 1, false},
      {"a negative delay runs one pass", false, [](RecordingPump& p) { p.ScheduleWork(-1); },
       {"stop (none pending)", "request 2147483647"}, 1, false},
      {"the most negative delay runs one pass", false,
       [](RecordingPump& p) { p.ScheduleWork(std::numeric_limits<int64_t>::min()); },
       {"stop (none pending)", "request 2147483647"}, 1, false},
      {"delay 1 arms 1 ms", false, [](RecordingPump& p) { p.ScheduleWork(1); },
       {"stop (none pending)", "start 1"}, 0, true},
      {"delay 10 arms 10 ms", false, [](RecordingPump& p) { p.ScheduleWork(10); },
       {"stop (none pending)", "start 10"}, 0, true},
      {"delay 33 arms 33 ms", false, [](RecordingPump& p) { p.ScheduleWork(33); },
       {"stop (none pending)", "start 33"}, 0, true},
      {"delay 34 is cut to 33 ms", false, [](RecordingPump& p) { p.ScheduleWork(34); },
       {"stop (none pending)", "start 33"}, 0, true},
      {"delay 100 is cut to 33 ms", false, [](RecordingPump& p) { p.ScheduleWork(100); },
       {"stop (none pending)", "start 33"}, 0, true},
      {"a delay beyond 32 bits is cut to 33 ms, not wrapped", false,
       [](RecordingPump& p) { p.ScheduleWork(0x100000005LL); },
       {"stop (none pending)", "start 33"}, 0, true},
      {"delay 10 replaces a pending timer", true, [](RecordingPump& p) { p.ScheduleWork(10); },
       {"stop", "start 10"}, 0, true},
      {"the placeholder with a pending timer changes nothing", true,
       [](RecordingPump& p) { p.ScheduleWork(kPlaceholder); }, {}, 0, true},
      {"the placeholder without a timer arms 33 ms", false,
       [](RecordingPump& p) { p.ScheduleWork(kPlaceholder); },
       {"stop (none pending)", "start 33"}, 0, true},
      {"a long delay other than the placeholder re-arms a pending timer", true,
       [](RecordingPump& p) { p.ScheduleWork(kPlaceholder - 1); }, {"stop", "start 33"}, 0, true},
      {"the timer message stops the timer and runs one pass", true,
       [](RecordingPump& p) { p.OnWorkTimer(); }, {"stop", "request 2147483647"}, 1, false},
      {"a pass asked for during a pass is skipped; the outer pass asks for another at once", false,
       [](RecordingPump& p) {
         PostUI([&p] { p.ScheduleWork(0); });
         p.ScheduleWork(0);
       },
       {"stop (none pending)", "stop (none pending)", "request 2147483647", "request 0"}, 1, false},
      {"a timer message during a pass is skipped the same way", true,
       [](RecordingPump& p) {
         PostUI([&p] { p.OnWorkTimer(); });
         p.ScheduleWork(0);
       },
       {"stop", "stop (none pending)", "request 2147483647", "request 0"}, 1, false},
      {"a timer armed during a pass: no placeholder afterwards", false,
       [](RecordingPump& p) {
         PostUI([&p] { p.ScheduleWork(10); });
         p.ScheduleWork(0);
       },
       {"stop (none pending)", "stop (none pending)", "start 10"}, 1, true},
  };
  for (const SchedulingCase& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingPump pump;
    pump.pending = c.timer_pending_before;
    ASSERT_TRUE(gSim->RunUntilIdle(2000));
    const int64_t before = Passes();
    c.act(pump);
    EXPECT_EQ(pump.calls, c.calls);
    EXPECT_EQ(Passes() - before, c.passes);
    EXPECT_EQ(pump.IsWorkTimerPending(), c.timer_pending_after);
    EXPECT_FALSE(pump.IsWorking());
  }
}

TEST(PumpScheduling, AReenteredPassLeavesThePumpReadyForTheNext) {
  RecordingPump pump;
  bool inner_ran = false;
  PostUI([&] {
    EXPECT_TRUE(pump.IsWorking());
    EXPECT_FALSE(pump.RunCefWorkOnce());  // skipped: a pass runs further up the stack
    inner_ran = true;
  });
  const int64_t before = Passes();
  EXPECT_TRUE(pump.RunCefWorkOnce());  // re-entered
  EXPECT_TRUE(inner_ran);
  EXPECT_FALSE(pump.RunCefWorkOnce());  // the next pass is a plain one
  EXPECT_EQ(Passes() - before, 2);
}

RecordingPump* gAfterPassPump = nullptr;
void RecordAfterPass() { gAfterPassPump->calls.push_back("after the pass"); }

// What a CEF callback asks to run once no pass is running (the shut-down, which deletes the
// pump) waits until the pass is over and the next one was asked for; outside a pass it runs at
// once.
TEST(PumpScheduling, AnActionAskedForInsideAPassRunsWhenThePassIsOver) {
  RecordingPump pump;
  gAfterPassPump = &pump;
  ASSERT_TRUE(gSim->RunUntilIdle(2000));
  EXPECT_FALSE(VMessageLoopPumpCEF::IsPassRunning());
  PostUI([&] {
    EXPECT_TRUE(VMessageLoopPumpCEF::IsPassRunning());
    VMessageLoopPumpCEF::RunWhenNoPassRuns(&RecordAfterPass);
    pump.calls.push_back("inside the pass");
    // A pass asked for by a nested loop inside this one does not run the action either.
    pump.ScheduleWork(0);
  });
  pump.ScheduleWork(0);
  EXPECT_EQ(pump.calls,
            (std::vector<std::string>{"stop (none pending)", "inside the pass", "stop (none pending)",
                                      "request 2147483647", "request 0", "after the pass"}));
  EXPECT_FALSE(VMessageLoopPumpCEF::IsPassRunning());

  pump.calls.clear();
  VMessageLoopPumpCEF::RunWhenNoPassRuns(&RecordAfterPass);
  EXPECT_EQ(pump.calls, std::vector<std::string>{"after the pass"}) << "outside a pass: at once";
  pump.calls.clear();
  pump.ScheduleWork(0);
  EXPECT_EQ(pump.calls, (std::vector<std::string>{"stop (none pending)", "request 2147483647"}))
      << "run once";
  gAfterPassPump = nullptr;
}

TEST(PumpScheduling, TheUIThreadQueriesAskCef) {
  RecordingPump pump;
  const size_t from = gSim->control()->JournalCount();
  EXPECT_TRUE(pump.IsOnUIThread());
  bool on_ui_elsewhere = true;
  DWORD ran_on = 0;
  std::thread other([&] {
    on_ui_elsewhere = pump.IsOnUIThread();
    pump.PostUITask(new FunctionTask([&] { ran_on = GetCurrentThreadId(); }));
  });
  other.join();
  EXPECT_FALSE(on_ui_elsewhere);
  ASSERT_TRUE(gSim->PumpUntil([&] { return ran_on != 0; }, 2000));
  EXPECT_EQ(ran_on, GetCurrentThreadId()) << "the posted task runs on CEF's UI thread";
  std::vector<std::string> calls;
  for (const auto& e : gSim->Journal(from)) {
    if (e.kind == "call" && e.name == "CefPostTask")
      calls.push_back(e.thread + " " + e.name + " " + e.args.value("thread", nlohmann::json()).dump() + " " +
                      e.args.value("delay_ms", nlohmann::json()).dump() + " -> " + e.result);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"other CefPostTask 0 0 -> true"})) << "to TID_UI (0)";
  EXPECT_TRUE(pump.calls.empty()) << "neither asks the pump for work";
}

// ---------------------------------------------------------------------------------------------
// The Windows pump.

// Records what the Windows pump is asked to do, and does it.
class RecordingWinPump : public XWinMessageLoopPumpCEF {
 public:
  void RequestWork(int64_t delay_ms) override {
    calls.push_back("request " + std::to_string(delay_ms));
    XWinMessageLoopPumpCEF::RequestWork(delay_ms);
  }
  void StartWorkTimer(int delay_ms) override {
    calls.push_back("start " + std::to_string(delay_ms));
    XWinMessageLoopPumpCEF::StartWorkTimer(delay_ms);
  }
  void StopWorkTimer() override {
    calls.push_back(IsWorkTimerPending() ? "stop" : "stop (none pending)");
    XWinMessageLoopPumpCEF::StopWorkTimer();
  }
  std::vector<std::string> calls;
};

// Takes the next message for `window` in [first, last] off the queue without dispatching it.
bool TakeMessage(HWND window, UINT first, UINT last, MSG* out, int timeout_ms) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    if (PeekMessageW(out, window, first, last, PM_REMOVE)) return true;
    if (complib_test::MillisecondsSince(start) > timeout_ms) return false;
    MsgWaitForMultipleObjectsEx(0, nullptr, 5, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

void DrainWindow(HWND window) {
  MSG msg;
  while (PeekMessageW(&msg, window, 0, 0, PM_REMOVE)) {
  }
}

TEST(WindowsPump, MessageOnlyWindowOfItsClass) {
  XWinMessageLoopPumpCEF pump;
  HWND window = pump.GetWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(complib_test::FindOwnMessageWindow(L"CEFMainTargetHWND"), window);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  EXPECT_STREQ(name, L"CEFMainTargetHWND");
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) & 0x00CF0000u, 0x00CF0000u);
  EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&pump));
  EXPECT_EQ(GetWindowThreadProcessId(window, nullptr), GetCurrentThreadId());
  EXPECT_EQ(reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)),
            GetModuleHandleW(nullptr));

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), L"CEFMainTargetHWND", &wc));
  EXPECT_EQ(wc.style, 0u);
  EXPECT_EQ(wc.lpfnWndProc, &XWinMessageLoopPumpCEF::PumpWndProc);
  EXPECT_EQ(wc.cbClsExtra, 0);
  EXPECT_EQ(wc.cbWndExtra, 0);
  EXPECT_EQ(wc.hbrBackground, nullptr);
  EXPECT_FALSE(pump.IsWorkTimerPending());
}

TEST(WindowsPump, RequestsFromAnyThreadPostTheFullDelay) {
  XWinMessageLoopPumpCEF pump;
  HWND window = pump.GetWindow();
  DrainWindow(window);
  const std::vector<int64_t> delays = {0, -7, 10, 0x7FFFFFFF, 0x123456789ABLL};
  std::thread other([&] {
    for (int64_t d : delays) pump.RequestWork(d);
  });
  other.join();
  for (int64_t d : delays) {
    MSG msg{};
    ASSERT_TRUE(TakeMessage(window, 0, 0xFFFF, &msg, 1000));
    EXPECT_EQ(msg.message, 0x401u);
    EXPECT_EQ(msg.wParam, 0u);
    EXPECT_EQ(static_cast<int64_t>(msg.lParam), d);
  }
  EXPECT_FALSE(pump.IsWorkTimerPending());  // nothing ran on the posting thread
}

TEST(WindowsPump, WorkMessagesAndTheRealTimer) {
  RecordingWinPump pump;
  HWND window = pump.GetWindow();
  DrainWindow(window);

  // A request of 10 ms arms timer 1 on the pump's window.
  PostMessageA(window, 0x401, 0, 10);
  MSG msg{};
  ASSERT_TRUE(TakeMessage(window, 0x401, 0x401, &msg, 1000));
  DispatchMessageW(&msg);
  EXPECT_EQ(pump.calls, (std::vector<std::string>{"stop (none pending)", "start 10"}));
  EXPECT_TRUE(pump.IsWorkTimerPending());

  // Its WM_TIMER stops the timer, runs one pass and posts the placeholder request.
  ASSERT_TRUE(TakeMessage(window, WM_TIMER, WM_TIMER, &msg, 2000));
  EXPECT_EQ(msg.wParam, 1u);
  pump.calls.clear();
  const int64_t before = Passes();
  DispatchMessageW(&msg);
  EXPECT_EQ(Passes() - before, 1);
  EXPECT_EQ(pump.calls, (std::vector<std::string>{"stop", "request 2147483647"}));
  EXPECT_FALSE(pump.IsWorkTimerPending());
  EXPECT_FALSE(KillTimer(window, 1));  // the timer is gone

  // The placeholder arms the longest timer.
  ASSERT_TRUE(TakeMessage(window, 0x401, 0x401, &msg, 1000));
  EXPECT_EQ(msg.lParam, 0x7FFFFFFF);
  pump.calls.clear();
  DispatchMessageW(&msg);
  EXPECT_EQ(pump.calls, (std::vector<std::string>{"stop (none pending)", "start 33"}));
  ASSERT_TRUE(TakeMessage(window, WM_TIMER, WM_TIMER, &msg, 2000));
  EXPECT_EQ(msg.wParam, 1u);

  // Stopping kills it; a second stop does nothing.
  pump.StopWorkTimer();
  EXPECT_FALSE(pump.IsWorkTimerPending());
  EXPECT_FALSE(KillTimer(window, 1));
  pump.StopWorkTimer();
  EXPECT_FALSE(pump.IsWorkTimerPending());
  DrainWindow(window);
}

TEST(WindowsPump, DelayZeroMessageRunsOnePassAndAnyTimerIdStillCounts) {
  RecordingWinPump pump;
  HWND window = pump.GetWindow();
  DrainWindow(window);
  pump.StartWorkTimer(33);
  pump.calls.clear();
  int64_t before = Passes();
  SendMessageW(window, 0x401, 0, -3);
  EXPECT_EQ(Passes() - before, 1);
  EXPECT_EQ(pump.calls, (std::vector<std::string>{"stop", "request 2147483647"}));

  // The timer id in wParam is not looked at.
  pump.StartWorkTimer(33);
  pump.calls.clear();
  before = Passes();
  SendMessageW(window, WM_TIMER, 7, 0);
  EXPECT_EQ(Passes() - before, 1);
  EXPECT_EQ(pump.calls, (std::vector<std::string>{"stop", "request 2147483647"}));
  DrainWindow(window);
}

TEST(WindowsPump, ARequestDispatchedByANestedLoopInsideAPassIsDeferred) {
  RecordingWinPump pump;
  HWND window = pump.GetWindow();
  DrainWindow(window);
  ASSERT_TRUE(gSim->RunUntilIdle(2000));
  // The next pass runs a message loop of its own, which dispatches the second request.
  gSim->Cmd("nestedLoopNextPass", {{"ms", 60}});
  PostMessageA(window, 0x401, 0, 0);
  PostMessageA(window, 0x401, 0, 0);
  MSG msg{};
  ASSERT_TRUE(TakeMessage(window, 0x401, 0x401, &msg, 1000));
  const int64_t before = Passes();
  DispatchMessageW(&msg);
  EXPECT_EQ(Passes() - before, 1) << "the nested request must not run a pass inside the pass";
  ASSERT_FALSE(pump.calls.empty());
  EXPECT_EQ(pump.calls.back(), "request 0") << "the outer pass asks for another pass at once";
  EXPECT_FALSE(pump.IsWorking());
  // That request runs the deferred pass.
  bool found = false;
  while (TakeMessage(window, 0x401, 0x401, &msg, 200)) {
    if (msg.lParam == 0) {
      found = true;
      const int64_t at = Passes();
      DispatchMessageW(&msg);
      EXPECT_EQ(Passes() - at, 1);
      break;
    }
  }
  EXPECT_TRUE(found);
  pump.StopWorkTimer();
  DrainWindow(window);
}

LRESULT CALLBACK RefuseCreation(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) return FALSE;
  return DefWindowProcW(window, message, wparam, lparam);
}

// Waits up to timeout_ms for a message posted to this thread itself (no window); true when one
// arrived. A thread message is the only trace a post or a timer with no window leaves.
bool TakeThreadMessage(MSG* out, int timeout_ms) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    while (PeekMessageW(out, nullptr, 0, 0, PM_REMOVE)) {
      if (out->hwnd == nullptr) return true;
    }
    const double left = timeout_ms - complib_test::MillisecondsSince(start);
    if (left <= 0) return false;
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left) + 1, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

// The class already registered by someone else, with windows that cannot be made: the pump
// keeps no window, its requests, timers and stops do nothing (no thread message reaches the
// calling thread, whose queue exists), and its destruction skips the window.
TEST(WindowsPump, WithoutAWindowThePumpDoesNothingAndGoesQuietly) {
  const HINSTANCE exe = GetModuleHandleW(nullptr);
  ASSERT_EQ(complib_test::FindOwnMessageWindow(L"CEFMainTargetHWND"), nullptr);
  UnregisterClassW(L"CEFMainTargetHWND", exe);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &RefuseCreation;
  wc.hInstance = exe;
  wc.lpszClassName = L"CEFMainTargetHWND";
  ASSERT_NE(RegisterClassExW(&wc), 0);
  {
    RecordingWinPump pump;
    EXPECT_EQ(pump.GetWindow(), nullptr);
    std::vector<UINT> stray;
    std::thread other([&] {
      MSG msg;
      PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // this thread has a queue now
      // Control: a post to this thread with no window does arrive here.
      ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0));
      ASSERT_TRUE(TakeThreadMessage(&msg, 1000));
      ASSERT_EQ(msg.message, static_cast<UINT>(WM_APP));
      pump.RequestWork(0);
      pump.RequestWork(10);
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) stray.push_back(msg.message);
    });
    other.join();
    EXPECT_EQ(stray, std::vector<UINT>{}) << "the requests posted thread messages";

    // A timer asked for with no window would be a thread timer of this thread.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    pump.StartWorkTimer(1);
    EXPECT_TRUE(pump.IsWorkTimerPending()) << "the flag follows the calls";
    const bool timer_message = TakeThreadMessage(&msg, 300);
    EXPECT_FALSE(timer_message) << "message " << msg.message << " reached the thread";
    pump.StopWorkTimer();
    EXPECT_FALSE(pump.IsWorkTimerPending());
    EXPECT_EQ(pump.calls, (std::vector<std::string>{"request 0", "request 10", "start 1", "stop"}));
  }
  // Control for the wait above: a thread timer of 1 ms is seen within it.
  const UINT_PTR control = SetTimer(nullptr, 0, 1, nullptr);
  ASSERT_NE(control, 0u);
  MSG seen{};
  EXPECT_TRUE(TakeThreadMessage(&seen, 300));
  EXPECT_EQ(seen.message, static_cast<UINT>(WM_TIMER));
  KillTimer(nullptr, control);
  WNDCLASSEXW kept{};
  kept.cbSize = sizeof(kept);
  ASSERT_TRUE(GetClassInfoExW(exe, L"CEFMainTargetHWND", &kept));
  EXPECT_EQ(kept.lpfnWndProc, &RefuseCreation) << "the class that was there first stays";
  ASSERT_TRUE(UnregisterClassW(L"CEFMainTargetHWND", exe));
  XWinMessageLoopPumpCEF working;  // the pump's own class again
  EXPECT_NE(working.GetWindow(), nullptr);
}

// Records, when the pump's window is destroyed, whether timer 1 still existed then.
WNDPROC gPumpProc = nullptr;
int gTimerAliveAtDestroy = -1;
LRESULT CALLBACK DestroyWatcher(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) gTimerAliveAtDestroy = KillTimer(window, 1) ? 1 : 0;
  return CallWindowProcW(gPumpProc, window, message, wparam, lparam);
}

TEST(WindowsPump, DestructionKillsThePendingTimerBeforeTheWindowGoes) {
  HWND window = nullptr;
  {
    XWinMessageLoopPumpCEF pump;
    window = pump.GetWindow();
    pump.StartWorkTimer(33);
    ASSERT_TRUE(pump.IsWorkTimerPending());
    gPumpProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DestroyWatcher)));
    gTimerAliveAtDestroy = -1;
  }
  EXPECT_EQ(gTimerAliveAtDestroy, 0) << "the timer must be killed before DestroyWindow";
  EXPECT_FALSE(IsWindow(window));
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  EXPECT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), L"CEFMainTargetHWND", &wc))
      << "the class stays registered";

  // Destroyed on another thread, which may not destroy the window or kill its timer: the window
  // stops naming the pump at once (a request still queued finds no pump), and its own thread
  // kills the timer and destroys it when it next serves its messages.
  {
    auto* pump = new XWinMessageLoopPumpCEF();
    window = pump->GetWindow();
    ASSERT_NE(window, nullptr);
    DrainWindow(window);
    pump->StartWorkTimer(33);
    gPumpProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DestroyWatcher)));
    gTimerAliveAtDestroy = -1;
    pump->RequestWork(0);  // queued before the pump goes
    std::thread([pump] { delete pump; }).join();
    ASSERT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 0) << "the window still names the freed pump";
    const int64_t before = Passes();
    EXPECT_TRUE(complib_test::PumpUntil([&] { return !IsWindow(window); }, 2000))
        << "the window's own thread destroys it";
    EXPECT_EQ(Passes(), before) << "the queued request ran no pass";
    EXPECT_EQ(gTimerAliveAtDestroy, 0) << "the timer is killed before the window goes";
  }

  // Control: a window destroyed while its timer lives still has it at WM_DESTROY.
  XWinMessageLoopPumpCEF other;
  HWND w = other.GetWindow();
  SetTimer(w, 1, 1000, nullptr);
  gPumpProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DestroyWatcher)));
  gTimerAliveAtDestroy = -1;
  DestroyWindow(w);
  EXPECT_EQ(gTimerAliveAtDestroy, 1);
}

}  // namespace
