#include "component/area_plugin.h"

#include <atomic>

#include "component/web_area_document.h"
#include "include/cef_app.h"
#include "runtime/cef_runtime.h"
#include "runtime/message_pump.h"
#include "view/cef_client.h"
#include "zorv/VCriticalSection.h"
#include "zorv/VTask.h"

namespace {

const zorv::OsType kLocalizerKey = 0x77656263;   // 'webc'
const DWORD kMainThreadAccess = 0x1F03FF;        // STANDARD_RIGHTS_REQUIRED | SYNCHRONIZE | 0x3FF
const zorv::sLONG kStartUpWaitMs = 500;

VSurfpaneComponentCEF* sPrimaryPlugin = nullptr;
CefQueryHandler* sQueryHandler = nullptr;

// CEF's start-up, process-wide. The started mark is set after either path, whatever start-up
// achieved, and never cleared; the main task also sets it in the same step in which it runs the
// start-up, so a primary plug-in destroyed on the main task right after it (before a waiting
// task got to set the mark) finds it set and shuts CEF down. A start-up request that another
// task has queued to the main task is shared: a second caller on another task waits on the same
// event (at most 500 ms) instead of queueing another one, and InitializeCEF itself runs its
// steps at most once, so a queued request that arrives after the main task started CEF directly
// does nothing.
std::atomic<bool> sCefStartedMark{false};
zorv::VCriticalSection sStartLock;
zorv::VSyncEvent* sPendingStartEvent = nullptr;  // the queued request's event, while it waits

bool IsOnMainTask() {
  zorv::VTaskMgr* manager = zorv::VTaskMgr::sInstance;
  return manager != nullptr && zorv::VTask::GetCurrent() == manager->GetMainTask();
}

// The main task's step of the start-up: the mark, then InitializeCEF.
void StartCefOnMainTask() {
  {
    zorv::VCriticalSectionLocker guard(sStartLock);
    sCefStartedMark.store(true);
  }
  InitializeCEF();
}

void StartCefFromOtherTask() {
  zorv::VTaskMgr* manager = zorv::VTaskMgr::sInstance;
  zorv::VSyncEvent* shared = nullptr;
  VMessageCefInit* message = nullptr;
  zorv::VSyncEvent* event = nullptr;
  {
    // Testing for a queued request and queueing one are a single step, so two tasks that ask
    // at the same moment queue one request between them.
    zorv::VCriticalSectionLocker guard(sStartLock);
    if (sCefStartedMark.load()) {
      return;
    }
    if (sPendingStartEvent != nullptr) {
      shared = sPendingStartEvent;
      shared->Retain();
    } else {
      message = new VMessageCefInit();
      if (message == nullptr) {
        return;
      }
      event = message->GetEvent();
      sPendingStartEvent = event;
    }
  }
  if (shared != nullptr) {
    shared->Lock(kStartUpWaitMs);
    shared->Release();
    return;
  }

  if (manager != nullptr) {
    // From the moment the request is queued, code of this module is due to run on the main
    // task: the module stays loaded for the rest of the process, even when the host frees it.
    surfpane_runtime::PinComponentModule();
    message->SendTo(manager->GetMainMessageable());
  }
  if (event != nullptr) {
    event->Lock(kStartUpWaitMs);
  }
  {
    zorv::VCriticalSectionLocker guard(sStartLock);
    sCefStartedMark.store(true);
    sPendingStartEvent = nullptr;
  }
  // The task system keeps its own reference until the message has run.
  message->Release();
}

// Runs CEF's shut-down on the main task, for a primary plug-in destroyed on another task.
// On the main task: the browsers of views the host has not disposed yet are closed first, by
// their windows, so that CEF's last passes deliver their OnBeforeClose and CefShutdown meets
// none; then CEF shuts down. Asked for from inside a pass of the pump, both wait until the pass
// has ended (CEF's last release deletes the pump that runs it).
// How long the shut-down lets CEF finish the closes (and a browser still being made arrive and
// close) before it shuts CEF down all the same.
constexpr DWORD kBrowsersGoneWaitMs = 5000;

// CEF's passes run until no browser of this module is open or still coming, at most
// kBrowsersGoneWaitMs. CefShutdown with a browser still being made crashes the engine on one of
// its threads, and the ten passes of the shut-down are not always enough for one to arrive (a
// busy machine, a slow renderer start). Without CEF started, or with it stopped, nothing runs.
void WaitForBrowsersGone() {
  if (!surfpane_runtime::IsCefLibraryBound() || !surfpane_runtime::WasCefInitialized() ||
      surfpane_runtime::WasCefShutDown()) {
    return;
  }
  const DWORD start = GetTickCount();
  while (CefKzClient::AnyBrowserOpenOrComing() && GetTickCount() - start < kBrowsersGoneWaitMs) {
    CefDoMessageLoopWork();
    Sleep(10);
  }
}

void ShutDownBrowsersAndCEF() {
  if (VMessageLoopPumpCEF::IsPassRunning()) {
    VMessageLoopPumpCEF::RunWhenNoPassRuns(&ShutDownBrowsersAndCEF);
    return;
  }
  CefKzClient::CloseAllBrowsersForShutDown();
  WaitForBrowsersGone();
  ShutdownCEF();
}

class VMessageCefShutdown : public zorv::VMessage {
 public:
  void DoExecute() override { ShutDownBrowsersAndCEF(); }
};

// CEF's shut-down belongs to the thread that started it, the main task's. From another task it
// is carried there and not waited for (the main task may be waiting for this one): it runs when
// the main task next serves its messages. The module stays loaded for the queued message.
void ShutdownCefOnMainTask() {
  zorv::VTaskMgr* manager = zorv::VTaskMgr::sInstance;
  if (manager == nullptr || IsOnMainTask()) {
    ShutDownBrowsersAndCEF();
    return;
  }
  surfpane_runtime::PinComponentModule();
  VMessageCefShutdown* message = new VMessageCefShutdown();
  if (message == nullptr) return;
  message->SendTo(manager->GetMainMessageable());
  message->Release();
}

void EnsureCefStarted() {
  if (sCefStartedMark.load()) {
    return;
  }
  if (IsOnMainTask()) {
    StartCefOnMainTask();
  } else {
    StartCefFromOtherTask();
  }
  sCefStartedMark.store(true);
}

}  // namespace

