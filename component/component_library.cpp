#include "component/component_library.h"

#include <windows.h>

#include "component/area_plugin.h"
#include "zorv/VProcess.h"

namespace {

// The component types of this module: exactly one entry.
const zorv::VComponentTypeEntry kSurfpaneTypeList[] = {
    {kSurfpanePluginType, &CreateAreaPlugin},
};
const zorv::sLONG kSurfpaneTypeCount = 1;

SurfpaneComponentLibrary* sModuleLibrary = nullptr;

}  // namespace

SurfpaneComponentLibrary::SurfpaneComponentLibrary(const zorv::VComponentTypeEntry* inTypeList,
                                                   zorv::sLONG inTypeCount)
    : zorv::VComponentLibrary(inTypeList, inTypeCount) {}

void SurfpaneComponentLibrary::DoRegister() {}

void SurfpaneComponentLibrary::DoUnregister() {}

SurfpaneComponentLibrary* SurfpaneComponentLibrary::GetModuleLibrary() { return sModuleLibrary; }

void xDllMain() {
  // Each 'regs' makes a new library object, which takes the place of an earlier one.
  sModuleLibrary = new SurfpaneComponentLibrary(kSurfpaneTypeList, kSurfpaneTypeCount);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE inModule, DWORD inReason, LPVOID /*inReserved*/) {
  if (inReason == DLL_PROCESS_ATTACH) {
    zorv::XWinStackCrawl::RegisterUser(inModule);
  }
  return TRUE;
}
