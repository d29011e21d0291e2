// The host application skeleton.
#include "host_app.h"

#include <cstdio>

#include "host_desktop.h"

namespace host {

HostApp::HostApp() : fStarted(false), fQuit(false), fQuitCode(0), fTurns(0), fWindow(nullptr) {}

HostApp::~HostApp() { Stop(); }

bool HostApp::Start(HINSTANCE inInstance, const wchar_t* inTitle, int inWidth, int inHeight) {
  // A second call keeps the running window and ignores the title and size it is given.
  if (fStarted) return true;
  const std::string desktop = CheckMessageOnlyWindows();
  if (!desktop.empty()) {
    std::fprintf(stderr, "host: %s\n", desktop.c_str());
    return false;
  }
  if (!zorv::VToolbox::Init(inInstance ? inInstance : GetModuleHandleW(nullptr))) return false;
  fWindow = new zorv::VWindow(zorv::VString(inTitle), zorv::VRect(40, 40, inWidth, inHeight));
  // Stop returns early while fStarted is false, so a start that fails here has to undo Init
  // itself; the destructor would not.
  if (fWindow == nullptr || !fWindow->IsValid()) {
    delete fWindow;
    fWindow = nullptr;
    zorv::VToolbox::Deinit();
    return false;
  }
  fWindow->Show();
  fStarted = true;
  return true;
}

void HostApp::Stop() {
  if (!fStarted) return;
  // The window goes first, then the messages its destruction left in the queue are dispatched,
  // both while the toolbox is still up. Clearing fStarted at the end makes the destructor's call
  // after an explicit Stop do nothing.
  delete fWindow;
  fWindow = nullptr;
  DispatchAll();
  zorv::VToolbox::Deinit();
  fStarted = false;
}

void HostApp::PlaceView(zorv::VFrame* inView, const zorv::VRect& inBounds, bool inFinalize) {
  if (inView == nullptr || GetContentFrame() == nullptr) return;
  // The parent comes first because the bounds are in its coordinates; finalizing comes last, so
  // the view starts up with its place and size set.
  inView->SetParent(GetContentFrame());
  inView->SetBounds(inBounds);
  if (inFinalize) inView->FinalizeInit();
}

void HostApp::RemoveView(zorv::VFrame* inView) {
  if (inView == nullptr) return;
  // PrepareDispose runs while the view still has its parent. The view is not deleted here.
  if (inView->IsInitialized()) inView->PrepareDispose();
  inView->SetParent(nullptr);
}

bool HostApp::DispatchAll() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      fQuit = true;
      fQuitCode = static_cast<int>(msg.wParam);
      return false;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}

bool HostApp::RunOnce(DWORD inMaxWaitMs) {
  ++fTurns;
  if (!DispatchAll()) return false;
  zorv::VToolbox::ServeMainTask();
  zorv::VTask* main = zorv::VTask::GetCurrent();
  DWORD wait = inMaxWaitMs;
  // With INFINITE and one idler the wait becomes 20 ms; with toolbox messages already pending it
  // drops to 0.
  if (main->GetIdlerCount() > 0 && wait > kIdleIntervalMs) wait = kIdleIntervalMs;
  if (main->HasPendingMessages()) wait = 0;
  HANDLE wake = main->GetWakeEvent();
  MsgWaitForMultipleObjectsEx(1, &wake, wait, QS_ALLINPUT, MWMO_ALERTABLE | MWMO_INPUTAVAILABLE);
  // The second pass handles whatever ended the wait within the same turn, so a PumpUntil predicate
  // tested next sees its effect.
  if (!DispatchAll()) return false;
  zorv::VToolbox::ServeMainTask();
  return !fQuit;
}

int HostApp::Run() {
  while (!fQuit && fWindow != nullptr && fWindow->IsValid()) RunOnce(INFINITE);
  return fQuit ? fQuitCode : 0;
}

bool HostApp::PumpUntil(const std::function<bool()>& inPredicate, DWORD inTimeoutMs) {
  ULONGLONG deadline = GetTickCount64() + inTimeoutMs;
  for (;;) {
    if (inPredicate()) return true;
    ULONGLONG now = GetTickCount64();
    if (now >= deadline || fQuit) return inPredicate();
    // The subtraction cannot wrap, since now is below the deadline here. Waits are cut to 10 ms so
    // that a predicate whose change wakes nothing is still retested: with 25 ms left, the turn
    // waits at most 10.
    DWORD left = static_cast<DWORD>(deadline - now);
    RunOnce(left < 10 ? left : 10);
  }
}

void HostApp::PumpTurns(int inTurns, DWORD inMaxWaitMs) {
  for (int i = 0; i < inTurns && !fQuit; ++i) RunOnce(inMaxWaitMs);
}

zorv::VTask* HostApp::StartTask(const char* inName, bool inMainTaskFlag) {
  zorv::VTaskMgr* mgr = zorv::VTaskMgr::Get();
  return mgr ? mgr->CreateTask(inName, inMainTaskFlag) : nullptr;
}

void HostApp::EndTask(zorv::VTask* inTask) {
  zorv::VTaskMgr* mgr = zorv::VTaskMgr::Get();
  if (mgr) mgr->EndTask(inTask);
}

bool HostApp::KeepMainTaskBusyUntil(zorv::VSyncEvent* inRelease, DWORD inLimitMs) {
  zorv::VTaskMgr* mgr = zorv::VTaskMgr::Get();
  if (mgr == nullptr || inRelease == nullptr) return false;
  // The queued callable runs after this method has returned, so it holds a reference of its own.
  // The reference is given back once: by the callable after its wait, or below when the message
  // could not be sent.
  inRelease->Retain();
  HANDLE h = inRelease->GetHandle();
  bool ok = zorv::RunOnTask(mgr->GetMainMessageable(),
                            [inRelease, h, inLimitMs]() {
                              WaitForSingleObject(h, inLimitMs);  // a plain wait: the main task is busy
                              inRelease->Release();
                            },
                            false) == zorv::VE_OK;
  if (!ok) inRelease->Release();
  return ok;
}

}  // namespace host
