// Tasks and CEF's named threads.
//
// CefPostTask(TID_UI, task) may be called on any thread: it returns true when the task was
// queued; task->Execute() then runs on the UI thread (the thread that called CefInitialize)
// inside a later CefDoMessageLoopWork, and the library drops its reference after Execute. A
// task that is not queued (false) is released without running. Every post asks the browser
// process handler for pump work (OnScheduleMessagePumpWork) on the posting thread. TID_IO runs
// on the library's IO thread. After CefShutdown posts fail.
#ifndef CEF_INCLUDE_CEF_TASK_H_
#define CEF_INCLUDE_CEF_TASK_H_

#include "include/cef_base.h"
#include "include/internal/cef_export.h"

class CefTask : public virtual CefBaseRefCounted {
 public:
  // Runs on the thread the task was posted to.
  virtual void Execute() = 0;
};

inline bool CefCurrentlyOn(CefThreadId threadId) { return cef_currently_on(threadId) != 0; }

inline bool CefPostTask(CefThreadId threadId, CefRefPtr<CefTask> task) {
  return cef_post_task(threadId, task.get()) != 0;
}

inline bool CefPostDelayedTask(CefThreadId threadId, CefRefPtr<CefTask> task, int64 delay_ms) {
  return cef_post_delayed_task(threadId, task.get(), delay_ms) != 0;
}

#endif  // CEF_INCLUDE_CEF_TASK_H_