zorv::CComponent* CreateAreaPlugin(unsigned long inGroup) {
  if (inGroup != kSurfpanePluginGroup && inGroup != kSurfpanePluginAltGroup) {
    return nullptr;
  }
  VSurfpaneComponentCEF* plugin = new VSurfpaneComponentCEF();
  if (plugin == nullptr) {
    return nullptr;
  }
  return static_cast<CSurfpaneComponentCEF*>(plugin);
}

VSurfpaneComponentCEF::VSurfpaneComponentCEF()
    : fMainThread(nullptr), fBundleFolder(nullptr), fLocalizationManager(nullptr) {
  if (sPrimaryPlugin == nullptr) {
    sPrimaryPlugin = this;
  }

  zorv::VTaskMgr* manager = zorv::VTaskMgr::sInstance;
  if (manager != nullptr) {
    fMainThread = OpenThread(kMainThreadAccess, FALSE, manager->GetMainThreadID());
  }

  SurfpaneComponentLibrary* library = SurfpaneComponentLibrary::GetModuleLibrary();
  zorv::VLibrary* host = (library != nullptr) ? library->GetLibrary() : nullptr;
  if (host != nullptr) {
    fBundleFolder = host->RetainFolder(zorv::VLibrary::kBUNDLE_FOLDER);
  }
  if (fBundleFolder == nullptr) {
    return;  // no folder: no localization manager and no localizer registration
  }

  fLocalizationManager = new zorv::VLocalizationManager(
      zorv::VComponentManager::GetLocalizationLanguage(fBundleFolder, true, 0));
  if (fLocalizationManager != nullptr) {
    fLocalizationManager->LoadDefaultLocalizationFoldersForComponentOrPlugin(fBundleFolder);
  }
  zorv::VErrorBase::RegisterLocalizer(kLocalizerKey, fLocalizationManager);
}

VSurfpaneComponentCEF::~VSurfpaneComponentCEF() {
  zorv::VErrorBase::UnregisterLocalizer(kLocalizerKey);
  zorv::ReleaseRefCountable(&fLocalizationManager);
  zorv::ReleaseRefCountable(&fBundleFolder);
  if (fMainThread != nullptr) {
    CloseHandle(fMainThread);
    fMainThread = nullptr;
  }
  if (sPrimaryPlugin == this) {
    sPrimaryPlugin = nullptr;
    if (sCefStartedMark.load()) {
      ShutdownCefOnMainTask();
    }
  }
}

CefQueryHandler* VSurfpaneComponentCEF::GetCefQueryHandler() { return sQueryHandler; }

void VSurfpaneComponentCEF::GetPluginName(zorv::VString& outName) { outName = "Surf Pane"; }

void VSurfpaneComponentCEF::GetAreaName(void* /*inReserved*/, zorv::VString& outName) {
  outName = "Web";
}

CSurfpaneCEF* VSurfpaneComponentCEF::CreateAreaDocument() {
  EnsureCefStarted();
  VSurfpaneCEF* document = new VSurfpaneCEF();
  return (document != nullptr) ? static_cast<CSurfpaneCEF*>(document) : nullptr;
}

void VSurfpaneComponentCEF::SetCefQueryHandler(CefQueryHandler* inHandler) {
  sQueryHandler = inHandler;
}

VSurfpaneComponentCEF* VSurfpaneComponentCEF::GetPrimary() { return sPrimaryPlugin; }

bool VSurfpaneComponentCEF::IsCefStartedMarkSet() { return sCefStartedMark.load(); }

VMessageCefInit::VMessageCefInit() : fEvent(new zorv::VSyncEvent()) {}

VMessageCefInit::~VMessageCefInit() { zorv::ReleaseRefCountable(&fEvent); }

void VMessageCefInit::DoExecute() {
  StartCefOnMainTask();
  if (fEvent != nullptr) {
    fEvent->Unlock();
  }
}
