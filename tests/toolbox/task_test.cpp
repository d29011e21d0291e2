// Tasks and messages across threads: the main task, worker tasks with and without the flag,
// foreign threads, SendTo, PostToAndWaitExecutingMessages, VMethodCallMessage, idlers.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "toolbox_env.h"

using namespace zorv;
using tbtest::App;

namespace {

// Runs work on three kinds of thread, namely the main task, two toolbox workers (one flagged, one
// not) and plain std::threads, and checks where it ran and in what order. The test body itself is
// on the main task, so messages sent there run only while the test pumps the loop or serves a
// wait. Jobs that need the main task are therefore started on a worker without waiting, and the
// test then pumps until an atomic flag is set. TearDown ends both workers and expects the live
// counts to be back at their start.
class TaskTest : public testing::Test {
 protected:
  void SetUp() override {
    flagged = App().StartTask("flagged", true);
    plain = App().StartTask("plain", false);
    ASSERT_NE(flagged, nullptr);
    ASSERT_NE(plain, nullptr);
  }
  void TearDown() override {
    App().EndTask(flagged);
    App().EndTask(plain);
    EXPECT_EQ(before.Differences(), "");
  }
  // Built with the fixture, so the snapshot is taken before SetUp starts the workers; they have to
  // be ended before it is compared.
  tbtest::LiveCounts before;
  VTask* flagged = nullptr;
  VTask* plain = nullptr;
};

// A copy of what one thread sees about itself, so that the main thread can check it afterwards.
struct TaskView {
  bool isMain;
  bool flag;
  VTaskID id;
  DWORD thread;
  VTask* task;
};

// Describes the calling thread, so it has to be called on the thread in question.
TaskView Look() {
  VTask* t = VTask::GetCurrent();
  return TaskView{VTask::IsCurrentMain(), t->GetMainTaskFlag(), VTaskMgr::GetCurrentTaskID(), GetCurrentThreadId(), t};
}

TEST_F(TaskTest, MainTaskAndWorkersWithAndWithoutTheFlag) {
  VTaskMgr* mgr = VTaskMgr::sInstance;
  ASSERT_NE(mgr, nullptr);
  TaskView main = Look();
  EXPECT_TRUE(main.isMain);
  EXPECT_TRUE(main.flag);
  EXPECT_EQ(main.task, mgr->GetMainTask());
  EXPECT_EQ(mgr->GetMainThreadID(), GetCurrentThreadId());
  EXPECT_EQ(mgr->GetMainMessageable()->GetMessagingTask(), main.id);

  TaskView f{}, p{};
  // The last argument, true, makes the call wait until the lambda has run; f is filled when the
  // checks below read it.
  ASSERT_TRUE(host::HostApp::RunOnTask(flagged, [&]() { f = Look(); }, true));
  ASSERT_TRUE(host::HostApp::RunOnTask(plain, [&]() { p = Look(); }, true));
  EXPECT_FALSE(f.isMain);
  EXPECT_TRUE(f.flag);
  EXPECT_EQ(f.task, flagged);
  EXPECT_EQ(f.thread, flagged->GetThreadID());
  EXPECT_FALSE(p.isMain);
  EXPECT_FALSE(p.flag);
  EXPECT_EQ(p.task, plain);
  EXPECT_NE(f.thread, main.thread);
  EXPECT_NE(f.id, p.id);
  EXPECT_EQ(flagged->GetMessagingTask(), f.id);

  // The flag is switchable.
  flagged->SetMainTaskFlag(false);
  // Looks from the worker itself again, so the change made on the main thread has to be visible
  // there.
  ASSERT_TRUE(host::HostApp::RunOnTask(flagged, [&]() { f = Look(); }, true));
  EXPECT_FALSE(f.flag);
  EXPECT_EQ(flagged->fMainTaskFlag, 0);
}

TEST_F(TaskTest, ForeignThreadsGetAnUnflaggedTaskOfTheirOwn) {
  TaskView a{}, b{};
  // The toolbox did not start this thread, yet GetCurrent has to supply a task for it. After the
  // join only the pointer value and the copied fields are used, because the task ended with the
  // thread.
  std::thread t1([&]() { a = Look(); });
  t1.join();
  std::thread t2([&]() {
    b = Look();
    EXPECT_EQ(VTask::GetCurrent(), b.task) << "stable within the thread";
  });
  t2.join();
  EXPECT_FALSE(a.isMain);
  EXPECT_FALSE(a.flag);
  EXPECT_NE(a.task, nullptr);
  EXPECT_NE(a.id, b.id);
  EXPECT_NE(a.id, VTaskMgr::GetCurrentTaskID());
  EXPECT_EQ(VTaskMgr::sInstance->GetTaskByID(a.id), nullptr) << "ended with its thread";
}

// Writes down the thread that executed it. Zero in the atomic means not run yet, and the atomic
// must outlive the message.
class RecordingMessage : public VMessage {
 public:
  explicit RecordingMessage(std::atomic<DWORD>* ioThread) : fThread(ioThread) {}
  void DoExecute() override { fThread->store(GetCurrentThreadId()); }

