// zorv toolbox: VSyncEvent, an event with a timed wait.
//
// - Made unsignalled, with one reference (Release frees it).
// - Unlock signals it, from any thread, any number of times. The event stays signalled (manual
//   reset): a signal given before Lock ends the next wait at once, and every later wait too,
//   until Reset.
// - Lock(ms) returns true at the signal and false at the time-out. ms < 0 waits without limit;
//   ms == 0 only tests.
// - The wait on the main task: by default Lock on the main task is a serving wait: while it
//   waits, the thread's window messages are dispatched, the toolbox messages sent to the main
//   task are executed and queued calls (APCs) run (the wait is alertable), so work that the
//   answer needs goes on. SetServingWaitOnMainTask(false) makes it a plain wait instead
//   (process-wide setting). VToolbox::Init takes the starting value from the environment
//   variable ZORV_MAIN_TASK_WAIT: "plain" gives the plain wait, anything else (or none) the
//   serving wait; so one test executable can run its scenarios under both. A WM_QUIT met
//   during a serving wait is posted again when the wait ends. On every other task Lock is a
//   plain wait (not alertable).
// - The toolbox counts the waits that ended by the time-out (GetTimeOutCount).
#ifndef ZORV_VSYNCEVENT_H
#define ZORV_VSYNCEVENT_H

#include <windows.h>

#include "zorv/IRefCountable.h"
#include "zorv/VObject.h"

namespace zorv {

class ZORV_API VSyncEvent : public VObject, public IRefCountable {
 public:
  VSyncEvent();
  ~VSyncEvent() override;

  bool Lock(sLONG inTimeoutMs = -1);
  bool Unlock();
  bool Reset();
  bool IsSignaled() const;
  HANDLE GetHandle() const { return fEvent; }

  // Process-wide setting of the main task's wait (default true: serving wait).
  static void SetServingWaitOnMainTask(bool inServing);
  static bool GetServingWaitOnMainTask();
  static long GetTimeOutCount();
  static void ResetTimeOutCount();

 private:
  HANDLE fEvent;
};

}  // namespace zorv

#endif
