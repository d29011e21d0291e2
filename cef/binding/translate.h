// Translation between the project's C++ API of CEF (include/) and the library's C interface
// (capi/). One template per direction, as CEF's own wrapper library has them:
//
//   CppToC<Impl, Cpp, CStruct>   ours for theirs: a C structure in front of a C++ object of
//                                this module, handed to the other side;
//   CToCpp<Impl, Cpp, CStruct>   theirs for ours: a C++ object in front of a C structure that
//                                the other side made.
//
// Each interface family (binding/<family>.h, .cpp) derives the two classes of each of its
// interfaces from these and specialises Traits<Cpp>, so that ToC and ToCpp below pick the
// direction by the object itself. The same code serves both sides of the interface: in the
// component the client, its handlers, tasks and visitors are ours and the browser, frames and
// values theirs; in the simulated engine (standin/cef/) it is the other way round.
//
// Reference counts, the C interface's rules (capi/base.h) applied once, here:
// - CppToC::Wrap makes a new structure for every crossing, with its own count starting at one
//   (the receiver's reference); the structure holds one reference on the C++ object and drops
//   it when its own count reaches zero.
// - CppToC::Unwrap gives back the C++ object behind a structure this module made and drops
//   the structure's reference that came with it.
// - CToCpp::Wrap makes a new C++ object for every structure that crosses, taking over the
//   reference the structure came with; the object releases the structure when its own last
//   reference goes. CToCpp::Unwrap hands the structure behind one of our wrappers back to the
//   other side with a new reference.
// - ToC(object) is "the structure to hand over, with one reference for the receiver";
//   ToCpp(structure) is "take over a structure that came with one reference". A structure
//   made here that comes back (a client handed to the library and returned by GetClient, a
//   task posted and run) unwraps to the original object, and a wrapper of ours that goes back
//   unwraps to the original structure: nothing is wrapped twice on a round trip.
//
// Identity: as in CEF's own wrapper, the same browser or frame can arrive as different
// objects at different times (a new wrapper per crossing, and the library makes a new
// structure per crossing too). Compare them with IsSame or their identifiers, never by
// pointer.
//
// Live counts of both templates (per interface and in all) are kept for leak checks.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "capi/base.h"
#include "include/cef_base.h"

namespace cefbind {

// Live wrappers of this module, both directions together.
long LiveCppToC();
long LiveCToCpp();

namespace detail {
extern std::atomic<long> gLiveCppToC;
extern std::atomic<long> gLiveCToCpp;
}  // namespace detail

// Specialised by each family: using CStruct, CppToCType, CToCppType.
template <class Cpp>
struct Traits;

// ---------------------------------------------------------------------------------------------
// Ours for theirs.
//
// Impl derives from CppToC<Impl, Cpp, CStruct> and defines
//   static void Fill(CStruct* s);   // sets the interface's function pointers (the thunks)
// Thunks find their object with Get(self).
template <class Impl, class Cpp, class CStruct>
class CppToC {
 public:
  // A new structure in front of `object`, with one reference for the receiver. Null gives null.
  static CStruct* Wrap(CefRefPtr<Cpp> object) {
    if (!object) return nullptr;
    Block* block = new Block;
    std::memset(&block->c, 0, sizeof(CStruct));
    block->c.base.size = sizeof(CStruct);
    block->c.base.add_ref = &StructAddRef;
    block->c.base.release = &StructRelease;
    block->c.base.has_one_ref = &StructHasOneRef;
    Impl::Fill(&block->c);
    block->object = object.get();
    block->object->AddRef();
    block->count.store(1, std::memory_order_relaxed);
    live_.fetch_add(1, std::memory_order_relaxed);
    detail::gLiveCppToC.fetch_add(1, std::memory_order_relaxed);
    return &block->c;
  }

  // The object behind a structure made by Wrap in this module; drops the reference the
  // structure came with. Null gives null.
  static CefRefPtr<Cpp> Unwrap(CStruct* s) {
    if (s == nullptr) return nullptr;
    CefRefPtr<Cpp> object(Get(s));
    s->base.release(&s->base);
    return object;
  }

