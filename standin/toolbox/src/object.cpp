// VObject (allocation, state word) and IRefCountable (atomic counting).
#include <cstdio>
#include <cstdlib>

#include "zorv/IRefCountable.h"
#include "zorv/VObject.h"
#include "zorv/VString.h"

namespace zorv {

VObject::VObject() : fObjectState(kALIVE) { VInstrument::CountLive(kLIVE_OBJECT, +1); }

// The copy starts alive with its own state word, whatever state the source is in.
VObject::VObject(const VObject&) : fObjectState(kALIVE) { VInstrument::CountLive(kLIVE_OBJECT, +1); }

VObject::~VObject() {
  CheckAlive("VObject::~VObject");
  fObjectState = kDEAD;
  VInstrument::CountLive(kLIVE_OBJECT, -1);
}

void VObject::DebugDump(VString& ioText) const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "VObject@%p", static_cast<const void*>(this));
  ioText.AppendCString(buf);
}

// Being noexcept, a failed malloc makes the new expression yield null and skip the constructor
// instead of throwing, so callers have to test the pointer.
void* VObject::operator new(size_t size) noexcept { return std::malloc(size ? size : 1); }

void VObject::operator delete(void* block, size_t size) {
  if (block == nullptr) return;
#if defined(ZORV_INSTRUMENTED)
  VInstrument::QuarantineBlock(block, size);
#else
  (void)size;
  std::free(block);
#endif
}

void* VObject::operator new[](size_t size) noexcept { return std::malloc(size ? size : 1); }

void VObject::operator delete[](void* block, size_t) { std::free(block); }

// ---------------------------------------------------------------------------------------------

namespace {
// Negative as a 32-bit signed value, so the n <= 0 test in Retain and Release also catches a
// destroyed object.
const sLONG kDEAD_COUNT = static_cast<sLONG>(0xDEAD0000);
}

IRefCountable::IRefCountable() : fRefCount(1) { VInstrument::CountLive(kLIVE_REFCOUNTABLE, +1); }

// References held on the source do not carry over: the copy belongs to its creator with a count of
// 1.
IRefCountable::IRefCountable(const IRefCountable&) : fRefCount(1) {
  VInstrument::CountLive(kLIVE_REFCOUNTABLE, +1);
}

IRefCountable::~IRefCountable() {
  fRefCount.store(kDEAD_COUNT);
  VInstrument::CountLive(kLIVE_REFCOUNTABLE, -1);
}

// A failed exchange reloads n, so the dead check runs again on each try and a count that has
// reached zero is not raised again.
sLONG IRefCountable::Retain(const char*) const {
  sLONG n = fRefCount.load();
  do {
    if (n <= 0) {
      VInstrument::ReportDeadUse(this, "IRefCountable::Retain");
      return n;
    }
  } while (!fRefCount.compare_exchange_weak(n, n + 1));
  return n + 1;
}

sLONG IRefCountable::Release(const char*) const {
  sLONG n = fRefCount.load();
  do {
    if (n <= 0) {
      VInstrument::ReportDeadUse(this, "IRefCountable::Release");
      return n;
    }
  } while (!fRefCount.compare_exchange_weak(n, n - 1));
  // Just the caller that moves the count from 1 to 0 gets here. The object may be gone afterwards,
  // so the return uses the local n.
  if (n - 1 == 0) const_cast<IRefCountable*>(this)->DoOnRefCountZero();
  return n - 1;
}

void IRefCountable::ReleaseDependencies() {}

void IRefCountable::DoOnRefCountZero() { delete this; }

}  // namespace zorv
