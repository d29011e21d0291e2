// Tasks, the task manager, messages, idling and the toolbox start.
#include <windows.h>
#include <process.h>

#include <cstdio>
#include <map>

#include "task_private.h"
#include "zorv/VCollator.h"
#include "zorv/VMessage.h"
#include "zorv/VProcess.h"
#include "zorv/VSyncEvent.h"
#include "zorv/VToolbox.h"
#include "zorv/VWindow.h"

namespace zorv {

HINSTANCE VProcess::sWIN_AppInstance = nullptr;
VTaskMgr* VTaskMgr::sInstance = nullptr;

namespace {

// The registry of tasks (all threads known to the toolbox), by id.
SRWLOCK gRegistryLock = SRWLOCK_INIT;
std::map<VTaskID, VTask*>* gRegistry = nullptr;
std::vector<VTask*>* gEndedForeign = nullptr;   // kept until Deinit: pointers stay valid
// Incremented before use, so the first id is 1 and 0 is free to mean no task, as in GetMainTaskID.
volatile LONG gNextTaskID = 0;
DWORD gTls = TLS_OUT_OF_INDEXES;
VTask* gMainTask = nullptr;

// Idling: one recursive lock for every task's idler list and every idler's task pointer. A task
// holds it for a whole round of DoIdle calls, so a StopIdling from another thread waits until a
// DoIdle in progress has returned, and a task that ends clears the task pointer of its idlers.
// Rounds of different tasks therefore never overlap (DoIdle is short work: the component's does
// nothing).
CRITICAL_SECTION* IdleLock() {
  // Made once on first use and not deleted here, so the destructor of an idler that dies late can
  // still enter it.
  static CRITICAL_SECTION* lock = []() {
    CRITICAL_SECTION* cs = new CRITICAL_SECTION;
    InitializeCriticalSection(cs);
    return cs;
  }();
  return lock;
}

// The slot is allocated on the first call. The copy in gTls lets OnThreadDetach see whether a slot
// exists without allocating one itself.
DWORD Tls() {
  static DWORD tls = TlsAlloc();
  gTls = tls;
  return tls;
}

void Register(VTask* t) {
  AcquireSRWLockExclusive(&gRegistryLock);
  if (gRegistry == nullptr) gRegistry = new std::map<VTaskID, VTask*>();
  (*gRegistry)[t->GetID()] = t;
  ReleaseSRWLockExclusive(&gRegistryLock);
}

void Unregister(VTask* t) {
  AcquireSRWLockExclusive(&gRegistryLock);
  if (gRegistry) gRegistry->erase(t->GetID());
  ReleaseSRWLockExclusive(&gRegistryLock);
}

VTask* Lookup(VTaskID id) {
  AcquireSRWLockShared(&gRegistryLock);
  VTask* t = nullptr;
  if (gRegistry) {
    auto it = gRegistry->find(id);
    if (it != gRegistry->end()) t = it->second;
  }
  ReleaseSRWLockShared(&gRegistryLock);
  return t;
}

// Queues a message for the task with this id. The registry stays locked (shared) from the
// look-up to the end of the queueing, so a task that EndTask takes out of the registry is never
// reached afterwards by a sender that found it before.
bool EnqueueTo(VTaskID id, VMessage* m) {
  AcquireSRWLockShared(&gRegistryLock);
  VTask* t = nullptr;
  if (gRegistry) {
    auto it = gRegistry->find(id);
    if (it != gRegistry->end()) t = it->second;
  }
  // The task's fLock is taken inside the registry lock. Code that holds a task's fLock must
  // therefore not ask for the registry lock, or two threads could block each other.
  bool ok = t != nullptr && !t->IsEnded() && t->EnqueueMessage(m);
  ReleaseSRWLockShared(&gRegistryLock);
  return ok;
}

VTaskPrivate* NewPrivate(const char* name, bool foreign) {
  VTaskPrivate* p = new VTaskPrivate();
  p->fID = InterlockedIncrement(&gNextTaskID);
  p->fIsForeign = foreign;
  InitializeCriticalSection(&p->fLock);
  // Auto reset: one SetEvent releases one wait, and a signal given while nobody waits is
  // remembered until the next wait.
  p->fWake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  p->fName = name ? name : "";
  return p;
}

// Must run on the thread it describes, since both the thread id and the TLS entry are those of the
// caller.
VTask* MakeTaskForThisThread(const char* name, bool foreign, bool flag) {
  VTaskPrivate* p = NewPrivate(name, foreign);
  p->fThreadID = GetCurrentThreadId();
  VTask* t = new VTask(p, flag);
  TlsSetValue(Tls(), t);
  Register(t);
  return t;
}

// Empties the calling thread's window message queue. WM_QUIT is only noted, and the messages
// behind it are still dispatched; the caller decides what quitting means: WorkerMain leaves its
// loop, ServingWait posts it again.
void PumpWindowMessages(bool* ioQuit, WPARAM* ioQuitCode) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      *ioQuit = true;
      *ioQuitCode = msg.wParam;
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Lives on CreateTask's stack, so the worker may read it only until it has set fStarted.
struct WorkerStart {
  VTask* fTask;
  HANDLE fStarted;
};

// Body of a worker thread. Each round runs queued messages, then window messages, then idlers, and
// sleeps when nothing is pending. It ends on RequestStop or WM_QUIT, and the task object itself
// stays for VTaskMgr::EndTask to delete.
unsigned __stdcall WorkerMain(void* arg) {
  WorkerStart* start = static_cast<WorkerStart*>(arg);
  VTask* task = start->fTask;
  TlsSetValue(Tls(), task);
  MSG msg;
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // make the thread's message queue
  SetEvent(start->fStarted);
  VTaskPrivate* p = task->GetPrivate();
  while (!p->fStopRequested.load()) {
    task->ExecuteMessages();
    bool quit = false;
    WPARAM code = 0;
    PumpWindowMessages(&quit, &code);
    if (quit) break;
    task->RunIdlers();
    // A message or idler may have asked for the stop in this round; testing here avoids one more
    // sleep.
    if (p->fStopRequested.load()) break;
    // With idlers the loop wakes at least every 100 ms to run them; without, it sleeps until the
    // wake event, window input or an asynchronous call arrives.
    DWORD timeout = task->GetIdlerCount() > 0 ? 100 : INFINITE;
    // The window messages or idlers of this round may have queued something; it is run in the next
    // round without sleeping first.
    if (task->HasPendingMessages()) continue;
    MsgWaitForMultipleObjectsEx(1, &p->fWake, timeout, QS_ALLINPUT, MWMO_ALERTABLE | MWMO_INPUTAVAILABLE);
  }
  // Runs on the worker's own thread, so waiting senders are released as soon as the loop ends and
  // not just when the task is deleted.
  taskinternal::EndTask(task);
  TlsSetValue(Tls(), nullptr);
  return 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Internal services.

namespace taskinternal {

// Gives null for a thread the toolbox doesn't know yet, where VTask::GetCurrent would create a
// task for it.
VTask* PeekCurrent() { return static_cast<VTask*>(TlsGetValue(Tls())); }

// Waits for inHandle while keeping the current task responsive. inServe runs the task's messages
// during the wait, inPump also handles window messages, and a negative timeout waits forever.
// Returns true only if the handle was signalled; a timeout or a failed wait gives false.
bool ServingWait(HANDLE inHandle, long inTimeoutMs, bool inServe, bool inPump) {
  if (WaitForSingleObject(inHandle, 0) == WAIT_OBJECT_0) return true;
  VTask* task = inServe ? VTask::GetCurrent() : nullptr;
  // The order matters for the results below: index 0 is the awaited handle, and index 1, the wake
  // event, just leads to another round that runs the new messages. Window input is reported as
  // WAIT_OBJECT_0 + count, that is 2 with a task.
  HANDLE handles[2] = {inHandle, task ? task->GetWakeEvent() : nullptr};
  DWORD count = task ? 2 : 1;
  ULONGLONG start = GetTickCount64();
  bool quit = false;
  WPARAM quitCode = 0;
  bool signalled = false;
  for (;;) {
    if (task) task->ExecuteMessages();
    // The messages just run may have signalled the handle, so it is tested before the time limit
    // is.
    if (WaitForSingleObject(inHandle, 0) == WAIT_OBJECT_0) {
      signalled = true;
      break;
    }
    DWORD remaining = INFINITE;
    if (inTimeoutMs >= 0) {
      ULONGLONG elapsed = GetTickCount64() - start;
      if (elapsed >= static_cast<ULONGLONG>(inTimeoutMs)) break;
      // Each round waits just for what is left: with a limit of 500 ms and 120 ms gone, 380
      // remain. A running message is not interrupted, so the whole call can take longer than the
      // limit.
      remaining = static_cast<DWORD>(inTimeoutMs - elapsed);
    }
    DWORD r;
    if (inPump) {
      r = MsgWaitForMultipleObjectsEx(count, handles, remaining, QS_ALLINPUT,
                                      MWMO_ALERTABLE | MWMO_INPUTAVAILABLE);
    } else {
      r = WaitForMultipleObjectsEx(count, handles, FALSE, remaining, inServe ? TRUE : FALSE);
    }
    if (r == WAIT_OBJECT_0) {
      signalled = true;
      break;
    }
    if (inPump && r == WAIT_OBJECT_0 + count) PumpWindowMessages(&quit, &quitCode);
    if (r == WAIT_TIMEOUT) {
      // A last look, in case the signal came together with the timeout.
      signalled = WaitForSingleObject(inHandle, 0) == WAIT_OBJECT_0;
      break;
    }
    if (r == WAIT_FAILED) break;
  }
  // Passes a WM_QUIT taken during the wait on to the thread's outer message loop. It is posted
  // after the loop because the pump would otherwise fetch it again.
  if (quit) PostQuitMessage(static_cast<int>(quitCode));
  return signalled;
}

// Closes the queue and lets go of messages and idlers. It may run twice, once from WorkerMain and
// again from the VTask destructor; the second run finds both lists empty.
void EndTask(VTask* inTask) {
  VTaskPrivate* p = inTask->GetPrivate();
  std::deque<VMessage*> left;
  EnterCriticalSection(&p->fLock);
  // Set under the lock in which EnqueueMessage tests it, so no message can enter the queue after
  // the swap below.
  p->fEnded.store(true);
  left.swap(p->fQueue);
  LeaveCriticalSection(&p->fLock);
  for (VMessage* m : left) {
    // Abandon comes first because it wakes a sender waiting on the message, which then gets
    // VE_TASK_ENDED; Release may delete the message. Both run outside the lock.
    m->Abandon();
    m->Release();
  }
  // Only the task's own thread adds idlers to it, and this runs on that thread or after it
  // ended: with no idler the idle lock is not taken (a thread detach runs under the loader lock).
  if (p->fIdlerCount.load() == 0) return;
  EnterCriticalSection(IdleLock());
  for (IIdleable* idler : p->fIdlers) IdlerTaskEnded(idler);
  p->fIdlers.clear();
  p->fIdlerCount.store(0);
  LeaveCriticalSection(IdleLock());
}

// Cleans up for a thread the toolbox did not start, on that thread itself. Worker tasks are
// skipped because VTaskMgr::EndTask waits for their thread and deletes them.
void OnThreadDetach() {
  if (gTls == TLS_OUT_OF_INDEXES) return;
  VTask* t = static_cast<VTask*>(TlsGetValue(gTls));
  if (t == nullptr || !t->IsForeign()) return;
  EndTask(t);
  Unregister(t);
  TlsSetValue(gTls, nullptr);
  AcquireSRWLockExclusive(&gRegistryLock);
  if (gEndedForeign == nullptr) gEndedForeign = new std::vector<VTask*>();
  gEndedForeign->push_back(t);
  ReleaseSRWLockExclusive(&gRegistryLock);
}

}  // namespace taskinternal

// ---------------------------------------------------------------------------------------------

IMessageable::~IMessageable() {}

// Tasks are toolbox infrastructure, not objects of their users: a task and its name are left
// out of the live counts (a foreign task is kept after its thread ended, see OnThreadDetach).
VTask::VTask(VTaskPrivate* inPrivate, bool inMainTaskFlag) : fMainTaskFlag(inMainTaskFlag ? 1 : 0), fPrivate(inPrivate) {
  VInstrument::CountLive(kLIVE_OBJECT, -2);
  VInstrument::CountLive(kLIVE_STRING, -1);
}

VTask::~VTask() {
  // Gives back what the constructor took off, before the destructors of the base and the name
  // count down. A task thus leaves the totals as it found them: two objects (the task and its
  // name) and one string.
  VInstrument::CountLive(kLIVE_OBJECT, +2);
  VInstrument::CountLive(kLIVE_STRING, +1);
  taskinternal::EndTask(this);
  if (fPrivate->fIntl != nullptr) {
    // The same correction for the intl manager, undoing the one in GetIntlManager just before the
    // delete counts it down.
    VInstrument::CountLive(kLIVE_OBJECT, +2);
    VInstrument::CountLive(kLIVE_REFCOUNTABLE, +1);
    VInstrument::CountLive(kLIVE_COLLATOR, +1);
    delete fPrivate->fIntl;
  }
  if (fPrivate->fWake) CloseHandle(fPrivate->fWake);
  if (fPrivate->fThread) CloseHandle(fPrivate->fThread);
  DeleteCriticalSection(&fPrivate->fLock);
  delete fPrivate;
}

// Turns an unknown thread into a registered foreign task on its first call, so the result can be
// used without a null test. OnThreadDetach later ends such a task.
VTask* VTask::GetCurrent() {
  VTask* t = taskinternal::PeekCurrent();
  if (t == nullptr) t = MakeTaskForThisThread("foreign", true, false);
  return t;
}

// Uses PeekCurrent so that merely asking does not register the calling thread as a task.
bool VTask::IsCurrentMain() {
  VTask* t = taskinternal::PeekCurrent();
  return t != nullptr && t->fPrivate->fIsMain;
}

VIntlMgr* VTask::GetCurrentIntlManager() { return GetCurrent()->GetIntlManager(); }

VTaskID VTask::GetID() const { return fPrivate->fID; }
DWORD VTask::GetThreadID() const { return fPrivate->fThreadID; }
bool VTask::IsMain() const { return fPrivate->fIsMain; }
bool VTask::IsForeign() const { return fPrivate->fIsForeign; }
bool VTask::IsEnded() const { return fPrivate->fEnded.load(); }
const VString& VTask::GetName() const { return fPrivate->fName; }
VTaskID VTask::GetMessagingTask() const { return fPrivate->fID; }

VIntlMgr* VTask::GetIntlManager() const {
  // Creation happens under the lock, so two threads asking at once get the same manager. The task
  // owns it and deletes it in its destructor.
  EnterCriticalSection(&fPrivate->fLock);
  if (fPrivate->fIntl == nullptr) {
    fPrivate->fIntl = new VIntlMgr();
    // Part of the task: not counted (an intl manager and its collator).
    VInstrument::CountLive(kLIVE_OBJECT, -2);
    VInstrument::CountLive(kLIVE_REFCOUNTABLE, -1);
    VInstrument::CountLive(kLIVE_COLLATOR, -1);
  }
  VIntlMgr* m = fPrivate->fIntl;
  LeaveCriticalSection(&fPrivate->fLock);
  return m;
}

// On true the caller's reference has passed to this task, which releases it after the message ran
// or was merged. On false, for an ended task, the caller still owns it and must release it.
bool VTask::EnqueueMessage(VMessage* inMessage) {
  EnterCriticalSection(&fPrivate->fLock);
  if (fPrivate->fEnded.load()) {
    LeaveCriticalSection(&fPrivate->fLock);
    return false;
  }
  OsType sig = inMessage->GetCoalescingSignature();
  // A signature of 0 means the message is not merged with others. Otherwise a queued message with
  // the same signature and target may absorb it. DoCoalesce runs with the queue locked, and
  // through EnqueueTo with the registry locked too, so an override must not send messages.
  if (sig != 0) {
    for (VMessage* queued : fPrivate->fQueue) {
      if (queued->GetCoalescingSignature() == sig && queued->GetTarget() == inMessage->GetTarget() &&
          queued->DoCoalesce(inMessage)) {
        LeaveCriticalSection(&fPrivate->fLock);
        inMessage->MarkExecuted();   // counts as run: wakes a waiting sender
        inMessage->Release();
        return true;
      }
    }
  }
  fPrivate->fQueue.push_back(inMessage);
  LeaveCriticalSection(&fPrivate->fLock);
  // Set after the push, so a task woken by it finds the message in the queue.
  SetEvent(fPrivate->fWake);
  return true;
}

// Runs messages in the order they were queued until the queue is empty, including those added
// meanwhile, and returns how many it ran itself.
long VTask::ExecuteMessages() {
  long n = 0;
  for (;;) {
    EnterCriticalSection(&fPrivate->fLock);
    if (fPrivate->fQueue.empty()) {
      LeaveCriticalSection(&fPrivate->fLock);
      break;
    }
    VMessage* m = fPrivate->fQueue.front();
    fPrivate->fQueue.pop_front();
    // Unlocked before Execute so that the message can send others to this task, or wait and serve
    // the queue in a nested call. Being already popped, it is not run twice.
    LeaveCriticalSection(&fPrivate->fLock);
    m->Execute();
    m->Release();
    ++n;
  }
  return n;
}

bool VTask::HasPendingMessages() const {
  EnterCriticalSection(&fPrivate->fLock);
  bool any = !fPrivate->fQueue.empty();
  LeaveCriticalSection(&fPrivate->fLock);
  return any;
}

HANDLE VTask::GetWakeEvent() const { return fPrivate->fWake; }

void VTask::AddIdler(IIdleable* inIdler) {
  EnterCriticalSection(IdleLock());
  fPrivate->fIdlers.push_back(inIdler);
  fPrivate->fIdlerCount.store(static_cast<long>(fPrivate->fIdlers.size()));
  LeaveCriticalSection(IdleLock());
}

void VTask::RemoveIdler(IIdleable* inIdler) {
  EnterCriticalSection(IdleLock());
  auto& v = fPrivate->fIdlers;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] == inIdler) {
      v.erase(v.begin() + static_cast<long>(i));
      break;
    }
  }
  // The count mirrors the list size and is updated under the idle lock, because GetIdlerCount and
  // EndTask read it without that lock.
  fPrivate->fIdlerCount.store(static_cast<long>(v.size()));
  LeaveCriticalSection(IdleLock());
}

