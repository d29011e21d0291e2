/*
 * Takes one component module from load to unload, with fModule and fRegistered deciding which
 * calls may act. Load and Adopt fill the module state, Register hands the module its VLibrary, and
 * Unload refuses until Leave has cleared fRegistered. The destructor only drops the library
 * reference, so the owner calls Leave and Unload itself.
 */
#include "component_loader.h"

#include "component_folder.h"

namespace host {

ComponentLoader::~ComponentLoader() {
  zorv::ReleaseRefCountable(&fLibrary);
}

std::wstring ComponentLoader::DefaultComponentFolder() {
  return LocateComponentFolder(RealComponentFolderName());
}

bool ComponentLoader::Load(const std::wstring& inFolder, const wchar_t* inModuleName) {
  // A second Load keeps the current module and ignores both arguments.
  if (fModule != nullptr) return true;
  std::wstring folder = inFolder;
  // An empty folder stays empty, so LoadLibraryW gets the bare module name and uses its search
  // order.
  if (!folder.empty() && folder.back() != L'\\') folder.push_back(L'\\');
  const std::wstring path = folder + inModuleName;
  HMODULE module = LoadLibraryW(path.c_str());
  if (module == nullptr) return false;
  ComponentEntryPoints entries;
  entries.Find(module);
  if (!Adopt(module, path, entries)) {
    FreeLibrary(module);
    return false;
  }
  return true;
}

bool ComponentLoader::Adopt(HMODULE inModule, const std::wstring& inModulePath,
                            const ComponentEntryPoints& inEntries) {
  // Tested before any member changes, so after a refusal the caller still owns the module
  // reference.
  if (fModule != nullptr || inModule == nullptr || !inEntries.IsComplete()) return false;
  fModule = inModule;
  fModulePath = inModulePath;
  fEntries = inEntries;
  fRegistered = false;
  return true;
}

zorv::VError ComponentLoader::Register() {
  if (fModule == nullptr) return zorv::VE_UNKNOWN_ERROR;
  if (fLibrary == nullptr) {
    fLibrary = new zorv::VLibrary(fModule, zorv::VFilePath(zorv::VString(fModulePath.c_str())));
    if (fLibrary == nullptr) return zorv::VE_MEMORY_FULL;
  }
  // Set before the call and whatever Main returns, so a failed registration also needs Leave
  // before Unload.
  fRegistered = true;
  return fEntries.Main(kSelectorRegister, fLibrary);
}

bool ComponentLoader::Leave() {
  if (fModule == nullptr) return false;
  if (!fRegistered) return true;  // left already (or never registered): nothing to do
  if (!fEntries.CanUnloadLibrary()) return false;  // components live: the module stays
  fEntries.Main(kSelectorLeave, fLibrary);
  fRegistered = false;
  // Released only after Main, which is still passed the library.
  zorv::ReleaseRefCountable(&fLibrary);
  return true;
}

bool ComponentLoader::Unload() {
  if (fModule == nullptr) return false;
  if (fRegistered) return false;  // it has not left: its components may still be alive
  FreeLibrary(fModule);
  fModule = nullptr;
  // The old entry points lead into the module just freed.
  fEntries = ComponentEntryPoints();
  return true;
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
