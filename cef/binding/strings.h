// Strings across the C interface (the rules are in capi/base.h).
//
// - In: a `const cef_string_t*` argument is borrowed; CefString(const cef_string_t*) copies it.
//   A `cef_string_t*` in-out argument is attached with CefString(cef_string_t*): writes go
//   to the caller's structure, freed later by whoever clears it, through its destructor member.
// - Out: a cef_string_userfree_t is made with the library's allocator (TakeUserFree,
//   ToUserFree) and freed with its free function, so that neither side frees memory of the
//   other's allocator.
// - String lists are the library's opaque lists, made, read and freed by its functions.
#pragma once

#include <vector>

#include "capi/base.h"
#include "include/internal/cef_string.h"

namespace cefbind {

// Copies a userfree string into a CefString and frees it with the library's function.
CefString TakeUserFree(cef_string_userfree_t s);

// A new userfree string holding `value`, for the other side to free; null when no library is
// bound.
cef_string_userfree_t ToUserFree(const CefString& value);

// A library string list holding `values`, or null when no library is bound. The maker frees
// it with FreeStringList after the call it was made for.
cef_string_list_t NewStringList(const std::vector<CefString>& values);
void FreeStringList(cef_string_list_t list);
// The strings of a library list (borrowed, not freed).
std::vector<CefString> ReadStringList(cef_string_list_t list);
// Appends `values` to a list the other side owns.
void AppendStringList(cef_string_list_t list, const std::vector<CefString>& values);

// Writes `value` into `out`, a string that the library owns and will free (an in-out string
// argument, a string member of one of its structures): with the library's own allocator, after
// freeing what `out` held through its destructor member. Empty text clears `out`. Without a
// library bound, this module's allocator.
void SetLibraryString(const CefString& value, cef_string_t* out);

}  // namespace cefbind
