// zorv toolbox: VMethodCallMessage, a message that carries one member-function call.
//
// Template arguments: the target class, the member-function type, the result type and eight
// argument places. A place that carries no argument, and a missing result, is VoidTypeT<void>;
// unused places come last. A reference argument is stored as the address of the caller's
// object (valid because the caller waits); other arguments are stored by value. Only the
// destructor and DoExecute belong to the template; DoExecute calls the member function on the
// target with the stored arguments and keeps the result (GetResult) unless it is
// VoidTypeT<void>. The IRefCountable side is the toolbox's: the message is deleted when its
// count falls to 0.
//
//   auto* m = new VMethodCallMessage<XWebViewCEF, void (XWebViewCEF::*)(bool),
//                                    VoidTypeT<void>, bool>(this, &IWebViewImpl::Show..., flag);
//   if (m) { m->PostToAndWaitExecutingMessages(target); m->Release(); }
#ifndef ZORV_VMETHODCALLMESSAGE_H
#define ZORV_VMETHODCALLMESSAGE_H

#include <tuple>
#include <type_traits>
#include <utility>

#include "zorv/VMessage.h"

namespace zorv {

namespace detail {

// Storage of one argument place.
template <class A>
struct ArgSlot {                       // by value
  typedef typename std::decay<A>::type Stored;
  Stored fValue;
  template <class U>
  explicit ArgSlot(U&& inValue) : fValue(std::forward<U>(inValue)) {}
  Stored& Get() { return fValue; }
};
template <class A>
struct ArgSlot<A&> {                   // by reference: the caller's address
  A* fAddress;
  explicit ArgSlot(A& inValue) : fAddress(&inValue) {}
  A& Get() { return *fAddress; }
};
template <>
struct ArgSlot<VoidTypeT<void>> {      // unused place
  ArgSlot() {}
  explicit ArgSlot(VoidTypeT<void>) {}
};

template <class A>
struct IsUsedPlace : std::integral_constant<bool, !std::is_same<A, VoidTypeT<void>>::value> {};

template <class... A>
struct CountUsed;
template <>
struct CountUsed<> : std::integral_constant<size_t, 0> {};
template <class H, class... T>
struct CountUsed<H, T...>
    : std::integral_constant<size_t, (IsUsedPlace<H>::value ? 1 : 0) + CountUsed<T...>::value> {};

template <size_t... I>
auto PadVoid(std::index_sequence<I...>) {
  return std::make_tuple(((void)I, VoidTypeT<void>())...);
}

template <size_t N, class... Args>
auto PadArgs(Args&&... inArgs) {
  return std::tuple_cat(std::forward_as_tuple(std::forward<Args>(inArgs)...),
                        PadVoid(std::make_index_sequence<N - sizeof...(Args)>()));
}

template <class R>
struct ResultSlot {
  R fValue{};
  template <class Fn>
  void Run(Fn&& inFn) { fValue = inFn(); }
};
template <>
struct ResultSlot<VoidTypeT<void>> {
  template <class Fn>
  void Run(Fn&& inFn) { inFn(); }
};

}  // namespace detail

template <class Target, class MemFn, class Result = VoidTypeT<void>,
          class A1 = VoidTypeT<void>, class A2 = VoidTypeT<void>, class A3 = VoidTypeT<void>,
          class A4 = VoidTypeT<void>, class A5 = VoidTypeT<void>, class A6 = VoidTypeT<void>,
          class A7 = VoidTypeT<void>, class A8 = VoidTypeT<void>>
class VMethodCallMessage : public VMessage {
  typedef std::tuple<detail::ArgSlot<A1>, detail::ArgSlot<A2>, detail::ArgSlot<A3>,
                     detail::ArgSlot<A4>, detail::ArgSlot<A5>, detail::ArgSlot<A6>,
                     detail::ArgSlot<A7>, detail::ArgSlot<A8>>
      Slots;
  static const size_t kUsed = detail::CountUsed<A1, A2, A3, A4, A5, A6, A7, A8>::value;

 public:
  template <class... Args>
  VMethodCallMessage(Target* inTarget, MemFn inMethod, Args&&... inArgs)
      : fTarget(inTarget),
        fMethod(inMethod),
        fArgs(std::make_from_tuple<Slots>(detail::PadArgs<8>(std::forward<Args>(inArgs)...))) {
    static_assert(sizeof...(Args) == kUsed, "one argument for every used place");
  }
  ~VMethodCallMessage() override {}

  void DoExecute() override {
    fResult.Run([this]() -> decltype(auto) { return Call(std::make_index_sequence<kUsed>()); });
  }

  template <class R = Result>
  const R& GetResult() const { return fResult.fValue; }

 private:
  template <size_t... I>
  decltype(auto) Call(std::index_sequence<I...>) {
    return (fTarget->*fMethod)(std::get<I>(fArgs).Get()...);
  }

  Target* fTarget;
  MemFn fMethod;
  detail::ResultSlot<Result> fResult;
  Slots fArgs;
};

}  // namespace zorv

#endif
