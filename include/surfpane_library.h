// The component module as a host loads it: its file, its six entry points, the codes and
// selectors they take, and the rules of the library object.
//
// The module is SurfpaneCEF.dll in the component folder (beside it: libcef.dll, ChildRunner.exe,
// CEF's resources, locales/ and the component's localization folders). The host loads it by its
// full path (LoadLibraryW) and finds the six entry points by their exported names, or by their
// ordinals; there is no import library for it, and the component folder need not be on the
// host's search path.
//
// The entry points are the static members of zorv::VComponentLibrary; the module exports them
// under their g++ (Itanium ABI) names. Host, component and toolbox are built by the same
// compiler from the same headers (mingw-w64 g++, C++17).
//
// Order of calls (all on one task, normally the main task, and one at a time):
//   1. Main(kSurfpaneSelectorRegister, library) once, with a zorv::VLibrary that the host makes
//      for the module: new zorv::VLibrary(module, zorv::VFilePath(full path of the module)).
//      The host keeps exactly one reference on it until step 4 (see CanUnloadLibrary).
//      Every other entry point expects Main('regs') to have returned.
//   2. GetNthComponentType(1, type) gives kSurfpanePluginType; CreateComponent(type,
//      kSurfpanePluginGroup) makes an area plug-in (surfpane_plugin.h). A plug-in is made on each
//      call.
//   3. ... the plug-ins and their documents ...
//   4. Once every component is released: CanUnloadLibrary() (true), Main(kSurfpaneSelectorLeave,
//      library), release the VLibrary, FreeLibrary. Once CEF has started the module stays in the
//      process whatever the host frees (see surfpane_plugin.h, "CEF once per process").
#pragma once

#include <windows.h>

#include "zorv/zorv.h"

// The module's file name in the component folder.
inline constexpr wchar_t kSurfpaneModuleFileName[] = L"SurfpaneCEF.dll";

// Four-character codes (first character in the highest byte).
const zorv::OsType kSurfpanePluginType = 0x77656263;      // 'webc': the area plug-in
const zorv::OsType kSurfpanePluginGroup = 0x61726561;     // 'area': its group
const zorv::OsType kSurfpanePluginAltGroup = 0x42424242;  // 'BBBB', accepted by CreateComponent too
const zorv::OsType kSurfpaneDocumentType = 0x77656232;    // 'web2': a web-area document
const zorv::OsType kSurfpaneDocumentGroup = 0x45454545;   // 'EEEE': its group
const zorv::OsType kSurfpaneComponentSignature = 0x207A6B20;  // ' kz ', in the descriptor
// Selectors of Main.
const unsigned long kSurfpaneSelectorRegister = 0x72656773;  // 'regs'
const unsigned long kSurfpaneSelectorLeave = 0x6C656176;     // 'leav'
// Main's error: a selector other than 'regs' and 'leav', or 'leav' before any 'regs'.
const zorv::VError kSurfpaneMainError = zorv::VE_UNKNOWN_ERROR;  // 0x7A6F7276000003F0

// The six entry points, each with its exported name; the number is its ordinal.
//
// 1 CanUnloadLibrary(): true when no component of the module is alive. Before Main('regs') it
//   is false; after a Main('regs') with a null library it is true. Otherwise it is true exactly
//   when the host's VLibrary has a reference count of 1: each live component holds one more. A
//   host that keeps more than one reference of its own on the VLibrary is never told true; nor
//   is one whose components made before a second Main('regs') are still alive.
using SurfpaneCanUnloadLibraryFn = bool (*)();
inline constexpr char kSurfpaneExportCanUnloadLibrary[] =
    "_ZN4zorv17VComponentLibrary16CanUnloadLibraryEv";
// 2 CreateComponent(type, group): a new component with one reference for the caller, or null:
//   for a type other than kSurfpanePluginType ('web2' included: documents come only from a
//   plug-in), for a group other than 'area' and 'BBBB', and, with no reason given, while the
//   library is locked (between Lock and its Unlock, or after more Unlocks than Locks). Null
//   before Main('regs').
using SurfpaneCreateComponentFn = zorv::CComponent* (*)(unsigned long type, unsigned long group);
inline constexpr char kSurfpaneExportCreateComponent[] =
    "_ZN4zorv17VComponentLibrary15CreateComponentEmm";
// 3 GetNthComponentType(n, type): n counted from 1; true and type written for n = 1; false and
//   type untouched otherwise (and before Main('regs')).
using SurfpaneGetNthComponentTypeFn = bool (*)(long n, unsigned long& type);
inline constexpr char kSurfpaneExportGetNthComponentType[] =
    "_ZN4zorv17VComponentLibrary19GetNthComponentTypeElRm";
// 4 Lock(): adds one to the lock count; CreateComponent gives null while it is not zero.
using SurfpaneLockFn = void (*)();
inline constexpr char kSurfpaneExportLock[] = "_ZN4zorv17VComponentLibrary4LockEv";
// 5 Main(selector, library): 0 for 'regs' (the library is stored; a second 'regs' replaces the
//   module's library object, which the component expects once per load) and for 'leav';
//   kSurfpaneMainError for any other selector, and for any call before the first 'regs'.
using SurfpaneMainFn = zorv::VError (*)(unsigned long selector, zorv::VLibrary* library);
inline constexpr char kSurfpaneExportMain[] = "_ZN4zorv17VComponentLibrary4MainEmPNS_8VLibraryE";
// 6 Unlock(): subtracts one from the lock count (it has no lower bound).
using SurfpaneUnlockFn = void (*)();
inline constexpr char kSurfpaneExportUnlock[] = "_ZN4zorv17VComponentLibrary6UnlockEv";

// The six entry points of a loaded module, found by their exported names.
struct SurfpaneEntryPoints {
  SurfpaneCanUnloadLibraryFn CanUnloadLibrary = nullptr;
  SurfpaneCreateComponentFn CreateComponent = nullptr;
  SurfpaneGetNthComponentTypeFn GetNthComponentType = nullptr;
  SurfpaneLockFn Lock = nullptr;
  SurfpaneMainFn Main = nullptr;
  SurfpaneUnlockFn Unlock = nullptr;

  // Finds all six in the module; false (and the set incomplete) when one is missing.
  bool Find(HMODULE module) {
    Get(module, kSurfpaneExportCanUnloadLibrary, CanUnloadLibrary);
    Get(module, kSurfpaneExportCreateComponent, CreateComponent);
    Get(module, kSurfpaneExportGetNthComponentType, GetNthComponentType);
    Get(module, kSurfpaneExportLock, Lock);
    Get(module, kSurfpaneExportMain, Main);
    Get(module, kSurfpaneExportUnlock, Unlock);
    return IsComplete();
  }
  bool IsComplete() const {
    return CanUnloadLibrary && CreateComponent && GetNthComponentType && Lock && Main && Unlock;
  }

 private:
  template <class Fn>
  static void Get(HMODULE module, const char* name, Fn& out) {
    out = module != nullptr
              ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)))
              : nullptr;
  }
};
