// Test controls of the peer's script values (peer_v8.cpp). A structure handed to one of these
// comes with a reference that the peer takes over; one returned carries a reference for the
// caller.
#pragma once

#include <cstddef>

#include "capi/v8.h"

extern "C" {
// A context of the peer with a global object of its own; its structure ends at `size` (0:
// complete). Its eval answers by the code: "value:TEXT" a string, "none" no value, "keep"
// leaves the value slot as it came, "throw:MESSAGE" an exception at line 3.
typedef cef_v8context_t*(CEF_CALLBACK* PeerV8NewContextFn)(int tag, size_t size);
// A value of the peer: a string holding `text` (kind 6), a function named `text` without a
// handler (kind 9), or else an object; its structure ends at `size` (0: complete).
typedef cef_v8value_t*(CEF_CALLBACK* PeerV8NewValueFn)(int kind, const wchar_t* text,
                                                       size_t size);
// Calls a function value's handler as script would (this: a new object; arguments 7,
// "\u00E4\u4E2D\U0001F600", true), with the value slot holding a string "vorher" when
// `preset`; logs the answer.
typedef void(CEF_CALLBACK* PeerV8InvokeFn)(cef_v8value_t* fn, int preset);
// Calls a context of the other side from C (is_valid, get_global, is_same, eval of `code`);
// logs the answers.
typedef void(CEF_CALLBACK* PeerV8CallContextFn)(cef_v8context_t* context, const wchar_t* code);
// How many contexts are entered.
typedef int(CEF_CALLBACK* PeerV8EnteredFn)();
}

namespace binding_test {
inline constexpr int kPeerV8String = 6;
inline constexpr int kPeerV8Function = 9;
inline constexpr int kPeerV8Object = 7;
}  // namespace binding_test
