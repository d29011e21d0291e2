// The library entry points, the component base and the area plug-in, linked into this process.
// BeforeRegs runs in a process of its own (the library object does not exist there yet); the
// other suites run in a process where the host has registered the library.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "complib_support.h"
#include "component/area_plugin.h"
#include "component/component_library.h"
#include "component/toolbox_component/VComponentLibrary.h"
#include "runtime/cef_runtime.h"
#include "zorv/zorv.h"

namespace {

using zorv::VComponentLibrary;

// The codes are four characters in one number, the first in the highest byte: 'regs' is 0x72,
// 0x65, 0x67, 0x73. In memory the bytes therefore run backwards, which the descriptor tests below
// rely on.
const unsigned long kRegs = 0x72656773;
const unsigned long kLeav = 0x6C656176;
const unsigned long kWebc = 0x77656263;
const unsigned long kWeb2 = 0x77656232;
const unsigned long kArea = 0x61726561;
const unsigned long kBBBB = 0x42424242;
const unsigned long kEEEE = 0x45454545;
// The value Main must return when it refuses a call, either for an unknown selector or because no
// library object exists. Success is 0.
const uint64_t kToolboxError = 0x7A6F7276000003F0ULL;

// The host's VLibrary, shared by the tests in this process. Its count is 1 while no component
// lives, and several tests assert that value, so a test that leaves a reference behind makes later
// ones fail.
zorv::VLibrary* gLibrary = nullptr;

class ToolboxEnvironment : public ::testing::Environment {
 public:
  // Runs once, before the first test. The toolbox is initialised and the language set before any
  // plug-in exists, since a plug-in takes up the language when it is made.
  void SetUp() override {
    ASSERT_TRUE(zorv::VToolbox::Init(GetModuleHandleW(nullptr)));
    zorv::VComponentManager::SetLocalizationLanguage(zorv::kLANGUAGE_ENGLISH);
    const std::wstring module = complib_test::ComponentFolder() + L"SurfpaneCEF.dll";
    // The module handle is null because the component code is linked into this executable. Only
    // the path matters here: the plug-in's folder is derived from it.
    gLibrary = new zorv::VLibrary(nullptr, zorv::VFilePath(zorv::VString(module.c_str())));
  }
  void TearDown() override { zorv::ReleaseRefCountable(&gLibrary); }
};
// Registering from a static initialiser puts the environment in place before main runs the tests.
// GoogleTest takes ownership of the object and deletes it.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ToolboxEnvironment);

// The host registers the library once, before it uses the other entry points.
void EnsureRegistered() {
  // Comparing the VLibrary as well as the singleton matters: a test may have left a library object
  // that holds another VLibrary or none, and then 'regs' has to run again.
  if (VComponentLibrary::GetSingleton() == nullptr || VComponentLibrary::GetSingleton()->GetLibrary() != gLibrary) {
    ASSERT_EQ(VComponentLibrary::Main(kRegs, gLibrary), 0u);
  }
}

// The caller receives the one reference and must give it back with Release. Null means that
// CreateComponent refused, for instance because of an unknown group or a lock count other than
// zero.
VSurfpaneComponentCEF* MakePlugin(unsigned long group = kArea) {
  zorv::CComponent* c = VComponentLibrary::CreateComponent(kWebc, group);
  if (c == nullptr) return nullptr;
  // Goes down in two steps, from the component base to the plug-in interface and from there to the
  // class that implements it. Neither cast is checked; they hold because only kWebc is asked for.
  return static_cast<VSurfpaneComponentCEF*>(static_cast<CSurfpaneComponentCEF*>(c));
}

std::wstring Text(const zorv::VString& s) { return complib_test::ToWide(s); }

// ---------------------------------------------------------------------------------------------

TEST(BeforeRegs, EntryPointsFailThenRegsMakesTheLibraryObject) {
  // The test needs a process in which 'regs' has not run yet. If another test registered first,
  // this assertion stops it before the failures below are misread.
  ASSERT_EQ(VComponentLibrary::GetSingleton(), nullptr);
  EXPECT_EQ(VComponentLibrary::Main(kLeav, gLibrary), kToolboxError);
  EXPECT_EQ(VComponentLibrary::Main(0x61626364, gLibrary), kToolboxError);  // 'abcd'
  EXPECT_EQ(VComponentLibrary::CreateComponent(kWebc, kArea), nullptr);
  // An arbitrary value put in beforehand, so that the check after the call can tell an untouched
  // output from one set to zero.
  unsigned long type = 0x1234;
  EXPECT_FALSE(VComponentLibrary::GetNthComponentType(1, type));
  EXPECT_EQ(type, 0x1234u);
  // Without a library object the answer is false, although no component exists. A host must not
  // take that as a sign of live components.
  EXPECT_FALSE(VComponentLibrary::CanUnloadLibrary());
  VComponentLibrary::Lock();
  VComponentLibrary::Unlock();
  EXPECT_EQ(VComponentLibrary::GetSingleton(), nullptr) << "no library object is made";
  EXPECT_EQ(SurfpaneComponentLibrary::GetModuleLibrary(), nullptr);
  // None of the refused calls took a reference on the VLibrary that was passed to them.
  EXPECT_EQ(gLibrary->GetRetainCalls(), 0);

  // 'regs' with no VLibrary: the library can always be unloaded, and a plug-in finds no
  // folder, so it makes no localization manager and registers no localizer.
  ASSERT_EQ(VComponentLibrary::Main(kRegs, nullptr), 0u);
  VComponentLibrary* first = VComponentLibrary::GetSingleton();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, SurfpaneComponentLibrary::GetModuleLibrary());
  EXPECT_EQ(first->GetLibrary(), nullptr);
  EXPECT_TRUE(VComponentLibrary::CanUnloadLibrary());
  // The log of localizer events belongs to the process, so it is emptied here to make the counts
  // below refer to this plug-in alone.
  zorv::VErrorBase::ClearLocalizerEvents();
  VSurfpaneComponentCEF* plugin = MakePlugin();
  ASSERT_NE(plugin, nullptr);
  EXPECT_EQ(plugin->GetBundleFolder(), nullptr);
  EXPECT_EQ(plugin->GetLocalizationManager(), nullptr);
  EXPECT_EQ(plugin->RetainResourceFile(), nullptr);
  EXPECT_EQ(zorv::VErrorBase::GetLocalizerEventCount(), 0);
  // The plug-in is alive at this point, yet unloading is allowed: with no VLibrary registered
  // there is no reference count for it to raise.
  EXPECT_TRUE(VComponentLibrary::CanUnloadLibrary());
  plugin->Release();
  ASSERT_EQ(zorv::VErrorBase::GetLocalizerEventCount(), 1);
  zorv::VLocalizerEvent event{};
  // Events are numbered from 1, like the component types. The single event is the removal on
  // destruction, which happens although this plug-in registered no localizer.
  ASSERT_TRUE(zorv::VErrorBase::GetNthLocalizerEvent(1, event));
  EXPECT_FALSE(event.fRegister) << "every plug-in unregisters 'webc' when it goes";

