// The library's string functions: UTF-16 strings, userfree strings, string lists and string
// multimaps, made and freed with this module's own allocator. A string this library hands out
// carries this module's free function in its `dtor` member, so whoever clears it frees it here.
#include <windows.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "capi/base.h"

namespace {

void FreeChars(char16* str) { delete[] str; }

struct StringList {
  std::vector<std::wstring> values;
};

struct StringMultimap {
  std::vector<std::pair<std::wstring, std::wstring>> entries;
};

std::wstring Text(const cef_string_t* s) {
  return s != nullptr && s->str != nullptr ? std::wstring(s->str, s->length) : std::wstring();
}

}  // namespace

extern "C" {

void CEF_CALLBACK cef_string_utf16_clear(cef_string_utf16_t* str) {
  if (str == nullptr) return;
  if (str->str != nullptr && str->dtor != nullptr) str->dtor(str->str);
  str->str = nullptr;
  str->length = 0;
  str->dtor = nullptr;
}

// Copies `src` first and frees what `output` held afterwards, so that a source inside the old
// buffer survives the call.
int CEF_CALLBACK cef_string_utf16_set(const char16* src, size_t src_len, cef_string_utf16_t* output,
                                      int copy) {
  if (output == nullptr) return 0;
  if (!copy) {
    cef_string_utf16_clear(output);
    output->str = const_cast<char16*>(src);
    output->length = src != nullptr ? src_len : 0;
    return 1;
  }
  char16* buffer = nullptr;
  if (src != nullptr && src_len > 0) {
    buffer = new char16[src_len + 1];
    std::memcpy(buffer, src, src_len * sizeof(char16));
    buffer[src_len] = 0;
  }
  cef_string_utf16_clear(output);
  if (buffer != nullptr) {
    output->str = buffer;
    output->length = src_len;
    output->dtor = &FreeChars;
  }
  return 1;
}

cef_string_userfree_utf16_t CEF_CALLBACK cef_string_userfree_utf16_alloc() {
  cef_string_utf16_t* s = new cef_string_utf16_t;
  s->str = nullptr;
  s->length = 0;
  s->dtor = nullptr;
  return s;
}

void CEF_CALLBACK cef_string_userfree_utf16_free(cef_string_userfree_utf16_t str) {
  if (str == nullptr) return;
  cef_string_utf16_clear(str);
  delete str;
}

cef_string_list_t CEF_CALLBACK cef_string_list_alloc() { return new StringList(); }

int CEF_CALLBACK cef_string_list_size(cef_string_list_t list) {
  return list != nullptr ? static_cast<int>(static_cast<StringList*>(list)->values.size()) : 0;
}

int CEF_CALLBACK cef_string_list_value(cef_string_list_t list, int index, cef_string_t* value) {
  if (list == nullptr || value == nullptr) return 0;
  const auto& v = static_cast<StringList*>(list)->values;
  if (index < 0 || static_cast<size_t>(index) >= v.size()) return 0;
  const std::wstring& s = v[static_cast<size_t>(index)];
  return cef_string_utf16_set(s.data(), s.size(), value, 1);
}

void CEF_CALLBACK cef_string_list_append(cef_string_list_t list, const cef_string_t* value) {
  if (list != nullptr) static_cast<StringList*>(list)->values.push_back(Text(value));
}

void CEF_CALLBACK cef_string_list_free(cef_string_list_t list) { delete static_cast<StringList*>(list); }

cef_string_multimap_t CEF_CALLBACK cef_string_multimap_alloc() { return new StringMultimap(); }

int CEF_CALLBACK cef_string_multimap_size(cef_string_multimap_t map) {
  return map != nullptr ? static_cast<int>(static_cast<StringMultimap*>(map)->entries.size()) : 0;
}

int CEF_CALLBACK cef_string_multimap_key(cef_string_multimap_t map, int index, cef_string_t* key) {
  if (map == nullptr || key == nullptr) return 0;
  const auto& e = static_cast<StringMultimap*>(map)->entries;
  if (index < 0 || static_cast<size_t>(index) >= e.size()) return 0;
  const std::wstring& s = e[static_cast<size_t>(index)].first;
  return cef_string_utf16_set(s.data(), s.size(), key, 1);
}

int CEF_CALLBACK cef_string_multimap_value(cef_string_multimap_t map, int index, cef_string_t* value) {
  if (map == nullptr || value == nullptr) return 0;
  const auto& e = static_cast<StringMultimap*>(map)->entries;
  if (index < 0 || static_cast<size_t>(index) >= e.size()) return 0;
  const std::wstring& s = e[static_cast<size_t>(index)].second;
  return cef_string_utf16_set(s.data(), s.size(), value, 1);
}

int CEF_CALLBACK cef_string_multimap_append(cef_string_multimap_t map, const cef_string_t* key,
                                            const cef_string_t* value) {
  if (map == nullptr) return 0;
  static_cast<StringMultimap*>(map)->entries.emplace_back(Text(key), Text(value));
  return 1;
}

void CEF_CALLBACK cef_string_multimap_free(cef_string_multimap_t map) {
  delete static_cast<StringMultimap*>(map);
}

}  // extern "C"
