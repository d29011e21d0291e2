// zorv toolbox: VProcess, IIdleable and XWinStackCrawl.
//
// - VProcess::sWIN_AppInstance is the process's application instance handle as the toolbox
//   keeps it: VToolbox::Init sets it (the host passes its executable's instance, which equals
//   GetModuleHandle(NULL)).
// - IIdleable: made not idling. StartIdling registers it with the calling task, StopIdling
//   (from any task) unregisters it; between the two the toolbox calls DoIdle on the task that
//   started idling, from that task's loop (the host's main loop for the main task). The
//   destructor stops idling. Table: destructor, DoIdle.
//   When StopIdling returns, DoIdle is not running on another thread and will not run again,
//   so the object may be destroyed at once: a StopIdling from another task waits for a DoIdle
//   in progress (DoIdle must therefore be short and not wait for other tasks; the rounds of
//   different tasks do not overlap). When the task that an idler idles on ends, the idler is
//   left not idling.
// - XWinStackCrawl::RegisterUser(module) records a module that wants its stack frames named.
//   It is safe under the loader lock (no lock taken, no library loaded); up to 64 modules.
#ifndef ZORV_VPROCESS_H
#define ZORV_VPROCESS_H

#include <windows.h>

#include "zorv/Types.h"

namespace zorv {

class VTask;

class ZORV_API VProcess {
 public:
  static HINSTANCE sWIN_AppInstance;
};

class ZORV_API IIdleable {
 public:
  IIdleable();
  virtual ~IIdleable();
  virtual void DoIdle();

  void StartIdling();
  void StopIdling();
  bool IsIdling() const { return fIdlingTask != nullptr; }
  VTask* GetIdlingTask() const { return fIdlingTask; }

 private:
  friend void IdlerTaskEnded(IIdleable* inIdler);  // toolbox: its task ended
  VTask* volatile fIdlingTask;
};

class ZORV_API XWinStackCrawl {
 public:
  static void RegisterUser(HMODULE inModule);
  static long GetUserCount();
  static HMODULE GetNthUser(long inIndex);   // 1-based; null outside
  static bool IsUser(HMODULE inModule);
};

}  // namespace zorv

#endif
