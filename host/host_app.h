// The host application skeleton: starts the toolbox on its main thread, opens a real
// top-level window, and runs the main task's loop.
//
// One turn of the loop (RunOnce):
//   1. dispatch every queued window message (PeekMessage, TranslateMessage, DispatchMessage);
//   2. execute the toolbox messages sent to the main task and call the main task's idlers;
//   3. wait, alertably, for input, for a toolbox message or for a queued call (APC):
//      MsgWaitForMultipleObjectsEx(main task's wake event, QS_ALLINPUT,
//      MWMO_ALERTABLE | MWMO_INPUTAVAILABLE); APCs queued to the main thread run there.
// While idlers exist the wait is at most kIdleIntervalMs, so DoIdle runs at least that often.
// There is no other blocking on the main thread.
#ifndef HOST_HOST_APP_H
#define HOST_HOST_APP_H

#include <windows.h>

#include <functional>
#include <utility>

#include "zorv/zorv.h"

namespace host {

class HostApp {
 public:
  static const DWORD kIdleIntervalMs = 20;

  HostApp();
  ~HostApp();
  HostApp(const HostApp&) = delete;
  HostApp& operator=(const HostApp&) = delete;

  // Starts the toolbox on the calling thread (which becomes the main task) and opens the
  // top-level window (shown). False when the toolbox was already started elsewhere, the
  // window could not be made, or the desktop gives no message-only windows (host_desktop.h;
  // the reason goes to stderr).
  bool Start(HINSTANCE inInstance, const wchar_t* inTitle = L"Surf Pane host", int inWidth = 1024,
             int inHeight = 768);
  // Closes the window, ends the worker tasks and the toolbox.
  void Stop();
  bool IsStarted() const { return fStarted; }

  zorv::VWindow* GetWindow() const { return fWindow; }
  HWND GetHwnd() const { return fWindow ? fWindow->GetWindowRef() : nullptr; }
  zorv::VFrame* GetContentFrame() const { return fWindow ? fWindow->GetContentFrame() : nullptr; }

  // Places a frame (a view) in the window's content frame with the given bounds (content
  // coordinates), and finalizes it when asked: the toolbox sets its initialised state and
  // calls DoFinalizeInit.
  void PlaceView(zorv::VFrame* inView, const zorv::VRect& inBounds, bool inFinalize);
  // Takes a view out of the window: PrepareDispose when initialised, then SetParent(null).
  void RemoveView(zorv::VFrame* inView);

  // The main loop.
  // One turn, waiting at most inMaxWaitMs for something to do. False once WM_QUIT was seen.
  bool RunOnce(DWORD inMaxWaitMs);
  // Turns until WM_QUIT or until the window is gone; returns the quit code (0 for a window
  // closed).
  int Run();
  // Turns until the predicate is true or the time-out passed; returns the predicate's last
  // value. The predicate is tested before every turn.
  bool PumpUntil(const std::function<bool()>& inPredicate, DWORD inTimeoutMs);
  // Exactly inTurns turns, none waiting longer than inMaxWaitMs.
  void PumpTurns(int inTurns, DWORD inMaxWaitMs = 0);
  long GetTurnCount() const { return fTurns; }
  bool SawQuit() const { return fQuit; }
  int GetQuitCode() const { return fQuitCode; }

  // Worker tasks (threads with their own toolbox queue), with or without the main-task flag.
  zorv::VTask* StartTask(const char* inName, bool inMainTaskFlag);
  void EndTask(zorv::VTask* inTask);

  // Runs a callable on a task: waits until it ran (the caller executes its own messages
  // meanwhile; on the main task this serves the loop as a serving wait does) or not.
  template <class F>
  static bool RunOnTask(zorv::VTask* inTask, F inCallable, bool inWait) {
    return zorv::RunOnTask(inTask, std::move(inCallable), inWait) == zorv::VE_OK;
  }

  // Keeps the main task busy: sends the main task a message that blocks the main thread in a
  // plain wait until inRelease is signalled (or inLimitMs passed). The block starts at the
  // main loop's next turn. Returns false when the message could not be sent.
  bool KeepMainTaskBusyUntil(zorv::VSyncEvent* inRelease, DWORD inLimitMs);

 private:
  bool DispatchAll();

  bool fStarted;
  bool fQuit;
  int fQuitCode;
  long fTurns;
  zorv::VWindow* fWindow;
};

}  // namespace host

#endif
