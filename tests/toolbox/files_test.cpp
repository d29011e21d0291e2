// VFilePath, VFolder, VLibrary.
#include <gtest/gtest.h>

#include "toolbox_env.h"

using namespace zorv;
using tbtest::S;
using tbtest::W;

namespace {

// Checks how paths are built and taken apart, where the module folder lies, and how a library
// counts its references. The path cases edit one path object in place and then compare its text
// and its folder flag. The library test follows a single object from creation to its last release
// and compares the live object counts around it.
TEST(VFilePathTest, SubFilesAndSubFolders) {
  struct Case {
    const wchar_t* start;
    bool toFile;
    const wchar_t* name;
    const wchar_t* expected;
  } cases[] = {
      {L"C:\\comp\\", true, L"ChildRunner.exe", L"C:\\comp\\ChildRunner.exe"},
      {L"C:\\comp\\", false, L"locales", L"C:\\comp\\locales\\"},
      {L"C:/comp/", false, L"locales", L"C:\\comp\\locales\\"},
      {L"C:\\comp\\SurfpaneCEF.dll", true, L"libcef.dll", L"C:\\comp\\libcef.dll"},  // a file: its folder first
      {L"C:\\comp\\SurfpaneCEF.dll", false, L"locales", L"C:\\comp\\locales\\"},
      {L"C:\\comp\\", true, L"\\a/b.txt", L"C:\\comp\\a\\b.txt"},
  };
  for (const auto& c : cases) {
    VFilePath p(S(c.start));
    if (c.toFile) p.ToSubFile(S(c.name));
    else p.ToSubFolder(S(c.name));
    EXPECT_EQ(W(p.GetPath()), c.expected);
    // Whether the result is a folder follows from the last step, not from the start: a start at
    // the DLL that goes to "locales" ends as a folder.
    EXPECT_EQ(p.IsFolder(), !c.toFile);
  }
  VFilePath f(S(L"C:\\a\\b\\"));
  f.ToParent();
  EXPECT_EQ(W(f.GetPath()), L"C:\\a\\");
  VString name;
  VFilePath(S(L"C:\\a\\b.dll")).GetName(name);
  EXPECT_EQ(W(name), L"b.dll");
}

TEST(VFilePathTest, ModuleFolderExists) {
  VFilePath folder = VFilePath::GetModuleFolder(nullptr);
  EXPECT_TRUE(folder.IsFolder());
  EXPECT_TRUE(folder.Exists());
  VFilePath self(folder);
  self.ToSubFile(S(L"zorvtoolbox.dll"));
  EXPECT_TRUE(self.Exists());
  // The path names a file by now, so this step replaces the file name within the same folder.
  self.ToSubFile(S(L"no-such-file.dll"));
  EXPECT_FALSE(self.Exists());
}

TEST(VLibraryTest, FolderKindOneIsTheModulesFolderAndCallsAreCounted) {
  // Taken before the library exists, so that anything still alive at the end shows up as a
  // difference.
  tbtest::LiveCounts before;
  VLibrary* lib = new VLibrary(nullptr, VFilePath(S(L"C:\\comp\\SurfpaneCEF.dll")));
  EXPECT_EQ(lib->GetRefCount(), 1);
  VFolder* folder = lib->RetainFolder(1);
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(W(folder->GetPath().GetPath()), L"C:\\comp\\");
  EXPECT_EQ(lib->RetainFolder(2), nullptr);
  folder->Release();
  VResourceFile* res = lib->RetainResourceFile();
  ASSERT_NE(res, nullptr);
  // One reference belongs to the library and one to this caller.
  EXPECT_EQ(res->GetRefCount(), 2);
  res->Release();
  EXPECT_EQ(lib->Retain(nullptr), 2);
  EXPECT_EQ(lib->Retain(nullptr), 3);
  EXPECT_EQ(lib->Release(nullptr), 2);
  // The call counters only go up: two retains and one release are recorded, while the reference
  // count went 1, 2, 3, 2.
  EXPECT_EQ(lib->GetRetainCalls(), 2);
  EXPECT_EQ(lib->GetReleaseCalls(), 1);
  EXPECT_EQ(lib->GetRefCount(), 2);
  // Two references are left, the one from creation and one from the counted calls, so two plain
  // releases end the library.
  lib->Release();
  lib->Release();
  EXPECT_EQ(before.Differences(), "");
}

}  // namespace
