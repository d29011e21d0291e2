// zorv toolbox: IRefCountable, atomic reference counting.
//
// Table: destructor, Retain, Release, ReleaseDependencies, DoOnRefCountZero.
// The count is 1 at creation (the creator's reference). Retain and Release are atomic and may
// come from any thread; both return the new count. The last Release calls DoOnRefCountZero,
// whose default deletes the object. ReleaseDependencies does nothing by default.
// A Retain or Release on an object whose count already reached 0 is a use after release: it is
// reported (VInstrument::ReportDeadUse) and changes nothing.
#ifndef ZORV_IREFCOUNTABLE_H
#define ZORV_IREFCOUNTABLE_H

#include <atomic>

#include "zorv/Types.h"

namespace zorv {

class ZORV_API IRefCountable {
 public:
  IRefCountable();
  IRefCountable(const IRefCountable&);             // the copy starts with its own count of 1
  IRefCountable& operator=(const IRefCountable&) { return *this; }
  virtual ~IRefCountable();

  virtual sLONG Retain(const char* inDebugInfo = nullptr) const;
  virtual sLONG Release(const char* inDebugInfo = nullptr) const;
  virtual void ReleaseDependencies();

  // The current count (a plain atomic read).
  sLONG GetRefCount() const { return fRefCount.load(); }

 protected:
  virtual void DoOnRefCountZero();

 private:
  mutable std::atomic<sLONG> fRefCount;
};

// Releases a counted pointer and nulls it.
template <class T>
inline void ReleaseRefCountable(T** ioObject) {
  if (*ioObject != nullptr) {
    (*ioObject)->Release();
    *ioObject = nullptr;
  }
}

}  // namespace zorv

#endif
