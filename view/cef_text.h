// Texts between CEF and the toolbox: CefString and zorv::VString are both UTF-16, so a
// conversion is one copy of the code units.
#pragma once

#include "include/internal/cef_string.h"
#include "zorv/zorv.h"

inline CefString ToCefString(const zorv::VString& text) {
  return CefString(text.GetCPointer(), static_cast<size_t>(text.GetLength()));
}

inline zorv::VString ToVString(const CefString& text) {
  return zorv::VString(text.c_str(), static_cast<zorv::VIndex>(text.length()));
}

// The text begins with the ASCII prefix, code unit by code unit (a shorter text does not).
inline bool BeginsWithExactly(const CefString& text, const char* prefix) {
  const size_t length = text.length();
  const wchar_t* units = text.c_str();
  size_t i = 0;
  for (; prefix[i] != '\0'; ++i) {
    if (i >= length || units[i] != static_cast<wchar_t>(static_cast<unsigned char>(prefix[i])))
      return false;
  }
  return true;
}
