// The area plug-in: the one component type ('webc', group 'area') that the library creates
// for the host, and the place where the component meets the rest of the host process.
//
// - Every plug-in object opens a handle to the thread of the host's main task, keeps the
//   component's bundle folder and makes a localization manager for the component's language,
//   registered with the toolbox under 'webc'.
// - The first plug-in object made while none is primary becomes the primary instance of the
//   process; the runtime reads the folder from it, the browser view the main-thread handle and
//   the localizer, and the host's query handler is kept beside it.
// - The first document request of the process starts CEF, on the host's main task; destroying
//   the primary instance after that shuts CEF down.
#pragma once

#include <windows.h>

#include "component/component_library.h"
#include "include/query_handler.h"
#include "include/surfpane_document.h"
#include "include/surfpane_plugin.h"
#include "zorv/VFilePath.h"
#include "zorv/VLocalization.h"
#include "zorv/VMessage.h"
#include "zorv/VSyncEvent.h"

class VSurfpaneComponentCEF : public zorv::VAreaPluginImp<CSurfpaneComponentCEF> {
 public:
  // Runs under the component library's critical section (CreateComponent).
  VSurfpaneComponentCEF();
  ~VSurfpaneComponentCEF() override;

  // VObject side: the host's query handler, or null.
  virtual CefQueryHandler* GetCefQueryHandler();

  // CPlugin and CAreaPlugin operations of this component.
  void GetPluginName(zorv::VString& outName) override;
  void GetAreaName(void* inReserved, zorv::VString& outName) override;
  CSurfpaneCEF* CreateAreaDocument() override;
  void SetCefQueryHandler(CefQueryHandler* inHandler) override;

  // What the primary instance offers to the rest of the component (each may be null).
  HANDLE GetMainThreadHandle() const { return fMainThread; }
  zorv::VFolder* GetBundleFolder() const { return fBundleFolder; }
  zorv::VLocalizationManager* GetLocalizationManager() const { return fLocalizationManager; }
  zorv::ILocalizer* GetLocalizer() const { return fLocalizationManager; }

  // The primary plug-in instance of the process: null before the first plug-in object is made
  // and after the primary one is destroyed.
  static VSurfpaneComponentCEF* GetPrimary();
  // Whether CEF's start-up was asked for (set by the first document request; never cleared).
  static bool IsCefStartedMarkSet();

 private:
  HANDLE fMainThread;
  zorv::VFolder* fBundleFolder;
  zorv::VLocalizationManager* fLocalizationManager;
};

// The creator of the type list: a plug-in for the groups 'area' and 'BBBB', null otherwise.
zorv::CComponent* CreateAreaPlugin(unsigned long inGroup);

// Runs CEF's start-up on the main task for a caller on another task, then signals its event.
class VMessageCefInit : public zorv::VMessage {
 public:
  VMessageCefInit();
  ~VMessageCefInit() override;

  void DoExecute() override;

  zorv::VSyncEvent* GetEvent() const { return fEvent; }

 private:
  zorv::VSyncEvent* fEvent;
};
