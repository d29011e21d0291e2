// zorv::VComponentImp<T>, zorv::VPluginImp<T> and zorv::VAreaPluginImp<T>: the component
// templates of the toolbox whose code is part of the component.
//
// VComponentImp<T> is the base of every component object: a VObject first, the component
// interface T (derived from CComponent) second; the host holds the T side. It keeps the
// reference count (1 when made, changed by interlocked increments and decrements), answers
// the seven CComponent operations and registers the live component with the library object,
// which is what CanUnloadLibrary decides by.
//
// Each component interface names its type and group through a specialisation of
// VComponentTraits (kComponentType, kComponentGroup): GetComponentType and GetComponentGroup
// answer these constants, and the descriptor carries what the (virtual) operations answer.
//
// VObject side, in slot order: deleting destructor, DebugDump, DoOnLastRelease (hook run by
// Release at a count of 1), GetComponentSignature (' kz ').
#ifndef ZORV_VCOMPONENTIMP_H
#define ZORV_VCOMPONENTIMP_H

#include <cstring>

#include "component/toolbox_component/VComponentLibrary.h"
#include "zorv/CComponent.h"
#include "zorv/VCriticalSection.h"
#include "zorv/VFilePath.h"
#include "zorv/VLocalization.h"
#include "zorv/VMemory.h"
#include "zorv/VObject.h"
#include "zorv/VString.h"

namespace zorv {

// Type and group of the components made from interface T.
template <class T>
struct VComponentTraits;

// The 52-byte component descriptor that GetComponentInfo hands to its caller (who frees it
// with VMemory::DisposePtr). Offsets, all values little-endian:
//   0 version 0x00010000, 4 size 52, 8 type, 12 signature, 16 group, 20 zero,
//   24..39 not written (as the allocator returned them), 40..47 zero, 48..51 zero.
const sLONG kCOMPONENT_INFO_SIZE = 52;
const uint32_t kCOMPONENT_INFO_VERSION = 0x00010000;
const OsType kCOMPONENT_INFO_TAG = 0x636F6D70;        // 'comp'
const OsType kCOMPONENT_SIGNATURE = 0x207A6B20;       // ' kz '

template <class T>
class VComponentImp : public VObject, public T {
 public:
  VComponentImp() : fRefCount(1), fHeldLibrary(nullptr) {
    if (VComponentLibrary* library = VComponentLibrary::GetSingleton()) {
      fHeldLibrary = library->AddComponentInstance(VComponentTraits<T>::kComponentType);
    }
  }

  // Gives back the reference on the VLibrary that the constructor took, also when a later
  // Main('regs') stored another one.
  ~VComponentImp() override {
    VComponentLibrary::RemoveComponentInstance(VComponentTraits<T>::kComponentType, fHeldLibrary);
  }

  // VObject side.
  virtual void DoOnLastRelease() {}
  virtual OsType GetComponentSignature() { return kCOMPONENT_SIGNATURE; }

  // CComponent side.
  T* Retain() override {
    VInterlocked::Increment(&fRefCount);
    return this;
  }

  void Release() override {
    // Both tests are plain reads made before the decrement.
    if (fRefCount == 1) {
      DoOnLastRelease();
    }
    if (fRefCount == 1) {
      VComponentManager::UnRegisterComponentInstance(static_cast<T*>(this));
    }
    if (VInterlocked::Decrement(&fRefCount) == 0) {
      delete this;
    }
  }

  sLONG GetRefCount() override { return fRefCount; }

  void* GetComponentInfo() override {
    uint8_t* block = static_cast<uint8_t*>(VMemory::NewPtr(kCOMPONENT_INFO_SIZE, kCOMPONENT_INFO_TAG));
    if (block == nullptr) {
      return nullptr;
    }
    const uint32_t version = kCOMPONENT_INFO_VERSION;
    const uint32_t size = static_cast<uint32_t>(kCOMPONENT_INFO_SIZE);
    const uint32_t type = this->GetComponentType();
    const uint32_t signature = GetComponentSignature();
    const uint32_t group = this->GetComponentGroup();
    const uint32_t zero4 = 0;
    const uint64_t zero8 = 0;
    std::memcpy(block + 0, &version, 4);
    std::memcpy(block + 4, &size, 4);
    std::memcpy(block + 8, &type, 4);
    std::memcpy(block + 12, &signature, 4);
    std::memcpy(block + 16, &group, 4);
    std::memcpy(block + 20, &zero4, 4);
    std::memcpy(block + 40, &zero8, 8);
    std::memcpy(block + 48, &zero4, 4);
    return block;
  }

  OsType GetComponentType() override { return VComponentTraits<T>::kComponentType; }
  OsType GetComponentGroup() override { return VComponentTraits<T>::kComponentGroup; }

  VResourceFile* RetainResourceFile() override {
    VComponentLibrary* library = VComponentLibrary::GetSingleton();
    VLibrary* host = (library != nullptr) ? library->GetLibrary() : nullptr;
    return (host != nullptr) ? host->RetainResourceFile() : nullptr;
  }

 private:
  sLONG fRefCount;
  VLibrary* fHeldLibrary;  // the host's VLibrary this component holds one reference on, or null
};

// Defaults of the CPlugin operations (slots 7 to 18).
template <class T>
class VPluginImp : public VComponentImp<T> {
 public:
  void GetPluginName(VString& outName) override { outName = "Plugin"; }
  bool Reserved8() override { return true; }
  void Reserved9() override {}
  void Reserved10() override {}
  void Reserved11() override {}
  bool Reserved12() override { return true; }
  void Reserved13() override {}
  void Reserved14() override {}
  bool Reserved15() override { return true; }
  void Reserved16() override {}
  void Reserved17() override {}
  void Reserved18() override {}
};

// Defaults of the CAreaPlugin operations (slots 19 to 21; CreateAreaDocument has none).
template <class T>
class VAreaPluginImp : public VPluginImp<T> {
 public:
  intptr_t Reserved19() override { return 0; }
  void* GetDocumentInfo(void* /*inReserved*/, CComponent* inDocument) override {
    return (inDocument != nullptr) ? inDocument->GetComponentInfo() : nullptr;
  }
  void GetAreaName(void* /*inReserved*/, VString& /*outName*/) override {}
};

}  // namespace zorv

#endif
