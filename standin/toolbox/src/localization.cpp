// Localizer registry, VLocalizationManager (JSON localization folders) and VComponentManager.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "zorv/CComponent.h"
#include "zorv/VLocalization.h"

namespace zorv {
namespace {

SRWLOCK gLocLock = SRWLOCK_INIT;
std::map<OsType, ILocalizer*>* gLocalizers = nullptr;
std::vector<VLocalizerEvent>* gLocEvents = nullptr;

SRWLOCK gCompLock = SRWLOCK_INIT;
std::map<CComponent*, long>* gUnregistered = nullptr;
long gUnregisterTotal = 0;
std::atomic<VLanguage> gLanguageOverride(0);

typedef std::map<std::wstring, std::wstring> Table;

bool ReadFile(const VFilePath& path, std::string& out) {
  HANDLE h = CreateFileW(path.GetPath().GetCPointer(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  bool ok = GetFileSizeEx(h, &size) && size.QuadPart < (64 << 20);
  if (ok) {
    out.resize(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    ok = out.empty() || (::ReadFile(h, &out[0], static_cast<DWORD>(out.size()), &got, nullptr) && got == out.size());
  }
  CloseHandle(h);
  return ok;
}

std::wstring Wide(const std::string& utf8) {
  VString v;
  v.FromUTF8(utf8.data(), utf8.size());
  return std::wstring(v.GetCPointer(), static_cast<size_t>(v.GetLength()));
}

}  // namespace

ILocalizer::~ILocalizer() {}

void VErrorBase::RegisterLocalizer(OsType inKey, ILocalizer* inLocalizer) {
  AcquireSRWLockExclusive(&gLocLock);
  if (!gLocalizers) gLocalizers = new std::map<OsType, ILocalizer*>();
  if (!gLocEvents) gLocEvents = new std::vector<VLocalizerEvent>();
  (*gLocalizers)[inKey] = inLocalizer;
  gLocEvents->push_back(VLocalizerEvent{true, inKey, inLocalizer});
  ReleaseSRWLockExclusive(&gLocLock);
}

void VErrorBase::UnregisterLocalizer(OsType inKey) {
  AcquireSRWLockExclusive(&gLocLock);
  if (!gLocEvents) gLocEvents = new std::vector<VLocalizerEvent>();
  if (gLocalizers) gLocalizers->erase(inKey);
  gLocEvents->push_back(VLocalizerEvent{false, inKey, nullptr});
  ReleaseSRWLockExclusive(&gLocLock);
}

ILocalizer* VErrorBase::GetLocalizer(OsType inKey) {
  AcquireSRWLockShared(&gLocLock);
  ILocalizer* l = nullptr;
  if (gLocalizers) {
    auto it = gLocalizers->find(inKey);
    if (it != gLocalizers->end()) l = it->second;
  }
  ReleaseSRWLockShared(&gLocLock);
  return l;
}

bool VErrorBase::IsLocalizerRegistered(OsType inKey) {
  AcquireSRWLockShared(&gLocLock);
  bool found = gLocalizers && gLocalizers->count(inKey) != 0;
  ReleaseSRWLockShared(&gLocLock);
  return found;
}

long VErrorBase::GetLocalizerEventCount() {
  AcquireSRWLockShared(&gLocLock);
  long n = gLocEvents ? static_cast<long>(gLocEvents->size()) : 0;
  ReleaseSRWLockShared(&gLocLock);
  return n;
}

bool VErrorBase::GetNthLocalizerEvent(long inIndex, VLocalizerEvent& outEvent) {
  AcquireSRWLockShared(&gLocLock);
  bool ok = gLocEvents && inIndex >= 1 && inIndex <= static_cast<long>(gLocEvents->size());
  if (ok) outEvent = (*gLocEvents)[static_cast<size_t>(inIndex - 1)];
  ReleaseSRWLockShared(&gLocLock);
  return ok;
}

void VErrorBase::ClearLocalizerEvents() {
  AcquireSRWLockExclusive(&gLocLock);
  if (gLocEvents) gLocEvents->clear();
  ReleaseSRWLockExclusive(&gLocLock);
}

// ---------------------------------------------------------------------------------------------

VLocalizationManager::VLocalizationManager(VLanguage inLanguage)
    : fLanguage(inLanguage), fTable(new Table()) {
  VInstrument::CountLive(kLIVE_LOCALIZATIONMANAGER, +1);
}

VLocalizationManager::~VLocalizationManager() {
  CheckAlive("VLocalizationManager::~VLocalizationManager");
  delete static_cast<Table*>(fTable);
  fTable = nullptr;
  VInstrument::CountLive(kLIVE_LOCALIZATIONMANAGER, -1);
}

VString VLocalizationManager::GetLanguageFolderName(VLanguage inLanguage) {
  wchar_t buf[16] = {0};
  LCID lcid = MAKELCID(static_cast<LANGID>(inLanguage), SORT_DEFAULT);
  if (GetLocaleInfoW(lcid, LOCALE_SISO639LANGNAME, buf, 16) > 0 && buf[0] != 0) return VString(buf);
  return VString("en");
}

VError VLocalizationManager::LoadFile(const VFilePath& inFile) {
  std::string text;
  if (!ReadFile(inFile, text)) return VE_FILE_NOT_FOUND;
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return VE_JSON_PARSE_ERROR;
  Table& t = *static_cast<Table*>(fTable);
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!it.value().is_string()) continue;
    std::wstring key = Wide(it.key());
    if (t.count(key) == 0) t[key] = Wide(it.value().get<std::string>());
  }
  return VE_OK;
}

VError VLocalizationManager::LoadDefaultLocalizationFoldersForComponentOrPlugin(const VFolder* inBundleFolder) {
  CheckAlive("VLocalizationManager::LoadDefaultLocalizationFoldersForComponentOrPlugin");
  if (inBundleFolder == nullptr) return VE_INVALID_PARAMETER;
  VString lang = GetLanguageFolderName(fLanguage);
  bool any = false;
  VFilePath file(inBundleFolder->GetPath());
  file.ToSubFolder(VString("localization")).ToSubFolder(lang).ToSubFile(VString("strings.json"));
  any = LoadFile(file) == VE_OK;
  if (!lang.EqualToStringRaw(VString("en"))) {
    VFilePath en(inBundleFolder->GetPath());
    en.ToSubFolder(VString("localization")).ToSubFolder(VString("en")).ToSubFile(VString("strings.json"));
    any = (LoadFile(en) == VE_OK) || any;
  }
  return any ? VE_OK : VE_FILE_NOT_FOUND;
}

bool VLocalizationManager::LocalizeByKey(const VString& inKey, VString& outText) {
  CheckAlive("VLocalizationManager::LocalizeByKey");
  const Table& t = *static_cast<Table*>(fTable);
  auto it = t.find(std::wstring(inKey.GetCPointer(), static_cast<size_t>(inKey.GetLength())));
  if (it == t.end()) return false;
  outText.FromUniChars(it->second.data(), static_cast<VIndex>(it->second.size()));
  return true;
}

VLanguage VLocalizationManager::GetLanguage() const { return fLanguage; }
long VLocalizationManager::GetKeyCount() const { return static_cast<long>(static_cast<Table*>(fTable)->size()); }

// ---------------------------------------------------------------------------------------------

void VComponentManager::UnRegisterComponentInstance(CComponent* inComponent) {
  AcquireSRWLockExclusive(&gCompLock);
  if (!gUnregistered) gUnregistered = new std::map<CComponent*, long>();
  (*gUnregistered)[inComponent] += 1;
  ++gUnregisterTotal;
  ReleaseSRWLockExclusive(&gCompLock);
}

long VComponentManager::GetUnRegisterCount(CComponent* inComponent) {
  AcquireSRWLockShared(&gCompLock);
  long n = 0;
  if (gUnregistered) {
    auto it = gUnregistered->find(inComponent);
    if (it != gUnregistered->end()) n = it->second;
  }
  ReleaseSRWLockShared(&gCompLock);
  return n;
}

long VComponentManager::GetUnRegisterTotal() {
  AcquireSRWLockShared(&gCompLock);
  long n = gUnregisterTotal;
  ReleaseSRWLockShared(&gCompLock);
  return n;
}

void VComponentManager::ClearUnRegisterRecord() {
  AcquireSRWLockExclusive(&gCompLock);
  if (gUnregistered) gUnregistered->clear();
  gUnregisterTotal = 0;
  ReleaseSRWLockExclusive(&gCompLock);
}

VLanguage VComponentManager::GetLocalizationLanguage(const VFolder* inBundleFolder, bool inUseUserLanguage, long) {
  VLanguage lang = gLanguageOverride.load();
  if (lang == 0) lang = inUseUserLanguage ? GetUserDefaultUILanguage() : kLANGUAGE_ENGLISH;
  if (inBundleFolder != nullptr) {
    VFilePath folder(inBundleFolder->GetPath());
    folder.ToSubFolder(VString("localization")).ToSubFolder(VLocalizationManager::GetLanguageFolderName(lang));
    if (!folder.Exists()) lang = kLANGUAGE_ENGLISH;
  }
  return lang;
}

void VComponentManager::SetLocalizationLanguage(VLanguage inLanguage) { gLanguageOverride.store(inLanguage); }

}  // namespace zorv
