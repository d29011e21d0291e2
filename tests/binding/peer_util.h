// Helpers of the peer's family files (peer_app.cpp, peer_client.cpp), in plain C style:
// strings of this module's own library functions (peer.cpp), the peer's counted structures,
// and the records the tests read back.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "capi/base.h"
#include "capi/values.h"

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

// A counted structure of the peer's own, with a live count per kind. `tag` and `variant` tell
// the peer's objects apart; a message keeps its name and arguments.
template <class S>
struct Obj {
  S c;  // first: an S* is an Obj<S>*
  std::atomic<int> count;
  std::atomic<long>* live;
  int tag;
  int variant;
  std::wstring name;
  cef_list_value_t* args = nullptr;
};
template <class S>
Obj<S>* Of(void* p) {
  return reinterpret_cast<Obj<S>*>(p);
}
template <class S>
void CEF_CALLBACK ObjAddRef(cef_base_t* b) {
  Of<S>(b)->count++;
}
template <class S>
int CEF_CALLBACK ObjRelease(cef_base_t* b) {
  Obj<S>* o = Of<S>(b);
  if (--o->count != 0) return 0;
  if (o->args) o->args->base.release(&o->args->base);
  --*o->live;
  delete o;
  return 1;
}
template <class S>
int CEF_CALLBACK ObjHasOneRef(cef_base_t* b) {
  return Of<S>(b)->count == 1;
}
// A new structure with one reference for the caller; `size` as its maker knows it.
template <class S>
Obj<S>* Make(std::atomic<long>& live, size_t size = sizeof(S), int tag = 0, int variant = 0) {
  Obj<S>* o = new Obj<S>();
  std::memset(&o->c, 0, sizeof(S));
  o->c.base.size = size;
  o->c.base.add_ref = &ObjAddRef<S>;
  o->c.base.release = &ObjRelease<S>;
  o->c.base.has_one_ref = &ObjHasOneRef<S>;
  o->count = 1;
  o->live = &live;
  o->tag = tag;
  o->variant = variant;
  ++live;
  return o;
}
template <class S>
void Release(S* s) {
  if (s) s->base.release(&s->base);
}

// What the peer saw, for the tests: values and texts by key, and the calls its own handlers
// logged.
struct Records {
  std::map<std::string, long long> values;
  std::map<std::string, std::wstring> texts;
  std::vector<std::wstring> log;

  void Clear() {
    values.clear();
    texts.clear();
    log.clear();
  }
  // -12345 when nothing was recorded under `key`.
  long long Value(const char* key) const {
    auto it = values.find(key);
    return it == values.end() ? -12345 : it->second;
  }
  // The text into `buffer`; its length, or -1 when nothing was recorded under `key`.
  int Text(const char* key, wchar_t* buffer, int capacity) const {
    auto it = texts.find(key);
    return it == texts.end() ? -1 : CopyOut(it->second, buffer, capacity);
  }
  // The log, one call per line, oldest first; the log is emptied.
  int TakeLog(wchar_t* buffer, int capacity) {
    std::wstring all;
    for (const std::wstring& line : log) all += line + L"\n";
    log.clear();
    return CopyOut(all, buffer, capacity);
  }
};

}  // namespace peer
