// Binding, start-up, tasks and passes, and shut-down of the CEF stand-in, in one process (CEF
// starts once per process): the tests run in the order written, and the last one shuts CEF down.
#include <gtest/gtest.h>

#include <thread>

#include "include/cef_task.h"
#include "sim_client.h"

using namespace cefsim_test;

namespace {

// The application of this process: it says when it is destroyed.
class CountedApp : public TestApp {
 public:
  ~CountedApp() override;
};
CefRefPtr<TestApp> g_app;
bool g_app_destroyed = false;
CountedApp::~CountedApp() { g_app_destroyed = true; }
std::atomic<int> g_task_destroyed{0};

class RecordingTask : public CefTask {
 public:
  explicit RecordingTask(std::string* where) : where_(where) {}
  ~RecordingTask() override { ++g_task_destroyed; }
  void Execute() override { *where_ = ThreadTag(); }

 private:
  std::string* where_;
  IMPLEMENT_REFCOUNTING(RecordingTask);
};

TEST(Startup, TheLibraryIsBoundByItsFullPath) {
  // Nothing is bound yet: the C++ API answers "no library" and the library is not mapped.
  EXPECT_FALSE(cefsim::IsLoaded());
  EXPECT_EQ(cefbind::Library(), nullptr);
  EXPECT_FALSE(CefCurrentlyOn(TID_UI));
  std::string never;
  EXPECT_FALSE(CefPostTask(TID_UI, new RecordingTask(&never)));
  EXPECT_EQ(g_task_destroyed, 1);  // released by the binding, which had nowhere to post it
  // The stand-in answers the build the binding was written for, so the checked binding takes it.
  std::string why;
  ASSERT_NE(cefsim::Bind(ComponentDir() + L"\\libcef.dll", &why), nullptr) << why;
  EXPECT_NE(cefbind::Library(), nullptr);
  EXPECT_EQ(cefbind::BoundModule(), GetModuleHandleW(L"libcef.dll"));
  EXPECT_EQ(cefbind::DescribeModuleVersion(cefbind::BoundModule()),
            "3.1344 (Chromium 45.0.2454.101), API hash 66b3cacab3812623bf9f2ecf96847f222ce8869e");
  EXPECT_STREQ(cefbind::Library()->cef_api_hash(1), "9d8715660726cbfa51d66c41a3adec95309552b1");
  EXPECT_STREQ(cefbind::Library()->cef_api_hash(2), "2782fb8fc85f55b87ea3c8bedaccec243eba65ed");
  EXPECT_EQ(cefbind::Library()->cef_api_hash(3), nullptr);
  EXPECT_EQ(cefbind::Library()->cef_version_info(6), 0);
  cefsim::Sim sim;
  sim.Cmd("presetSwitches", {{"switches", {"preset-one", "preset-two=2"}}});
}

TEST(Startup, InitializeRecordsSettingsAndAsksTheApp) {
  cefsim::Sim sim;
  g_app = new CountedApp();
  CefSettings settings = MakeSettings();
  EXPECT_FALSE(CefCurrentlyOn(TID_UI));
  ASSERT_TRUE(CefInitialize(CefMainArgs(GetModuleHandleW(nullptr)), settings, g_app.get(), nullptr));
  EXPECT_TRUE(CefCurrentlyOn(TID_UI));
  EXPECT_FALSE(CefCurrentlyOn(TID_IO));
  EXPECT_EQ(g_app->processing_thread, "UI");
  EXPECT_EQ(g_app->process_type_seen, "");
  nlohmann::json st = sim.State();
  EXPECT_TRUE(st["initialized"].get<bool>());
  EXPECT_TRUE(st["rendererAvailable"].get<bool>());
  // The library received 3.2454's structure and nothing else: the caller's
  // external_message_pump, a member of CefSettings only, never reached it.
  EXPECT_EQ(st["settings"]["size"], sizeof(cef_settings_t));
  EXPECT_FALSE(st["settings"].contains("external_message_pump"));
  EXPECT_FALSE(st["settings"].contains("cppOnly"));
  EXPECT_EQ(st["settings"]["no_sandbox"], 1);
  EXPECT_EQ(st["settings"]["locales_dir_path"].get<std::string>(),
            CefString(ComponentDir() + L"\\locales").ToString());
  std::vector<std::string> sw = st["commandLine"];
  // The process's own switches (the test runner passes --gtest_brief=1), then the preset ones,
  // then what the app appended.
  const bool brief = std::string(GetCommandLineA()).find("--gtest_brief=1") != std::string::npos;
  std::vector<std::string> expected = {"preset-one", "preset-two=2", "disable-gpu"};
  if (brief) expected.insert(expected.begin(), "gtest_brief=1");
  EXPECT_EQ(sw, expected);
  // The journal shows the order: the call, then the two callbacks on the same thread.
  std::vector<std::string> seq = sim.Sequence("callback");
  ASSERT_GE(seq.size(), 2u);
  EXPECT_EQ(seq[0], "UI CefApp::OnBeforeCommandLineProcessing");
  EXPECT_EQ(seq[1], "UI CefApp::GetBrowserProcessHandler");
  // One request for pump work, made by the binding's CefInitialize on its thread once the
  // library had started; the library itself never asks.
  auto req = g_app->Requests();
  ASSERT_EQ(req.size(), 1u);
  EXPECT_EQ(req[0].first, GetCurrentThreadId());
  EXPECT_EQ(req[0].second, 0);
}

TEST(Startup, SecondInitializeFails) {
  cefsim::Sim sim;
  CefRefPtr<TestApp> other = new TestApp();
  EXPECT_FALSE(CefInitialize(CefMainArgs(GetModuleHandleW(nullptr)), MakeSettings(), other.get(), nullptr));
  EXPECT_EQ(other->process_type_seen, "unset");
  auto v = sim.Violations();
  ASSERT_EQ(v.size(), 1u);
  EXPECT_NE(v[0].find("second"), std::string::npos);
}

// This build has no external message pump: a post asks nobody for work, from whichever thread
// it comes; the task waits for the next pass the embedder makes on the UI thread.
TEST(Startup, WorkPostedFromAnyThreadRunsInTheNextPass) {
  cefsim::Sim sim;
  sim.RunUntilIdle();
  const size_t before = g_app->Requests().size();
  std::string ran_on;
  std::thread poster([&] { EXPECT_TRUE(CefPostTask(TID_UI, new RecordingTask(&ran_on))); });
  poster.join();
  EXPECT_TRUE(ran_on.empty());  // nothing runs outside a pass
  CefDoMessageLoopWork();
  EXPECT_EQ(ran_on, "UI");

  // A delayed task runs in the first pass made after its delay, not before.
  std::string delayed_on;
  const ULONGLONG posted = GetTickCount64();
  ASSERT_TRUE(CefPostDelayedTask(TID_UI, new RecordingTask(&delayed_on), 300));
  CefDoMessageLoopWork();
  EXPECT_TRUE(delayed_on.empty());  // not due yet
  EXPECT_TRUE(PumpUntil(sim.control(), [&] { return !delayed_on.empty(); }, 3000));
  EXPECT_GE(GetTickCount64() - posted, 290u);
  EXPECT_EQ(delayed_on, "UI");
  EXPECT_EQ(g_app->Requests().size(), before) << "no request for pump work";
}

TEST(Startup, IOTasksAndFailingPosts) {
  cefsim::Sim sim;
  std::string on;
  ASSERT_TRUE(CefPostTask(TID_IO, new RecordingTask(&on)));
  EXPECT_TRUE(sim.RunUntilIdle());
  EXPECT_EQ(on, "IO");
  const int destroyed = g_task_destroyed;
  sim.Cmd("postTaskFails", {{"on", true}});
  std::string never;
  EXPECT_FALSE(CefPostTask(TID_UI, new RecordingTask(&never)));
  EXPECT_EQ(g_task_destroyed, destroyed + 1);  // released, not run
  sim.Cmd("postTaskFails", {{"on", false}});
  EXPECT_TRUE(sim.RunUntilIdle());
  EXPECT_TRUE(never.empty());
  EXPECT_FALSE(CefPostTask(TID_FILE, new RecordingTask(&never)));
}

TEST(Startup, WorkOffTheUIThreadIsAViolation) {
  cefsim::Sim sim;
  const size_t before = sim.Violations().size();
  std::thread([] { CefDoMessageLoopWork(); }).join();
  auto v = sim.Violations();
  ASSERT_EQ(v.size(), before + 1);
  EXPECT_NE(v.back().find("off the UI thread"), std::string::npos);
}

LRESULT CALLBACK CountingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_APP) ++*reinterpret_cast<int*>(GetWindowLongPtrW(h, GWLP_USERDATA));
  return DefWindowProcW(h, m, w, l);
}

