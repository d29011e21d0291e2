// zorv toolbox: tasks (VTask), the task manager (VTaskMgr) and message targets (IMessageable).
//
// - The main task is the thread that started the toolbox (VToolbox::Init). Other tasks are
//   threads with a toolbox message queue of their own; the host starts them with
//   VTaskMgr::CreateTask, with or without the main-task flag.
// - The main-task flag is the byte fMainTaskFlag of VTask: nonzero tells the components that
//   window work of this task is to be carried to the main task. The toolbox sets it when the
//   task is made; SetMainTaskFlag switches it (the main task's own flag is 1).
// - GetCurrent never gives null: a thread the toolbox did not start gets a "foreign" task made
//   on its first call, with the flag 0, whose queue is served only while that thread waits in a
//   toolbox wait (PostToAndWaitExecutingMessages). A foreign task ends with its thread.
// - Every task is an IMessageable; GetMessagingTask gives the id of the task that serves a
//   target. Messages sent to a task run on that task's thread, in the order they were sent.
// - A worker task's loop waits alertably for its messages, so queued calls (APCs) run too, and
//   dispatches the thread's window messages. It calls the task's idlers (IIdleable) after
//   every turn, and at least every 100 ms while idlers exist.
// - Each task has its own intl manager and collator (GetCurrentIntlManager).
#ifndef ZORV_VTASK_H
#define ZORV_VTASK_H

#include <windows.h>

#include "zorv/VObject.h"

namespace zorv {

class VIntlMgr;
class VMessage;
class IIdleable;
struct VTaskPrivate;

class ZORV_API IMessageable {
 public:
  virtual ~IMessageable();
  // The id of the task on which messages sent to this target run.
  virtual VTaskID GetMessagingTask() const = 0;
};

class ZORV_API VTask : public VObject, public IMessageable {
 public:
  // The calling task (never null).
  static VTask* GetCurrent();
  // The calling thread is the main task.
  static bool IsCurrentMain();
  // The calling task's intl manager (owned by the task; not retained).
  static VIntlMgr* GetCurrentIntlManager();

  VTaskID GetID() const;
  DWORD GetThreadID() const;
  bool IsMain() const;
  bool IsForeign() const;        // made for a thread that the toolbox did not start
  bool IsEnded() const;          // its thread has ended (messages are refused)
  const VString& GetName() const;

  bool GetMainTaskFlag() const { return fMainTaskFlag != 0; }
  void SetMainTaskFlag(bool inFlag) { fMainTaskFlag = inFlag ? 1 : 0; }

  VTaskID GetMessagingTask() const override;
  VIntlMgr* GetIntlManager() const;

  // Queue service, called on this task's own thread (the host's main loop calls it for the
  // main task). Runs the messages queued so far, returns how many ran.
  long ExecuteMessages();
  bool HasPendingMessages() const;
  // Signalled whenever a message is queued (auto reset): what a loop waits on.
  HANDLE GetWakeEvent() const;
  // Runs DoIdle of the idlers that started idling on this task; on this task's thread only.
  void RunIdlers();
  long GetIdlerCount() const;

  // Worker tasks: asks the loop to end (from any task), then waits for the thread's end.
  void RequestStop();
  bool WaitForEnd(sLONG inTimeoutMs);

  // Internal (toolbox): queue a message; false when the task has ended.
  bool EnqueueMessage(VMessage* inMessage);
  void AddIdler(IIdleable* inIdler);
  void RemoveIdler(IIdleable* inIdler);

  // The byte the toolbox maintains: carry window work to the main task.
  uint8_t fMainTaskFlag;

  VTask(VTaskPrivate* inPrivate, bool inMainTaskFlag);  // toolbox only
  ~VTask() override;
  VTaskPrivate* GetPrivate() const { return fPrivate; }

 private:
  VTaskPrivate* fPrivate;
};

class ZORV_API VTaskMgr {
 public:
  // The task manager of the process: null before VToolbox::Init.
  static VTaskMgr* sInstance;
  static VTaskMgr* Get() { return sInstance; }

  // The id of the calling task.
  static VTaskID GetCurrentTaskID();

  VTask* GetMainTask() const;
  DWORD GetMainThreadID() const;
  IMessageable* GetMainMessageable() const;
  VTaskID GetMainTaskID() const;

  // The task with this id, or null (unknown or ended). Not retained.
  VTask* GetTaskByID(VTaskID inID) const;

  // Starts a worker task (a thread with its own message queue and loop) and returns once it
  // runs. The task belongs to the manager until EndTask.
  VTask* CreateTask(const char* inName, bool inMainTaskFlag);
  // Stops a worker task made by CreateTask, waits for its thread and frees it. From the call on
  // no message reaches the task; a message it is running finishes, and so may the ones queued
  // behind it in the same turn of its loop; the rest are released without running (a sender
  // waiting for one gets VE_TASK_ENDED).
  void EndTask(VTask* inTask);

  long GetTaskCount() const;

  VTaskMgr(DWORD inMainThreadID);    // toolbox only (VToolbox::Init)
  ~VTaskMgr();
};

}  // namespace zorv

#endif
