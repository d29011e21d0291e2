// zorv toolbox: start and end of the toolbox in a process.
//
// VToolbox::Init(appInstance) must run on the thread that becomes the main task, before any
// other toolbox service that needs tasks: it sets VProcess::sWIN_AppInstance, makes the task
// manager (VTaskMgr::sInstance) with the calling thread as the main task (main-task flag 1),
// and registers the toolbox's window class. Init again is harmless (false). Deinit ends every
// worker task still running, frees the task manager and returns the process to the state
// before Init (used at process end by the host).
#ifndef ZORV_VTOOLBOX_H
#define ZORV_VTOOLBOX_H

#include <windows.h>

#include "zorv/Types.h"

namespace zorv {

class ZORV_API VToolbox {
 public:
  static bool Init(HINSTANCE inAppInstance);
  static void Deinit();
  static bool IsInitialized();
  // One turn of the main task's services (toolbox messages, idlers); the host's loop calls
  // it after dispatching window messages. Main task only.
  static void ServeMainTask();
};

}  // namespace zorv

#endif