  // A second 'regs' makes a second library object, which takes the place of the first.
  ASSERT_EQ(VComponentLibrary::Main(kRegs, gLibrary), 0u);
  VComponentLibrary* second = VComponentLibrary::GetSingleton();
  EXPECT_NE(second, first);
  EXPECT_EQ(second, SurfpaneComponentLibrary::GetModuleLibrary());
  EXPECT_EQ(second->GetLibrary(), gLibrary);
  // The lock count belongs to the library object, not to the process, so a replacement starts
  // again at zero.
  EXPECT_EQ(second->GetLockCount(), 0);
  EXPECT_TRUE(VComponentLibrary::CanUnloadLibrary());
  VSurfpaneComponentCEF* again = MakePlugin();
  ASSERT_NE(again, nullptr);
  // The counterpart of the check made under the null VLibrary: now the plug-in holds a reference
  // on gLibrary, and that alone turns the answer to false until it is released.
  EXPECT_FALSE(VComponentLibrary::CanUnloadLibrary());
  again->Release();
  EXPECT_TRUE(VComponentLibrary::CanUnloadLibrary());
}

// Start-up while the primary instance has no component folder: the document is made and the
// started mark set, nothing of CEF is bound and "PATH" is left alone; destroying the primary
// then calls nothing of CEF (a call into the library that was never bound would fault).
TEST(BeforeRegs, WithoutAFolderStartUpBindsNothingAndShutDownCallsNothing) {
  // Registering without a VLibrary is what leaves the plug-in without a folder. It replaces
  // whatever library object the preceding test left behind.
  ASSERT_EQ(VComponentLibrary::Main(kRegs, nullptr), 0u);
  zorv::VString path_before;
  // Whether "PATH" existed is kept apart from its text, because an absent variable and an empty
  // one both give an empty string.
  const bool had_path =
      surfpane_runtime::ReadSearchPath(path_before) == surfpane_runtime::kSearchPathRead;
  VSurfpaneComponentCEF* plugin = MakePlugin();
  ASSERT_NE(plugin, nullptr);
  ASSERT_EQ(VSurfpaneComponentCEF::GetPrimary(), plugin);
  ASSERT_EQ(plugin->GetBundleFolder(), nullptr);
  // The mark is shared by the whole process and stays set once a document has been made. The test
  // therefore holds only if no document was created earlier in this process.
  ASSERT_FALSE(VSurfpaneComponentCEF::IsCefStartedMarkSet());

  CSurfpaneCEF* document = plugin->CreateAreaDocument();
  ASSERT_NE(document, nullptr);
  // The mark says that start-up was attempted, not that CEF runs: it is set here while the library
  // is unbound and CefInitialize was not reached.
  EXPECT_TRUE(VSurfpaneComponentCEF::IsCefStartedMarkSet());
  EXPECT_TRUE(surfpane_runtime::WasStartUpRun());
  EXPECT_FALSE(surfpane_runtime::IsCefLibraryBound());
  EXPECT_FALSE(surfpane_runtime::WasCefInitialized());
  EXPECT_EQ(GetModuleHandleW(L"libcef.dll"), nullptr);
  zorv::VString path_after;
  EXPECT_EQ(surfpane_runtime::ReadSearchPath(path_after) == surfpane_runtime::kSearchPathRead, had_path);
  EXPECT_EQ(Text(path_after), Text(path_before)) << "no folder to add";
  document->Release();

  // Releasing the primary with the mark set is the case in which shut-down could reach into CEF.
  // It must notice that nothing was initialised.
  plugin->Release();  // the primary, with the mark set
  EXPECT_EQ(VSurfpaneComponentCEF::GetPrimary(), nullptr);
  EXPECT_FALSE(surfpane_runtime::WasCefShutDown());
  EXPECT_EQ(GetModuleHandleW(L"libcef.dll"), nullptr);

  // The mark stays: a later plug-in's document starts nothing either.
  VSurfpaneComponentCEF* later = MakePlugin();
  ASSERT_NE(later, nullptr);
  // This plug-in is a new primary, but start-up is run once per process and not once per primary.
  CSurfpaneCEF* second = later->CreateAreaDocument();
  ASSERT_NE(second, nullptr);
  second->Release();
  later->Release();
  EXPECT_EQ(GetModuleHandleW(L"libcef.dll"), nullptr);

  // Shut-down belongs to the thread that ran start-up: on another thread it does nothing, not
  // even its first step (the child window class stays registered).
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcW;
  // Windows finds a class by its name together with its instance. The instance must be the one
  // that shut-down uses, or the class would survive for the wrong reason.
  wc.hInstance = zorv::VProcess::sWIN_AppInstance;
  wc.lpszClassName = L"CEF_childView";
  ASSERT_NE(RegisterClassExW(&wc), 0);
  // Joined at once, so the call on the other thread has finished before the class is looked up.
  std::thread([] { ShutdownCEF(); }).join();
  EXPECT_TRUE(GetClassInfoExW(zorv::VProcess::sWIN_AppInstance, L"CEF_childView", &wc));
  // The same call on the thread that ran start-up does take the first step and unregisters the
  // class. That shows the check before it could have failed.
  ShutdownCEF();
  EXPECT_FALSE(GetClassInfoExW(zorv::VProcess::sWIN_AppInstance, L"CEF_childView", &wc));
}

// ---------------------------------------------------------------------------------------------

class EntryPoints : public ::testing::Test {
 protected:
  // Runs before each test of the suite. It changes nothing when gLibrary is registered already, so
  // the order of the tests doesn't matter.
  void SetUp() override { EnsureRegistered(); }
};

TEST_F(EntryPoints, TheTypeListHoldsOneEntryCountedFromOne) {
  // For a refused index, type holds the value that was put in beforehand: the output must stay as
  // it was. Only index 1 is valid; 0, 2, a negative number and the largest 32-bit one lie outside.
  struct Case { long n; bool result; unsigned long type; };
  const Case cases[] = {{1, true, kWebc}, {0, false, 0xAAAA}, {2, false, 0xAAAA}, {-1, false, 0xAAAA},
                        {0x7FFFFFFF, false, 0xAAAA}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    unsigned long type = 0xAAAA;
    EXPECT_EQ(VComponentLibrary::GetNthComponentType(c.n, type), c.result);
    EXPECT_EQ(type, c.type);
  }
}

TEST_F(EntryPoints, OtherSelectorsFailAndChangeNothing) {
  // A second VLibrary that is never registered. Its retain counter shows at the end whether one of
  // the calls touched it.
  zorv::VLibrary* other = new zorv::VLibrary(nullptr, zorv::VFilePath(zorv::VString("C:\\x\\y.dll")));
  EXPECT_EQ(VComponentLibrary::Main(0x61626364, other), kToolboxError);
  EXPECT_EQ(VComponentLibrary::Main(0, other), kToolboxError);
  EXPECT_EQ(VComponentLibrary::GetSingleton()->GetLibrary(), gLibrary);
  // 'leav' succeeds even with a VLibrary other than the registered one, and the library object
  // stays in place. That is why the following tests can go on without a new 'regs'.
  EXPECT_EQ(VComponentLibrary::Main(kLeav, other), 0u);
  EXPECT_EQ(VComponentLibrary::GetSingleton()->GetLibrary(), gLibrary) << "'leav' keeps the library";
  EXPECT_EQ(other->GetRetainCalls(), 0);
  other->Release();
}

