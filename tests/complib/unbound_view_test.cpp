// Browser views while the CEF library is not bound, through the component module as the host
// drives it: no CEF call may happen unless the library was bound by its full path from the
// component folder, and until then every operation of a view behaves as "no browser" and nothing
// crashes. Two roads lead there: the full-path load fails (a library of the same name planted
// in the current folder must not be taken instead), and a view attached on a task without the
// main-task flag before start-up has run on the main task. Each scenario is a process of its
// own (CMakeLists.txt).
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "cefsim/control.h"
#include "complib_support.h"
#include "component/area_plugin.h"
#include "component_loader.h"
#include "host_app.h"
#include "include/surfpane_document.h"
#include "zorv/zorv.h"

namespace {

using complib_test::ComponentFolder;
using complib_test::ExeFolder;

const unsigned long kWebc = 0x77656263, kArea = 0x61726561;

bool CefLoaded() { return GetModuleHandleW(L"libcef.dll") != nullptr; }

zorv::VURL URL(const char* text) { return zorv::VURL(zorv::VString(text), true); }

std::string Text(const zorv::VString* s) {
  return s == nullptr ? "<null>" : complib_test::ToNarrow(complib_test::ToWide(*s));
}

// Every navigation and page operation of the document, as a host would call them, with their
// no-browser answers checked.
void ExpectNoBrowserAnswers(CSurfpaneCEF* doc) {
  EXPECT_TRUE(doc->LoadURL(URL("http://unbound.test/")));  // taken: kept as the pending URL
  doc->LoadHTMLString(zorv::VString("<p>x</p>"), zorv::VString(""));
  doc->GoBack();
  doc->GoForward();
  doc->Reload();
  doc->ReloadIgnoringCache();
  doc->StopLoading();
  EXPECT_FALSE(doc->CanGoBack());
  EXPECT_FALSE(doc->CanGoForward());
  EXPECT_FALSE(doc->IsLoading());
  zorv::VURL* url = doc->GetURL();
  ASSERT_NE(url, nullptr);
  EXPECT_TRUE(url->IsEmpty());
  delete url;
  zorv::VString* title = doc->GetTitle();
  EXPECT_EQ(Text(title), "");
  delete title;
  doc->ShowBrowserWindow(false);
  doc->ShowBrowserWindow(true);
}

class Unbound : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(app_.Start(GetModuleHandleW(nullptr))); }
  void TearDown() override {
    if (plugin_ != nullptr) plugin_->Release();
    plugin_ = nullptr;
    loader_.Leave();
    app_.Stop();
  }
  void MakePlugin() {
    ASSERT_EQ(loader_.Register(), 0u);
    plugin_ = static_cast<CSurfpaneComponentCEF*>(
        static_cast<zorv::CAreaPlugin*>(loader_.CreateComponent(kWebc, kArea)));
    ASSERT_NE(plugin_, nullptr);
  }

  host::HostApp app_;
  host::ComponentLoader loader_;
  CSurfpaneComponentCEF* plugin_ = nullptr;
};

// The component folder holds the component but no CEF library, and the current folder holds a
// library of that name: start-up binds nothing, the planted library is never loaded, and a
// view attached, driven and released on the main task gets no browser and crashes nothing.
TEST_F(Unbound, WithoutTheLibraryInTheComponentFolderAPlantedOneIsNeverTaken) {
  // A component folder of this scenario's own: the component module alone.
  const std::wstring folder = ExeFolder() + L"component-without-cef\\";
  CreateDirectoryW(folder.c_str(), nullptr);
  ASSERT_TRUE(CopyFileW((ComponentFolder() + L"SurfpaneCEF.dll").c_str(), (folder + L"SurfpaneCEF.dll").c_str(), FALSE));
  ASSERT_EQ(GetFileAttributesW((folder + L"libcef.dll").c_str()), INVALID_FILE_ATTRIBUTES);
  const std::wstring decoy = ExeFolder() + L"decoy\\";
  ASSERT_NE(GetFileAttributesW((decoy + L"libcef.dll").c_str()), INVALID_FILE_ATTRIBUTES);
  ASSERT_TRUE(SetCurrentDirectoryW(decoy.c_str()));

  ASSERT_TRUE(loader_.Load(folder));
  MakePlugin();
  CSurfpaneCEF* doc = plugin_->CreateAreaDocument();
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(CefLoaded()) << "a CEF library was loaded";
  ASSERT_TRUE(doc->CreateView());
  zorv::VView* view = doc->GetView();
  ASSERT_NE(view, nullptr);
  app_.PlaceView(view, zorv::VRect(0, 0, 320, 240), true);
  ExpectNoBrowserAnswers(doc);
  app_.PumpTurns(5, 5);
  EXPECT_FALSE(CefLoaded());
  doc->Release();
  plugin_->Release();
  plugin_ = nullptr;
  app_.PumpTurns(5, 5);
  EXPECT_FALSE(CefLoaded()) << "a CEF library was loaded";
  EXPECT_EQ(cefsim::Find(), nullptr);
}

