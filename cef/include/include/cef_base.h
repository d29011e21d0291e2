// Counted objects of the CEF API.
//
// CefBaseRefCounted is the virtual base of every counted interface; one object that
// implements several interfaces has one count. Slot order: AddRef, Release, HasOneRef, then the
// destructor. An object starts at a count of 0; the first CefRefPtr takes the first reference;
// Release returns true exactly when it deleted the object. Counts are atomic, so references may
// be taken and dropped on any thread (the library releases objects on its UI, IO and renderer
// threads).
#pragma once

#include <atomic>

#include "include/internal/cef_ptr.h"
#include "include/internal/cef_string.h"
#include "include/internal/cef_types.h"
#include "include/internal/cef_types_wrappers.h"
#include "include/internal/cef_win.h"

class CefBaseRefCounted {
 public:
  virtual void AddRef() const = 0;
  virtual bool Release() const = 0;
  virtual bool HasOneRef() const = 0;

 protected:
  virtual ~CefBaseRefCounted() {}
};

// Atomic count used by IMPLEMENT_REFCOUNTING.
class CefRefCount {
 public:
  CefRefCount() : count_(0) {}
  void AddRef() const { count_.fetch_add(1, std::memory_order_relaxed); }
  bool Release() const { return count_.fetch_sub(1, std::memory_order_acq_rel) == 1; }
  bool HasOneRef() const { return count_.load(std::memory_order_acquire) == 1; }

 private:
  mutable std::atomic<int> count_;
  CefRefCount(const CefRefCount&) = delete;
  CefRefCount& operator=(const CefRefCount&) = delete;
};

#define IMPLEMENT_REFCOUNTING(ClassName)                                \
 public:                                                                \
  void AddRef() const override { ref_count_.AddRef(); }                 \
  bool Release() const override {                                       \
    if (ref_count_.Release()) {                                         \
      delete static_cast<const ClassName*>(this);                       \
      return true;                                                      \
    }                                                                   \
    return false;                                                       \
  }                                                                     \
  bool HasOneRef() const override { return ref_count_.HasOneRef(); }    \
                                                                        \
 private:                                                               \
  CefRefCount ref_count_

#define DISALLOW_COPY_AND_ASSIGN(TypeName) \
  TypeName(const TypeName&) = delete;      \
  TypeName& operator=(const TypeName&) = delete
