// Localization folders, the localizer registry and the component manager's record.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "toolbox_env.h"

using namespace zorv;
using tbtest::S;
using tbtest::W;

namespace {

// Runs the localization code against real files: the fixture builds a temporary tree with one
// strings.json per language, and each fixture test picks a language, loads the folder into a
// manager and looks keys up. English is complete, French is partial and German is unreadable, so
// the fallback to English can be seen at work. The last two tests need no files; they check the
// static records kept by VErrorBase and VComponentManager, which outlive a test and are therefore
// cleared first.
const char* const kKeys[] = {"QMUndo", "QMRedo", "QMCut", "QMCopy", "QMPaste", "QMDelete", "QMSelectAll",
                             "QMBack", "QMForward", "QMReload", "QMPrint", "QMInspectElement"};

class LocalizationTest : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    // The process id keeps test processes running at the same time out of each other's folder. The
    // trailing backslash matters because later paths are appended directly.
    root = std::wstring(tmp) + L"zorv-loc-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    // CreateDirectoryW makes one level only, so the root has to exist before the folder inside it.
    CreateDirectoryW(root.c_str(), nullptr);
    CreateDirectoryW((root + L"localization").c_str(), nullptr);
    // Thirteen members, but only twelve are strings; Number is there to be ignored, which is why a
    // key count of 12 is expected further down.
    Write(L"en", "{\"QMUndo\":\"Undo\",\"QMRedo\":\"Redo\",\"QMCut\":\"Cut\",\"QMCopy\":\"Copy\",\"QMPaste\":\"Paste\","
                 "\"QMDelete\":\"Delete\",\"QMSelectAll\":\"Select All\",\"QMBack\":\"Back\",\"QMForward\":\"Forward\","
                 "\"QMReload\":\"Reload\",\"QMPrint\":\"Print...\",\"QMInspectElement\":\"Inspect Element\","
                 "\"Number\":3}");
    // Just two keys, so the other ten have to come from English. The bytes c3 a9 are the UTF-8
    // form of U+00E9, which the French test expects back as one character.
    Write(L"fr", "{\"QMUndo\":\"Annuler\",\"QMRedo\":\"R\xc3\xa9tablir\"}");
    Write(L"de", "not json");
    folder = new VFolder(VFilePath(VString(root.c_str())));
  }
  void TearDown() override {
    folder->Release();
    // The language is set through a static call and would otherwise carry over from one test to
    // the next.
    VComponentManager::SetLocalizationLanguage(0);
    // RemoveDirectoryW removes only empty folders, so the order is file, language folder,
    // localization folder, root.
    for (const wchar_t* l : {L"en", L"fr", L"de"}) {
      DeleteFileW((root + L"localization\\" + l + L"\\strings.json").c_str());
      RemoveDirectoryW((root + L"localization\\" + l).c_str());
    }
    RemoveDirectoryW((root + L"localization").c_str());
    RemoveDirectoryW(root.c_str());
  }
  void Write(const wchar_t* lang, const char* text) {
    std::wstring dir = root + L"localization\\" + lang;
    CreateDirectoryW(dir.c_str(), nullptr);
    // Binary mode writes the UTF-8 bytes exactly as given.
    FILE* f = _wfopen((dir + L"\\strings.json").c_str(), L"wb");
    ASSERT_NE(f, nullptr);
    fputs(text, f);
    fclose(f);
  }
  std::wstring root;
  VFolder* folder = nullptr;
};

TEST_F(LocalizationTest, EnglishLabelsOfTheTwelveKeys) {
  VComponentManager::SetLocalizationLanguage(kLANGUAGE_ENGLISH);
  VLanguage lang = VComponentManager::GetLocalizationLanguage(folder, true, 0);
  EXPECT_EQ(lang, kLANGUAGE_ENGLISH);
  VLocalizationManager* mgr = new VLocalizationManager(lang);
  EXPECT_EQ(mgr->LoadDefaultLocalizationFoldersForComponentOrPlugin(folder), VE_OK);
  for (const char* key : kKeys) {
    VString out;
    EXPECT_TRUE(mgr->LocalizeByKey(VString(key), out)) << key;
    EXPECT_FALSE(out.IsEmpty()) << key;
  }
  // Filled beforehand so that a failed lookup which cleared or overwrote the output would be
  // noticed.
  VString out("kept");
  EXPECT_FALSE(mgr->LocalizeByKey(VString("QMNone"), out));
  EXPECT_EQ(W(out), L"kept") << "a missing key leaves the output as it was";
  EXPECT_FALSE(mgr->LocalizeByKey(VString("Number"), out)) << "non-string members are ignored";
  mgr->Release();
}

