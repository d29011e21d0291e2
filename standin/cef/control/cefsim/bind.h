// For tests and tools that call the CEF C++ API themselves (the component binds the library at
// its own start-up): loads the stand-in library by its full path and binds the calling module's
// CEF binding to it, as the component's start-up does. A module that includes this links
// cef_binding (directly or through cef_wrapper or the component's library).
#pragma once

#include <windows.h>

#include <string>

#include "binding/library.h"
#include "cefsim/control.h"

namespace cefsim {

// Loads `path` (a full path; the library's own folder serves its dependencies), binds this
// module's binding to it with the version check and returns its control interface. Null when
// the library cannot be loaded, is not the stand-in, or is refused by the binding; then
// `diagnostic` (when given) says why.
inline Control* Bind(const std::wstring& path, std::string* diagnostic = nullptr) {
  std::string ignored;
  std::string& why = diagnostic != nullptr ? *diagnostic : ignored;
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) {
    why = "cannot load the library (error " + std::to_string(GetLastError()) + ")";
    return nullptr;
  }
  if (!cefbind::BindLibrary(module, cefbind::VersionCheck::kCheck, &why)) return nullptr;
  Control* control = Find();
  if (control == nullptr) why = "the library has no control interface";
  return control;
}

}  // namespace cefsim