 private:
  std::atomic<DWORD>* fThread;
};

TEST_F(TaskTest, SendToKeepsAReferenceUntilTheMessageRanOnTheTarget) {
  std::atomic<DWORD> ranOn(0);
  RecordingMessage* m = new RecordingMessage(&ranOn);
  // A manual-reset event, used because waiting on it does not run the message loop.
  HANDLE sent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // Sent from a worker to the main task; the sender releases at once.
  ASSERT_TRUE(host::HostApp::RunOnTask(plain, [&]() {
    EXPECT_EQ(m->SendTo(VTaskMgr::sInstance->GetMainMessageable()), VE_OK);
    m->Release();
    SetEvent(sent);
  }, false));
  // Pumping here would run the message and spoil the next three checks, which need it still in the
  // queue.
  ASSERT_EQ(WaitForSingleObject(sent, 5000), WAIT_OBJECT_0);  // the main loop is not served meanwhile
  CloseHandle(sent);
  EXPECT_EQ(ranOn.load(), 0u) << "not run before the main loop serves it";
  EXPECT_GT(VInstrument::GetLiveCount(kLIVE_MESSAGE), 0) << "the queue holds it";
  // Creation gives 1, SendTo makes it 2 and the sender's Release brings it back to 1. Once the
  // loop has run the message that last reference goes too, so m must not be touched after the
  // pump.
  EXPECT_EQ(m->GetRefCount(), 1) << "the queue's reference";
  ASSERT_TRUE(App().PumpUntil([&]() { return ranOn.load() != 0; }, 5000));
  EXPECT_EQ(ranOn.load(), GetCurrentThreadId());
}

TEST_F(TaskTest, SendToAnEndedTaskFails) {
  VTask* gone = App().StartTask("gone", false);
  // Read before EndTask, since the task object cannot be asked afterwards.
  VTaskID id = gone->GetID();
  App().EndTask(gone);
  std::atomic<DWORD> ranOn(0);
  RecordingMessage* m = new RecordingMessage(&ranOn);
  // A target that knows nothing but an id, so the send has to find out from the id alone that the
  // task is gone.
  struct Target : IMessageable {
    VTaskID id;
    VTaskID GetMessagingTask() const override { return id; }
  } target;
  target.id = id;
  EXPECT_EQ(m->SendTo(&target), VE_TASK_ENDED);
  EXPECT_EQ(m->SendTo(nullptr), VE_INVALID_PARAMETER);
  // The failed sends must not have kept a reference, so this one Release frees the message; a
  // leftover would show up in TearDown.
  m->Release();
}

TEST_F(TaskTest, PostToAndWaitReturnsAfterTheTargetRanItAndServesTheCaller) {
  // A flagged worker waits for the main task; while it waits, the main task's message sends
  // the worker a message of its own and waits for it: it runs on the worker inside the wait.
  std::atomic<DWORD> innerRanOn(0);
  std::atomic<bool> outerDone(false);
  std::atomic<bool> outerBeforeReturn(false);
  bool ok = false;
  std::atomic<bool> finished(false);
  VSyncEvent* innerDone = new VSyncEvent();
  // Not waited for: the main task has to go on to the pump below, or the worker's message to it
  // would never run.
  ASSERT_TRUE(host::HostApp::RunOnTask(flagged, [&]() {
    VError err = RunOnTask(VTaskMgr::sInstance->GetMainMessageable(), [&]() {
      RunOnTask(flagged, [&]() {
        innerRanOn.store(GetCurrentThreadId());
        innerDone->Unlock();
      }, false);
      // The main task now waits for the worker, which is itself waiting for the main task. Only
      // because the worker runs incoming messages during its wait does this end before the five
      // seconds are up.
      innerDone->Lock(5000);
      outerDone.store(true);
    }, true);
    // Sampled right after the return. Checked later it would prove nothing, since the main task
    // would have finished by then anyway.
    outerBeforeReturn.store(outerDone.load());
    ok = err == VE_OK;
    finished.store(true);
  }, false));
  // Longer than the inner limit of 5000 ms, so a failed inner wait ends first and shows up as a
  // wrong value.
  ASSERT_TRUE(App().PumpUntil([&]() { return finished.load(); }, 10000));
  EXPECT_TRUE(ok);
  EXPECT_TRUE(outerBeforeReturn.load()) << "returned only after the main task ran it";
  EXPECT_EQ(innerRanOn.load(), flagged->GetThreadID()) << "the waiting task executed the message sent to it";
  innerDone->Release();
}

TEST_F(TaskTest, PostToAndWaitOnTheOwnTaskRunsAtOnce) {
  std::atomic<DWORD> ranOn(0);
  RecordingMessage* m = new RecordingMessage(&ranOn);
  // Caller and target are the same task and nothing pumps the loop, so the message has to run
  // inside this call.
  EXPECT_EQ(m->PostToAndWaitExecutingMessages(VTaskMgr::sInstance->GetMainMessageable()), VE_OK);
  EXPECT_EQ(ranOn.load(), GetCurrentThreadId());
  EXPECT_TRUE(m->IsExecuted());
  m->Release();
}

// Gives every instance the same signature, so a queued one is asked to take in a later one.
// fMerged counts how often that happened, fRuns how often any instance really executed.
class CoalescingMessage : public VMessage {
 public:
  explicit CoalescingMessage(long* ioRuns) : fRuns(ioRuns) {}
  OsType GetCoalescingSignature() const override { return 'coal'; }
  // Called on the message already in the queue; true means that the later one need not be queued.
  bool DoCoalesce(const VMessage*) override {
    ++fMerged;
    return true;
  }
  void DoExecute() override { ++*fRuns; }
  long fMerged = 0;