  // The object behind `s` without any change of count (for `self` in a thunk).
  static Cpp* Get(CStruct* s) { return reinterpret_cast<Block*>(s)->object; }

  // True when `s` was made by Wrap of this interface in this module.
  static bool IsOurs(const CStruct* s) {
    return s != nullptr && s->base.add_ref == &StructAddRef;
  }

  static long Live() { return live_.load(std::memory_order_relaxed); }

 private:
  struct Block {
    CStruct c;  // first: a CStruct* is a Block*
    Cpp* object;
    std::atomic<int> count;
  };

  static void CEF_CALLBACK StructAddRef(cef_base_t* base) {
    reinterpret_cast<Block*>(base)->count.fetch_add(1, std::memory_order_relaxed);
  }
  static int CEF_CALLBACK StructRelease(cef_base_t* base) {
    Block* block = reinterpret_cast<Block*>(base);
    if (block->count.fetch_sub(1, std::memory_order_acq_rel) != 1) return 0;
    Cpp* object = block->object;
    delete block;
    live_.fetch_sub(1, std::memory_order_relaxed);
    detail::gLiveCppToC.fetch_sub(1, std::memory_order_relaxed);
    object->Release();
    return 1;
  }
  static int CEF_CALLBACK StructHasOneRef(cef_base_t* base) {
    return reinterpret_cast<Block*>(base)->count.load(std::memory_order_acquire) == 1;
  }

  static inline std::atomic<long> live_{0};
};

// ---------------------------------------------------------------------------------------------
// Theirs for ours.
//
// Impl derives from CToCpp<Impl, Cpp, CStruct>, is default-constructible, and implements every
// operation of Cpp by calling the structure's function pointers through GetStruct(). Where the
// library's build has no such member (IsPresent false), the operation gives the C++ API's
// default, as the family's header says.
template <class Impl, class Cpp, class CStruct>
class CToCpp : public Cpp {
 public:
  // A new object in front of `s`, taking over the reference `s` came with. Null gives null.
  static CefRefPtr<Cpp> Wrap(CStruct* s) {
    if (s == nullptr) return nullptr;
    Impl* impl = new Impl;
    impl->struct_ = s;
    return CefRefPtr<Cpp>(impl);
  }

  // The structure behind `object`, which must be one of these wrappers, with one new reference
  // for the receiver. Null gives null.
  static CStruct* Unwrap(const CefRefPtr<Cpp>& object) {
    return object ? Unwrap(static_cast<Impl*>(object.get())) : nullptr;
  }
  static CStruct* Unwrap(const Impl* impl) {
    if (impl == nullptr) return nullptr;
    CStruct* s = impl->struct_;
    s->base.add_ref(&s->base);
    return s;
  }

  // The structure without any change of count.
  CStruct* GetStruct() const { return struct_; }

  void AddRef() const override { count_.fetch_add(1, std::memory_order_relaxed); }
  bool Release() const override {
    if (count_.fetch_sub(1, std::memory_order_acq_rel) != 1) return false;
    delete static_cast<const Impl*>(this);
    return true;
  }
  bool HasOneRef() const override { return count_.load(std::memory_order_acquire) == 1; }

  static long Live() { return live_.load(std::memory_order_relaxed); }

 protected:
  CToCpp() {
    live_.fetch_add(1, std::memory_order_relaxed);
    detail::gLiveCToCpp.fetch_add(1, std::memory_order_relaxed);
  }
  ~CToCpp() override {
    if (struct_ != nullptr) struct_->base.release(&struct_->base);
    live_.fetch_sub(1, std::memory_order_relaxed);
    detail::gLiveCToCpp.fetch_sub(1, std::memory_order_relaxed);
  }

  // True when the structure has `member` (see IsPresent).
  template <class M>
  bool Has(M CStruct::*member) const {
    return IsPresent(struct_, member);
  }

 private:
  CStruct* struct_ = nullptr;
  mutable std::atomic<int> count_{0};
  static inline std::atomic<long> live_{0};

