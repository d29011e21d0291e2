// Serving the main task from a test that has no host loop of its own: window messages, toolbox
// messages sent to the main task and queued calls (the wait is alertable), as the host's loop
// does.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>

#include "zorv/zorv.h"

namespace test_support {

// One turn of the main task, waiting at most wait_ms for something to arrive.
inline void ServeMainTaskOnce(DWORD wait_ms) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (zorv::VToolbox::IsInitialized()) zorv::VToolbox::ServeMainTask();
  HANDLE wake = nullptr;
  DWORD count = 0;
  if (zorv::VTaskMgr::sInstance != nullptr) {
    wake = zorv::VTaskMgr::sInstance->GetMainTask()->GetWakeEvent();
    count = wake != nullptr ? 1 : 0;
  }
  MsgWaitForMultipleObjectsEx(count, count ? &wake : nullptr, wait_ms, QS_ALLINPUT,
                              MWMO_ALERTABLE | MWMO_INPUTAVAILABLE);
}

// Serves the main task until the condition holds or the deadline passes.
inline bool PumpUntil(const std::function<bool()>& condition, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return condition();
    ServeMainTaskOnce(5);
  }
  return true;
}

}  // namespace test_support
