// zorv::VComponentLibrary: the library object of a component module and the module's six
// entry points.
//
// The code of this class is part of the component (not of the toolbox DLL): the component
// defines it, its one library object and the exports. The six static members are exported by
// name from the module's .def file, under their g++ (Itanium) names, with ordinals 1 to 6:
//
//   1 CanUnloadLibrary     _ZN4zorv17VComponentLibrary16CanUnloadLibraryEv
//   2 CreateComponent      _ZN4zorv17VComponentLibrary15CreateComponentEmm
//   3 GetNthComponentType  _ZN4zorv17VComponentLibrary19GetNthComponentTypeElRm
//   4 Lock                 _ZN4zorv17VComponentLibrary4LockEv
//   5 Main                 _ZN4zorv17VComponentLibrary4MainEmPNS_8VLibraryE
//   6 Unlock               _ZN4zorv17VComponentLibrary6UnlockEv
//
// One library object serves the loaded module: Main('regs') makes it (through xDllMain) and it
// becomes the library singleton. It holds the list of component types the module can create,
// the host's VLibrary for the module (no reference of its own), a lock count and a critical
// section over the lock count and the creation step of CreateComponent.
//
// Misuse builds a diagnostic text and drops it; the entry point then gives its failure value.
// Main, GetNthComponentType and CanUnloadLibrary take no lock: the host finishes Main('regs')
// before it uses the other entry points.
#ifndef ZORV_VCOMPONENTLIBRARY_H
#define ZORV_VCOMPONENTLIBRARY_H

#include "zorv/CComponent.h"
#include "zorv/VCriticalSection.h"
#include "zorv/VObject.h"

namespace zorv {

class VLibrary;

// Selectors of Main.
const OsType kLIBRARY_SELECTOR_REGISTER = 0x72656773;  // 'regs'
const OsType kLIBRARY_SELECTOR_LEAVE = 0x6C656176;     // 'leav'

// Makes one component of the entry's type for the group; null when it refuses the group.
typedef CComponent* (*VComponentCreator)(unsigned long inGroup);

struct VComponentTypeEntry {
  uint32_t fType;                // four-character code
  VComponentCreator fCreator;
};

class VComponentLibrary : public VObject {
 public:
  // Makes the critical section, becomes the library singleton (replacing an earlier one after
  // a diagnostic text), then keeps the type list.
  VComponentLibrary(const VComponentTypeEntry* inTypeList, sLONG inTypeCount);
  // Clears the singleton (when it is this object). Nothing in the component runs it.
  ~VComponentLibrary() override;

  // Hooks of Main: 'regs' after the VLibrary is stored, 'leav'.
  virtual void DoRegister();
  virtual void DoUnregister();

  // The entry points. CanUnloadLibrary also answers false while a component holds a VLibrary
  // other than the one stored now (made before a second Main('regs')).
  static bool CanUnloadLibrary();
  static CComponent* CreateComponent(unsigned long inType, unsigned long inGroup);
  static bool GetNthComponentType(long inTypeIndex, unsigned long& outType);
  static void Lock();
  static VError Main(unsigned long inSelector, VLibrary* inLibrary);
  static void Unlock();

  // Every live component holds one reference on the host's VLibrary: the component base
  // retains it when it is made (Add returns the VLibrary retained, null when none is stored)
  // and releases that same one when it is destroyed, whatever a later Main('regs') stored. The
  // type is not used.
  VLibrary* AddComponentInstance(unsigned long inType);
  static void RemoveComponentInstance(unsigned long inType, VLibrary* inHeld);

  static VComponentLibrary* GetSingleton() { return sSingleton; }
  VLibrary* GetLibrary() const { return fLibrary; }
  sLONG GetLockCount() const { return fLockCount; }
  sLONG GetTypeCount() const { return fTypeCount; }

 protected:
  void RegisterAsSingleton();

 private:
  VLibrary* fLibrary;
  sLONG fLockCount;
  sLONG fTypeCount;
  const VComponentTypeEntry* fTypeList;
  VCriticalSection fCriticalSection;

  static VComponentLibrary* sSingleton;
};

}  // namespace zorv

// The module's set-up function, defined by the component: run by Main('regs') first, it makes
// the module's library object.
void xDllMain();

#endif
