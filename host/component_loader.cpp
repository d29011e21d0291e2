#include "component_loader.h"

#include "component_folder.h"

namespace host {

const char* const kEntryCanUnloadLibrary = "_ZN4zorv17VComponentLibrary16CanUnloadLibraryEv";
const char* const kEntryCreateComponent = "_ZN4zorv17VComponentLibrary15CreateComponentEmm";
const char* const kEntryGetNthComponentType = "_ZN4zorv17VComponentLibrary19GetNthComponentTypeElRm";
const char* const kEntryLock = "_ZN4zorv17VComponentLibrary4LockEv";
const char* const kEntryMain = "_ZN4zorv17VComponentLibrary4MainEmPNS_8VLibraryE";
const char* const kEntryUnlock = "_ZN4zorv17VComponentLibrary6UnlockEv";

namespace {

template <class Fn>
void Find(HMODULE module, const char* name, Fn& out) {
  out = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

ComponentLoader::~ComponentLoader() {
  zorv::ReleaseRefCountable(&fLibrary);
}

std::wstring ComponentLoader::DefaultComponentFolder() {
  return LocateComponentFolder(RealComponentFolderName());
}

bool ComponentLoader::Load(const std::wstring& inFolder, const wchar_t* inModuleName) {
  if (fModule != nullptr) return true;
  std::wstring folder = inFolder;
  if (!folder.empty() && folder.back() != L'\\') folder.push_back(L'\\');
  fModulePath = folder + inModuleName;
  fModule = LoadLibraryW(fModulePath.c_str());
  if (fModule == nullptr) return false;
  Find(fModule, kEntryCanUnloadLibrary, fEntries.CanUnloadLibrary);
  Find(fModule, kEntryCreateComponent, fEntries.CreateComponent);
  Find(fModule, kEntryGetNthComponentType, fEntries.GetNthComponentType);
  Find(fModule, kEntryLock, fEntries.Lock);
  Find(fModule, kEntryMain, fEntries.Main);
  Find(fModule, kEntryUnlock, fEntries.Unlock);
  if (!fEntries.IsComplete()) {
    FreeLibrary(fModule);
    fModule = nullptr;
    fEntries = ComponentEntryPoints();
    return false;
  }
  return true;
}

zorv::VError ComponentLoader::Register() {
  if (fModule == nullptr) return zorv::VE_UNKNOWN_ERROR;
  if (fLibrary == nullptr) {
    fLibrary = new zorv::VLibrary(fModule, zorv::VFilePath(zorv::VString(fModulePath.c_str())));
    if (fLibrary == nullptr) return zorv::VE_MEMORY_FULL;
  }
  return fEntries.Main(kSelectorRegister, fLibrary);
}

bool ComponentLoader::Leave() {
  if (fModule == nullptr) return false;
  const bool can_unload = fEntries.CanUnloadLibrary();
  fEntries.Main(kSelectorLeave, fLibrary);
  zorv::ReleaseRefCountable(&fLibrary);
  return can_unload;
}

void ComponentLoader::Unload() {
  if (fModule == nullptr) return;
  FreeLibrary(fModule);
  fModule = nullptr;
  fEntries = ComponentEntryPoints();
}

unsigned long ComponentLoader::GetFirstComponentType() const {
  unsigned long type = 0;
  if (fModule == nullptr || !fEntries.GetNthComponentType(1, type)) return 0;
  return type;
}

zorv::CComponent* ComponentLoader::CreateComponent(unsigned long inType, unsigned long inGroup) const {
  if (fModule == nullptr) return nullptr;
  return fEntries.CreateComponent(inType, inGroup);
}

}  // namespace host