TEST_F(LocalizationTest, SecondLanguageWithEnglishForMissingKeys) {
  VComponentManager::SetLocalizationLanguage(kLANGUAGE_FRENCH);
  VLanguage lang = VComponentManager::GetLocalizationLanguage(folder, true, 0);
  EXPECT_EQ(lang, kLANGUAGE_FRENCH);
  // This manager lives on the stack and ends with its scope, so unlike the heap one in the English
  // test it gets no Release.
  VLocalizationManager mgr(lang);
  EXPECT_EQ(mgr.LoadDefaultLocalizationFoldersForComponentOrPlugin(folder), VE_OK);
  VString out;
  mgr.LocalizeByKey(VString("QMUndo"), out);
  EXPECT_EQ(W(out), L"Annuler");
  mgr.LocalizeByKey(VString("QMRedo"), out);
  EXPECT_EQ(W(out), L"R\u00e9tablir");
  // This key is missing from the French file, so its text shows the fallback for a single key, not
  // for a whole language.
  mgr.LocalizeByKey(VString("QMInspectElement"), out);
  EXPECT_EQ(W(out), L"Inspect Element");
  EXPECT_EQ(W(VLocalizationManager::GetLanguageFolderName(kLANGUAGE_FRENCH)), L"fr");
}

TEST_F(LocalizationTest, UnknownOrBrokenLanguagesFallBack) {
  VComponentManager::SetLocalizationLanguage(0x0411);  // Japanese: no folder
  EXPECT_EQ(VComponentManager::GetLocalizationLanguage(folder, true, 0), kLANGUAGE_ENGLISH);
  // The language goes straight to the constructor, bypassing GetLocalizationLanguage, so the load
  // really meets the broken file. VE_OK then means that English was enough.
  VLocalizationManager de(0x0407);  // German: a broken file, English still loads
  EXPECT_EQ(de.LoadDefaultLocalizationFoldersForComponentOrPlugin(folder), VE_OK);
  EXPECT_EQ(de.GetKeyCount(), 12);
  VFolder* empty = new VFolder(VFilePath(S(L"C:\\no\\such\\folder\\")));
  VLocalizationManager none(kLANGUAGE_ENGLISH);
  // With no folder at all there is nothing to fall back on: the load reports an error and the
  // manager stays empty.
  EXPECT_EQ(none.LoadDefaultLocalizationFoldersForComponentOrPlugin(empty), VE_FILE_NOT_FOUND);
  EXPECT_EQ(none.GetKeyCount(), 0);
  empty->Release();
}

TEST(VErrorBaseTest, LocalizerRegistryRecordsEveryCall) {
  // The record is shared by the whole process, and the exact count of 4 below holds only if it
  // starts empty.
  VErrorBase::ClearLocalizerEvents();
  VLocalizationManager* a = new VLocalizationManager(kLANGUAGE_ENGLISH);
  VErrorBase::RegisterLocalizer('webc', a);
  EXPECT_EQ(VErrorBase::GetLocalizer('webc'), static_cast<ILocalizer*>(a));
  VErrorBase::RegisterLocalizer('webc', nullptr);  // replaces; null is stored
  // A stored null and a missing entry both read as null from GetLocalizer; only
  // IsLocalizerRegistered tells them apart.
  EXPECT_TRUE(VErrorBase::IsLocalizerRegistered('webc'));
  EXPECT_EQ(VErrorBase::GetLocalizer('webc'), nullptr);
  VErrorBase::UnregisterLocalizer('webc');
  VErrorBase::UnregisterLocalizer('webc');  // nothing there any more: still recorded
  EXPECT_FALSE(VErrorBase::IsLocalizerRegistered('webc'));
  ASSERT_EQ(VErrorBase::GetLocalizerEventCount(), 4);
  VLocalizerEvent e;
  ASSERT_TRUE(VErrorBase::GetNthLocalizerEvent(1, e));
  EXPECT_TRUE(e.fRegister);
  EXPECT_EQ(e.fKey, static_cast<OsType>('webc'));
  EXPECT_EQ(e.fLocalizer, static_cast<ILocalizer*>(a));
  // Events are numbered from one in call order: 1 and 2 are the registrations, 3 and 4 the
  // removals, so 5 is past the end.
  ASSERT_TRUE(VErrorBase::GetNthLocalizerEvent(3, e));
  EXPECT_FALSE(e.fRegister);
  EXPECT_FALSE(VErrorBase::GetNthLocalizerEvent(5, e));
  a->Release();
}

TEST(VComponentManagerTest, UnRegisterCallsAreCountedPerComponent) {
  VComponentManager::ClearUnRegisterRecord();
  // No component exists at these addresses. They serve as two distinct identities, so the record
  // has to work with the pointer values alone.
  CComponent* a = reinterpret_cast<CComponent*>(0x1000);
  CComponent* b = reinterpret_cast<CComponent*>(0x2000);
  VComponentManager::UnRegisterComponentInstance(a);
  VComponentManager::UnRegisterComponentInstance(b);
  VComponentManager::UnRegisterComponentInstance(a);
  EXPECT_EQ(VComponentManager::GetUnRegisterCount(a), 2);
  EXPECT_EQ(VComponentManager::GetUnRegisterCount(b), 1);
  EXPECT_EQ(VComponentManager::GetUnRegisterTotal(), 3);
  // Clears the made-up pointers so that later tests do not find them in the record.
  VComponentManager::ClearUnRegisterRecord();
}

}  // namespace