TEST_F(EntryPoints, CreateComponentMakesPluginsForAreaAndBBBBOnly) {
  // Type and group are checked together: the right type with an unknown group fails, and so does
  // the right group with another type.
  struct Case { unsigned long type, group; bool made; };
  const Case cases[] = {{kWebc, kArea, true},  {kWebc, kBBBB, true},  {kWebc, kEEEE, false},
                        {kWeb2, kArea, false}, {kWeb2, kEEEE, false}, {kWebc, 0, false},
                        {0, kArea, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.group));
    zorv::CComponent* made = VComponentLibrary::CreateComponent(c.type, c.group);
    EXPECT_EQ(made != nullptr, c.made);
    if (made != nullptr) {
      EXPECT_EQ(made->GetComponentType(), kWebc);
      // A plug-in made for kBBBB does not remember it. Code that needs the requested group can't
      // get it back from the component.
      EXPECT_EQ(made->GetComponentGroup(), kArea) << "the group reads back as 'area'";
      EXPECT_EQ(made->GetRefCount(), 1);
      made->Release();
    }
  }
  // Each created component was released in the loop, so the count on gLibrary is back at 1 and the
  // refused requests left nothing behind.
  EXPECT_TRUE(VComponentLibrary::CanUnloadLibrary());
}

TEST_F(EntryPoints, ANonZeroLockCountBlocksCreationNegativeToo) {
  struct Step { const char* op; bool creates; };
  // The count after each step is 1, 0, -1, -2, -1, 0, 1, 0, and a plug-in is made exactly where it
  // is 0. A test for "greater than zero" would wrongly create at -1 and -2.
  const Step steps[] = {{"lock", false}, {"unlock", true}, {"unlock", false}, {"unlock", false},
                        {"lock", false}, {"lock", true},   {"lock", false},   {"unlock", true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.op);
    if (std::string(s.op) == "lock") VComponentLibrary::Lock(); else VComponentLibrary::Unlock();
    zorv::CComponent* made = VComponentLibrary::CreateComponent(kWebc, kArea);
    EXPECT_EQ(made != nullptr, s.creates);
    if (made != nullptr) made->Release();
  }
  // The steps are balanced on purpose: a count left at another value would block creation in the
  // tests that follow.
  EXPECT_EQ(VComponentLibrary::GetSingleton()->GetLockCount(), 0);
}

TEST_F(EntryPoints, CanUnloadFollowsTheHostLibraryCount) {
  EXPECT_EQ(gLibrary->GetRefCount(), 1);
  EXPECT_TRUE(VComponentLibrary::CanUnloadLibrary());
  VSurfpaneComponentCEF* a = MakePlugin();
  VSurfpaneComponentCEF* b = MakePlugin(kBBBB);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // One reference is the host's and one belongs to each of the two plug-ins. The group they were
  // made for makes no difference.
  EXPECT_EQ(gLibrary->GetRefCount(), 3) << "each live component holds one reference";
  EXPECT_FALSE(VComponentLibrary::CanUnloadLibrary());
  a->Retain();
  EXPECT_EQ(gLibrary->GetRefCount(), 3) << "a component reference is not a library reference";
  // The first Release undoes the Retain above, and the second destroys the plug-in. The library's
  // count falls only with the second.
  a->Release();
  a->Release();
  EXPECT_FALSE(VComponentLibrary::CanUnloadLibrary());
  b->Release();
  EXPECT_EQ(gLibrary->GetRefCount(), 1);
  EXPECT_TRUE(VComponentLibrary::CanUnloadLibrary());
  // Unloading depends on the count itself, not on who holds the references, so a second one held
  // by the host blocks it as a component would.
  gLibrary->Retain();  // the host holds one more reference itself
  EXPECT_FALSE(VComponentLibrary::CanUnloadLibrary());
  gLibrary->Release();
}

// A second 'regs' with another VLibrary while a component is alive: each component gives back
// the reference it took, on the VLibrary it took it from, and the module cannot be unloaded
// while a component made under the earlier VLibrary lives.
TEST_F(EntryPoints, ASecondRegsLeavesEachComponentWithTheLibraryItHolds) {
  // Names the same module file as gLibrary, so plug-ins made under either one find the same
  // folder. The two counts are independent.
  zorv::VLibrary* other = new zorv::VLibrary(nullptr, gLibrary->GetModuleFile());
  ASSERT_EQ(gLibrary->GetRefCount(), 1);
  VSurfpaneComponentCEF* first = MakePlugin();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(gLibrary->GetRefCount(), 2);

  // Registering again while a component lives is allowed. The new library object knows only the
  // second VLibrary, but the first plug-in keeps its reference on gLibrary.
  ASSERT_EQ(VComponentLibrary::Main(kRegs, other), 0u);
  ASSERT_EQ(VComponentLibrary::GetSingleton()->GetLibrary(), other);
  // At this point other has a count of 1, which by itself would permit unloading. The answer must
  // also take in the component that still refers to gLibrary.
  EXPECT_FALSE(VComponentLibrary::CanUnloadLibrary()) << "a component made before is alive";
  VSurfpaneComponentCEF* second = MakePlugin();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(other->GetRefCount(), 2);

  first->Release();
  EXPECT_EQ(gLibrary->GetRefCount(), 1) << "the first gives back its reference on its own library";
  EXPECT_EQ(other->GetRefCount(), 2) << "and none on the other";
  // The reason for the refusal has changed: gLibrary is back at 1, and now the second plug-in
  // holds other at 2.
  EXPECT_FALSE(VComponentLibrary::CanUnloadLibrary());
  second->Release();
  EXPECT_EQ(other->GetRefCount(), 1);
  EXPECT_EQ(gLibrary->GetRefCount(), 1);
  EXPECT_TRUE(VComponentLibrary::CanUnloadLibrary());

  // Must come before other is released. The library object takes no reference of its own, as the
  // counts above show, so it would otherwise be left pointing at a deleted VLibrary.
  ASSERT_EQ(VComponentLibrary::Main(kRegs, gLibrary), 0u);  // as the other tests expect it
  other->Release();
}

// ---------------------------------------------------------------------------------------------
// The component base, with a component of the test's own.

class CProbe : public zorv::CComponent {
 protected:
  // Protected, so a holder of the interface can't delete it. Destruction goes through Release,
  // which ends in the derived class.
  ~CProbe() {}
};

}  // namespace

