// Start-up and shut-down on the real engine, through the component as the host drives it: the
// library bound by its full path from the component folder during the first document request,
// the version check before anything else, CEF started once on the main task, its work run on
// the main task, and the shut-down (HostScenario::ShutDown: every browser closed before
// CefShutdown, which returns). realtier_run.exe checks afterwards that no subprocess outlived
// the process.
#include <windows.h>

#include <algorithm>

#include "tests/realtier/host_scenario.h"

namespace realtier {
namespace {

class Lifecycle : public HostScenario {};

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(towlower(c));
  return text;
}

HWND OwnMessageWindow(const wchar_t* className) {
  HWND w = nullptr;
  while ((w = FindWindowExW(HWND_MESSAGE, w, className, nullptr)) != nullptr) {
    DWORD process = 0;
    GetWindowThreadProcessId(w, &process);
    if (process == GetCurrentProcessId()) return w;
  }
  return nullptr;
}

TEST_F(Lifecycle, StartsOnceFromTheComponentFolderAndShutsDownClean) {
  const std::wstring folder = host::ComponentLoader::DefaultComponentFolder();
  EXPECT_EQ(LibraryWatch::Loads(), 0) << "nothing of CEF is loaded before the first document";

  CSurfpaneCEF* first = NewDocument();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(LibraryWatch::Loads(), 1);
  EXPECT_EQ(Lower(LibraryWatch::LoadedFrom()), Lower(folder + L"libcef.dll"));
  wchar_t mapped[MAX_PATH] = {};
  GetModuleFileNameW(GetModuleHandleW(L"libcef.dll"), mapped, MAX_PATH);
  EXPECT_EQ(Lower(mapped), Lower(folder + L"libcef.dll"));
  std::string why;
  ASSERT_TRUE(LibraryWatch::Installed(&why)) << why;

  // The version check, then CefInitialize, once, on the main task; it started CEF.
  EXPECT_EQ(LibraryWatch::Sequence(),
            (std::vector<std::string>{"version check", "cef_initialize", "cef_initialize returned"}));
  std::vector<std::string> checked;
  for (const LibraryCall& c : LibraryWatch::Calls()) {
    if (c.name == "cef_api_hash" || c.name == "cef_version_info") checked.push_back(c.name + " " + c.detail);
    if (c.name == "cef_initialize returned") {
      EXPECT_EQ(c.detail, "-> 1");
    }
    EXPECT_EQ(c.thread, GetCurrentThreadId()) << c.name;
  }
  // The library answered the build the component was written for: the platform API hash and
  // the six version numbers.
  for (const char* answer :
       {"cef_api_hash 0 -> 66b3cacab3812623bf9f2ecf96847f222ce8869e", "cef_version_info 0 -> 3",
        "cef_version_info 1 -> 1344", "cef_version_info 2 -> 45", "cef_version_info 3 -> 0",
        "cef_version_info 4 -> 2454", "cef_version_info 5 -> 101"})
    EXPECT_NE(std::find(checked.begin(), checked.end(), answer), checked.end()) << answer;
  EXPECT_NE(OwnMessageWindow(L"CEFMainTargetHWND"), nullptr) << "the pump's window";

  // A second document, and a view showing a page: no second start.
  ASSERT_NE(NewDocument(), nullptr);
  CSurfpaneCEF* shown = NewViewDocument();
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return shown->GetBrowserIdentifier() != -1; }, 10000));
  ASSERT_TRUE(Load(shown, DemoPageURL("index.html")));
  ASSERT_TRUE(WaitForPage(shown, DemoPageURL("index.html"), "Surfpane demo: welcome"));
  EXPECT_EQ(LibraryWatch::Count("cef_initialize"), 1);
  EXPECT_EQ(LibraryWatch::Count("cef_browser_host_create_browser"), 1);
  EXPECT_GT(LibraryWatch::MessageLoopPasses(), 0);
  EXPECT_EQ(LibraryWatch::PassesOffThread(), 0);
  if (!OnStandin()) {
    EXPECT_FALSE(NoteSubprocesses().empty()) << "the page's renderer runs in a ChildRunner.exe";
  }
  EXPECT_EQ(CountBrowserWindows(), 1);

  ShutDown();

  // The module registered again after the shut-down: a new plug-in's document starts nothing.
  ASSERT_EQ(loader_.Register(), 0u);
  plugin_ = static_cast<CSurfpaneComponentCEF*>(
      static_cast<zorv::CAreaPlugin*>(loader_.CreateComponent(0x77656263, 0x61726561)));
  ASSERT_NE(plugin_, nullptr);
  CSurfpaneCEF* late = plugin_->CreateAreaDocument();
  ASSERT_NE(late, nullptr);
  late->Release();
  plugin_->Release();
  plugin_ = nullptr;
  EXPECT_EQ(LibraryWatch::Count("cef_initialize"), 1);
  EXPECT_EQ(LibraryWatch::Count("cef_shutdown"), 1);
  EXPECT_TRUE(loader_.Leave());
}

}  // namespace
}  // namespace realtier
