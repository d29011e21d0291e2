// Internal state of tasks; shared by the task, message and wait code of the toolbox.
#ifndef ZORV_SRC_TASK_PRIVATE_H
#define ZORV_SRC_TASK_PRIVATE_H

#include <windows.h>

#include <atomic>
#include <deque>
#include <vector>

#include "zorv/VString.h"
#include "zorv/VTask.h"

namespace zorv {

class VMessage;
class IIdleable;
class VIntlMgr;

struct VTaskPrivate {
  VTaskID fID = 0;
  DWORD fThreadID = 0;
  HANDLE fThread = nullptr;          // worker tasks only
  bool fIsMain = false;
  bool fIsForeign = false;
  std::atomic<bool> fEnded{false};
  std::atomic<bool> fStopRequested{false};
  CRITICAL_SECTION fLock;            // queue and idlers
  std::deque<VMessage*> fQueue;      // each holds one reference
  std::vector<IIdleable*> fIdlers;   // under the toolbox's idle lock (task.cpp)
  std::atomic<long> fIdlerCount{0};  // its size, readable without the lock
  HANDLE fWake = nullptr;            // auto-reset: a message was queued or a stop requested
  VIntlMgr* fIntl = nullptr;
  VString fName;
};

namespace taskinternal {

// Waits for inHandle (signalled: true) at most inTimeoutMs (< 0: no limit). With inServe the
// calling task's toolbox messages run meanwhile and the wait is alertable; with inPump window
// messages are dispatched too (WM_QUIT is posted again at the end).
bool ServingWait(HANDLE inHandle, long inTimeoutMs, bool inServe, bool inPump);

// The task of the calling thread, when there is one already (no foreign task is made).
VTask* PeekCurrent();

// Ends a task: refuses new messages and abandons the queued ones.
void EndTask(VTask* inTask);

// Marks the calling thread's task ended (thread detach).
void OnThreadDetach();

}  // namespace taskinternal
}  // namespace zorv

#endif
