// Helpers of the peer's family files (peer_app.cpp, peer_client.cpp): the strings of this
// module's own library functions (peer.cpp), in plain C style.
#pragma once

#include <cstddef>
#include <cwchar>
#include <string>

#include "capi/base.h"

// This module's library functions (peer.cpp).
extern "C" {
int CEF_CALLBACK cef_string_utf16_set(const char16* src, size_t len, cef_string_t* out, int copy);
void CEF_CALLBACK cef_string_utf16_clear(cef_string_t* s);
cef_string_userfree_t CEF_CALLBACK cef_string_userfree_utf16_alloc();
void CEF_CALLBACK cef_string_userfree_utf16_free(cef_string_userfree_t s);
cef_string_list_t CEF_CALLBACK cef_string_list_alloc();
int CEF_CALLBACK cef_string_list_size(cef_string_list_t l);
int CEF_CALLBACK cef_string_list_value(cef_string_list_t l, int i, cef_string_t* out);
void CEF_CALLBACK cef_string_list_append(cef_string_list_t l, const cef_string_t* v);
void CEF_CALLBACK cef_string_list_free(cef_string_list_t l);
cef_list_value_t* CEF_CALLBACK cef_list_value_create();
}

namespace peer {

// A borrowed string argument, as the library passes its own strings.
struct Str {
  cef_string_t s;
  explicit Str(const wchar_t* text) : s{const_cast<char16*>(text), std::wcslen(text), nullptr} {}
  explicit Str(const std::wstring& text)
      : s{const_cast<char16*>(text.c_str()), text.size(), nullptr} {}
  const cef_string_t* p() const { return &s; }
};

inline void Set(cef_string_t* s, const std::wstring& text) {
  cef_string_utf16_set(text.data(), text.size(), s, 1);
}
inline std::wstring Text(const cef_string_t* s) {
  return s && s->str ? std::wstring(s->str, s->length) : std::wstring();
}
// A userfree string of this module's, read and freed.
inline std::wstring TakeText(cef_string_userfree_t s) {
  std::wstring text = Text(s);
  cef_string_userfree_utf16_free(s);
  return text;
}
inline cef_string_userfree_t UserFree(const std::wstring& text) {
  cef_string_userfree_t s = cef_string_userfree_utf16_alloc();
  Set(s, text);
  return s;
}
// True when `s` was made by this module's allocator (its destructor is this module's).
inline bool PeerMade(const cef_string_t* s) {
  cef_string_t probe = {nullptr, 0, nullptr};
  Set(&probe, L"p");
  const bool same = s->dtor == probe.dtor;
  cef_string_utf16_clear(&probe);
  return same;
}
// Copies `text` into a caller's buffer of `capacity` characters; the length copied.
inline int CopyOut(const std::wstring& text, wchar_t* buffer, int capacity) {
  const int n = static_cast<int>(text.size()) < capacity ? static_cast<int>(text.size()) : capacity;
  for (int i = 0; i < n; ++i) buffer[i] = text[i];
  return n;
}

}  // namespace peer
