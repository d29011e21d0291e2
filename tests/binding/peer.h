// The other side of the C interface, written by hand in plain C style (no binding code): a
// small library module that makes and receives structures with counts of its own, so that
// tests of the binding can count references on both sides of every crossing.
#pragma once

#include "capi/task.h"
#include "capi/values.h"

extern "C" {
// Live structures and strings made by the peer ("list", "message", "string").
typedef long(CEF_CALLBACK* PeerLiveFn)(const char* kind);
// Tasks posted to the peer are held until run; runs them in order, releasing each after it ran.
typedef int(CEF_CALLBACK* PeerRunTasksFn)();
// Releases held tasks without running them.
typedef int(CEF_CALLBACK* PeerDropTasksFn)();
// The count the peer sees on a structure of the other side that it holds (the first held task).
typedef int(CEF_CALLBACK* PeerHeldTaskIsOnlyRefFn)();
// A list made by the peer whose `size` ends before `set_string`: members from there on are
// missing.
typedef cef_list_value_t*(CEF_CALLBACK* PeerShortListFn)();
// Calls is_same(list, list) with a reference for the argument, as the library would.
typedef int(CEF_CALLBACK* PeerListIsSameItselfFn)(cef_list_value_t* list);
}
