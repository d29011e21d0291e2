// Value classes over the plain structures of cef_types.h. Every class starts with all members
// zero or empty (and CEF's own `size` member set); copies duplicate their strings.
//
// Each class derives from its structure alone, the structure at the start of the object, and a
// pointer to the class is handed to the library as a pointer to the structure: the library
// reads exactly CEF 3.2454's structure (Chromium 45), `size` being that structure's size. The
// few members that the C++ API keeps and that build lacks sit after the structure, in the
// class; they never reach the library (see CefSettings).
#pragma once

#include <cstring>

#include "include/internal/cef_string.h"
#include "include/internal/cef_types.h"

typedef cef_thread_id_t CefThreadId;
typedef cef_process_id_t CefProcessId;
typedef cef_value_type_t CefValueType;

// Zero-filled plain structure with value semantics (no string members).
template <class T>
class CefPlainStruct : public T {
 public:
  CefPlainStruct() { std::memset(static_cast<T*>(this), 0, sizeof(T)); }
  CefPlainStruct(const T& r) { *static_cast<T*>(this) = r; }
};

class CefPoint : public CefPlainStruct<cef_point_t> {
 public:
  CefPoint() {}
  CefPoint(const cef_point_t& r) : CefPlainStruct<cef_point_t>(r) {}
  CefPoint(int px, int py) { Set(px, py); }
  void Set(int px, int py) { x = px; y = py; }
  bool operator==(const CefPoint& o) const { return x == o.x && y == o.y; }
  bool operator!=(const CefPoint& o) const { return !(*this == o); }
};