namespace zorv {
// Supplies the type and group that VComponentImp<CProbe> answers by default. The specialisation
// has to stand in namespace zorv and ahead of VProbe, whose base class uses it.
template <>
struct VComponentTraits<CProbe> {
  static const OsType kComponentType = 0x70726F62;   // 'prob'
  static const OsType kComponentGroup = 0x67727570;  // 'grup'
};
}  // namespace zorv

namespace {

// Points at the running fixture's list and is null between tests. The probes write through it
// unchecked, so a probe must be destroyed before its test ends.
std::vector<std::string>* gProbeEvents = nullptr;

class VProbe : public zorv::VComponentImp<CProbe> {
 public:
  ~VProbe() override { gProbeEvents->push_back("destroyed"); }
  // Notes how often the component had been unregistered when the hook ran. A 0 in the text proves
  // that the hook comes before the unregistering, which a plain event name could not show.
  void DoOnLastRelease() override {
    gProbeEvents->push_back("last release, unregistered " +
                            std::to_string(zorv::VComponentManager::GetUnRegisterCount(this)));
  }
};

// Answers differ from the traits in all three operations, so a descriptor filled straight from the
// traits instead of through the virtual calls would be noticed.
class VProbeOverride : public VProbe {
 public:
  zorv::OsType GetComponentType() override { return 0x11223344; }
  zorv::OsType GetComponentGroup() override { return 0x55667788; }
  zorv::OsType GetComponentSignature() override { return 0x99AABBCC; }
};

class ComponentBase : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureRegistered();
    gProbeEvents = &events_;
  }
  // The list goes with the fixture, so the global pointer is cleared first and does not outlive
  // it.
  void TearDown() override { gProbeEvents = nullptr; }
  std::vector<std::string> events_;
};

TEST_F(ComponentBase, ReleaseAtOneRunsTheHookUnregistersOnceAndDestroys) {
  VProbe* probe = new VProbe();
  CProbe* iface = probe;
  EXPECT_EQ(iface->GetRefCount(), 1);
  // Constructing the probe directly, without CreateComponent, also takes a reference on the
  // registered library. The reference belongs to the component base and not to the entry point.
  EXPECT_EQ(gLibrary->GetRefCount(), 2);
  EXPECT_EQ(iface->Retain(), iface);
  EXPECT_EQ(iface->GetRefCount(), 2);
  iface->Release();  // at 2: only the decrement
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(iface->GetRefCount(), 1);
  EXPECT_EQ(zorv::VComponentManager::GetUnRegisterCount(iface), 0);
  iface->Release();
  // The sequence is fixed: the hook runs while the object is complete and still registered, then
  // it is unregistered once, then the destructor runs.
  EXPECT_EQ(events_, (std::vector<std::string>{"last release, unregistered 0", "destroyed"}));
  EXPECT_EQ(zorv::VComponentManager::GetUnRegisterCount(iface), 1);
  EXPECT_EQ(gLibrary->GetRefCount(), 1);
}

// Reads the 52-byte descriptor: the fixed offsets, bytes 24 to 39 excepted.
void ExpectDescriptor(void* block, uint32_t type, uint32_t signature, uint32_t group) {
  ASSERT_NE(block, nullptr);
  const uint8_t* b = static_cast<const uint8_t*>(block);
  // Puts four bytes together with the lowest first, so 63 62 65 77 reads as 0x77656263. The top
  // byte is made unsigned before the shift because a value of 0x80 or more would otherwise run
  // into the sign bit of an int.
  auto word = [&](int offset) {
    return static_cast<uint32_t>(b[offset] | (b[offset + 1] << 8) | (b[offset + 2] << 16) |
                                 (static_cast<uint32_t>(b[offset + 3]) << 24));
  };
  EXPECT_EQ(word(0), 0x00010000u);
  EXPECT_EQ(word(4), 52u);
  EXPECT_EQ(word(8), type);
  EXPECT_EQ(word(12), signature);
  EXPECT_EQ(word(16), group);
  EXPECT_EQ(word(20), 0u);
  for (int i = 40; i < 52; ++i) EXPECT_EQ(b[i], 0) << "offset " << i;
  // The allocated size must agree with the length the descriptor states about itself at offset 4.
  EXPECT_EQ(zorv::VMemory::GetPtrSize(block), 52u);
  EXPECT_EQ(zorv::VMemory::GetPtrTag(block), 0x636F6D70u);  // 'comp'
  // Frees the block, so a caller hands over ownership and must do its own reading of the bytes
  // beforehand.
  zorv::VMemory::DisposePtr(block);
}

TEST_F(ComponentBase, TheDescriptorCarriesWhatTheVirtualOperationsAnswer) {
  VProbe* plain = new VProbe();
  ExpectDescriptor(plain->GetComponentInfo(), 0x70726F62, 0x207A6B20, 0x67727570);
  plain->Release();
  VProbe* overridden = new VProbeOverride();
  ExpectDescriptor(overridden->GetComponentInfo(), 0x11223344, 0x99AABBCC, 0x55667788);
  overridden->Release();

  // Made with the other accepted group, to show that the descriptor too carries 'area' and not the
  // group that was requested.
  VSurfpaneComponentCEF* plugin = MakePlugin(kBBBB);
  ASSERT_NE(plugin, nullptr);
  void* info = plugin->GetComponentInfo();
  ASSERT_NE(info, nullptr);
  // The first 24 bytes as they lie in memory: version, length 0x34 (52), type, signature, group
  // and a zero word. Written out by hand, they check the byte order without relying on the word
  // helper.
  const uint8_t expected[24] = {0x00, 0x00, 0x01, 0x00, 0x34, 0x00, 0x00, 0x00,
                                0x63, 0x62, 0x65, 0x77, 0x20, 0x6B, 0x7A, 0x20,
                                0x61, 0x65, 0x72, 0x61, 0x00, 0x00, 0x00, 0x00};
  // Has to precede ExpectDescriptor, which disposes of the block.
  EXPECT_EQ(std::memcmp(info, expected, 24), 0);
  ExpectDescriptor(info, kWebc, 0x207A6B20, kArea);
  plugin->Release();
}

TEST_F(ComponentBase, TheResourceFileComesFromTheHostLibrary) {
  VSurfpaneComponentCEF* plugin = MakePlugin();
  ASSERT_NE(plugin, nullptr);
  // Both calls hand out a retained reference to one and the same object, so each of the two
  // pointers is released separately.
  zorv::VResourceFile* mine = plugin->RetainResourceFile();
  zorv::VResourceFile* host = gLibrary->RetainResourceFile();
  EXPECT_NE(mine, nullptr);
  EXPECT_EQ(mine, host);
  zorv::ReleaseRefCountable(&mine);
  zorv::ReleaseRefCountable(&host);
  plugin->Release();
}

// ---------------------------------------------------------------------------------------------

