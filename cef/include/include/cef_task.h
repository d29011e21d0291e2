// Tasks and CEF's named threads.
//
// CefPostTask(TID_UI, task) may be called on any thread: it returns true when the task was
// queued; task->Execute() then runs on the UI thread (the thread that called CefInitialize)
// inside a later CefDoMessageLoopWork, and the library drops its reference after Execute. A
// task that is not queued (false) is released without running. Every post asks the browser
// process handler for pump work (OnScheduleMessagePumpWork) on the posting thread. TID_IO runs
// on the library's IO thread. After CefShutdown posts fail.
#pragma once

#include "include/cef_base.h"

class CefTask : public virtual CefBaseRefCounted {
 public:
  // Runs on the thread the task was posted to.
  virtual void Execute() = 0;
};

// False (and nothing posted) while no library is bound.
bool CefCurrentlyOn(CefThreadId threadId);
bool CefPostTask(CefThreadId threadId, CefRefPtr<CefTask> task);
bool CefPostDelayedTask(CefThreadId threadId, CefRefPtr<CefTask> task, int64 delay_ms);