  CToCpp(const CToCpp&) = delete;
  CToCpp& operator=(const CToCpp&) = delete;
};

// ---------------------------------------------------------------------------------------------
// Either direction, by the object.

// The structure to hand to the other side for `object`, carrying one reference that the
// receiver owns: a wrapper of theirs gives back their structure, anything else of ours gets a
// new structure in front of it.
template <class Cpp>
typename Traits<Cpp>::CStruct* ToC(const CefRefPtr<Cpp>& object) {
  using T = Traits<Cpp>;
  if (!object) return nullptr;
  if (const auto* theirs = dynamic_cast<const typename T::CToCppType*>(object.get())) {
    return T::CToCppType::Unwrap(theirs);
  }
  return T::CppToCType::Wrap(object);
}
template <class Cpp>
typename Traits<Cpp>::CStruct* ToC(Cpp* object) {
  return ToC(CefRefPtr<Cpp>(object));
}

// The C++ object for a structure that came with one reference, taking that reference over:
// one of our own structures gives back our object, anything else of theirs gets a new wrapper.
template <class Cpp>
CefRefPtr<Cpp> ToCpp(typename Traits<Cpp>::CStruct* s) {
  using T = Traits<Cpp>;
  if (s == nullptr) return nullptr;
  if (T::CppToCType::IsOurs(s)) return T::CppToCType::Unwrap(s);
  return T::CToCppType::Wrap(s);
}

// For a structure that came without a reference (a borrowed argument): adds one first.
template <class Cpp>
CefRefPtr<Cpp> ToCppBorrowed(typename Traits<Cpp>::CStruct* s) {
  if (s == nullptr) return nullptr;
  s->base.add_ref(&s->base);
  return ToCpp<Cpp>(s);
}

// ---------------------------------------------------------------------------------------------
// In-out object parameters (`T** slot`: on_before_popup's client, a script's return value and
// exception). What goes in carries one reference, which the callee takes over; the callee
// writes back only a value it changed, with one reference for the caller, and leaves the slot
// alone otherwise. Both halves keep what went in alive over the call, so that a new object or
// structure cannot take its address and pass for "unchanged".

// The caller's half: `value` goes in, and comes back changed or not.
template <class Cpp>
class CallerInOut {
 public:
  using CStruct = typename Traits<Cpp>::CStruct;
  explicit CallerInOut(CefRefPtr<Cpp>& value) : value_(value), in_(ToC(value)), given_(in_) {
    if (given_ != nullptr) given_->base.add_ref(&given_->base);
  }
  ~CallerInOut() {
    if (given_ != nullptr) given_->base.release(&given_->base);
  }
  CStruct** slot() { return &in_; }
  // After the call.
  void Read() {
    if (in_ != given_) value_ = ToCpp<Cpp>(in_);
  }

 private:
  CefRefPtr<Cpp>& value_;
  CStruct* in_;
  CStruct* given_;
  CallerInOut(const CallerInOut&) = delete;
  CallerInOut& operator=(const CallerInOut&) = delete;
};

// The callee's half: `slot` may be null, or point to null.
template <class Cpp>
class CalleeInOut {
 public:
  using CStruct = typename Traits<Cpp>::CStruct;
  explicit CalleeInOut(CStruct** slot)
      : slot_(slot), value_(slot != nullptr ? ToCpp<Cpp>(*slot) : nullptr), given_(value_) {}
  CefRefPtr<Cpp>& value() { return value_; }
  // After the call into our object.
  void WriteBack() {
    if (slot_ != nullptr && value_.get() != given_.get()) *slot_ = ToC(value_);
  }

 private:
  CStruct** slot_;
  CefRefPtr<Cpp> value_;
  CefRefPtr<Cpp> given_;
  CalleeInOut(const CalleeInOut&) = delete;
  CalleeInOut& operator=(const CalleeInOut&) = delete;
};

}  // namespace cefbind

// In a member of a CToCpp class: calls the structure's `member` with its `self` and the given
// arguments, or gives `fallback` when the structure lacks the member.
#define CEFBIND_CALL(member, fallback, ...)                                                   \
  (this->Has(&std::remove_pointer_t<decltype(this->GetStruct())>::member)                   \
       ? this->GetStruct()->member(this->GetStruct(), ##__VA_ARGS__)                        \
       : (fallback))
