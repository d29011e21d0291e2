// Shared helpers of the family tests (client_test.cpp, app_test.cpp).
#pragma once

#include <string>
#include <vector>

#include "binding/translate.h"
#include "include/internal/cef_string.h"

namespace binding_test {

// The lines of a peer's log (each ends with a newline), as UTF-8.
inline std::vector<std::string> Lines(const wchar_t* text, int length) {
  std::vector<std::string> lines;
  const std::string all = CefString(text, static_cast<size_t>(length < 0 ? 0 : length)).ToString();
  for (size_t at = 0, end; (end = all.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(all.substr(at, end - at));
  }
  return lines;
}

// `ours` as the other side of the interface sees it: behind a structure of ours, then behind
// a wrapper of that structure (bypassing the round trip that would unwrap it), so that every
// call goes through both directions' translation.
template <class T>
CefRefPtr<T> Mirror(CefRefPtr<T> ours) {
  using Tr = cefbind::Traits<T>;
  return Tr::CToCppType::Wrap(Tr::CppToCType::Wrap(ours));
}

}  // namespace binding_test
