// The component's library object and the component types of this module.
//
// The module creates one component type for the host: 'webc', the area plug-in
// (CreateAreaPlugin). Web-area documents ('web2', group 'EEEE') are made by the plug-in only,
// never through the entry points.
#pragma once

#include "component/toolbox_component/VComponentImp.h"
#include "component/toolbox_component/VComponentLibrary.h"

class CSurfpaneComponentCEF;
class CSurfpaneCEF;

const zorv::OsType kSurfpanePluginType = 0x77656263;     // 'webc'
const zorv::OsType kSurfpanePluginGroup = 0x61726561;    // 'area'
const zorv::OsType kSurfpanePluginAltGroup = 0x42424242; // 'BBBB', accepted by CreateComponent
const zorv::OsType kSurfpaneDocumentType = 0x77656232;   // 'web2'
const zorv::OsType kSurfpaneDocumentGroup = 0x45454545;  // 'EEEE'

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