class AreaPlugin : public ::testing::Test {
 protected:
  // Earlier tests leave localizer events in the process-wide log; without the clearing they would
  // appear in the lists compared here.
  void SetUp() override {
    EnsureRegistered();
    zorv::VErrorBase::ClearLocalizerEvents();
  }
  // Turns the log into readable text, oldest entry first. A key other than 'webc' shows as "?",
  // and "(localizer)" is added only when the event carries one, as a registration does and a
  // removal does not.
  std::vector<std::string> LocalizerEvents() {
    std::vector<std::string> out;
    for (long i = 1; i <= zorv::VErrorBase::GetLocalizerEventCount(); ++i) {
      zorv::VLocalizerEvent e{};
      zorv::VErrorBase::GetNthLocalizerEvent(i, e);
      out.push_back(std::string(e.fRegister ? "register " : "unregister ") +
                    (e.fKey == kWebc ? "webc" : "?") + (e.fLocalizer != nullptr ? " (localizer)" : ""));
    }
    return out;
  }
};

TEST_F(AreaPlugin, NamesAndFixedAnswers) {
  VSurfpaneComponentCEF* plugin = MakePlugin();
  ASSERT_NE(plugin, nullptr);
  // The calls go through the interface a host sees, so they are dispatched virtually rather than
  // bound to the implementing class.
  CSurfpaneComponentCEF* host = plugin;
  // The string starts with other text to show that the name replaces it and is not added to it.
  zorv::VString name("something");
  host->GetPluginName(name);
  EXPECT_EQ(Text(name), L"Surf Pane");
  zorv::VString area("something");
  int anything = 0;
  host->GetAreaName(&anything, area);
  EXPECT_EQ(Text(area), L"Web");
  EXPECT_TRUE(host->Reserved8());
  EXPECT_TRUE(host->Reserved12());
  EXPECT_TRUE(host->Reserved15());
  EXPECT_EQ(host->Reserved19(), 0);
  host->Reserved9();
  host->Reserved18();
  EXPECT_EQ(plugin->GetComponentSignature(), 0x207A6B20u);
  // With no document there is nothing to describe, and the answer is null instead of an empty
  // descriptor.
  EXPECT_EQ(host->GetDocumentInfo(nullptr, nullptr), nullptr);
  host->Release();
}

TEST_F(AreaPlugin, TheFirstPluginIsPrimaryUntilItIsDestroyed) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = zorv::VProcess::sWIN_AppInstance;
  wc.lpszClassName = L"CEF_childView";
  // Shut-down would unregister this class, as the start-up test shows. Finding it later therefore
  // proves that no shut-down ran.
  ASSERT_NE(RegisterClassExW(&wc), 0);  // stands for a started runtime's class

  ASSERT_EQ(VSurfpaneComponentCEF::GetPrimary(), nullptr);
  VSurfpaneComponentCEF* first = MakePlugin();
  VSurfpaneComponentCEF* second = MakePlugin();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(VSurfpaneComponentCEF::GetPrimary(), first);
  EXPECT_EQ(LocalizerEvents(), (std::vector<std::string>{"register webc (localizer)", "register webc (localizer)"}));
  // Both plug-ins register under the same key, and the later registration wins: the second
  // plug-in's localizer now serves the first as well.
  EXPECT_EQ(zorv::VErrorBase::GetLocalizer(kWebc), second->GetLocalizer());
  EXPECT_NE(first->GetLocalizationManager(), second->GetLocalizationManager());

  zorv::VErrorBase::ClearLocalizerEvents();
  // Removal goes by key and not by owner. When the second plug-in leaves, the key is empty even
  // though the primary, which registered it too, is still alive.
  second->Release();
  EXPECT_EQ(VSurfpaneComponentCEF::GetPrimary(), first);
  EXPECT_EQ(LocalizerEvents(), (std::vector<std::string>{"unregister webc"}));
  EXPECT_FALSE(zorv::VErrorBase::IsLocalizerRegistered(kWebc)) << "the key goes, the primary's too";

  zorv::VErrorBase::ClearLocalizerEvents();
  first->Release();
  EXPECT_EQ(VSurfpaneComponentCEF::GetPrimary(), nullptr);
  EXPECT_EQ(LocalizerEvents(), (std::vector<std::string>{"unregister webc"}));
  // Without the started mark the primary's destructor leaves the runtime alone. The mark is set by
  // the first document, and none was made here.
  EXPECT_FALSE(VSurfpaneComponentCEF::IsCefStartedMarkSet());
  EXPECT_TRUE(GetClassInfoExW(zorv::VProcess::sWIN_AppInstance, L"CEF_childView", &wc))
      << "no document was asked for, so no shut-down ran";
  EXPECT_EQ(GetModuleHandleW(L"libcef.dll"), nullptr);

  // Destroying the primary clears its place, and the next plug-in to be made takes it. A plug-in
  // that was already alive would not be covered by this check.
  VSurfpaneComponentCEF* third = MakePlugin();
  EXPECT_EQ(VSurfpaneComponentCEF::GetPrimary(), third) << "a later plug-in becomes primary";
  third->Release();
  EXPECT_EQ(VSurfpaneComponentCEF::GetPrimary(), nullptr);
  // Class names stay taken for the life of the process, so the name is given back for other tests.
  UnregisterClassW(L"CEF_childView", zorv::VProcess::sWIN_AppInstance);
}

TEST_F(AreaPlugin, ThePrimaryOffersTheFolderAndTheLocalizer) {
  VSurfpaneComponentCEF* plugin = MakePlugin();
  ASSERT_EQ(VSurfpaneComponentCEF::GetPrimary(), plugin);
  ASSERT_NE(plugin->GetBundleFolder(), nullptr);
  // The folder comes from the path of the VLibrary with the file name removed; the trailing '\'
  // stays, as in ComponentFolder().
  EXPECT_EQ(complib_test::ToWide(plugin->GetBundleFolder()->GetPath().GetPath()),
            complib_test::ComponentFolder());
  ASSERT_NE(plugin->GetLocalizer(), nullptr);
  struct Case { const char* key; const wchar_t* text; };
  const Case english[] = {{"QMUndo", L"Undo"}, {"QMCopy", L"Copy"}, {"QMSelectAll", L"Select All"},
                          {"QMInspectElement", L"Inspect Element"}, {"QMPrint", L"Print..."}};
  for (const Case& c : english) {
    zorv::VString out;
    EXPECT_TRUE(plugin->GetLocalizer()->LocalizeByKey(zorv::VString(c.key), out)) << c.key;
    EXPECT_EQ(Text(out), c.text);
  }
  // Five of the twelve entries are sampled above. The total catches an entry that is missing or
  // was added in one language only, since the French table below must hold twelve as well.
  EXPECT_EQ(plugin->GetLocalizationManager()->GetKeyCount(), 12);
  plugin->Release();

  zorv::VComponentManager::SetLocalizationLanguage(zorv::kLANGUAGE_FRENCH);
  VSurfpaneComponentCEF* french = MakePlugin();
  // English is set again before the French plug-in is asked anything. It must still answer
  // "Copier", because the language is fixed when the plug-in is made and not looked up for each
  // text.
  zorv::VComponentManager::SetLocalizationLanguage(zorv::kLANGUAGE_ENGLISH);
  ASSERT_NE(french->GetLocalizer(), nullptr);
  EXPECT_EQ(french->GetLocalizationManager()->GetLanguage(), zorv::kLANGUAGE_FRENCH);
  zorv::VString out;
  EXPECT_TRUE(french->GetLocalizer()->LocalizeByKey(zorv::VString("QMCopy"), out));
  EXPECT_EQ(Text(out), L"Copier");
  EXPECT_EQ(french->GetLocalizationManager()->GetKeyCount(), 12);
  french->Release();
}

