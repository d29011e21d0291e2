#include "runtime/message_pump.h"

#include <algorithm>

#include "include/cef_app.h"

int VMessageLoopPumpCEF::sPassDepth = 0;
void (*VMessageLoopPumpCEF::sAfterPass)() = nullptr;

VMessageLoopPumpCEF::VMessageLoopPumpCEF() : working_(false), reentered_(false) {}

bool VMessageLoopPumpCEF::IsPassRunning() { return sPassDepth > 0; }

void VMessageLoopPumpCEF::RunWhenNoPassRuns(void (*action)()) {
  if (sPassDepth > 0) {
    sAfterPass = action;
  } else if (action != nullptr) {
    action();
  }
}

VMessageLoopPumpCEF::~VMessageLoopPumpCEF() = default;

void VMessageLoopPumpCEF::PostUITask(CefRefPtr<CefTask> task) { CefPostTask(TID_UI, task); }

bool VMessageLoopPumpCEF::IsOnUIThread() { return CefCurrentlyOn(TID_UI); }

void VMessageLoopPumpCEF::Reserved4() {}

void VMessageLoopPumpCEF::ScheduleWork(int64_t delay_ms) {
  if (delay_ms == kPlaceholderDelayMs && IsWorkTimerPending()) {
    return;  // the pending timer stays armed
  }
  StopWorkTimer();
  if (delay_ms <= 0) {
    RunWork();
  } else {
    StartWorkTimer(static_cast<int>(std::min<int64_t>(delay_ms, kMaxTimerDelayMs)));
  }
}

void VMessageLoopPumpCEF::OnWorkTimer() {
  StopWorkTimer();
  RunWork();
}

void VMessageLoopPumpCEF::RunWork() {
  const bool reentered = RunCefWorkOnce();
  if (reentered) {
    // A pass was asked for while this one ran: the next one follows as soon as the posted
    // request arrives.
    RequestWork(0);
  } else if (!IsWorkTimerPending()) {
    RequestWork(kPlaceholderDelayMs);
  }
  // What a callback asked to run once the pass is over (the shut-down, which deletes this pump):
  // the last step, nothing of this pump is used after it.
  if (sPassDepth == 0 && sAfterPass != nullptr) {
    void (*action)() = sAfterPass;
    sAfterPass = nullptr;
    action();
  }
}

bool VMessageLoopPumpCEF::RunCefWorkOnce() {
  if (working_) {
    reentered_ = true;
    return false;
  }
  working_ = true;
  reentered_ = false;
  ++sPassDepth;
  CefDoMessageLoopWork();
  --sPassDepth;
  working_ = false;
  return reentered_;
}

XWinMessageLoopPumpCEF::XWinMessageLoopPumpCEF() : timer_pending_(false), window_(nullptr) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = 0;
  wc.lpfnWndProc = &XWinMessageLoopPumpCEF::PumpWndProc;
  wc.hInstance = instance;
  wc.lpszClassName = kWindowClassName;
  RegisterClassExW(&wc);
  window_ = CreateWindowExW(0, kWindowClassName, nullptr, WS_OVERLAPPEDWINDOW, 0, 0, 0, 0,
                            HWND_MESSAGE, nullptr, instance, nullptr);
  if (window_ != nullptr) {
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
}

XWinMessageLoopPumpCEF::~XWinMessageLoopPumpCEF() {
  if (window_ != nullptr && GetWindowThreadProcessId(window_, nullptr) != GetCurrentThreadId()) {
    // Another thread may neither destroy the window nor kill its timer. The window stops naming
    // the pump now, so a request still queued to it finds none; its own thread kills the timer
    // and destroys it when it gets to the close request.
    SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    PostMessageA(window_, kCloseMessage, 0, 0);
    timer_pending_ = false;
    window_ = nullptr;
    return;
  }
  StopWorkTimer();
  if (window_ != nullptr) {
    DestroyWindow(window_);
    window_ = nullptr;
  }
}

// Without a window, posts and timers fail without effect: a post or a timer with no window
// would be a thread message or a thread timer of the calling thread, so none is asked for.
void XWinMessageLoopPumpCEF::RequestWork(int64_t delay_ms) {
  if (window_ != nullptr) PostMessageA(window_, kWorkMessage, 0, static_cast<LPARAM>(delay_ms));
}

void XWinMessageLoopPumpCEF::StartWorkTimer(int delay_ms) {
  timer_pending_ = true;
  if (window_ != nullptr) SetTimer(window_, kWorkTimerId, static_cast<UINT>(delay_ms), nullptr);
}

void XWinMessageLoopPumpCEF::StopWorkTimer() {
  if (timer_pending_) {
    if (window_ != nullptr) KillTimer(window_, kWorkTimerId);
    timer_pending_ = false;
  }
}

bool XWinMessageLoopPumpCEF::IsWorkTimerPending() { return timer_pending_; }

LRESULT CALLBACK XWinMessageLoopPumpCEF::PumpWndProc(HWND window, UINT message, WPARAM wparam,
                                                    LPARAM lparam) {
  if (message == kCloseMessage && GetWindowLongPtrA(window, GWLP_USERDATA) == 0) {
    KillTimer(window, kWorkTimerId);
    DestroyWindow(window);
    return 0;
  }
  if (message == WM_TIMER || message == kWorkMessage) {
    auto* pump =
        reinterpret_cast<XWinMessageLoopPumpCEF*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (pump != nullptr) {
      if (message == kWorkMessage) {
        pump->ScheduleWork(static_cast<int64_t>(lparam));
      } else {
        pump->OnWorkTimer();
      }
    }
  }
  return DefWindowProcA(window, message, wparam, lparam);
}
