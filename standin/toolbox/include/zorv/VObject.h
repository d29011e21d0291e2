// zorv toolbox: VObject, the base class of toolbox objects.
//
// Table: virtual destructor (slot 0), DebugDump (slot 1).
// Allocation: operator new gives null on failure (the constructor is then skipped); the
// receiver of an object frees it with delete. In instrumented builds a deleted VObject is kept
// in the quarantine (VInstrument.h) and its state word reads "dead".
#ifndef ZORV_VOBJECT_H
#define ZORV_VOBJECT_H

#include "zorv/Types.h"
#include "zorv/VInstrument.h"

namespace zorv {

class VString;

class ZORV_API VObject {
 public:
  VObject();
  VObject(const VObject& other);
  VObject& operator=(const VObject&) { return *this; }
  virtual ~VObject();

  // Appends a short description of the object to ioText (class kind and address).
  virtual void DebugDump(VString& ioText) const;

  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block, size_t size);
  static void* operator new[](size_t size) noexcept;
  static void operator delete[](void* block, size_t size);
  static void* operator new(size_t, void* where) noexcept { return where; }
  static void operator delete(void*, void*) {}

  // The state word: alive from construction to destruction, dead afterwards (quarantine).
  bool IsAlive() const { return fObjectState == kALIVE; }
  // Reports a use after release when the object is dead (instrumented builds); false then,
  // and operations that would follow a dead pointer stop there.
  bool CheckAlive(const char* operation) const {
#if defined(ZORV_INSTRUMENTED)
    if (fObjectState != kALIVE) {
      VInstrument::ReportDeadUse(this, operation);
      return false;
    }
#else
    (void)operation;
#endif
    return true;
  }

  static const uint32_t kALIVE = 0x41564C56;  // 'VLVA'
  static const uint32_t kDEAD = 0xDEADDEAD;

 private:
  volatile uint32_t fObjectState;
};

}  // namespace zorv

#endif