TEST_F(AreaPlugin, DestructionReleasesTheManagerAndTheFolderAndClosesTheHandle) {
  VSurfpaneComponentCEF* plugin = MakePlugin();
  ASSERT_NE(plugin, nullptr);
  zorv::VFolder* folder = plugin->GetBundleFolder();
  zorv::VLocalizationManager* manager = plugin->GetLocalizationManager();
  HANDLE thread = plugin->GetMainThreadHandle();
  ASSERT_NE(folder, nullptr);
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(thread, nullptr);
  // The extra references keep the folder and the manager alive past the plug-in, so their counts
  // can still be read afterwards. The starting values are taken after these two calls.
  folder->Retain();
  manager->Retain();
  const long folder_refs = folder->GetRefCount();
  const long manager_refs = manager->GetRefCount();
  DWORD flags = 0;
  // Confirms that the handle is open to begin with. Otherwise the failing call at the end would
  // not prove that the plug-in closed it.
  ASSERT_TRUE(GetHandleInformation(thread, &flags));

  zorv::VErrorBase::ClearLocalizerEvents();
  plugin->Release();
  EXPECT_EQ(LocalizerEvents(), (std::vector<std::string>{"unregister webc"}));
  EXPECT_EQ(folder->GetRefCount(), folder_refs - 1) << "the plug-in's folder reference";
  EXPECT_EQ(manager->GetRefCount(), manager_refs - 1) << "the plug-in's manager reference";
  EXPECT_FALSE(GetHandleInformation(thread, &flags)) << "the main-thread handle is closed";
  folder->Release();
  manager->Release();
}

// Runs on the thread the call was queued to, and only once that thread waits in an alertable
// state. The data carries the address of the counter.
VOID CALLBACK CountApc(ULONG_PTR data) { ++*reinterpret_cast<int*>(data); }

TEST_F(AreaPlugin, EveryPluginOpensTheMainTasksThreadWhereverItIsMade) {
  zorv::VTask* worker = zorv::VTaskMgr::sInstance->CreateTask("maker", false);
  ASSERT_NE(worker, nullptr);
  VSurfpaneComponentCEF* made_elsewhere = nullptr;
  // The lambda fills made_elsewhere by reference and the next check reads it, so this call must
  // not return before the worker has run it.
  ASSERT_EQ(zorv::RunOnTask(worker, [&] { made_elsewhere = MakePlugin(); }, true), 0u);
  ASSERT_NE(made_elsewhere, nullptr);
  HANDLE thread = made_elsewhere->GetMainThreadHandle();
  ASSERT_NE(thread, nullptr);
  // Though the worker made the plug-in, the handle names the thread of the main task, which is the
  // one running this test.
  EXPECT_EQ(GetThreadId(thread), GetCurrentThreadId());
  // The handle allows queueing calls to the main thread.
  int ran = 0;
  // Queueing needs a handle with the right to set the thread's context, so this checks the access
  // rights and not just the identity of the thread.
  ASSERT_NE(QueueUserAPC(&CountApc, thread, reinterpret_cast<ULONG_PTR>(&ran)), 0u);
  // The call stays queued until this thread serves its main task, hence the pumping. The counter
  // is a local variable, so the wait also lets the call finish while the variable exists.
  EXPECT_TRUE(complib_test::PumpUntil([&] { return ran == 1; }, 2000));
  // Released on the worker too, which shows that the last Release need not happen on the main
  // thread. The worker is ended only after that.
  ASSERT_EQ(zorv::RunOnTask(worker, [&] { made_elsewhere->Release(); }, true), 0u);
  zorv::VTaskMgr::sInstance->EndTask(worker);
}

// Its operations do nothing, because the tests only compare which handler's address is stored.
struct RecordingHandler : CefQueryHandler {
  void HandleQuery(int, int, const zorv::VJSONValue&, zorv::VJSONValue&, int&, zorv::VString&) override {}
  void HandleJSResult(int, const zorv::VString&, const zorv::VJSONValue&) override {}
};

// Position 23 of the plug-in's interface, called as a host calls it: by its slot in the table.
void SetQueryHandlerBySlot(VSurfpaneComponentCEF* plugin, CefQueryHandler* handler) {
  // Converting to the interface first gives the address of that subobject, whose first pointer is
  // the operation table. A void pointer taken from the implementing class need not be the same
  // address.
  void* iface = static_cast<CSurfpaneComponentCEF*>(plugin);
  void** table = *static_cast<void***>(iface);
  // Slots count from zero. The object goes in as the explicit first argument, which is where a
  // virtual member function expects it in 64-bit Windows code.
  reinterpret_cast<void (*)(void*, CefQueryHandler*)>(table[23])(iface, handler);
}

TEST_F(AreaPlugin, TheQueryHandlerIsOneForTheProcess) {
  VSurfpaneComponentCEF* primary = MakePlugin();
  VSurfpaneComponentCEF* other = MakePlugin();
  RecordingHandler a, b;
  EXPECT_EQ(primary->GetCefQueryHandler(), nullptr);
  // Set through the plug-in that is not the primary and read through the one that is, so a handler
  // stored per plug-in would be seen at once.
  SetQueryHandlerBySlot(other, &a);
  EXPECT_EQ(VSurfpaneComponentCEF::GetPrimary()->GetCefQueryHandler(), &a);
  SetQueryHandlerBySlot(primary, &b);
  EXPECT_EQ(other->GetCefQueryHandler(), &b) << "a later handler replaces the earlier one";
  other->Release();
  EXPECT_EQ(primary->GetCefQueryHandler(), &b) << "the handler outlives the plug-in that set it";
  // Null removes the handler. It must happen before the test ends, because both handlers live on
  // the stack while the stored pointer belongs to the process.
  SetQueryHandlerBySlot(primary, nullptr);
  EXPECT_EQ(primary->GetCefQueryHandler(), nullptr);
  primary->Release();
}

// ---------------------------------------------------------------------------------------------
// Reading and extending "PATH" (start-up's first step), on the process's own environment.

class PathVariable : public ::testing::Test {
 protected:
  // These tests change the real environment of the process, so the value is kept here and put back
  // after each one.
  void SetUp() override { saved_ = Read(); }
  // A null value deletes the variable. An empty saved text stands for an absent "PATH", so it is
  // removed again and not set to an empty string.
  void TearDown() override { SetEnvironmentVariableW(L"PATH", saved_.empty() ? nullptr : saved_.c_str()); }
  static std::wstring Read() {
    zorv::VString v;
    const bool read = surfpane_runtime::ReadSearchPath(v) == surfpane_runtime::kSearchPathRead;
    return read ? Text(v) : std::wstring();
  }
  std::wstring saved_;
};

