// The Windows types of the CEF API: window handles, CefMainArgs and CefWindowInfo.
//
// cef_main_args_t and cef_window_info_t have the layout of CEF 3.2454 (Chromium 45), the build
// behind this API: CefMainArgs and CefWindowInfo add no data to them, and a pointer to either is
// handed to the library as a pointer to its structure.
#pragma once

#include <windows.h>

#include "include/internal/cef_string.h"
#include "include/internal/cef_types.h"

typedef HWND cef_window_handle_t;
typedef HCURSOR cef_cursor_handle_t;
typedef cef_window_handle_t CefWindowHandle;
typedef cef_cursor_handle_t CefCursorHandle;

typedef struct _cef_main_args_t {
  HINSTANCE instance;
} cef_main_args_t;

typedef struct _cef_window_info_t {
  DWORD ex_style;
  cef_string_t window_name;
  DWORD style;
  int x;
  int y;
  int width;
  int height;
  cef_window_handle_t parent_window;
  HMENU menu;
  int windowless_rendering_enabled;
  int transparent_painting_enabled;
  cef_window_handle_t window;  // set by the library to the browser window
} cef_window_info_t;

class CefMainArgs : public cef_main_args_t {
 public:
  CefMainArgs() { instance = nullptr; }
  explicit CefMainArgs(HINSTANCE hInstance) { instance = hInstance; }
};

class CefWindowInfo : public cef_window_info_t {
 public:
  CefWindowInfo() { Init(); }
  CefWindowInfo(const CefWindowInfo& r) { Init(); CopyFrom(r); }
  CefWindowInfo(const cef_window_info_t& r) { Init(); CopyFrom(r); }
  ~CefWindowInfo() { cef_internal::ClearString(&window_name); }
  CefWindowInfo& operator=(const CefWindowInfo& r) { if (this != &r) CopyFrom(r); return *this; }
  CefWindowInfo& operator=(const cef_window_info_t& r) { if (this != &r) CopyFrom(r); return *this; }

  void SetAsChild(CefWindowHandle parent, RECT windowRect) {
    style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VISIBLE;
    parent_window = parent;
    x = windowRect.left;
    y = windowRect.top;
    width = windowRect.right - windowRect.left;
    height = windowRect.bottom - windowRect.top;
  }
  void SetAsPopup(CefWindowHandle parent, const CefString& windowName) {
    style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VISIBLE;
    parent_window = parent;
    x = CW_USEDEFAULT;
    y = CW_USEDEFAULT;
    width = CW_USEDEFAULT;
    height = CW_USEDEFAULT;
    cef_internal::SetString(windowName.c_str(), windowName.length(), &window_name);
  }
  void SetAsWindowless(CefWindowHandle parent) {
    windowless_rendering_enabled = 1;
    parent_window = parent;
  }

 private:
  void Init() {
    std::memset(static_cast<cef_window_info_t*>(this), 0, sizeof(cef_window_info_t));
  }
  void CopyFrom(const cef_window_info_t& r) {
    cef_string_t keep = window_name;
    cef_string_t name_copy = {nullptr, 0, nullptr};
    cef_internal::SetString(r.window_name.str, r.window_name.length, &name_copy);
    *static_cast<cef_window_info_t*>(this) = r;
    window_name = name_copy;
    cef_internal::ClearString(&keep);
  }
};
