// zorv toolbox: VCriticalSection (mutual exclusion) and VInterlocked (atomic counts).
//
// VCriticalSection works from the moment it is constructed, with no toolbox set-up, so a
// component may build one at static-initialisation time. It is recursive (the owning thread
// may lock again; every Lock needs its Unlock). TryToLock does not wait.
#ifndef ZORV_VCRITICALSECTION_H
#define ZORV_VCRITICALSECTION_H

#include <windows.h>

#include "zorv/Types.h"

namespace zorv {

class ZORV_API VCriticalSection {
 public:
  VCriticalSection();
  ~VCriticalSection();
  VCriticalSection(const VCriticalSection&) = delete;
  VCriticalSection& operator=(const VCriticalSection&) = delete;

  bool Lock();
  bool TryToLock();
  bool Unlock();

 private:
  CRITICAL_SECTION fSection;
};

// Scoped lock: locks in the constructor, unlocks in the destructor (also on an exception).
class VCriticalSectionLocker {
 public:
  explicit VCriticalSectionLocker(VCriticalSection& inSection) : fSection(inSection) { fSection.Lock(); }
  ~VCriticalSectionLocker() { fSection.Unlock(); }
  VCriticalSectionLocker(const VCriticalSectionLocker&) = delete;
  VCriticalSectionLocker& operator=(const VCriticalSectionLocker&) = delete;

 private:
  VCriticalSection& fSection;
};

// Atomic increment and decrement; both return the new value.
class ZORV_API VInterlocked {
 public:
  static sLONG Increment(sLONG* ioValue);
  static sLONG Decrement(sLONG* ioValue);
  static long Increment(long* ioValue);
  static long Decrement(long* ioValue);
  static sLONG Exchange(sLONG* ioValue, sLONG inNewValue);  // returns the old value
};

}  // namespace zorv

#endif