TEST_F(PathVariable, TheFolderComesLastOrAlone) {
  // A null before means that the variable does not exist. Then the folder becomes the whole value
  // with no leading ';', whereas "x" turns into "x;Z:\comp\".
  struct Case { const wchar_t* before; const wchar_t* after; };
  const Case cases[] = {
      {L"C:\\a;C:\\b c", L"C:\\a;C:\\b c;Z:\\comp\\"},
      {L"x", L"x;Z:\\comp\\"},
      {nullptr, L"Z:\\comp\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before ? c.before : L"(absent)");
    ASSERT_TRUE(SetEnvironmentVariableW(L"PATH", c.before));
    zorv::VString value;
    EXPECT_EQ(surfpane_runtime::ReadSearchPath(value),
              c.before != nullptr ? surfpane_runtime::kSearchPathRead : surfpane_runtime::kSearchPathAbsent);
    EXPECT_EQ(Text(value), c.before ? c.before : L"") << "the length read, without the terminator";
    surfpane_runtime::ExtendSearchPath(zorv::VString(L"Z:\\comp\\"));
    wchar_t buffer[256] = {};
    // On success the returned length leaves out the terminator, so the string built from it can be
    // compared directly with the expected text.
    const DWORD n = GetEnvironmentVariableW(L"PATH", buffer, 256);
    EXPECT_EQ(std::wstring(buffer, n), c.after);
  }
}

TEST_F(PathVariable, AValueThatChangesWhileItIsReadIsNeverCutOrOverrun) {
  // The two values differ in letter and widely in length. A buffer sized for 9 characters can't
  // hold 3000, and a mixture or a cut text equals neither of them.
  const std::wstring shorter(9, L's');
  const std::wstring longer(3000, L'L');
  ASSERT_TRUE(SetEnvironmentVariableW(L"PATH", shorter.c_str()));
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    // Alternates without a pause, the short value on even rounds and the long one on odd, so that
    // changes can fall between the asking for the length and the reading.
    for (int i = 0; !stop.load(); ++i) SetEnvironmentVariableW(L"PATH", (i & 1 ? longer : shorter).c_str());
  });
  int unreadable = 0;
  std::vector<std::wstring> wrong;
  for (int i = 0; i < 3000; ++i) {
    zorv::VString value;
    // Giving up on a value that keeps changing is allowed, but the output must then be empty and
    // never hold part of a text.
    if (surfpane_runtime::ReadSearchPath(value) != surfpane_runtime::kSearchPathRead) {
      ++unreadable;
      EXPECT_TRUE(value.IsEmpty());
      continue;
    }
    const std::wstring text = Text(value);
    if (text != shorter && text != longer) wrong.push_back(text);
  }
  // The writer has to be gone before TearDown restores "PATH", or it could overwrite the restored
  // value.
  stop = true;
  writer.join();
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " texts read wrongly, the first of "
                             << (wrong.empty() ? 0 : wrong.front().size()) << " characters: "
                             << complib_test::ToNarrow(wrong.empty() ? L"" : wrong.front().substr(0, 40));
  // At least one read must have succeeded; if all of them gave up, the comparison above would have
  // checked nothing.
  EXPECT_LT(unreadable, 3000);
}

// Readers of "PATH" standing in for GetEnvironmentVariableW: the value grows at every call (it
// changes twice during a read), or it goes between the length and the read.
int gReads = 0;
// Each call is 10 characters longer than the last. A reader told 11 that comes back with room for
// 11 meets a value of 20 and is told 21, so it never catches up by allocating what it was told.
DWORD WINAPI GrowingPath(LPCWSTR, LPWSTR buffer, DWORD size) {
  const std::wstring value(static_cast<size_t>(10 * ++gReads), L'g');
  // Follows the Windows convention: when the buffer is too small the result is the size needed
  // with the terminator, and after a copy it is the length without it. Room for 10 characters is
  // too little for a value of 10.
  if (buffer == nullptr || size <= value.size()) return static_cast<DWORD>(value.size() + 1);
  std::copy(value.begin(), value.end(), buffer);
  buffer[value.size()] = 0;
  return static_cast<DWORD>(value.size());
}
// Reports a length at first and then fails with ERROR_ENVVAR_NOT_FOUND, as Windows does for a
// missing variable. That error is what separates "absent" from "unreadable".
DWORD WINAPI VanishingPath(LPCWSTR, LPWSTR buffer, DWORD) {
  if (buffer == nullptr) return 12;
  SetLastError(ERROR_ENVVAR_NOT_FOUND);
  return 0;
}

// A "PATH" that cannot be read is the host's and stays as it is (the CEF library is bound by
// its full path all the same); one that went away is absent, and the folder alone becomes it.
TEST_F(PathVariable, AValueThatCannotBeReadIsKeptOneThatWentIsAbsent) {
  const std::wstring host = L"C:\\host\\bin;C:\\tools";
  ASSERT_TRUE(SetEnvironmentVariableW(L"PATH", host.c_str()));
  // Old text in the output shows that an unsuccessful read clears it.
  zorv::VString value("old");
  gReads = 0;
  EXPECT_EQ(surfpane_runtime::ReadSearchPath(value, &GrowingPath), surfpane_runtime::kSearchPathUnreadable);
  EXPECT_TRUE(value.IsEmpty());
  // Starts the growth over, so that this call meets the same lengths as the direct read before it.
  gReads = 0;
  // False means that nothing was written. Treating an unreadable value as absent would replace the
  // host's whole search path with the one folder.
  EXPECT_FALSE(surfpane_runtime::ExtendSearchPath(zorv::VString(L"Z:\\comp\\"), &GrowingPath));
  EXPECT_EQ(Read(), host) << "the host's search path was replaced";

  EXPECT_EQ(surfpane_runtime::ReadSearchPath(value, &VanishingPath), surfpane_runtime::kSearchPathAbsent);
  // The substitute reader answers "absent" although the real variable still holds the host's text.
  // The write goes to the real environment, so only the folder remains there.
  EXPECT_TRUE(surfpane_runtime::ExtendSearchPath(zorv::VString(L"Z:\\comp\\"), &VanishingPath));
  EXPECT_EQ(Read(), L"Z:\\comp\\");
}

// ---------------------------------------------------------------------------------------------
// The library object with a type list and hooks of the test's own (it takes the place of the
// module's library object; later tests register the module again).

