// External message pump of the browser runtime.
//
// CEF runs without a message-loop thread of its own: it does its browser-process work only inside
// CefDoMessageLoopWork. A request for work (CefBrowserProcessHandler::OnScheduleMessagePumpWork,
// from any thread) becomes a CefDoMessageLoopWork call on the host's main thread, driven by the
// host's own message loop, and every pass arms the 33 ms timer unless one is pending. CEF 3.2454
// itself never asks: the one request comes from CefInitialize (the binding), and from then on
// the timer drives every pass.
//
// VMessageLoopPumpCEF holds the platform-neutral scheduling; XWinMessageLoopPumpCEF supplies the
// window and timer operations with a Windows message-only window and a Windows timer. One pump
// exists per process, created and deleted by myCefBrowserProcessHandler on the main thread.
#pragma once

#include <windows.h>

#include <cstdint>

#include "include/cef_task.h"
#include "zorv/VObject.h"

// Scheduling logic. Every operation except RequestWork runs on the main thread (the thread that
// made the pump, CEF's UI thread); the two flags guard against re-entrance on that one thread.
class VMessageLoopPumpCEF : public zorv::VObject {
 public:
  // A timer delay above this is cut to it; after every pass a timer of this length is armed
  // unless one is pending, so CEF's work runs at least this often.
  static constexpr int kMaxTimerDelayMs = 33;
  // Asked for after a pass that was not re-entered while no timer is pending.
  static constexpr int64_t kPlaceholderDelayMs = 0x7FFFFFFF;

  VMessageLoopPumpCEF();
  ~VMessageLoopPumpCEF() override;

  // Posts a task to CEF's UI thread (CefPostTask with TID_UI).
  virtual void PostUITask(CefRefPtr<CefTask> task);
  // What CefCurrentlyOn answers for TID_UI.
  virtual bool IsOnUIThread();
  virtual void Reserved4();

  // Asks for a pass after `delay_ms` (0 or less: at once). Any thread.
  virtual void RequestWork(int64_t delay_ms) = 0;
  // Arms the work timer with `delay_ms`. Main thread.
  virtual void StartWorkTimer(int delay_ms) = 0;
  // Stops the work timer when one is pending. Main thread.
  virtual void StopWorkTimer() = 0;
  virtual bool IsWorkTimerPending() = 0;

  // A work request arrived (on the main thread).
  void ScheduleWork(int64_t delay_ms);
  // The work timer fired: stop it, then run one pass.
  void OnWorkTimer();
  // One pass of CEF's work, followed by the request for the next one.
  void RunWork();
  // Runs CefDoMessageLoopWork unless a pass is already running further up this thread's stack.
  // Returns true when a pass was asked for while this one was running.
  bool RunCefWorkOnce();

  bool IsWorking() const { return working_; }

  // Main thread. Whether a pass of a pump is running on this thread: CefDoMessageLoopWork,
  // called by RunCefWorkOnce, has not returned yet (a callback of CEF is running).
  static bool IsPassRunning();
  // Main thread. Runs `action` once no pass is running: at once when none is; otherwise when the
  // outermost pass has ended and RunWork has asked for the next one, as the last thing RunWork
  // does (the action may delete the pump). One action is kept; a later one replaces it.
  static void RunWhenNoPassRuns(void (*action)());

 private:
  bool working_;
  bool reentered_;

  static int sPassDepth;
  static void (*sAfterPass)();
};

// The Windows side: a message-only window of the class "CEFMainTargetHWND" that receives posted
// work requests (WM_USER + 1, lParam = delay in ms) and the WM_TIMER messages of timer 1.
class XWinMessageLoopPumpCEF : public VMessageLoopPumpCEF {
 public:
  static constexpr UINT kWorkMessage = WM_USER + 1;
  // Posted by a destruction on another thread: the window's own thread kills the timer and
  // destroys the window (which no longer names a pump).
  static constexpr UINT kCloseMessage = WM_USER + 2;
  static constexpr UINT_PTR kWorkTimerId = 1;
  static constexpr const wchar_t* kWindowClassName = L"CEFMainTargetHWND";

  // Registers the class (a failure, such as an existing class, is ignored) and creates the
  // message-only window on the calling thread.
  XWinMessageLoopPumpCEF();
  // Stops the timer, then destroys the window; the class stays registered. On another thread
  // than the window's, the window is cleared of the pump at once and its destruction is carried
  // to its own thread (kCloseMessage).
  ~XWinMessageLoopPumpCEF() override;

  void RequestWork(int64_t delay_ms) override;
  void StartWorkTimer(int delay_ms) override;
  void StopWorkTimer() override;
  bool IsWorkTimerPending() override;

  HWND GetWindow() const { return window_; }

  static LRESULT CALLBACK PumpWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  bool timer_pending_;
  HWND window_;
};
