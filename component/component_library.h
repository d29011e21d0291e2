// The component's library object and the component types of this module.
//
// The module creates one component type for the host: 'webc', the area plug-in
// (CreateAreaPlugin). Web-area documents ('web2', group 'EEEE') are made by the plug-in only,
// never through the entry points.
#pragma once

#include "component/toolbox_component/VComponentImp.h"
#include "component/toolbox_component/VComponentLibrary.h"
#include "include/surfpane_library.h"

class CSurfpaneComponentCEF;
class CSurfpaneCEF;

// The codes kSurfpanePluginType ... kSurfpaneDocumentGroup are the host's (surfpane_library.h).

namespace zorv {
template <>
struct VComponentTraits<CSurfpaneComponentCEF> {
  static const OsType kComponentType = kSurfpanePluginType;
  static const OsType kComponentGroup = kSurfpanePluginGroup;
};
template <>
struct VComponentTraits<CSurfpaneCEF> {
  static const OsType kComponentType = kSurfpaneDocumentType;
  static const OsType kComponentGroup = kSurfpaneDocumentGroup;
};
}  // namespace zorv

// The library object of this module. It adds nothing to VComponentLibrary; its hooks are empty.
class SurfpaneComponentLibrary : public zorv::VComponentLibrary {
 public:
  SurfpaneComponentLibrary(const zorv::VComponentTypeEntry* inTypeList, zorv::sLONG inTypeCount);
  void DoRegister() override;
  void DoUnregister() override;

  // The module's own library object, set by xDllMain (null before the first Main('regs')).
  static SurfpaneComponentLibrary* GetModuleLibrary();
};
