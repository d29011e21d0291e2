// Where a process finds the component folder it loads the component from.
//
// A build lays out two folders beside the host folder (build/host): component/, the real
// engine's folder (what ships), and component-standin/, the same component with the CEF
// stand-in. The engine a process meets is the folder it loads the component from: the test
// runner names it in ZORV_COMPONENT_FOLDER (cmake/wine/run.sh --component), and so does the
// host's --component option.
#pragma once

#include <windows.h>

#include <string>

namespace host {

// The folder names beside the host folder (the build's ZORV_COMPONENT_DIR and
// ZORV_STANDIN_COMPONENT_DIR).
inline const wchar_t* RealComponentFolderName() { return L"component"; }
inline const wchar_t* StandinComponentFolderName() { return L"component-standin"; }

// ZORV_COMPONENT_FOLDER when it is set (a Windows path, or a Unix path, taken as on drive Z:),
// otherwise the folder default_name beside the executable's folder. A full path with a
// trailing '\'.
inline std::wstring LocateComponentFolder(const wchar_t* default_name) {
  std::wstring folder;
  const DWORD size = GetEnvironmentVariableW(L"ZORV_COMPONENT_FOLDER", nullptr, 0);
  if (size > 1) {
    folder.resize(size);
    folder.resize(GetEnvironmentVariableW(L"ZORV_COMPONENT_FOLDER", &folder[0], size));
    if (!folder.empty() && folder[0] == L'/') folder = L"Z:" + folder;
    for (wchar_t& c : folder)
      if (c == L'/') c = L'\\';
  } else {
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring path(exe);
    path = path.substr(0, path.find_last_of(L'\\'));      // the executable's folder
    path = path.substr(0, path.find_last_of(L'\\') + 1);  // its parent
    folder = path + default_name;
  }
  wchar_t full[MAX_PATH] = {};
  GetFullPathNameW(folder.c_str(), MAX_PATH, full, nullptr);
  std::wstring out(full);
  if (!out.empty() && out.back() != L'\\') out.push_back(L'\\');
  return out;
}

}  // namespace host
