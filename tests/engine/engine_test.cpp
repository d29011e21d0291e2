// The real engine in the component folder: CEF 3.2454's libcef.dll, loaded by its full path,
// answers with the API hashes and version of that build, and its files are beside it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "host/component_folder.h"

namespace {

// The two functions of the library's C interface that need no start-up.
using ApiHashFunction = const char* (*)(int entry);
using VersionInfoFunction = int (*)(int entry);

std::wstring Folder() { return host::LocateComponentFolder(host::RealComponentFolderName()); }

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

class RealLibrary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sModule = LoadLibraryExW((Folder() + L"libcef.dll").c_str(), nullptr,
                             LOAD_WITH_ALTERED_SEARCH_PATH);
  }
  static void TearDownTestSuite() {
    if (sModule != nullptr) FreeLibrary(sModule);
    sModule = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(sModule, nullptr) << "cannot load " << Narrow(Folder()) << "libcef.dll (error "
                                << GetLastError() << ")";
  }
  template <class F>
  static F Find(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(sModule, name)));
  }
  static HMODULE sModule;
};
HMODULE RealLibrary::sModule = nullptr;

TEST_F(RealLibrary, IsTheOneInTheComponentFolder) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(sModule, path, MAX_PATH);
  EXPECT_EQ(CompareStringOrdinal(path, -1, (Folder() + L"libcef.dll").c_str(), -1, TRUE), CSTR_EQUAL)
      << Narrow(path);
  // Not the stand-in: the stand-in exports its control interface, CEF does not.
  EXPECT_EQ(GetProcAddress(sModule, "cefsim_control"), nullptr);
}

TEST_F(RealLibrary, AnswersTheApiHashesOfCef3_2454) {
  const auto hash = Find<ApiHashFunction>("cef_api_hash");
  ASSERT_NE(hash, nullptr);
  const struct {
    int entry;
    const char* expected;
  } cases[] = {
      {0, "66b3cacab3812623bf9f2ecf96847f222ce8869e"},  // platform
      {1, "9d8715660726cbfa51d66c41a3adec95309552b1"},  // universal
      {2, "2782fb8fc85f55b87ea3c8bedaccec243eba65ed"},  // commit
  };
  for (const auto& c : cases) {
    const char* got = hash(c.entry);
    ASSERT_NE(got, nullptr) << "entry " << c.entry;
    EXPECT_STREQ(got, c.expected) << "entry " << c.entry;
  }
}

TEST_F(RealLibrary, AnswersTheVersionOfCef3_2454AndChromium45) {
  const auto version = Find<VersionInfoFunction>("cef_version_info");
  ASSERT_NE(version, nullptr);
  // CEF major, CEF commit number, Chromium major, minor, build, patch.
  const int expected[] = {3, 1344, 45, 0, 2454, 101};
  for (int entry = 0; entry < 6; ++entry)
    EXPECT_EQ(version(entry), expected[entry]) << "entry " << entry;
}

TEST(RealComponentFolder, HoldsCefsFilesAndTheComponent) {
  const char* const files[] = {
      "libcef.dll", "d3dcompiler_43.dll", "d3dcompiler_47.dll", "libEGL.dll", "libGLESv2.dll",
      "icudtl.dat", "natives_blob.bin", "snapshot_blob.bin", "cef.pak", "cef_100_percent.pak",
      "cef_200_percent.pak", "cef_extensions.pak", "devtools_resources.pak",
      "locales\\en-US.pak", "SurfpaneCEF.dll", "ChildRunner.exe"};
  for (const char* name : files) {
    const std::wstring path = Folder() + std::wstring(name, name + strlen(name));
    const DWORD attributes = GetFileAttributesW(path.c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        << name << " missing in " << Narrow(Folder());
  }
  // Of the package's other files, none is shipped.
  for (const char* name : {"widevinecdmadapter.dll", "CefSharp.dll", "CefSharp.Core.dll"}) {
    const std::wstring path = Folder() + std::wstring(name, name + strlen(name));
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << name << " shipped";
  }
}

}  // namespace
