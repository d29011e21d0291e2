// Loading the component module into the host.
//
// The host loads the component by its full path from the component folder (LoadLibraryW) and
// finds its six entry points by their exported names (the g++ names of the static members of
// zorv::VComponentLibrary). It makes the VLibrary object for the module, holding one reference
// of its own, and drives the entry points in the order the component expects:
//   Main('regs') once, GetNthComponentType / CreateComponent (Lock, Unlock), and before
//   unloading CanUnloadLibrary and Main('leav').
// The host folder is not the component folder: the CEF library beside the component is found
// only the way the component's start-up provides.
#ifndef HOST_COMPONENT_LOADER_H
#define HOST_COMPONENT_LOADER_H

#include <windows.h>

#include <string>

#include "surfpane_library.h"
#include "zorv/zorv.h"

namespace host {

// Main's selectors (surfpane_library.h).
const unsigned long kSelectorRegister = kSurfpaneSelectorRegister;  // 'regs'
const unsigned long kSelectorLeave = kSurfpaneSelectorLeave;        // 'leav'

using ComponentEntryPoints = SurfpaneEntryPoints;

class ComponentLoader {
 public:
  ComponentLoader() = default;
  ~ComponentLoader();
  ComponentLoader(const ComponentLoader&) = delete;
  ComponentLoader& operator=(const ComponentLoader&) = delete;

  // ZORV_COMPONENT_FOLDER when set, otherwise build/component beside build/host: the folder
  // "component" next to the executable's folder (full path, with a trailing '\'); see
  // component_folder.h.
  static std::wstring DefaultComponentFolder();
  static const wchar_t* DefaultModuleName() { return kSurfpaneModuleFileName; }

  // Loads the module by its full path and finds the six entry points by name. False (and
  // nothing loaded) when the module or one of the entry points is missing.
  bool Load(const std::wstring& inFolder = DefaultComponentFolder(),
            const wchar_t* inModuleName = DefaultModuleName());
  // Takes a loaded module (one module reference, freed by Unload) with its entry points, as
  // Load does once it found them. False (and nothing taken) when the set is incomplete.
  bool Adopt(HMODULE inModule, const std::wstring& inModulePath,
             const ComponentEntryPoints& inEntries);
  // Makes the module's VLibrary (one reference held by the host) and calls Main('regs').
  zorv::VError Register();
  // Asks CanUnloadLibrary; only when it answers true: Main('leav') and the release of the
  // VLibrary. Returns what CanUnloadLibrary answered. Once the module has left, until the next
  // Register, it calls nothing and answers true.
  bool Leave();
  // Frees the module when nothing keeps it: it was never registered, or it left (Leave found
  // that it can be unloaded). Otherwise the module stays loaded. Returns whether it was freed.
  bool Unload();

  HMODULE GetModule() const { return fModule; }
  zorv::VLibrary* GetLibrary() const { return fLibrary; }
  const ComponentEntryPoints& Entries() const { return fEntries; }
  const std::wstring& GetModulePath() const { return fModulePath; }

  // The first component type of the module (GetNthComponentType(1)), 0 when none.
  unsigned long GetFirstComponentType() const;
  zorv::CComponent* CreateComponent(unsigned long inType, unsigned long inGroup) const;

 private:
  HMODULE fModule = nullptr;
  std::wstring fModulePath;
  zorv::VLibrary* fLibrary = nullptr;
  bool fRegistered = false;  // Main('regs') called and no Main('leav') since
  ComponentEntryPoints fEntries;
};

}  // namespace host

#endif
