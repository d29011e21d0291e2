#include "engine_binding.h"

#include <windows.h>

#include "binding/library.h"

namespace childrunner {

namespace {

std::wstring ExecutableFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
    if (n == 0) return std::wstring();
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

}  // namespace

bool BindEngineBesideExecutable(std::string* diagnostic) {
  const std::wstring folder = ExecutableFolder();
  if (folder.empty()) {
    *diagnostic = "the folder of ChildRunner.exe is unknown";
    return false;
  }
  // Its own dependencies come from the same folder.
  HMODULE module = LoadLibraryExW((folder + L"libcef.dll").c_str(), nullptr,
                                  LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) {
    *diagnostic = "libcef.dll cannot be loaded from the folder of ChildRunner.exe (error " +
                  std::to_string(GetLastError()) + ")";
    return false;
  }
  if (!cefbind::BindLibrary(module, cefbind::VersionCheck::kCheck, diagnostic)) {
    FreeLibrary(module);
    return false;
  }
  return true;
}

}  // namespace childrunner