 private:
  long* fRuns;
};

TEST_F(TaskTest, AQueuedMessageCanTakeInALaterOneOfItsKind) {
  long runs = 0;
  IMessageable* mainTarget = VTaskMgr::sInstance->GetMainMessageable();
  CoalescingMessage* first = new CoalescingMessage(&runs);
  CoalescingMessage* second = new CoalescingMessage(&runs);
  ASSERT_EQ(first->SendTo(mainTarget), VE_OK);
  ASSERT_EQ(second->SendTo(mainTarget), VE_OK);
  // The merge happens inside the second SendTo, before the loop has turned once.
  EXPECT_EQ(first->fMerged, 1);
  EXPECT_TRUE(second->IsExecuted()) << "counts as run for its sender";
  second->Release();
  App().PumpTurns(1);
  // Two sends but one execution: the second message is marked as executed although its DoExecute
  // never ran.
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(first->IsExecuted());
  first->Release();
}

// Receives the carried calls and records arguments and thread. Its methods cover a value, a const
// reference, a changeable reference, no argument and a returned result.
class Target {
 public:
  virtual ~Target() {}
  virtual void Show(bool inShow) {
    shown = inShow;
    thread = GetCurrentThreadId();
  }
  virtual void Move(const VMouseEvent& inEvent, VPointOf<float>& ioWhere) {
    button = inEvent.GetButton();
    ioWhere.x += 1;  // through the caller's address
    thread = GetCurrentThreadId();
  }
  virtual void Detach() { detached = true; }
  virtual int Sum(int a, const int& b) { return a + b; }
  bool shown = false;
  bool detached = false;
  long button = 0;
  DWORD thread = 0;
};

TEST_F(TaskTest, MethodCallMessageCarriesValueAndReferenceArguments) {
  Target target;
  VMouseEvent evt(VPointOf<float>(5, 6), 1, 1, 0);
  VPointOf<float> where(10, 20);
  int b = 3;
  int sum = 0;
  std::atomic<bool> done(false);
  ASSERT_TRUE(host::HostApp::RunOnTask(flagged, [&]() {
    IMessageable* mainTarget = VTaskMgr::sInstance->GetMainMessageable();
    // The template names the class, the member pointer type, the result type and then each
    // argument type; VoidTypeT<void> stands in where the method returns nothing.
    auto* show = new VMethodCallMessage<Target, void (Target::*)(bool), VoidTypeT<void>, bool>(&target, &Target::Show, true);
    show->PostToAndWaitExecutingMessages(mainTarget);
    show->Release();
    // The argument types are spelled out as references, so the message refers to the caller's
    // where instead of a copy. Move adds 1 to x through it, which turns 10 into 11 in the test's
    // own variable.
    auto* move = new VMethodCallMessage<Target, void (Target::*)(const VMouseEvent&, VPointOf<float>&), VoidTypeT<void>,
                                        const VMouseEvent&, VPointOf<float>&>(&target, &Target::Move, evt, where);
    move->PostToAndWaitExecutingMessages(mainTarget);
    move->Release();
    auto* detach = new VMethodCallMessage<Target, void (Target::*)()>(&target, &Target::Detach);
    detach->PostToAndWaitExecutingMessages(mainTarget);
    detach->Release();
    auto* add = new VMethodCallMessage<Target, int (Target::*)(int, const int&), int, int, const int&>(&target, &Target::Sum, 4, b);
    add->PostToAndWaitExecutingMessages(mainTarget);
    // The result exists only after the wait has returned and must be read before Release gives up
    // the message; here it is 4 + 3 = 7.
    sum = add->GetResult();
    add->Release();
    done.store(true);
  }, false));
  // The four messages are executed by this thread while it pumps, one after the other, because the
  // worker waits for each before building the next.
  ASSERT_TRUE(App().PumpUntil([&]() { return done.load(); }, 5000));
  EXPECT_TRUE(target.shown);
  EXPECT_TRUE(target.detached);
  EXPECT_EQ(target.button, 1);
  EXPECT_EQ(where.x, 11) << "the reference argument is the caller's object";
  EXPECT_EQ(target.thread, GetCurrentThreadId()) << "ran on the main task";
  EXPECT_EQ(sum, 7);
}

// The shape of the browser view: the carried operation is a virtual of an interface that is
// not the first base, so the member pointer needs a this-adjustment and a virtual dispatch.
class ICarried {
 public:
  virtual ~ICarried() {}
  virtual void Show(bool inShow) = 0;
};
// VObject comes first, so the ICarried part lies at a different address from the whole object
// whenever VObject takes up room.
class Carrier : public VObject, public ICarried {
 public:
  void Show(bool inShow) override {
    shown = inShow;
    // Keeps the address the override was called with, to be compared with the object's own.
    self = this;
  }
  bool shown = false;
  Carrier* self = nullptr;
};

TEST_F(TaskTest, MethodCallMessageThroughAnInterfaceOperationAdjustsThis) {
  Carrier* carrier = new Carrier();
  std::atomic<bool> done(false);
  ASSERT_TRUE(host::HostApp::RunOnTask(flagged, [&]() {
    // The pointer to ICarried::Show is converted to a member pointer of Carrier, and the
    // conversion carries the offset of the base. A message that lost the offset would call through
    // the wrong address.
    auto* m = new VMethodCallMessage<Carrier, void (Carrier::*)(bool), VoidTypeT<void>, bool>(carrier, &ICarried::Show,
                                                                                               true);
    m->PostToAndWaitExecutingMessages(VTaskMgr::sInstance->GetMainMessageable());
    m->Release();
    done.store(true);
  }, false));
  ASSERT_TRUE(App().PumpUntil([&]() { return done.load(); }, 5000));
  EXPECT_TRUE(carrier->shown);
  EXPECT_EQ(carrier->self, carrier) << "the override ran on the whole object";
  delete carrier;
}

// The fields are atomic because DoIdle may write them on a worker while the test reads them on the
// main thread.
class CountingIdler : public IIdleable {
 public:
  void DoIdle() override {
    ++calls;
    thread = GetCurrentThreadId();
  }
  std::atomic<long> calls{0};
  std::atomic<DWORD> thread{0};
};

TEST_F(TaskTest, IdlersRunOnTheTaskThatStartedIdling) {
  CountingIdler mainIdler;
  mainIdler.StartIdling();
  EXPECT_TRUE(mainIdler.IsIdling());
  // Three calls, to show that idling repeats and is not a single callback.
  ASSERT_TRUE(App().PumpUntil([&]() { return mainIdler.calls.load() >= 3; }, 5000));
  EXPECT_EQ(mainIdler.thread.load(), GetCurrentThreadId());
  mainIdler.StopIdling();
  // Taken after StopIdling, so even one late call during the next three turns would make the
  // numbers differ.
  long after = mainIdler.calls.load();
  App().PumpTurns(3);
  EXPECT_EQ(mainIdler.calls.load(), after) << "no call after StopIdling";

  CountingIdler workerIdler;
  // Idling belongs to the task that calls StartIdling, so the call itself has to be made on the
  // worker.
  ASSERT_TRUE(host::HostApp::RunOnTask(plain, [&]() { workerIdler.StartIdling(); }, true));
  ASSERT_TRUE(App().PumpUntil([&]() { return workerIdler.calls.load() >= 2; }, 5000));
  EXPECT_EQ(workerIdler.thread.load(), plain->GetThreadID());
  // Called from another task, and before workerIdler goes out of scope, since the worker calls
  // into it until then.
  workerIdler.StopIdling();
}

// An idler whose DoIdle takes a while (its work: about 150 ms), so that a StopIdling from
// another thread meets a DoIdle in progress.
class SlowIdler : public IIdleable {
 public:
  // A manual-reset event stays set, so the test sees it even if DoIdle began before the wait.
  SlowIdler() : entered(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~SlowIdler() override { CloseHandle(entered); }
  void DoIdle() override {
    // Only the first pass does the long work; later idle calls return at once.
    if (finished.load()) return;
    SetEvent(entered);
    ULONGLONG end = GetTickCount64() + 150;
    while (GetTickCount64() < end) {
    }
    // The last step of DoIdle, so a caller that sees true knows the work was complete.
    finished.store(true);
  }
  HANDLE entered;
  std::atomic<bool> finished{false};
};

TEST_F(TaskTest, StopIdlingFromAnotherTaskWaitsForADoIdleInProgress) {
  SlowIdler idler;
  ASSERT_TRUE(host::HostApp::RunOnTask(plain, [&]() { idler.StartIdling(); }, true));
  // Makes sure that the worker is inside DoIdle; otherwise StopIdling might find nothing to wait
  // for.
  ASSERT_EQ(WaitForSingleObject(idler.entered, 5000), WAIT_OBJECT_0);
  // The idler is a local variable, so an early return would let it be destroyed while the worker
  // is still using it.
  idler.StopIdling();  // from the main task, while the worker is inside DoIdle
  EXPECT_TRUE(idler.finished.load()) << "StopIdling returned while DoIdle was still running";
  EXPECT_FALSE(idler.IsIdling());
}

TEST_F(TaskTest, AnIdlerOfAnEndedTaskIsLeftNotIdling) {
  CountingIdler idler;
  VTask* shortLived = App().StartTask("short-lived", false);
  ASSERT_NE(shortLived, nullptr);
  ASSERT_TRUE(host::HostApp::RunOnTask(shortLived, [&]() { idler.StartIdling(); }, true));
  EXPECT_EQ(idler.GetIdlingTask(), shortLived);
  // Ending the task has to clear the idler's link to it, because the idler lives on and its
  // destructor runs later.
  App().EndTask(shortLived);
  EXPECT_FALSE(idler.IsIdling()) << "the idler still points at the freed task";
  idler.StopIdling();  // harmless now, as is the destructor's
  // It can idle again, on another task.
  idler.StartIdling();
  EXPECT_EQ(idler.GetIdlingTask(), VTask::GetCurrent());
  ASSERT_TRUE(App().PumpUntil([&]() { return idler.calls.load() >= 1; }, 5000));
  idler.StopIdling();
}

TEST_F(TaskTest, KeepMainTaskBusyBlocksTheLoopUntilReleased) {
  VSyncEvent* release = new VSyncEvent();
  // The event is signalled by the worker job queued below, so this call has to return first and
  // the blocking happen later, in the loop.
  ASSERT_TRUE(App().KeepMainTaskBusyUntil(release, 10000));
  std::atomic<bool> ranOnMain(false);
  std::atomic<bool> answeredInTime(true);
  std::atomic<ULONGLONG> waited(0);
  // A worker asks the busy main task for work and waits 300 ms for it: no answer in time.
  ASSERT_TRUE(host::HostApp::RunOnTask(plain, [&]() {
    VSyncEvent* answer = new VSyncEvent();
    RunOnTask(VTaskMgr::sInstance->GetMainMessageable(), [&ranOnMain, answer]() {
      ranOnMain.store(true);
      answer->Unlock();
      answer->Release();
    }, false);
    answer->Retain();
    ULONGLONG t0 = GetTickCount64();
    answeredInTime.store(answer->Lock(300));
    waited.store(GetTickCount64() - t0);
    answer->Release();
    // Comes only after the timed wait has ended, so the main task cannot be freed early and answer
    // in time.
    release->Unlock();
  }, false));
  // The request is late, not lost: once released, the loop still runs it.
  ASSERT_TRUE(App().PumpUntil([&]() { return ranOnMain.load(); }, 10000));
  EXPECT_FALSE(answeredInTime.load());
  // Compared with 280 and not 300 because GetTickCount64 moves in steps of some 10 to 16 ms.
  EXPECT_GE(waited.load(), 280u);
  release->Release();
}

}  // namespace
