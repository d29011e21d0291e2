// The binary contract of the component module, as a host sees it: the export table, the entry
// points by ordinal and by name, and the component operations called by slot number from
// tables of their own (this file includes none of the component's headers). The descriptor is
// read byte by byte. Creating the document starts CEF, so this runs in a process of its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "complib_support.h"
#include "component_loader.h"
#include "host_app.h"
#include "zorv/zorv.h"

namespace {

const uint32_t kRegs = 0x72656773, kLeav = 0x6C656176;
const uint32_t kWebc = 0x77656263, kWeb2 = 0x77656232, kArea = 0x61726561, kEEEE = 0x45454545;
const uint32_t kKz = 0x207A6B20;

// The entry points, ordinals 1 to 6.
struct Export { int ordinal; const char* name; };
const Export kExports[] = {
    {1, "_ZN4zorv17VComponentLibrary16CanUnloadLibraryEv"},
    {2, "_ZN4zorv17VComponentLibrary15CreateComponentEmm"},
    {3, "_ZN4zorv17VComponentLibrary19GetNthComponentTypeElRm"},
    {4, "_ZN4zorv17VComponentLibrary4LockEv"},
    {5, "_ZN4zorv17VComponentLibrary4MainEmPNS_8VLibraryE"},
    {6, "_ZN4zorv17VComponentLibrary6UnlockEv"},
};
typedef bool (*CanUnloadLibraryFn)();
typedef void* (*CreateComponentFn)(unsigned long, unsigned long);
typedef bool (*GetNthComponentTypeFn)(long, unsigned long&);
typedef void (*LockFn)();
typedef uint64_t (*MainFn)(unsigned long, zorv::VLibrary*);

// Slots of the component operations (CComponent 0-6, CPlugin 7-18, CAreaPlugin 19-22, 23).
enum Slot {
  kRetain = 0, kRelease = 1, kGetRefCount = 2, kGetComponentInfo = 3, kGetComponentType = 4,
  kGetComponentGroup = 5, kRetainResourceFile = 6, kGetPluginName = 7, kReserved8 = 8,
  kReserved12 = 12, kReserved15 = 15, kReserved19 = 19, kGetDocumentInfo = 20, kGetAreaName = 21,
  kCreateAreaDocument = 22, kSetCefQueryHandler = 23,
};
// The plug-in's operations that answer a constant or nothing.
const int kVoidSlots[] = {9, 10, 11, 13, 14, 16, 17, 18};
const int kTrueSlots[] = {kReserved8, kReserved12, kReserved15};

template <class R, class... A>
R Call(void* object, int slot, A... args) {
  void** table = *reinterpret_cast<void***>(object);
  return reinterpret_cast<R (*)(void*, A...)>(table[slot])(object, args...);
}

// Checks one descriptor byte by byte at the fixed offsets and frees it.
void ExpectDescriptor(void* block, uint32_t type, uint32_t group) {
  ASSERT_NE(block, nullptr);
  const uint8_t* b = static_cast<const uint8_t*>(block);
  const uint8_t head[8] = {0x00, 0x00, 0x01, 0x00, 0x34, 0x00, 0x00, 0x00};
  EXPECT_EQ(std::memcmp(b, head, 8), 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(b[8 + i], static_cast<uint8_t>(type >> (8 * i))) << "type byte " << i;
    EXPECT_EQ(b[12 + i], static_cast<uint8_t>(kKz >> (8 * i))) << "signature byte " << i;
    EXPECT_EQ(b[16 + i], static_cast<uint8_t>(group >> (8 * i))) << "group byte " << i;
    EXPECT_EQ(b[20 + i], 0) << "byte " << 20 + i;
  }
  for (int i = 40; i < 52; ++i) EXPECT_EQ(b[i], 0) << "byte " << i;
  EXPECT_EQ(zorv::VMemory::GetPtrSize(block), 52u);
  zorv::VMemory::DisposePtr(block);
}

// The export directory of a loaded module.
struct ExportTable { DWORD base = 0, functions = 0, names = 0; std::vector<std::string> name_list; };
ExportTable ReadExports(HMODULE module) {
  ExportTable out;
  auto* base = reinterpret_cast<const uint8_t*>(module);
  auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  if (dir.VirtualAddress == 0) return out;
  auto* exp = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
  out.base = exp->Base;
  out.functions = exp->NumberOfFunctions;
  out.names = exp->NumberOfNames;
  auto* names = reinterpret_cast<const DWORD*>(base + exp->AddressOfNames);
  for (DWORD i = 0; i < exp->NumberOfNames; ++i)
    out.name_list.push_back(reinterpret_cast<const char*>(base + names[i]));
  return out;
}

// The host's loader takes a module only with all six entry points, found by name.
TEST(Contract, TheLoaderRefusesAModuleWithoutTheEntryPoints) {
  struct Case { std::wstring folder; const wchar_t* name; };
  const Case cases[] = {{complib_test::ComponentFolder(), L"NoSuchModule.dll"},
                        {complib_test::ExeFolder(), L"zorvtoolbox.dll"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(complib_test::ToNarrow(c.name));
    host::ComponentLoader loader;
    EXPECT_FALSE(loader.Load(c.folder, c.name));
    EXPECT_EQ(loader.GetModule(), nullptr);
    EXPECT_FALSE(loader.Entries().IsComplete());
    EXPECT_NE(loader.Register(), 0u);
  }
  host::ComponentLoader loader;
  ASSERT_TRUE(loader.Load());
  EXPECT_TRUE(loader.Entries().IsComplete());
  EXPECT_EQ(reinterpret_cast<void*>(loader.Entries().Main),
            reinterpret_cast<void*>(GetProcAddress(loader.GetModule(), MAKEINTRESOURCEA(5))));
  EXPECT_EQ(reinterpret_cast<void*>(loader.Entries().CanUnloadLibrary),
            reinterpret_cast<void*>(GetProcAddress(loader.GetModule(), MAKEINTRESOURCEA(1))));
  EXPECT_TRUE(loader.Unload());
  EXPECT_EQ(GetModuleHandleW(L"SurfpaneCEF.dll"), nullptr) << "nothing registered, nothing pinned";
}

// Entry points of a module of the test's own, recording what the loader calls.
std::vector<std::string> gEntryCalls;
bool gCanUnload = false;
bool FakeCanUnload() {
  gEntryCalls.push_back(std::string("CanUnloadLibrary ") + (gCanUnload ? "true" : "false"));
  return gCanUnload;
}
zorv::CComponent* FakeCreate(unsigned long, unsigned long) { return nullptr; }
bool FakeNth(long, unsigned long&) { return false; }
void FakeLock() {}
zorv::VError FakeMain(unsigned long selector, zorv::VLibrary* library) {
  gEntryCalls.push_back(std::string(selector == kRegs ? "regs" : selector == kLeav ? "leav" : "other") +
                        (library != nullptr ? " with a library" : " without one"));
  return 0;
}

// The host's loader leaves once, and only when the module says it can be unloaded; it frees
// the module only after that (or when it was never registered).
TEST(Contract, TheLoaderLeavesOnceAndUnloadsOnlyAModuleThatLeft) {
  host::ComponentEntryPoints entries;
  entries.CanUnloadLibrary = &FakeCanUnload;
  entries.CreateComponent = &FakeCreate;
  entries.GetNthComponentType = &FakeNth;
  entries.Lock = &FakeLock;
  entries.Main = &FakeMain;
  entries.Unlock = &FakeLock;
  // A module reference of its own for the loader to free: the toolbox, loaded already.
  const std::wstring toolbox = complib_test::ExeFolder() + L"zorvtoolbox.dll";
  HMODULE module = LoadLibraryW(toolbox.c_str());
  ASSERT_NE(module, nullptr);
  host::ComponentLoader loader;
  ASSERT_TRUE(loader.Adopt(module, toolbox, entries));
  gEntryCalls.clear();

  ASSERT_EQ(loader.Register(), 0u);
  zorv::VLibrary* library = loader.GetLibrary();
  ASSERT_NE(library, nullptr);
  library->Retain();  // to watch the loader's reference
  gCanUnload = false;
  EXPECT_FALSE(loader.Leave());
  EXPECT_FALSE(loader.Unload()) << "components are alive";
  EXPECT_EQ(loader.GetModule(), module);
  EXPECT_EQ(library->GetRefCount(), 2) << "the loader keeps its reference";
  gCanUnload = true;
  EXPECT_TRUE(loader.Leave());
  EXPECT_EQ(library->GetRefCount(), 1) << "released once";
  EXPECT_TRUE(loader.Leave()) << "a second Leave answers as the first";
  EXPECT_EQ(library->GetRefCount(), 1);
  EXPECT_EQ(gEntryCalls, (std::vector<std::string>{"regs with a library", "CanUnloadLibrary false",
                                                   "CanUnloadLibrary true", "leav with a library"}));
  EXPECT_TRUE(loader.Unload());
  EXPECT_EQ(loader.GetModule(), nullptr);
  EXPECT_FALSE(loader.Unload());
  library->Release();
}

// The module's own entry, as the loader calls it: loading it runs its process attach, which
// registers the module (its own handle) with the toolbox once; its entry answers TRUE to the
// thread notifications and registers nothing for them, nor for a thread that starts and ends.
TEST(Contract, TheModulesEntryRegistersItOnceAtProcessAttach) {
  ASSERT_EQ(GetModuleHandleW(L"SurfpaneCEF.dll"), nullptr) << "runs before the module stays loaded";
  const long users = zorv::XWinStackCrawl::GetUserCount();
  const std::wstring path = complib_test::ComponentFolder() + L"SurfpaneCEF.dll";
  HMODULE module = LoadLibraryW(path.c_str());
  ASSERT_NE(module, nullptr) << "the entry refused the process attach";
  ASSERT_EQ(zorv::XWinStackCrawl::GetUserCount(), users + 1);
  EXPECT_EQ(zorv::XWinStackCrawl::GetNthUser(users + 1), module);

  auto* base = reinterpret_cast<const uint8_t*>(module);
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(
      base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
  ASSERT_NE(nt->OptionalHeader.AddressOfEntryPoint, 0u);
  typedef BOOL(WINAPI * EntryFn)(HINSTANCE, DWORD, LPVOID);
  auto entry = reinterpret_cast<EntryFn>(
      reinterpret_cast<uintptr_t>(base) + nt->OptionalHeader.AddressOfEntryPoint);
  EXPECT_TRUE(entry(module, DLL_THREAD_ATTACH, nullptr));
  EXPECT_TRUE(entry(module, DLL_THREAD_DETACH, nullptr));
  HANDLE thread = CreateThread(nullptr, 0, [](LPVOID) -> DWORD { return 0; }, nullptr, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  CloseHandle(thread);
  EXPECT_EQ(zorv::XWinStackCrawl::GetUserCount(), users + 1) << "only the process attach registers";
  FreeLibrary(module);
}

TEST(Contract, TheModuleAsAHostDrivesIt) {
  host::HostApp app;
  ASSERT_TRUE(app.Start(GetModuleHandleW(nullptr)));
  const std::wstring path = complib_test::ComponentFolder() + L"SurfpaneCEF.dll";
  HMODULE module = LoadLibraryW(path.c_str());
  ASSERT_NE(module, nullptr);

  // Exactly the six entry points, by ordinal and by name alike.
  ExportTable table = ReadExports(module);
  EXPECT_EQ(table.base, 1u);
  EXPECT_EQ(table.functions, 6u);
  EXPECT_EQ(table.names, 6u);
  void* entry[7] = {};
  for (const Export& e : kExports) {
    SCOPED_TRACE(e.name);
    void* by_ordinal = reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(e.ordinal)));
    void* by_name = reinterpret_cast<void*>(GetProcAddress(module, e.name));
    ASSERT_NE(by_name, nullptr);
    EXPECT_EQ(by_ordinal, by_name);
    entry[e.ordinal] = by_name;
  }
  auto can_unload = reinterpret_cast<CanUnloadLibraryFn>(entry[1]);
  auto create = reinterpret_cast<CreateComponentFn>(entry[2]);
  auto nth = reinterpret_cast<GetNthComponentTypeFn>(entry[3]);
  auto lock = reinterpret_cast<LockFn>(entry[4]);
  auto main_entry = reinterpret_cast<MainFn>(entry[5]);
  auto unlock = reinterpret_cast<LockFn>(entry[6]);

  EXPECT_EQ(GetModuleHandleW(L"libcef.dll"), nullptr) << "loading binds nothing of CEF";
  zorv::VLibrary* library = new zorv::VLibrary(module, zorv::VFilePath(zorv::VString(path.c_str())));
  ASSERT_EQ(main_entry(kRegs, library), 0u);
  unsigned long type = 0;
  ASSERT_TRUE(nth(1, type));
  EXPECT_EQ(type, kWebc);
  EXPECT_TRUE(can_unload());
  lock();
  EXPECT_EQ(create(kWebc, kArea), nullptr);
  unlock();

  // The plug-in, slot by slot.
  void* plugin = create(kWebc, kArea);
  ASSERT_NE(plugin, nullptr);
  EXPECT_FALSE(can_unload());
  EXPECT_EQ(Call<int32_t>(plugin, kGetRefCount), 1);
  EXPECT_EQ(Call<void*>(plugin, kRetain), plugin);
  EXPECT_EQ(Call<int32_t>(plugin, kGetRefCount), 2);
  Call<void>(plugin, kRelease);
  EXPECT_EQ(Call<int32_t>(plugin, kGetRefCount), 1);
  EXPECT_EQ(Call<uint32_t>(plugin, kGetComponentType), kWebc);
  EXPECT_EQ(Call<uint32_t>(plugin, kGetComponentGroup), kArea);
  ExpectDescriptor(Call<void*>(plugin, kGetComponentInfo), kWebc, kArea);
  zorv::VResourceFile* resources = Call<zorv::VResourceFile*>(plugin, kRetainResourceFile);
  EXPECT_NE(resources, nullptr);
  zorv::ReleaseRefCountable(&resources);
  zorv::VString name;
  Call<void, zorv::VString*>(plugin, kGetPluginName, &name);
  EXPECT_EQ(complib_test::ToWide(name), L"Surf Pane");
  for (int slot : kTrueSlots) EXPECT_TRUE(Call<bool>(plugin, slot)) << "slot " << slot;
  for (int slot : kVoidSlots) Call<void>(plugin, slot);
  EXPECT_EQ(Call<intptr_t>(plugin, kReserved19), 0);
  zorv::VString area("unchanged?");
  Call<void, void*, zorv::VString*>(plugin, kGetAreaName, nullptr, &area);
  EXPECT_EQ(complib_test::ToWide(area), L"Web");
  Call<void, void*>(plugin, kSetCefQueryHandler, nullptr);

  // A document, and its component operations by slot.
  void* document = Call<void*>(plugin, kCreateAreaDocument);
  ASSERT_NE(document, nullptr);
  EXPECT_NE(GetModuleHandleW(L"libcef.dll"), nullptr) << "the first document starts CEF";
  EXPECT_EQ(Call<int32_t>(document, kGetRefCount), 1);
  EXPECT_EQ(Call<void*>(document, kRetain), document);
  Call<void>(document, kRelease);
  EXPECT_EQ(Call<uint32_t>(document, kGetComponentType), kWeb2);
  EXPECT_EQ(Call<uint32_t>(document, kGetComponentGroup), kEEEE);
  ExpectDescriptor(Call<void*>(document, kGetComponentInfo), kWeb2, kEEEE);
  ExpectDescriptor(Call<void*, void*, void*>(plugin, kGetDocumentInfo, nullptr, document), kWeb2, kEEEE);
  resources = Call<zorv::VResourceFile*>(document, kRetainResourceFile);
  EXPECT_NE(resources, nullptr);
  zorv::ReleaseRefCountable(&resources);
  EXPECT_EQ(library->GetRefCount(), 3) << "host, plug-in and document";

  Call<void>(document, kRelease);
  EXPECT_EQ(library->GetRefCount(), 2);
  Call<void>(plugin, kRelease);  // the primary plug-in: shuts CEF down
  EXPECT_TRUE(can_unload());
  EXPECT_EQ(main_entry(kLeav, library), 0u);
  library->Release();
  app.Stop();
}

}  // namespace
