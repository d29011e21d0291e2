#include "binding/strings.h"

#include "binding/library.h"

namespace cefbind {

CefString TakeUserFree(cef_string_userfree_t s) {
  if (s == nullptr) return CefString();
  CefString value(static_cast<const cef_string_t*>(s));
  if (const LibraryFunctions* lib = Library()) lib->cef_string_userfree_utf16_free(s);
  return value;
}

cef_string_userfree_t ToUserFree(const CefString& value) {
  const LibraryFunctions* lib = Library();
  if (lib == nullptr) return nullptr;
  cef_string_userfree_t s = lib->cef_string_userfree_utf16_alloc();
  if (s != nullptr) lib->cef_string_utf16_set(value.c_str(), value.length(), s, 1);
  return s;
}

cef_string_list_t NewStringList(const std::vector<CefString>& values) {
  const LibraryFunctions* lib = Library();
  if (lib == nullptr) return nullptr;
  cef_string_list_t list = lib->cef_string_list_alloc();
  AppendStringList(list, values);
  return list;
}

void FreeStringList(cef_string_list_t list) {
  const LibraryFunctions* lib = Library();
  if (lib != nullptr && list != nullptr) lib->cef_string_list_free(list);
}

std::vector<CefString> ReadStringList(cef_string_list_t list) {
  std::vector<CefString> out;
  const LibraryFunctions* lib = Library();
  if (lib == nullptr || list == nullptr) return out;
  const int n = lib->cef_string_list_size(list);
  for (int i = 0; i < n; ++i) {
    CefString value;
    lib->cef_string_list_value(list, i, value.GetWritableStruct());
    out.push_back(value);
  }
  return out;
}

void AppendStringList(cef_string_list_t list, const std::vector<CefString>& values) {
  const LibraryFunctions* lib = Library();
  if (lib == nullptr || list == nullptr) return;
  for (const CefString& v : values) lib->cef_string_list_append(list, v.GetStruct());
}

void SetLibraryString(const CefString& value, cef_string_t* out) {
  if (out == nullptr) return;
  if (value.GetStruct() == out) {  // attached to `out` itself: setting frees the source first
    SetLibraryString(CefString(value.c_str(), value.length()), out);
    return;
  }
  const LibraryFunctions* lib = Library();
  if (lib == nullptr) {
    cef_internal::SetString(value.c_str(), value.length(), out);
  } else if (value.empty()) {
    lib->cef_string_utf16_clear(out);
  } else {
    lib->cef_string_utf16_set(value.c_str(), value.length(), out, 1);
  }
}

}  // namespace cefbind