TEST(Startup, NestedLoopAndStalledPassesOnDemand) {
  cefsim::Sim sim;
  WNDCLASSW wc = {};
  wc.lpfnWndProc = CountingProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"CefSimCounting";
  RegisterClassW(&wc);
  HWND w = CreateWindowExW(0, L"CefSimCounting", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  int dispatched = 0;
  SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&dispatched));
  sim.Cmd("nestedLoopNextPass", {{"ms", 50}});
  PostMessageW(w, WM_APP, 0, 0);
  const size_t from = sim.control()->JournalCount();
  CefDoMessageLoopWork();
  EXPECT_EQ(dispatched, 1);  // dispatched inside the pass
  std::vector<std::string> notes;
  for (auto& e : sim.Journal(from))
    if (e.kind == "note" || e.name == "CefDoMessageLoopWork") notes.push_back(e.name);
  EXPECT_EQ(notes, (std::vector<std::string>{"CefDoMessageLoopWork", "nestedLoopBegin", "nestedLoopEnd"}));
  // A stalled pass keeps the UI thread busy for at least its time.
  sim.Cmd("stallUI", {{"ms", 120}});
  const DWORD start = GetTickCount();
  CefDoMessageLoopWork();
  EXPECT_GE(GetTickCount() - start, 110u);
  DestroyWindow(w);
}

