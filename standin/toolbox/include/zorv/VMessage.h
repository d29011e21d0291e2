// zorv toolbox: VMessage, a counted piece of work that runs on a target's task.
//
// Table (VObject side): destructor, DebugDump, GetCoalescingSignature, DoExecute, DoCoalesce.
// IRefCountable side as in IRefCountable.h; one reference at creation.
//
// - SendTo(target): queues the message for the task that serves the target and returns at
//   once. The queue keeps a reference until the message has run there (or was dropped because
//   that task ended), so the sender may release its own reference right after SendTo. The
//   message runs on the target's task even when the sender is that task (at its next queue
//   service). VE_INVALID_PARAMETER for a null target, VE_TASK_ENDED when the task is gone.
// - PostToAndWaitExecutingMessages(target): returns after the target's task ran the message,
//   with no time limit. Meanwhile the calling task keeps executing the messages that other
//   tasks send to it, and its wait is alertable; on the main task with the serving wait set
//   (VSyncEvent.h) window messages are dispatched too. When the caller is the target's task, the
//   message runs at once on the spot. VE_TASK_ENDED when the target's task ended before the
//   message ran.
// - Coalescing: a message with a nonzero GetCoalescingSignature that is sent to a target whose
//   queue already holds a not-yet-run message with the same signature and target is offered to
//   that queued message (DoCoalesce(newer)); when DoCoalesce answers true the newer message is
//   not queued (it counts as run for its sender). DoCoalesce runs while the queue is locked: it
//   must not send messages.
// - VCallableMessage and RunOnTask carry a callable (host and tests).
#ifndef ZORV_VMESSAGE_H
#define ZORV_VMESSAGE_H

#include <utility>

#include "zorv/IRefCountable.h"
#include "zorv/VTask.h"

namespace zorv {

class ZORV_API VMessage : public VObject, public IRefCountable {
 public:
  VMessage();
  ~VMessage() override;

  virtual OsType GetCoalescingSignature() const;
  virtual void DoExecute();
  virtual bool DoCoalesce(const VMessage* inNewer);

  VError SendTo(IMessageable* inTarget);
  VError PostToAndWaitExecutingMessages(IMessageable* inTarget);

  IMessageable* GetTarget() const { return fTarget; }
  bool IsExecuted() const { return fExecuted != 0; }

  // Toolbox: runs DoExecute on the current task and marks the message executed.
  void Execute();
  // Toolbox: the message will not run (its task ended).
  void Abandon();
  // Toolbox: the message counts as run without running (coalesced into a queued one).
  void MarkExecuted();

 private:
  IMessageable* fTarget;
  volatile long fExecuted;
  volatile long fAbandoned;
  HANDLE fDoneEvent;          // made by PostToAndWaitExecutingMessages only
};

// A message that runs one callable (made in the caller's module; header code).
template <class F>
class VCallableMessage : public VMessage {
 public:
  explicit VCallableMessage(F&& inCallable) : fCallable(std::move(inCallable)) {}
  explicit VCallableMessage(const F& inCallable) : fCallable(inCallable) {}
  void DoExecute() override { fCallable(); }

 private:
  F fCallable;
};

// Runs a callable on the task serving inTarget: waiting until it ran (inWait true: the caller
// executes its own messages meanwhile) or not. VE_MEMORY_FULL when the message cannot be made.
template <class F>
VError RunOnTask(IMessageable* inTarget, F inCallable, bool inWait) {
  VCallableMessage<F>* msg = new VCallableMessage<F>(std::move(inCallable));
  if (msg == nullptr) return VE_MEMORY_FULL;
  VError err = inWait ? msg->PostToAndWaitExecutingMessages(inTarget) : msg->SendTo(inTarget);
  msg->Release();
  return err;
}

}  // namespace zorv

#endif