// Read without the idle lock: a task's loop never waits for another task's round here.
long VTask::GetIdlerCount() const { return fPrivate->fIdlerCount.load(); }

void VTask::RunIdlers() {
  EnterCriticalSection(IdleLock());
  // A DoIdle may start or stop idling (this idler or another one): the round works on a copy
  // and skips an idler that was stopped meanwhile.
  std::vector<IIdleable*> round(fPrivate->fIdlers);
  for (IIdleable* idler : round) {
    bool still = false;
    // Looks the idler up in the live list by address alone; one that was stopped may already be
    // destroyed and must not be called.
    for (IIdleable* i : fPrivate->fIdlers) still = still || i == idler;
    if (still) idler->DoIdle();
  }
  LeaveCriticalSection(IdleLock());
}

void VTask::RequestStop() {
  // The flag goes first: a loop woken by the event has to find it set, or it would go back to
  // sleep.
  fPrivate->fStopRequested.store(true);
  SetEvent(fPrivate->fWake);
}

bool VTask::WaitForEnd(sLONG inTimeoutMs) {
  // Tasks without a thread handle of their own, such as main and foreign ones, can't be waited
  // for; the present state is returned at once, whatever the timeout.
  if (fPrivate->fThread == nullptr) return fPrivate->fEnded.load();
  return WaitForSingleObject(fPrivate->fThread, inTimeoutMs < 0 ? INFINITE : static_cast<DWORD>(inTimeoutMs)) ==
         WAIT_OBJECT_0;
}