std::vector<std::string>* gLibraryEvents = nullptr;
// Made-up addresses that are compared and never dereferenced. A test that gets one of them back
// must not call Release on it.
zorv::CComponent* const kMadeA = reinterpret_cast<zorv::CComponent*>(static_cast<uintptr_t>(0xA000));
zorv::CComponent* const kMadeB = reinterpret_cast<zorv::CComponent*>(static_cast<uintptr_t>(0xB000));
const unsigned long kTypeA = 0x61616161, kTypeB = 0x62626262, kTypeThrow = 0x74687277, kTypeWait = 0x77616974;

// Logs the group it was given, so the test sees both that this entry was chosen and that the group
// arrived unchanged. The null for group 1 stands for a creator that declines.
zorv::CComponent* CreatorA(unsigned long group) {
  gLibraryEvents->push_back("A " + std::to_string(group));
  return group == 1 ? nullptr : kMadeA;  // refuses group 1
}
zorv::CComponent* CreatorB(unsigned long group) {
  gLibraryEvents->push_back("B " + std::to_string(group));
  return kMadeB;
}
zorv::CComponent* CreatorThrows(unsigned long) { throw std::runtime_error("creator failed"); }

// Leaves the lock count as it was. It runs on threads of its own because a critical section lets
// its owner enter again, so the same thread would never have to wait.
DWORD WINAPI LockAndUnlock(LPVOID) {
  VComponentLibrary::Lock();
  VComponentLibrary::Unlock();
  return 0;
}

// Runs while CreateComponent holds the critical section: another thread's Lock must wait.
HANDLE gLockingThread = nullptr;
zorv::CComponent* CreatorWaits(unsigned long) {
  gLockingThread = CreateThread(nullptr, 0, &LockAndUnlock, nullptr, 0, nullptr);
  // The wait is expected to run out: as long as this creator has not returned, the other thread
  // should be held in Lock. The 200 ms are the cost of each passing run.
  const DWORD waited = WaitForSingleObject(gLockingThread, 200);
  gLibraryEvents->push_back(waited == WAIT_TIMEOUT ? "Lock waits" : "Lock did not wait");
  // The thread is still waiting and its handle still open when this returns; the test waits for it
  // and closes the handle.
  return kMadeB;
}

// kTypeA appears twice with different creators. The lookup must stop at the first, so a result of
// kMadeB for that type would mean that the later entry was used.
const zorv::VComponentTypeEntry kTestTypes[] = {
    {kTypeA, &CreatorA}, {kTypeThrow, &CreatorThrows}, {kTypeA, &CreatorB}, {kTypeB, &CreatorB}, {kTypeWait, &CreatorWaits}};

class RecordingLibrary : public VComponentLibrary {
 public:
  // The count is passed separately and must equal the number of rows in kTestTypes. Constructing
  // the object also makes it the current library object.
  RecordingLibrary() : VComponentLibrary(kTestTypes, 5) {}
  void DoRegister() override { gLibraryEvents->push_back("DoRegister"); }
  void DoUnregister() override { gLibraryEvents->push_back("DoUnregister"); }
};

// Closes the handle in both cases, so the caller may not use it again. A thread that is still
// stuck is ended by force to keep it from holding up the rest of the run.
bool WaitForThread(HANDLE thread, DWORD ms) {
  const bool ended = WaitForSingleObject(thread, ms) == WAIT_OBJECT_0;
  if (!ended) TerminateThread(thread, 1);
  CloseHandle(thread);
  return ended;
}

TEST(LibraryObject, HooksTypeListAndCriticalSection) {
  // Makes sure that a library object exists already, so that the next step is a replacement and
  // not a first creation.
  EnsureRegistered();
  std::vector<std::string> events;
  gLibraryEvents = &events;
  RecordingLibrary* library = new RecordingLibrary();
  ASSERT_EQ(VComponentLibrary::GetSingleton(), library) << "a later library object takes the place";
  EXPECT_EQ(library->GetLibrary(), nullptr);
  EXPECT_EQ(library->GetLockCount(), 0);
  EXPECT_EQ(library->GetTypeCount(), 5);
  EXPECT_TRUE(events.empty());

  // Hooks: 'leav' runs DoUnregister; another selector runs no hook and stores nothing.
  EXPECT_EQ(VComponentLibrary::Main(kLeav, gLibrary), 0u);
  EXPECT_EQ(VComponentLibrary::Main(0x61626364, gLibrary), kToolboxError);
  EXPECT_EQ(events, (std::vector<std::string>{"DoUnregister"}));
  EXPECT_EQ(library->GetLibrary(), nullptr);
  events.clear();

  // The types, counted from 1 over the type count.
  const unsigned long types[] = {kTypeA, kTypeThrow, kTypeA, kTypeB, kTypeWait};
  // A type that occurs twice is listed twice: the index walks the rows, so n = 1 and n = 3 both
  // give kTypeA.
  for (long n = 1; n <= 5; ++n) {
    unsigned long type = 0;
    EXPECT_TRUE(VComponentLibrary::GetNthComponentType(n, type));
    EXPECT_EQ(type, types[n - 1]) << n;
  }
  unsigned long type = 7;
  EXPECT_FALSE(VComponentLibrary::GetNthComponentType(6, type));
  EXPECT_EQ(type, 7u);

  // The first entry of the type makes the component, with the group as given.
  struct Case { unsigned long type, group; zorv::CComponent* result; const char* event; };
  const Case cases[] = {{kTypeA, 7, kMadeA, "A 7"}, {kTypeA, 1, nullptr, "A 1"}, {kTypeB, 9, kMadeB, "B 9"},
                        {0x7A7A7A7A, 0, nullptr, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Cleared for each case, so the comparison also proves that just one creator ran, or none at
    // all for the unknown type.
    events.clear();
    EXPECT_EQ(VComponentLibrary::CreateComponent(c.type, c.group), c.result);
    EXPECT_EQ(events, c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
  }

  // A creator's exception passes to the caller and leaves the critical section.
  EXPECT_THROW(VComponentLibrary::CreateComponent(kTypeThrow, 0), std::runtime_error);
  // If the exception had left the critical section held, Lock on the new thread would block until
  // the 5 seconds are over and the check would fail.
  EXPECT_TRUE(WaitForThread(CreateThread(nullptr, 0, &LockAndUnlock, nullptr, 0, nullptr), 5000))
      << "Lock on another thread after the exception";

  // The creator runs inside the critical section: Lock on another thread waits for it.
  events.clear();
  EXPECT_EQ(VComponentLibrary::CreateComponent(kTypeWait, 0), kMadeB);
  EXPECT_EQ(events, std::vector<std::string>{"Lock waits"});
  ASSERT_NE(gLockingThread, nullptr);
  // Has to finish before the library object is deleted, because the waiting thread still works on
  // it.
  EXPECT_TRUE(WaitForThread(gLockingThread, 5000)) << "and gets it once the creator is done";
  EXPECT_EQ(library->GetLockCount(), 0);

  // The test owns this object. Its destructor clears the singleton, and the next EnsureRegistered
  // then runs 'regs' to make a new one.
  delete library;
  EXPECT_EQ(VComponentLibrary::GetSingleton(), nullptr);
  gLibraryEvents = nullptr;
}

}  // namespace