TEST(Startup, ShutdownReleasesTheAppAndLeavesNothingAlive) {
  cefsim::Sim sim;
  sim.RunUntilIdle();
  const size_t violations = sim.Violations().size();
  TestApp* raw = g_app.get();
  raw->AddRef();
  g_app = nullptr;
  EXPECT_FALSE(raw->Release());  // the library still holds the app
  EXPECT_FALSE(g_app_destroyed);
  EXPECT_GT(sim.State()["binding"]["embedderObjects"].get<int>(), 0);
  CefShutdown();
  nlohmann::json st = sim.State();
  EXPECT_TRUE(st["shutdown"].get<bool>());
  EXPECT_TRUE(g_app_destroyed) << "the library released its last reference to the application";
  // The application is its own handler: the handler's reference went first, the application's
  // last.
  EXPECT_EQ(st["shutdownReleases"], nlohmann::json::array({"browserProcessHandler", "application"}));
  EXPECT_TRUE(st["liveAtShutdown"].empty()) << st["liveAtShutdown"].dump();
  EXPECT_EQ(st["binding"]["embedderObjects"], 0);
  EXPECT_EQ(sim.Violations().size(), violations);
  // After shut-down calls do nothing harmful and are reported.
  std::string never;
  EXPECT_FALSE(CefPostTask(TID_UI, new RecordingTask(&never)));
  CefDoMessageLoopWork();
  EXPECT_FALSE(CefCurrentlyOn(TID_UI));
  EXPECT_EQ(sim.Violations().size(), violations + 2);
  // The refused post reports false in the journal.
  bool after = false;
  for (auto& e : sim.Journal()) {
    if (e.name == "CefShutdown") after = true;
    if (after && e.name == "CefPostTask") {
      EXPECT_EQ(e.result, "false");
    }
  }
  EXPECT_TRUE(after);
}

}  // namespace