class CefRect : public CefPlainStruct<cef_rect_t> {
 public:
  CefRect() {}
  CefRect(const cef_rect_t& r) : CefPlainStruct<cef_rect_t>(r) {}
  CefRect(int px, int py, int w, int h) { Set(px, py, w, h); }
  void Set(int px, int py, int w, int h) { x = px; y = py; width = w; height = h; }
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool operator==(const CefRect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

class CefSize : public CefPlainStruct<cef_size_t> {
 public:
  CefSize() {}
  CefSize(int w, int h) { width = w; height = h; }
};

class CefDraggableRegion : public CefPlainStruct<cef_draggable_region_t> {
 public:
  CefDraggableRegion() {}
  CefDraggableRegion(const cef_rect_t& b, bool d) { bounds = b; draggable = d; }
};

typedef CefPlainStruct<cef_key_event_t> CefKeyEvent;
typedef CefPlainStruct<cef_mouse_event_t> CefMouseEvent;
// additionalFeatures is the library's string list, lent for the callback that receives the
// features: copies share the handle, and nothing here frees it.
typedef CefPlainStruct<cef_popup_features_t> CefPopupFeatures;

namespace cef_internal {
// Copies plain structure T from `src` to `dst`, then duplicates the string members listed by
// their offsets, so that `dst` owns its own copies.
template <class T, size_t N>
void CopyWithStrings(const T& src, T* dst, const size_t (&offsets)[N]) {
  for (size_t i = 0; i < N; ++i)
    ClearString(reinterpret_cast<cef_string_t*>(reinterpret_cast<char*>(dst) + offsets[i]));
  *dst = src;
  for (size_t i = 0; i < N; ++i) {
    cef_string_t* d = reinterpret_cast<cef_string_t*>(reinterpret_cast<char*>(dst) + offsets[i]);
    const cef_string_t* s =
        reinterpret_cast<const cef_string_t*>(reinterpret_cast<const char*>(&src) + offsets[i]);
    d->str = nullptr;
    d->length = 0;
    d->dtor = nullptr;
    SetString(s->str, s->length, d);
  }
}
template <class T, size_t N>
void ClearStrings(T* dst, const size_t (&offsets)[N]) {
  for (size_t i = 0; i < N; ++i)
    ClearString(reinterpret_cast<cef_string_t*>(reinterpret_cast<char*>(dst) + offsets[i]));
}
}  // namespace cef_internal

// A plain structure with string members: value semantics with owned string copies.
template <class Base, const size_t* Offsets, size_t N>
class CefStructWithStrings : public Base {
 public:
  CefStructWithStrings() { Init(); }
  CefStructWithStrings(const CefStructWithStrings& r) { Init(); Set(r); }
  CefStructWithStrings(const Base& r) { Init(); Set(r); }
  ~CefStructWithStrings() { ClearAll(); }
  CefStructWithStrings& operator=(const CefStructWithStrings& r) { if (this != &r) Set(r); return *this; }
  CefStructWithStrings& operator=(const Base& r) { if (this != &r) Set(r); return *this; }
  void Reset() { ClearAll(); Init(); }

 private:
  cef_string_t* At(size_t i) {
    return reinterpret_cast<cef_string_t*>(reinterpret_cast<char*>(static_cast<Base*>(this)) + Offsets[i]);
  }
  void Init() {
    std::memset(static_cast<Base*>(this), 0, sizeof(Base));
    this->size = sizeof(Base);
  }
  void ClearAll() { for (size_t i = 0; i < N; ++i) cef_internal::ClearString(At(i)); }
  void Set(const Base& r) {
    ClearAll();
    *static_cast<Base*>(this) = r;
    for (size_t i = 0; i < N; ++i) {
      const cef_string_t* src = reinterpret_cast<const cef_string_t*>(reinterpret_cast<const char*>(&r) + Offsets[i]);
      cef_string_t* d = At(i);
      d->str = nullptr;
      d->length = 0;
      d->dtor = nullptr;
      cef_internal::SetString(src->str, src->length, d);
    }
    this->size = sizeof(Base);
  }
};

namespace cef_internal {
inline constexpr size_t kSettingsStrings[] = {
    offsetof(cef_settings_t, browser_subprocess_path), offsetof(cef_settings_t, cache_path),
    offsetof(cef_settings_t, user_data_path),          offsetof(cef_settings_t, user_agent),
    offsetof(cef_settings_t, product_version),         offsetof(cef_settings_t, locale),
    offsetof(cef_settings_t, log_file),                offsetof(cef_settings_t, javascript_flags),
    offsetof(cef_settings_t, resources_dir_path),      offsetof(cef_settings_t, locales_dir_path),
    offsetof(cef_settings_t, accept_language_list)};
inline constexpr size_t kBrowserSettingsStrings[] = {
    offsetof(cef_browser_settings_t, standard_font_family),
    offsetof(cef_browser_settings_t, fixed_font_family),
    offsetof(cef_browser_settings_t, serif_font_family),
    offsetof(cef_browser_settings_t, sans_serif_font_family),
    offsetof(cef_browser_settings_t, cursive_font_family),
    offsetof(cef_browser_settings_t, fantasy_font_family),
    offsetof(cef_browser_settings_t, default_encoding),
    offsetof(cef_browser_settings_t, accept_language_list)};
}  // namespace cef_internal

// The settings of CefInitialize. The library receives the cef_settings_t at the start of this
// object; the members declared here, after it, are for the callers only.
class CefSettings : public CefStructWithStrings<cef_settings_t, cef_internal::kSettingsStrings,
                                                 sizeof(cef_internal::kSettingsStrings) / sizeof(size_t)> {
 public:
  CefSettings() = default;
  // Copies take the structure (with their own strings) and the members below.
  CefSettings(const CefSettings&) = default;
  CefSettings& operator=(const CefSettings&) = default;
  // A plain structure has none of the members below: they take their defaults.
  CefSettings(const cef_settings_t& r) : CefStructWithStrings(r) {}
  CefSettings& operator=(const cef_settings_t& r) {
    if (&r == static_cast<const cef_settings_t*>(this)) return *this;
    CefStructWithStrings::operator=(r);
    ResetCallerOnly();
    return *this;
  }
  void Reset() {
    CefStructWithStrings::Reset();
    ResetCallerOnly();
  }

  // CEF 3.2454 has no external message pump and no such setting: the member stays here for
  // the callers that set it and is never passed to the library. Whatever its value, no request
  // for work comes from the library; CefInitialize asks once itself (see cef_app.h), and the
  // embedder then calls CefDoMessageLoopWork on a timer of its own.
  int external_message_pump = 0;

 private:
  void ResetCallerOnly() { external_message_pump = 0; }
};
class CefBrowserSettings
    : public CefStructWithStrings<cef_browser_settings_t, cef_internal::kBrowserSettingsStrings,
                                  sizeof(cef_internal::kBrowserSettingsStrings) / sizeof(size_t)> {
 public:
  using CefStructWithStrings::CefStructWithStrings;
  using CefStructWithStrings::operator=;
};