// ---------------------------------------------------------------------------------------------

VTaskMgr::VTaskMgr(DWORD) {}
VTaskMgr::~VTaskMgr() {}

VTaskID VTaskMgr::GetCurrentTaskID() { return VTask::GetCurrent()->GetID(); }
VTask* VTaskMgr::GetMainTask() const { return gMainTask; }
DWORD VTaskMgr::GetMainThreadID() const { return gMainTask ? gMainTask->GetThreadID() : 0; }
IMessageable* VTaskMgr::GetMainMessageable() const { return gMainTask; }
VTaskID VTaskMgr::GetMainTaskID() const { return gMainTask ? gMainTask->GetID() : 0; }

VTask* VTaskMgr::GetTaskByID(VTaskID inID) const {
  VTask* t = Lookup(inID);
  return (t && !t->IsEnded()) ? t : nullptr;
}

// Returns a task whose thread is already running its start code and has a message queue, or null
// if the thread could not be made. The caller ends it with EndTask.
VTask* VTaskMgr::CreateTask(const char* inName, bool inMainTaskFlag) {
  VTaskPrivate* p = NewPrivate(inName, false);
  VTask* t = new VTask(p, inMainTaskFlag);
  // Registered before the thread exists, so the id is known to the registry from the worker's
  // first step; the failure path has to take it out again.
  Register(t);
  WorkerStart start{t, CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  unsigned tid = 0;
  uintptr_t h = _beginthreadex(nullptr, 0, WorkerMain, &start, 0, &tid);
  if (h == 0) {
    CloseHandle(start.fStarted);
    Unregister(t);
    delete t;
    return nullptr;
  }
  p->fThread = reinterpret_cast<HANDLE>(h);
  p->fThreadID = tid;
  // Keeps start alive on this stack until the worker has read it; returning earlier would leave
  // the worker with a dangling pointer.
  WaitForSingleObject(start.fStarted, INFINITE);
  CloseHandle(start.fStarted);
  return t;
}

// Stops a worker, waits for its thread and deletes the task, so the pointer is invalid afterwards.
// It must be called from another thread, as the wait is for the worker's thread to end. Null, the
// main task and foreign tasks are ignored.
void VTaskMgr::EndTask(VTask* inTask) {
  if (inTask == nullptr || inTask->IsMain() || inTask->IsForeign()) return;
  Unregister(inTask);  // from now on no message reaches it
  inTask->RequestStop();
  inTask->WaitForEnd(-1);
  delete inTask;
}

// Counts the main task and foreign tasks as well as workers.
long VTaskMgr::GetTaskCount() const {
  AcquireSRWLockShared(&gRegistryLock);
  long n = gRegistry ? static_cast<long>(gRegistry->size()) : 0;
  ReleaseSRWLockShared(&gRegistryLock);
  return n;
}

// ---------------------------------------------------------------------------------------------

VMessage::VMessage() : fTarget(nullptr), fExecuted(0), fAbandoned(0), fDoneEvent(nullptr) {
  VInstrument::CountLive(kLIVE_MESSAGE, +1);
}

VMessage::~VMessage() {
  CheckAlive("VMessage::~VMessage");
  if (fDoneEvent) CloseHandle(fDoneEvent);
  VInstrument::CountLive(kLIVE_MESSAGE, -1);
}

OsType VMessage::GetCoalescingSignature() const { return 0; }
void VMessage::DoExecute() {}
bool VMessage::DoCoalesce(const VMessage*) { return false; }

// Runs the message on the target's thread. An exception stops here, so it neither ends the
// target's loop nor leaves a sender waiting: the message counts as executed either way.
void VMessage::Execute() {
  CheckAlive("VMessage::Execute");
  try {
    DoExecute();
  } catch (...) {
    std::fprintf(stderr, "zorv: a message's DoExecute threw; the exception was dropped\n");
  }
  HANDLE done = fDoneEvent;
  // The flag is set before the event, because the woken sender reads it to choose between VE_OK
  // and VE_TASK_ENDED.
  InterlockedExchange(&fExecuted, 1);
  if (done) SetEvent(done);
}

void VMessage::MarkExecuted() {
  HANDLE done = fDoneEvent;
  InterlockedExchange(&fExecuted, 1);
  if (done) SetEvent(done);
}

void VMessage::Abandon() {
  HANDLE done = fDoneEvent;
  InterlockedExchange(&fAbandoned, 1);
  if (done) SetEvent(done);
}

VError VMessage::SendTo(IMessageable* inTarget) {
  CheckAlive("VMessage::SendTo");
  if (inTarget == nullptr) return VE_INVALID_PARAMETER;
  fTarget = inTarget;
  // This reference belongs to the queue. It is taken before queueing because the target may run
  // and release the message before EnqueueTo returns; on failure it is given back.
  Retain();
  if (!EnqueueTo(inTarget->GetMessagingTask(), this)) {
    Release();
    return VE_TASK_ENDED;
  }
  return VE_OK;
}

// Sends the message and returns after it ran or was abandoned. The sender goes on executing its
// own task's messages while it waits, so two tasks that send to each other in this way do not
// block each other.
VError VMessage::PostToAndWaitExecutingMessages(IMessageable* inTarget) {
  CheckAlive("VMessage::PostToAndWaitExecutingMessages");
  if (inTarget == nullptr) return VE_INVALID_PARAMETER;
  VTaskID id = inTarget->GetMessagingTask();
  VTask* current = VTask::GetCurrent();
  // For the caller's own task the message runs directly, ahead of those already queued.
  if (id == current->GetID()) {
    fTarget = inTarget;
    Retain();
    Execute();
    Release();
    return VE_OK;
  }
  if (fDoneEvent == nullptr) fDoneEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (fDoneEvent == nullptr) return VE_MEMORY_FULL;
  // The event is manual reset and kept for further sends. Event and flags are cleared before
  // queueing; afterwards, the result of a fast target could be wiped out.
  ResetEvent(fDoneEvent);
  InterlockedExchange(&fExecuted, 0);
  InterlockedExchange(&fAbandoned, 0);
  fTarget = inTarget;
  Retain();
  if (!EnqueueTo(id, this)) {
    Release();
    return VE_TASK_ENDED;
  }
  // Window messages are handled only on the main task, and only while serving is on; the task's
  // own messages are run in both cases.
  bool pump = current->IsMain() && VSyncEvent::GetServingWaitOnMainTask();
  taskinternal::ServingWait(fDoneEvent, -1, true, pump);
  return fExecuted ? VE_OK : VE_TASK_ENDED;
}

// ---------------------------------------------------------------------------------------------

void IdlerTaskEnded(IIdleable* inIdler) { inIdler->fIdlingTask = nullptr; }

IIdleable::IIdleable() : fIdlingTask(nullptr) {}
// Leaves the task's list, waiting for a round in progress on another thread. Members of a derived
// class are already gone by now, so a class whose DoIdle uses them should call StopIdling in its
// own destructor.
IIdleable::~IIdleable() { StopIdling(); }
void IIdleable::DoIdle() {}

void IIdleable::StartIdling() {
  VTask* t = VTask::GetCurrent();
  EnterCriticalSection(IdleLock());
  // The idler belongs to the task that started it first. A second start, even from another thread,
  // changes nothing until StopIdling is called.
  if (fIdlingTask == nullptr) {
    fIdlingTask = t;
    t->AddIdler(this);
  }
  LeaveCriticalSection(IdleLock());
}

// May be called from a thread other than the idling one, and when not idling it does nothing.
// Inside DoIdle it works too, because the idle lock is recursive and RunIdlers walks a copy.
void IIdleable::StopIdling() {
  EnterCriticalSection(IdleLock());
  VTask* t = fIdlingTask;
  if (t != nullptr) {
    fIdlingTask = nullptr;
    t->RemoveIdler(this);
  }
  LeaveCriticalSection(IdleLock());
}

// ---------------------------------------------------------------------------------------------

namespace {
const long kMAX_STACK_USERS = 64;
HMODULE volatile gStackUsers[kMAX_STACK_USERS];
volatile LONG gStackUserCount = 0;
}  // namespace

void XWinStackCrawl::RegisterUser(HMODULE inModule) {
  // The increment reserves a slot for this caller alone: the first gets 0, the 64th gets 63. A
  // module beyond that is not recorded and its increment is taken back.
  LONG slot = InterlockedIncrement(&gStackUserCount) - 1;
  if (slot < kMAX_STACK_USERS) {
    gStackUsers[slot] = inModule;
  } else {
    InterlockedDecrement(&gStackUserCount);
  }
}

long XWinStackCrawl::GetUserCount() { return gStackUserCount; }

// The index runs from 1 to the count; outside that the result is null.
HMODULE XWinStackCrawl::GetNthUser(long inIndex) {
  if (inIndex < 1 || inIndex > gStackUserCount) return nullptr;
  return gStackUsers[inIndex - 1];
}

bool XWinStackCrawl::IsUser(HMODULE inModule) {
  for (long i = 1; i <= GetUserCount(); ++i)
    if (GetNthUser(i) == inModule) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------

bool VToolbox::Init(HINSTANCE inAppInstance) {
  // A second start without a Deinit in between is refused and changes nothing.
  if (VTaskMgr::sInstance != nullptr) return false;
  VProcess::sWIN_AppInstance = inAppInstance ? inAppInstance : GetModuleHandleW(nullptr);
  // The thread may already have a foreign task from an earlier GetCurrent call. It is turned into
  // the main task below, so its id and queued messages stay valid.
  VTask* t = taskinternal::PeekCurrent();
  if (t == nullptr) t = MakeTaskForThisThread("main", false, true);
  t->GetPrivate()->fIsMain = true;
  t->GetPrivate()->fIsForeign = false;
  t->GetPrivate()->fName = "main";
  t->fMainTaskFlag = 1;
  gMainTask = t;
  MSG msg;
  // Removes nothing; the call makes the system create this thread's message queue.
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
  VTaskMgr::sInstance = new VTaskMgr(GetCurrentThreadId());
  VWindow::RegisterWindowClasses();
  wchar_t mode[16] = {0};
  DWORD n = GetEnvironmentVariableW(L"ZORV_MAIN_TASK_WAIT", mode, 16);
  // n is 0 when the variable is missing or empty, and 16 or more when its value does not fit in
  // the buffer. Only "plain", in upper or lower case, switches serving off; other values leave it
  // on.
  VSyncEvent::SetServingWaitOnMainTask(!(n > 0 && n < 16 && lstrcmpiW(mode, L"plain") == 0));
  return true;
}

void VToolbox::Deinit() {
  if (VTaskMgr::sInstance == nullptr) return;
  // End the workers still running.
  std::vector<VTask*> workers;
  // The workers are listed first and ended after the lock is released, since EndTask takes the
  // same lock exclusively and this lock is not recursive.
  AcquireSRWLockShared(&gRegistryLock);
  if (gRegistry)
    for (auto& kv : *gRegistry)
      if (!kv.second->IsMain() && !kv.second->IsForeign()) workers.push_back(kv.second);
  ReleaseSRWLockShared(&gRegistryLock);
  for (VTask* w : workers) VTaskMgr::sInstance->EndTask(w);
  if (gMainTask) {
    // Runs what is still queued for the main task, including messages the workers sent while they
    // ended, before the main task is given up.
    gMainTask->ExecuteMessages();
    gMainTask->GetPrivate()->fIsMain = false;
  }
  gMainTask = nullptr;
  delete VTaskMgr::sInstance;
  VTaskMgr::sInstance = nullptr;
}

bool VToolbox::IsInitialized() { return VTaskMgr::sInstance != nullptr; }

// One round of messages and idlers without waiting, for the main thread to call; from other
// threads it does nothing.
void VToolbox::ServeMainTask() {
  VTask* t = taskinternal::PeekCurrent();
  if (t == nullptr || !t->IsMain()) return;
  t->ExecuteMessages();
  t->RunIdlers();
}

}  // namespace zorv

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD inReason, LPVOID) {
  // The notification arrives on the ending thread itself, which is why its TLS entry can still be
  // read.
  if (inReason == DLL_THREAD_DETACH) zorv::taskinternal::OnThreadDetach();
  return TRUE;
}
