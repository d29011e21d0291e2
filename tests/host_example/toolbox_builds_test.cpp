// The two builds of the toolbox and where they go: the tests run with the instrumented one
// beside them, and the host folder, where the demo host and the benchmarks run, has the release
// one (a process loads the zorvtoolbox.dll of its executable's folder).
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "zorv/zorv.h"

namespace {

const char kIsEnabledExport[] = "_ZN4zorv11VInstrument9IsEnabledEv";

std::wstring ExeFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring text(path);
  return text.substr(0, text.find_last_of(L'\\') + 1);
}

// build/host/, beside this executable's folder build/tests/.
std::wstring HostFolder() {
  std::wstring folder = ExeFolder();
  folder.pop_back();
  return folder.substr(0, folder.find_last_of(L'\\') + 1) + L"host\\";
}

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST(ToolboxBuilds, TheTestsRunWithTheInstrumentedToolboxBesideThem) {
  HMODULE loaded = GetModuleHandleW(L"zorvtoolbox.dll");
  ASSERT_NE(loaded, nullptr);
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(loaded, path, MAX_PATH);
  EXPECT_EQ(std::wstring(path), ExeFolder() + L"zorvtoolbox.dll");
  EXPECT_TRUE(zorv::VInstrument::IsEnabled());
}

TEST(ToolboxBuilds, TheHostFolderHasTheReleaseToolbox) {
  const std::wstring release = HostFolder() + L"zorvtoolbox.dll";
  ASSERT_TRUE(Exists(release));
  // A second module of the same name, by its full path: its own answer, not the tests' one.
  HMODULE module = LoadLibraryExW(release.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
  ASSERT_NE(module, nullptr);
  EXPECT_NE(module, GetModuleHandleW(L"zorvtoolbox.dll"));
  FreeLibrary(module);
  module = LoadLibraryW(release.c_str());
  ASSERT_NE(module, nullptr);
  auto isEnabled = reinterpret_cast<bool (*)()>(
      reinterpret_cast<void*>(GetProcAddress(module, kIsEnabledExport)));
  ASSERT_NE(isEnabled, nullptr);
  EXPECT_FALSE(isEnabled()) << "the host folder's toolbox is instrumented";
  FreeLibrary(module);
}

}  // namespace