// The first document is asked for on a task without the main-task flag while the main task is
// busy: it comes back after its wait with start-up still queued. On that task the host then
// makes the view, attaches and drives it: with the library not yet bound there is no browser
// and no CEF call. When the main task gets to the start-up CEF starts; the view made before it
// never gets a browser, and its release asks CEF for nothing.
TEST_F(Unbound, AViewAttachedOnATaskWithoutTheFlagBeforeStartUpRanHasNoBrowser) {
  // A library of the CEF library's name in the current folder, which a search by name would
  // find first.
  const std::wstring decoy = ExeFolder() + L"decoy\\";
  ASSERT_NE(GetFileAttributesW((decoy + L"libcef.dll").c_str()), INVALID_FILE_ATTRIBUTES);
  ASSERT_TRUE(SetCurrentDirectoryW(decoy.c_str()));
  ASSERT_TRUE(loader_.Load());
  MakePlugin();
  zorv::VTask* worker = app_.StartTask("host gui", false);
  ASSERT_NE(worker, nullptr);
  zorv::VTask* mainTask = zorv::VTaskMgr::sInstance->GetMainTask();

  std::atomic<int> step{0};
  CSurfpaneCEF* doc = nullptr;
  zorv::VFrame* content = app_.GetContentFrame();
  ASSERT_TRUE(host::HostApp::RunOnTask(worker, [&] {
    doc = plugin_->CreateAreaDocument();
    step = 1;
    if (doc == nullptr) return;
    if (!doc->CreateView()) return;
    zorv::VView* view = doc->GetView();
    view->SetParent(content);
    view->SetBounds(zorv::VRect(0, 0, 320, 240));
    view->FinalizeInit();
    ExpectNoBrowserAnswers(doc);
    step = 2;
  }, false));
  // The main task stays busy: it answers messages sent to its windows (the child window made
  // on the worker notifies its parent) but serves none of its toolbox messages, so the start-up
  // request waits in its queue.
  const ULONGLONG end = GetTickCount64() + 10000;
  while (step.load() < 2 && GetTickCount64() < end) {
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    SwitchToThread();
  }
  ASSERT_EQ(step.load(), 2);
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(mainTask->HasPendingMessages()) << "the start-up request waits in the main task's queue";
  EXPECT_FALSE(CefLoaded()) << "CEF was bound before the main task ran the start-up";

  // The main task gets to the start-up, which binds the library of the component folder.
  ASSERT_TRUE(app_.PumpUntil([] { return CefLoaded(); }, 5000));
  EXPECT_EQ(GetModuleHandleW((decoy + L"libcef.dll").c_str()), nullptr);
  EXPECT_NE(GetModuleHandleW((ComponentFolder() + L"libcef.dll").c_str()), nullptr);
  cefsim::Sim sim;
  ASSERT_TRUE(sim);
  ASSERT_TRUE(app_.PumpUntil([&] { return sim.State().value("initialized", false); }, 5000));
  app_.PumpTurns(10, 5);
  for (const cefsim::Entry& e : sim.Journal())
    EXPECT_NE(e.name, "CefBrowserHost::CreateBrowser") << "the view made before start-up asked for a browser";
  EXPECT_EQ(sim.Cmd("browsers"), nlohmann::json::array());

  // Released on the task that made it (its child window belongs to that task's thread).
  const size_t mark = sim.control()->JournalCount();
  std::atomic<bool> released{false};
  ASSERT_TRUE(host::HostApp::RunOnTask(worker, [&] {
    doc->Release();
    released = true;
  }, false));
  ASSERT_TRUE(app_.PumpUntil([&] { return released.load(); }, 5000));
  app_.EndTask(worker);
  // The pump's timer passes go on meanwhile; nothing else may reach CEF.
  for (const cefsim::Entry& e : sim.Journal(mark)) {
    if (e.kind == "call" && e.name == "CefDoMessageLoopWork") continue;
    EXPECT_NE(e.kind, "call") << e.name << " called for the view without a browser";
  }
  plugin_->Release();
  plugin_ = nullptr;
  EXPECT_EQ(sim.Violations(), std::vector<std::string>{});
}

}  // namespace
