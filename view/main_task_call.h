// Carrying an operation of XWebViewCEF to the host's main task.
//
// Five operations (AttachToView, DetachFromView, ShowBrowserWindow, SetParentView and the
// native-message path of SendMouseEvent) do window work that belongs on the main task, CEF's UI
// thread. At their start they call CarryToMainTask: when the calling task has the toolbox's
// main-task flag and is not the main task, the call is posted to the main task as a
// zorv::VMethodCallMessage and the caller waits, with no time limit, executing the messages that
// other tasks send it meanwhile; the main task then runs the same interface operation on the
// same object, where IsCurrentMain is true and the operation's own steps run. Reference
// arguments are read on the main task from the waiting caller's objects.
#pragma once

#include <utility>

#include "view/web_view_impl_interface.h"
#include "zorv/zorv.h"

class XWebViewCEF;

// The record of one call to be carried: the target, the interface operation (dispatched through
// the interface's table) and the main task's message target, or null when the calling task is
// the task that serves it.
template <class... Params>
struct MainTaskCall {
  XWebViewCEF* fTarget;
  void (IWebViewImpl::*fOperation)(Params...);
  zorv::IMessageable* fReceiver;
};

// The main task's message target, or null when there is none or the calling task serves it.
inline zorv::IMessageable* GetMainTaskReceiver() {
  zorv::VTaskMgr* mgr = zorv::VTaskMgr::sInstance;
  if (mgr == nullptr) return nullptr;
  zorv::IMessageable* receiver = mgr->GetMainMessageable();
  if (receiver == nullptr) return nullptr;
  if (receiver->GetMessagingTask() == zorv::VTaskMgr::GetCurrentTaskID()) return nullptr;
  return receiver;
}

// True when the call was carried (it ran on the main task, or could not be made): the operation
// then returns at once. False: the operation goes on with its own steps on the calling task.
template <class... Params, class... Args>
bool CarryToMainTask(XWebViewCEF* target, void (IWebViewImpl::*operation)(Params...),
                     Args&&... args) {
  zorv::VTask* task = zorv::VTask::GetCurrent();
  if (task == nullptr || task->fMainTaskFlag == 0 || zorv::VTask::IsCurrentMain()) return false;

  MainTaskCall<Params...> call{target, operation, GetMainTaskReceiver()};
  if (call.fReceiver == nullptr) return false;

  typedef void (XWebViewCEF::*MemberFn)(Params...);
  typedef zorv::VMethodCallMessage<XWebViewCEF, MemberFn, zorv::VoidTypeT<void>, Params...> Msg;
  Msg* message = new Msg(call.fTarget, static_cast<MemberFn>(call.fOperation),
                         std::forward<Args>(args)...);
  if (message == nullptr) return true;  // no memory: nothing runs

  // The sender's reference goes on every way out, an exception included.
  struct Releaser {
    zorv::VMessage* fMessage;
    ~Releaser() { fMessage->Release(); }
  } releaser{message};
  message->PostToAndWaitExecutingMessages(call.fReceiver);
  return true;
}
