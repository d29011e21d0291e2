// CefString: the UTF-16 string type of the CEF API (char16 is wchar_t on Windows).
//
// Layout: a CefString either owns a cef_string_t or is attached to one that lives elsewhere
// (CefString(&settings.cache_path) = L"..."; writes through to the structure member). A
// cef_string_t carries the function that frees its buffer, so a string made in one module and
// destroyed in another is freed by the module that allocated it. Nothing here calls into the
// library: the whole type is inline.
//
// cef_string_t is CEF 3.2454's UTF-16 string structure (Chromium 45), member for member: it
// crosses the library's C interface inside the value structures and by pointer.
#pragma once

#include <cstddef>
#include <cstring>
#include <cwchar>
#include <string>

typedef wchar_t char16;

typedef struct _cef_string_utf16_t {
  char16* str;
  size_t length;
  void (*dtor)(char16* str);
} cef_string_utf16_t;
typedef cef_string_utf16_t cef_string_t;

namespace cef_internal {
inline void FreeString16(char16* str) { delete[] str; }

inline void ClearString(cef_string_t* s) {
  if (s->str && s->dtor) s->dtor(s->str);
  s->str = nullptr;
  s->length = 0;
  s->dtor = nullptr;
}

inline void SetString(const char16* src, size_t len, cef_string_t* out) {
  ClearString(out);
  if (!src || len == 0) return;
  char16* buf = new char16[len + 1];
  std::memcpy(buf, src, len * sizeof(char16));
  buf[len] = 0;
  out->str = buf;
  out->length = len;
  out->dtor = &FreeString16;
}

// UTF-8 <-> UTF-16 conversion; invalid input bytes become U+FFFD.
inline std::wstring Utf8ToWide(const char* s, size_t n) {
  std::wstring out;
  out.reserve(n);
  size_t i = 0;
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    unsigned long cp;
    size_t extra;
    if (c < 0x80) { cp = c; extra = 0; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
    else { out.push_back(0xFFFD); ++i; continue; }
    bool ok = true;
    for (size_t k = 1; k <= extra; ++k) {
      if (i + k >= n || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    if (!ok) { out.push_back(0xFFFD); ++i; continue; }
    i += extra + 1;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<wchar_t>(cp));
    }
  }
  return out;
}

inline std::string WideToUtf8(const wchar_t* s, size_t n) {
  std::string out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    unsigned long cp = static_cast<unsigned short>(s[i]);
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n) {
      unsigned long lo = static_cast<unsigned short>(s[i + 1]);
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
        ++i;
      }
    }
    if (cp < 0x80) out.push_back(static_cast<char>(cp));
    else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}
}  // namespace cef_internal

class CefString {
 public:
  typedef char16 char_type;
  typedef cef_string_t struct_type;

  CefString() { Init(); }
  CefString(const CefString& str) { Init(); FromString16(str.c_str(), str.length()); }
  CefString(CefString&& str) noexcept { Init(); TakeFrom(str); }
  CefString(const char16* src) { Init(); if (src) FromString16(src, std::wcslen(src)); }
  CefString(const char16* src, size_t len) { Init(); FromString16(src, len); }
  CefString(const std::wstring& src) { Init(); FromString16(src.data(), src.size()); }
  CefString(const char* src) { Init(); if (src) FromString(std::string(src)); }
  CefString(const std::string& src) { Init(); FromString(src); }
  // Attaches to a structure's string member: reads and writes go to it; nothing is freed here.
  CefString(cef_string_t* src) { Init(); if (src) string_ = src; }
  // Copies a structure's string member.
  CefString(const cef_string_t* src) { Init(); if (src) FromString16(src->str, src->length); }
  ~CefString() { if (string_ == &own_) cef_internal::ClearString(&own_); }

  CefString& operator=(const CefString& str) {
    if (this != &str) FromString16(str.c_str(), str.length());
    return *this;
  }
  CefString& operator=(CefString&& str) noexcept {
    if (this == &str) return *this;
    if (string_ == &own_ && str.string_ == &str.own_) {
      cef_internal::ClearString(&own_);
      TakeFrom(str);
    } else {
      FromString16(str.c_str(), str.length());
    }
    return *this;
  }
  CefString& operator=(const char16* src) { FromString16(src, src ? std::wcslen(src) : 0); return *this; }
  CefString& operator=(const std::wstring& src) { FromString16(src.data(), src.size()); return *this; }
  CefString& operator=(const char* src) { FromString(std::string(src ? src : "")); return *this; }
  CefString& operator=(const std::string& src) { FromString(src); return *this; }

  const char16* c_str() const { return string_->str ? string_->str : L""; }
  size_t length() const { return string_->str ? string_->length : 0; }
  size_t size() const { return length(); }
  bool empty() const { return length() == 0; }
  int compare(const CefString& str) const { return ToWString().compare(str.ToWString()); }
  void clear() { cef_internal::ClearString(string_); }

  std::string ToString() const { return cef_internal::WideToUtf8(c_str(), length()); }
  std::wstring ToWString() const { return std::wstring(c_str(), length()); }
  operator std::string() const { return ToString(); }
  operator std::wstring() const { return ToWString(); }

  bool FromString(const std::string& str) {
    std::wstring w = cef_internal::Utf8ToWide(str.data(), str.size());
    return FromString16(w.data(), w.size());
  }
  bool FromASCII(const char* str) { return FromString(std::string(str ? str : "")); }
  bool FromWString(const std::wstring& str) { return FromString16(str.data(), str.size()); }
  bool FromString16(const char16* src, size_t len) {
    // Copy first: the source may be this string's own buffer.
    std::wstring copy(src ? src : L"", src ? len : 0);
    cef_internal::SetString(copy.data(), copy.size(), string_);
    return true;
  }

  // The underlying structure.
  const cef_string_t* GetStruct() const { return string_; }
  cef_string_t* GetWritableStruct() { return string_; }

  bool operator==(const CefString& o) const {
    return length() == o.length() && std::wmemcmp(c_str(), o.c_str(), length()) == 0;
  }
  bool operator!=(const CefString& o) const { return !(*this == o); }
  bool operator<(const CefString& o) const { return compare(o) < 0; }

 private:
  void Init() {
    own_.str = nullptr;
    own_.length = 0;
    own_.dtor = nullptr;
    string_ = &own_;
  }
  // Takes the other's own buffer (both must be owning); leaves the other empty.
  void TakeFrom(CefString& o) {
    if (o.string_ == &o.own_) {
      own_ = o.own_;
      o.own_.str = nullptr;
      o.own_.length = 0;
      o.own_.dtor = nullptr;
    } else {
      FromString16(o.c_str(), o.length());
    }
  }

  cef_string_t own_;
  cef_string_t* string_;  // &own_, or an attached structure member
};

inline bool operator==(const CefString& a, const char* b) { return a == CefString(b); }
inline bool operator==(const CefString& a, const wchar_t* b) { return a == CefString(b); }
inline bool operator!=(const CefString& a, const char* b) { return !(a == CefString(b)); }
inline bool operator!=(const CefString& a, const wchar_t* b) { return !(a == CefString(b)); }
