#include "component/toolbox_component/VComponentLibrary.h"

#include <map>

#include "zorv/VFilePath.h"
#include "zorv/VString.h"

namespace zorv {

namespace {

// Builds a diagnostic text of the component library. The text is dropped at once: it is
// neither shown, logged nor returned.
void BuildDiagnostic(const char* inText) {
  VString text(inText);
  (void)text.GetLength();
}

const char kNoLibraryObjectText[] = "You must instantiate a VComponentLibrary* in your xDllMain\n";
const char kNotCustomizedText[] = "You must customize library entry points\n";
const char kSecondLibraryObjectText[] = "You must instanciate only ONE VComponentLibrary object\n";

// How many live components of the module hold a reference on each VLibrary.
class HolderCounts {
 public:
  void Add(VLibrary* inLibrary, long inDelta) {
    VCriticalSectionLocker guard(fLock);
    long& n = fCounts[inLibrary];
    n += inDelta;
    if (n == 0) fCounts.erase(inLibrary);
  }
  bool AnyHoldsOtherThan(VLibrary* inLibrary) {
    VCriticalSectionLocker guard(fLock);
    for (const auto& entry : fCounts)
      if (entry.first != inLibrary && entry.second > 0) return true;
    return false;
  }

 private:
  VCriticalSection fLock;
  std::map<VLibrary*, long> fCounts;
};

HolderCounts& Holders() {
  // Never destroyed: components may outlive the module's static objects.
  static HolderCounts* counts = new HolderCounts();
  return *counts;
}

}  // namespace

VComponentLibrary* VComponentLibrary::sSingleton = nullptr;

VComponentLibrary::VComponentLibrary(const VComponentTypeEntry* inTypeList, sLONG inTypeCount)
    : fLibrary(nullptr), fLockCount(0), fTypeCount(0), fTypeList(nullptr), fCriticalSection() {
  RegisterAsSingleton();
  fTypeList = inTypeList;
  fTypeCount = inTypeCount;
}

VComponentLibrary::~VComponentLibrary() {
  if (sSingleton == this) {
    sSingleton = nullptr;
  }
}

void VComponentLibrary::RegisterAsSingleton() {
  fLibrary = nullptr;
  fLockCount = 0;
  fTypeCount = 0;
  fTypeList = nullptr;
  if (sSingleton != nullptr) {
    BuildDiagnostic(kSecondLibraryObjectText);
  }
  sSingleton = this;
}

void VComponentLibrary::DoRegister() {}

void VComponentLibrary::DoUnregister() {}

VError VComponentLibrary::Main(unsigned long inSelector, VLibrary* inLibrary) {
  if (inSelector == kLIBRARY_SELECTOR_REGISTER) {
    xDllMain();
  }
  VComponentLibrary* library = sSingleton;
  if (library == nullptr) {
    BuildDiagnostic(kNoLibraryObjectText);
    return VE_UNKNOWN_ERROR;
  }
  if (inSelector == kLIBRARY_SELECTOR_LEAVE) {
    library->DoUnregister();
    return VE_OK;
  }
  if (inSelector == kLIBRARY_SELECTOR_REGISTER) {
    library->fLibrary = inLibrary;
    library->DoRegister();
    return VE_OK;
  }
  return VE_UNKNOWN_ERROR;
}

CComponent* VComponentLibrary::CreateComponent(unsigned long inType, unsigned long inGroup) {
  VComponentLibrary* library = sSingleton;
  if (library == nullptr) {
    BuildDiagnostic(kNotCustomizedText);
    return nullptr;
  }
  const VComponentTypeEntry* entry = nullptr;
  for (sLONG i = 0; i < library->fTypeCount; ++i) {
    if (library->fTypeList[i].fType == inType) {
      entry = &library->fTypeList[i];
      break;
    }
  }
  if (entry == nullptr) {
    return nullptr;
  }
  // The creator, and with it the whole construction of the component, runs inside the
  // critical section; the guard leaves it on every way out, an exception included.
  VCriticalSectionLocker guard(library->fCriticalSection);
  if (library->fLockCount != 0) {
    return nullptr;
  }
  return entry->fCreator(inGroup);
}

bool VComponentLibrary::GetNthComponentType(long inTypeIndex, unsigned long& outType) {
  VComponentLibrary* library = sSingleton;
  if (library == nullptr) {
    BuildDiagnostic(kNotCustomizedText);
    return false;
  }
  if (inTypeIndex < 1 || inTypeIndex > library->fTypeCount) {
    return false;
  }
  outType = library->fTypeList[inTypeIndex - 1].fType;
  return true;
}

bool VComponentLibrary::CanUnloadLibrary() {
  VComponentLibrary* library = sSingleton;
  if (library == nullptr) {
    BuildDiagnostic(kNotCustomizedText);
    return false;
  }
  if (library->fLibrary == nullptr) {
    return true;
  }
  return library->fLibrary->GetRefCount() == library->fTypeCount &&
         !Holders().AnyHoldsOtherThan(library->fLibrary);
}

void VComponentLibrary::Lock() {
  VComponentLibrary* library = sSingleton;
  if (library == nullptr) {
    BuildDiagnostic(kNotCustomizedText);
    return;
  }
  VCriticalSectionLocker guard(library->fCriticalSection);
  ++library->fLockCount;
}

void VComponentLibrary::Unlock() {
  VComponentLibrary* library = sSingleton;
  if (library == nullptr) {
    BuildDiagnostic(kNotCustomizedText);
    return;
  }
  VCriticalSectionLocker guard(library->fCriticalSection);
  --library->fLockCount;
}

VLibrary* VComponentLibrary::AddComponentInstance(unsigned long /*inType*/) {
  VLibrary* held = fLibrary;
  if (held != nullptr) {
    held->Retain(nullptr);
    Holders().Add(held, +1);
  }
  return held;
}

void VComponentLibrary::RemoveComponentInstance(unsigned long /*inType*/, VLibrary* inHeld) {
  if (inHeld != nullptr) {
    Holders().Add(inHeld, -1);
    inHeld->Release(nullptr);
  }
}

}  // namespace zorv
