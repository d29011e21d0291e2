// CEF's start-up and shut-down through the component module, as the host drives it. Every test
// here starts CEF (or shows that it does not) and runs in a process of its own (see
// CMakeLists.txt). The module is loaded from the component folder; the test executable lives in
// the host folder, so the CEF library can only be found the way start-up provides.
#include <windows.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "binding/task.h"
#include "cefsim/control.h"
#include "complib_support.h"
#include "component/area_plugin.h"
#include "component_loader.h"
#include "host_app.h"
#include "include/cef_task.h"
#include "zorv/zorv.h"

namespace {

using complib_test::ComponentFolder;
using complib_test::ToNarrow;

const unsigned long kWebc = 0x77656263, kArea = 0x61726561;

std::wstring Lower(std::wstring s) {
  for (auto& c : s) c = static_cast<wchar_t>(towlower(c));
  return s;
}

std::wstring EnvPath() {
  DWORD n = GetEnvironmentVariableW(L"PATH", nullptr, 0);
  if (n == 0) return L"<absent>";
  std::wstring v(n, L'\0');
  DWORD got = GetEnvironmentVariableW(L"PATH", &v[0], n);
  v.resize(got);
  return v;
}

std::wstring ModulePath(HMODULE module) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(module, path, MAX_PATH);
  return path;
}

// What "PATH" held when the CEF library was mapped, seen through the loader's notification.
struct DllLoadWatch {
  typedef LONG(NTAPI* RegisterFn)(ULONG, void*, void*, void**);
  typedef LONG(NTAPI* UnregisterFn)(void*);
  struct UnicodeString { USHORT Length, MaximumLength; PWSTR Buffer; };
  struct LoadedData { ULONG Flags; const UnicodeString* FullDllName; const UnicodeString* BaseDllName; void* DllBase; ULONG SizeOfImage; };

  static void NTAPI Notify(ULONG reason, const void* data, void* context) {
    if (reason != 1) return;  // loaded
    auto* self = static_cast<DllLoadWatch*>(context);
    auto* d = static_cast<const LoadedData*>(data);
    std::wstring base(d->BaseDllName->Buffer, d->BaseDllName->Length / sizeof(wchar_t));
    if (Lower(base) != L"libcef.dll") return;
    self->full_name.assign(d->FullDllName->Buffer, d->FullDllName->Length / sizeof(wchar_t));
    self->path_at_load = EnvPath();
    ++self->loads;
  }
  bool Start() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    auto reg = reinterpret_cast<RegisterFn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "LdrRegisterDllNotification")));
    return reg != nullptr && reg(0, reinterpret_cast<void*>(&Notify), this, &cookie) == 0;
  }
  ~DllLoadWatch() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    auto unreg = reinterpret_cast<UnregisterFn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "LdrUnregisterDllNotification")));
    if (unreg && cookie) unreg(cookie);
  }
  void* cookie = nullptr;
  std::wstring full_name, path_at_load;
  int loads = 0;
};

int CountCalls(const cefsim::Sim& sim, const std::string& name) {
  int n = 0;
  for (const auto& e : sim.Journal())
    if (e.kind == "call" && e.name == name) ++n;
  return n;
}

// The first call into CEF that the library journaled.
cefsim::Entry FirstCall(const cefsim::Sim& sim) {
  for (const auto& e : sim.Journal())
    if (e.kind == "call") return e;
  return cefsim::Entry();
}

// The host side of one scenario: the toolbox and window, the loaded and registered module, and
// one plug-in (the primary instance).
class Scenario : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app_.Start(GetModuleHandleW(nullptr)));
    ASSERT_TRUE(loader_.Load());
    ASSERT_EQ(loader_.Register(), 0u);
    plugin_ = static_cast<CSurfpaneComponentCEF*>(
        static_cast<zorv::CAreaPlugin*>(loader_.CreateComponent(kWebc, kArea)));
    ASSERT_NE(plugin_, nullptr);
  }
  void TearDown() override {
    for (CSurfpaneCEF* d : documents_) d->Release();
    documents_.clear();
    if (plugin_ != nullptr) ReleasePlugin();
    loader_.Leave();
    app_.Stop();
  }
  CSurfpaneCEF* NewDocument() {
    CSurfpaneCEF* d = plugin_->CreateAreaDocument();
    if (d != nullptr) documents_.push_back(d);
    return d;
  }
  void ReleasePlugin() {
    plugin_->Release();
    plugin_ = nullptr;
  }
  static bool CefLoaded() { return GetModuleHandleW(L"libcef.dll") != nullptr; }
  // The first document asked for on `worker` while the main task stays busy: it comes back
  // after the wait, and the start-up request waits in the main task's queue.
  void AskWhileTheMainTaskIsBusy(zorv::VTask* worker, CSurfpaneCEF** document) {
    std::atomic<bool> done{false};
    ASSERT_TRUE(host::HostApp::RunOnTask(worker, [&] {
      *document = plugin_->CreateAreaDocument();
      done = true;
    }, false));
    ASSERT_TRUE(complib_test::SpinUntil([&] { return done.load(); }, 5000));
    ASSERT_NE(*document, nullptr);
    ASSERT_TRUE(zorv::VTaskMgr::sInstance->GetMainTask()->HasPendingMessages())
        << "the start-up request waits in the main task's queue";
  }

 public:
  CSurfpaneCEF* NewDocumentForTest() { return NewDocument(); }
  void ReleaseDocumentsAndPlugin() {
    for (CSurfpaneCEF* d : documents_) d->Release();
    documents_.clear();
    ReleasePlugin();
  }

 protected:

  host::HostApp app_;
  host::ComponentLoader loader_;
  CSurfpaneComponentCEF* plugin_ = nullptr;
  std::vector<CSurfpaneCEF*> documents_;
};

// Start-up on the main task, with "PATH" holding a value; the settings and switches CEF got.
TEST_F(Scenario, StartsOnceOnTheMainTaskWithThePathExtended) {
  const std::wstring folder = ComponentFolder();
  const std::wstring before = EnvPath() + L";C:\\marker folder";
  ASSERT_TRUE(SetEnvironmentVariableW(L"PATH", before.c_str()));
  DllLoadWatch watch;
  ASSERT_TRUE(watch.Start());

  EXPECT_FALSE(CefLoaded()) << "nothing of CEF is bound before the first document";
  CSurfpaneCEF* document = NewDocument();
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(CefLoaded());
  EXPECT_EQ(EnvPath(), before + L";" + folder);
  EXPECT_EQ(watch.loads, 1);
  EXPECT_EQ(watch.path_at_load, before + L";" + folder) << "the library is bound only after PATH holds the folder";
  EXPECT_EQ(Lower(watch.full_name), Lower(folder + L"libcef.dll"));
  EXPECT_EQ(Lower(ModulePath(GetModuleHandleW(L"libcef.dll"))), Lower(folder + L"libcef.dll"));

  cefsim::Sim sim;
  ASSERT_TRUE(sim);
  const cefsim::Entry init = FirstCall(sim);
  EXPECT_EQ(init.name, "CefInitialize") << "CefInitialize is the first call into CEF";
  EXPECT_EQ(init.thread_id, GetCurrentThreadId());
  std::vector<std::string> calls_so_far;
  for (const auto& e : sim.Journal())
    if (e.kind == "call") calls_so_far.push_back(e.name);
  EXPECT_EQ(calls_so_far, std::vector<std::string>{"CefInitialize"})
      << "start-up and the first document call nothing else of CEF";
  const nlohmann::json s = init.args["settings"];
  const std::string f = ToNarrow(folder);
  EXPECT_EQ(s["no_sandbox"], 1);
  EXPECT_EQ(s["multi_threaded_message_loop"], 0);
  // The runtime sets external_message_pump, a member of CefSettings only: CEF 3.2454 has no such
  // setting, so nothing of it reaches the library, which receives the structure alone.
  EXPECT_FALSE(s.contains("external_message_pump"));
  EXPECT_FALSE(s.contains("cppOnly"));
  EXPECT_EQ(s["size"], 336) << "the size of CEF 3.2454's cef_settings_t";
  EXPECT_EQ(s["browser_subprocess_path"], f + "ChildRunner.exe");
  EXPECT_EQ(s["resources_dir_path"], f);
  EXPECT_EQ(s["locales_dir_path"], f + "locales\\");
  for (const char* zero : {"single_process", "windowless_rendering_enabled", "command_line_args_disabled",
                           "persist_session_cookies", "log_severity", "pack_loading_disabled",
                           "remote_debugging_port", "uncaught_exception_stack_size",
                           "context_safety_implementation", "ignore_certificate_errors", "background_color"}) {
    EXPECT_EQ(s[zero], 0) << zero;
  }
  for (const char* empty : {"cache_path", "user_data_path", "user_agent", "product_version", "locale", "log_file",
                            "javascript_flags", "accept_language_list"}) {
    EXPECT_EQ(s[empty], "") << empty;
  }
  EXPECT_EQ(init.args["instance"],
            static_cast<uint64_t>(reinterpret_cast<uintptr_t>(zorv::VProcess::sWIN_AppInstance)));
  EXPECT_EQ(init.args["sandbox_info"], false);

  // During CefInitialize, on the main thread: the command line, then the handler.
  std::vector<std::string> callbacks = sim.Sequence("callback");
  ASSERT_GE(callbacks.size(), 2u);
  EXPECT_EQ(callbacks[0], "UI CefApp::OnBeforeCommandLineProcessing");
  EXPECT_EQ(callbacks[1], "UI CefApp::GetBrowserProcessHandler");
  const nlohmann::json switches = sim.State()["settings"]["commandLine"];
  std::vector<std::string> ours;
  for (const auto& sw : switches) {
    const std::string t = sw.get<std::string>();
    if (t == "disable-gpu" || t == "disable-gpu-compositing" || t == "enable-begin-frame-scheduling" ||
        t == "disable-gpu-shader-disk-cache")
      ours.push_back(t);
  }
  EXPECT_EQ(ours, (std::vector<std::string>{"disable-gpu", "disable-gpu-compositing",
                                            "enable-begin-frame-scheduling", "disable-gpu-shader-disk-cache"}));

  // The child window class is there; CEF's work runs from the host's loop, timer-driven.
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  ASSERT_TRUE(GetClassInfoExW(zorv::VProcess::sWIN_AppInstance, L"CEF_childView", &wc));
  EXPECT_EQ(wc.style, static_cast<UINT>(CS_OWNDC));
  EXPECT_EQ(wc.cbClsExtra, 0);
  EXPECT_EQ(wc.cbWndExtra, 0);
  EXPECT_EQ(wc.hIcon, nullptr);
  EXPECT_EQ(wc.hCursor, nullptr);
  EXPECT_EQ(wc.hbrBackground, nullptr);
  EXPECT_EQ(wc.lpszMenuName, nullptr);
  {
    // Its window procedure leaves every message to the default one: the window keeps its text.
    HWND probe = CreateWindowExW(0, L"CEF_childView", L"first", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 zorv::VProcess::sWIN_AppInstance, nullptr);
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(SendMessageW(probe, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"child text")));
    wchar_t text[32] = {};
    EXPECT_EQ(SendMessageW(probe, WM_GETTEXT, 32, reinterpret_cast<LPARAM>(text)), 10);
    EXPECT_STREQ(text, L"child text");
    DestroyWindow(probe);
  }
  const int64_t passes = sim.State()["passes"].get<int64_t>();
  EXPECT_TRUE(app_.PumpUntil([&] { return sim.State()["passes"].get<int64_t>() >= passes + 3; }, 3000));

  // No second start: not for a second document, not for a document of a second plug-in.
  ASSERT_NE(NewDocument(), nullptr);
  CSurfpaneComponentCEF* second = static_cast<CSurfpaneComponentCEF*>(
      static_cast<zorv::CAreaPlugin*>(loader_.CreateComponent(kWebc, kArea)));
  ASSERT_NE(second, nullptr);
  CSurfpaneCEF* third = second->CreateAreaDocument();
  ASSERT_NE(third, nullptr);
  third->Release();
  second->Release();
  EXPECT_EQ(CountCalls(sim, "CefShutdown"), 0) << "only the primary instance shuts CEF down";
  EXPECT_EQ(sim.State()["shutdown"], false);
  EXPECT_TRUE(GetClassInfoExW(zorv::VProcess::sWIN_AppInstance, L"CEF_childView", &wc));
  EXPECT_EQ(CountCalls(sim, "CefInitialize"), 1);
  EXPECT_EQ(EnvPath(), before + L";" + folder) << "PATH is extended once";
  EXPECT_EQ(sim.Violations(), std::vector<std::string>{});
}

LRESULT CALLBACK HostChildViewProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(window, message, wparam, lparam);
}

// Also: the child window class already registered in the process is kept, and start-up goes on.
TEST_F(Scenario, WithoutPathTheFolderAloneBecomesThePath) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &HostChildViewProc;
  wc.hInstance = zorv::VProcess::sWIN_AppInstance;
  wc.lpszClassName = L"CEF_childView";
  ASSERT_NE(RegisterClassExW(&wc), 0);
  ASSERT_TRUE(SetEnvironmentVariableW(L"PATH", nullptr));
  ASSERT_EQ(EnvPath(), L"<absent>");
  ASSERT_NE(NewDocument(), nullptr);
  EXPECT_EQ(EnvPath(), ComponentFolder());
  ASSERT_TRUE(CefLoaded());
  cefsim::Sim sim;
  EXPECT_EQ(CountCalls(sim, "CefInitialize"), 1);
  EXPECT_EQ(sim.Violations(), std::vector<std::string>{});
  ASSERT_TRUE(GetClassInfoExW(zorv::VProcess::sWIN_AppInstance, L"CEF_childView", &wc));
  EXPECT_EQ(wc.lpfnWndProc, &HostChildViewProc);
  EXPECT_EQ(wc.style, 0u);
}

// A document asked for on another task while the main task is busy comes back after the
// 500 ms wait; CEF starts when the main task gets to the start-up message.
TEST_F(Scenario, StartUpFromAnotherTaskRunsWhenTheMainTaskGetsToIt) {
  zorv::VTask* worker = app_.StartTask("documents", false);
  ASSERT_NE(worker, nullptr);
  std::atomic<bool> done{false};
  CSurfpaneCEF* document = nullptr;
  double waited_ms = 0;
  ASSERT_TRUE(host::HostApp::RunOnTask(worker, [&] {
    const auto start = std::chrono::steady_clock::now();
    document = plugin_->CreateAreaDocument();
    waited_ms = complib_test::MillisecondsSince(start);
    done = true;
  }, false));
  // The main task stays busy: it serves nothing until the document is back.
  ASSERT_TRUE(complib_test::SpinUntil([&] { return done.load(); }, 5000));
  ASSERT_NE(document, nullptr);
  documents_.push_back(document);
  EXPECT_GE(waited_ms, 480.0);
  EXPECT_FALSE(CefLoaded()) << "start-up waits for the main task";

  ASSERT_TRUE(app_.PumpUntil([] { return CefLoaded(); }, 3000));
  cefsim::Sim sim;
  ASSERT_TRUE(app_.PumpUntil([&] { return CountCalls(sim, "CefInitialize") == 1; }, 3000));
  const cefsim::Entry init = FirstCall(sim);
  EXPECT_EQ(init.name, "CefInitialize");
  EXPECT_EQ(init.thread_id, GetCurrentThreadId()) << "on the main thread";
  // A later document from the worker, while the main task is busy again, asks the main task
  // for nothing: no request is queued and no wait times out; nothing is started.
  zorv::VTask* main_task = zorv::VTaskMgr::sInstance->GetMainTask();
  const long time_outs = zorv::VSyncEvent::GetTimeOutCount();
  done = false;
  ASSERT_TRUE(host::HostApp::RunOnTask(worker, [&] {
    CSurfpaneCEF* d = plugin_->CreateAreaDocument();
    if (d) d->Release();
    done = true;
  }, false));
  ASSERT_TRUE(complib_test::SpinUntil([&] { return done.load(); }, 5000));
  EXPECT_FALSE(main_task->HasPendingMessages()) << "a start-up request was queued";
  EXPECT_EQ(zorv::VSyncEvent::GetTimeOutCount(), time_outs) << "the document waited for the main task";
  EXPECT_EQ(CountCalls(sim, "CefInitialize"), 1);
  app_.EndTask(worker);
  EXPECT_EQ(sim.Violations(), std::vector<std::string>{});
}

// The main task starts CEF directly while another task's queued start-up request still waits:
// the queued request, when it runs, must not start CEF a second time.
TEST_F(Scenario, AQueuedStartUpAfterADirectOneStartsNothing) {
  zorv::VTask* worker = app_.StartTask("documents", false);
  ASSERT_NE(worker, nullptr);
  zorv::VTask* main_task = zorv::VTaskMgr::sInstance->GetMainTask();
  std::atomic<bool> done{false};
  CSurfpaneCEF* queued_document = nullptr;
  ASSERT_TRUE(host::HostApp::RunOnTask(worker, [&] {
    queued_document = plugin_->CreateAreaDocument();
    done = true;
  }, false));
  ASSERT_TRUE(complib_test::SpinUntil([&] { return main_task->HasPendingMessages(); }, 3000))
      << "the worker's start-up request reaches the main task's queue";
  ASSERT_FALSE(done.load());

  ASSERT_NE(NewDocument(), nullptr);  // the main task: starts CEF directly
  ASSERT_TRUE(CefLoaded());
  cefsim::Sim sim;
  EXPECT_EQ(CountCalls(sim, "CefInitialize"), 1);

  ASSERT_TRUE(app_.PumpUntil([&] { return done.load() && !main_task->HasPendingMessages(); }, 3000));
  ASSERT_NE(queued_document, nullptr);
  documents_.push_back(queued_document);
  app_.PumpTurns(5, 10);
  EXPECT_EQ(CountCalls(sim, "CefInitialize"), 1);
  EXPECT_EQ(sim.Violations(), std::vector<std::string>{});
  app_.EndTask(worker);
}

// Two tasks ask for their first documents at the same moment while the main task is busy: one
// start-up request reaches the main task, both documents come back after the wait, and CEF
// starts once when the main task gets to the request.
TEST_F(Scenario, TwoTasksAskingAtOnceQueueOneStartUp) {
  zorv::VTask* workers[2] = {app_.StartTask("documents 1", false), app_.StartTask("documents 2", false)};
  ASSERT_NE(workers[0], nullptr);
  ASSERT_NE(workers[1], nullptr);
  zorv::VTask* main_task = zorv::VTaskMgr::sInstance->GetMainTask();
  const long messages_before = zorv::VInstrument::GetLiveCount(zorv::kLIVE_MESSAGE);
  const long events_before = zorv::VInstrument::GetLiveCount(zorv::kLIVE_SYNCEVENT);
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  std::atomic<int> done{0};
  CSurfpaneCEF* made[2] = {nullptr, nullptr};
  double waited_ms[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(host::HostApp::RunOnTask(workers[i], [&, i] {
      ++ready;
      while (!go.load()) SwitchToThread();
      const auto start = std::chrono::steady_clock::now();
      made[i] = plugin_->CreateAreaDocument();
      waited_ms[i] = complib_test::MillisecondsSince(start);
      ++done;
    }, false));
  }
  ASSERT_TRUE(complib_test::SpinUntil([&] { return ready.load() == 2; }, 3000));
  go = true;
  // The main task stays busy until both documents are back.
  ASSERT_TRUE(complib_test::SpinUntil([&] { return done.load() == 2; }, 5000));
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(made[i], nullptr);
    documents_.push_back(made[i]);
    EXPECT_GE(waited_ms[i], 480.0);
  }
  EXPECT_FALSE(CefLoaded());
  EXPECT_EQ(main_task->ExecuteMessages(), 1) << "one start-up request for both tasks";
  ASSERT_TRUE(CefLoaded());
  cefsim::Sim sim;
  EXPECT_EQ(CountCalls(sim, "CefInitialize"), 1);
  EXPECT_EQ(FirstCall(sim).thread_id, GetCurrentThreadId());
  app_.PumpTurns(5, 10);
  EXPECT_EQ(CountCalls(sim, "CefInitialize"), 1);
  EXPECT_EQ(sim.Violations(), std::vector<std::string>{});
  EXPECT_TRUE(app_.PumpUntil([&] {
    return zorv::VInstrument::GetLiveCount(zorv::kLIVE_MESSAGE) == messages_before &&
           zorv::VInstrument::GetLiveCount(zorv::kLIVE_SYNCEVENT) == events_before;
  }, 2000)) << "the start-up message and its event are gone once it ran";
  app_.EndTask(workers[0]);
  app_.EndTask(workers[1]);
}

// The primary plug-in destroyed right after the main task ran another task's start-up request,
// before that task got to run again: CEF was started, so the primary's destruction shuts it
// down. (The asking task is held suspended from its request until after the destruction.)
TEST_F(Scenario, ThePrimaryDestroyedRightAfterAQueuedStartUpShutsCefDown) {
  CSurfpaneComponentCEF* second = static_cast<CSurfpaneComponentCEF*>(
      static_cast<zorv::CAreaPlugin*>(loader_.CreateComponent(kWebc, kArea)));
  ASSERT_NE(second, nullptr);
  zorv::VTask* worker = app_.StartTask("documents", false);
  ASSERT_NE(worker, nullptr);
  zorv::VTask* main_task = zorv::VTaskMgr::sInstance->GetMainTask();
  std::atomic<DWORD> worker_thread{0};
  std::atomic<bool> done{false};
  CSurfpaneCEF* document = nullptr;
  ASSERT_TRUE(host::HostApp::RunOnTask(worker, [&] {
    worker_thread = GetCurrentThreadId();
    document = second->CreateAreaDocument();
    done = true;
  }, false));
  ASSERT_TRUE(complib_test::SpinUntil([&] { return main_task->HasPendingMessages(); }, 3000))
      << "the worker's start-up request reaches the main task's queue";
  HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, worker_thread.load());
  ASSERT_NE(thread, nullptr);
  ASSERT_NE(SuspendThread(thread), static_cast<DWORD>(-1));

  EXPECT_EQ(main_task->ExecuteMessages(), 1);
  ASSERT_TRUE(CefLoaded());
  cefsim::Sim sim;
  EXPECT_EQ(CountCalls(sim, "CefInitialize"), 1);
  ReleasePlugin();  // the primary, on the main task
  EXPECT_EQ(CountCalls(sim, "CefShutdown"), 1) << "CEF started, and nothing shut it down";

  ResumeThread(thread);
  CloseHandle(thread);
  ASSERT_TRUE(complib_test::SpinUntil([&] { return done.load(); }, 3000));
  ASSERT_NE(document, nullptr);
  document->Release();
  second->Release();
  EXPECT_EQ(CountCalls(sim, "CefInitialize"), 1);
  EXPECT_EQ(CountCalls(sim, "CefShutdown"), 1);
  EXPECT_EQ(sim.Violations(), std::vector<std::string>{});
  app_.EndTask(worker);
}

// A start-up request that the main task only gets to after the primary plug-in was destroyed
// starts nothing, also when another plug-in has become primary meanwhile.
TEST_F(Scenario, AStartUpRequestServedAfterTheShutDownStartsNothing) {
  zorv::VTask* worker = app_.StartTask("documents", false);
  ASSERT_NE(worker, nullptr);
  CSurfpaneCEF* document = nullptr;
  ASSERT_NO_FATAL_FAILURE(AskWhileTheMainTaskIsBusy(worker, &document));
  zorv::VTask* main_task = zorv::VTaskMgr::sInstance->GetMainTask();
  document->Release();
  ReleasePlugin();  // the primary: the mark is set, CEF has not started
  plugin_ = static_cast<CSurfpaneComponentCEF*>(
      static_cast<zorv::CAreaPlugin*>(loader_.CreateComponent(kWebc, kArea)));
  ASSERT_NE(plugin_, nullptr);
  EXPECT_EQ(main_task->ExecuteMessages(), 1) << "the request, served now";
  app_.PumpTurns(5, 10);
  EXPECT_FALSE(CefLoaded());
  app_.EndTask(worker);
}

// The host unloads the module while another task's start-up request still waits in the main
// task's queue: the module stays loaded from the moment the request was queued, so the request
// runs in a loaded image when the main task gets to it (and starts nothing, its plug-in gone).
TEST_F(Scenario, AModuleUnloadedWithAStartUpRequestQueuedStaysLoadedForIt) {
  zorv::VTask* worker = app_.StartTask("documents", false);
  ASSERT_NE(worker, nullptr);
  CSurfpaneCEF* document = nullptr;
  ASSERT_NO_FATAL_FAILURE(AskWhileTheMainTaskIsBusy(worker, &document));
  zorv::VTask* main_task = zorv::VTaskMgr::sInstance->GetMainTask();
  document->Release();
  ReleasePlugin();
  EXPECT_TRUE(loader_.Leave());
  const HMODULE module = loader_.GetModule();
  EXPECT_TRUE(loader_.Unload());
  if (GetModuleHandleW(L"SurfpaneCEF.dll") != module) {
    // The queued request now points into an unloaded image: this process cannot go on.
    ADD_FAILURE() << "the module was unloaded with a start-up request queued";
    std::fflush(stdout);
    std::_Exit(3);
  }
  EXPECT_EQ(main_task->ExecuteMessages(), 1);
  EXPECT_FALSE(CefLoaded());
  app_.EndTask(worker);
}

// Posts a task to CEF's UI thread straight through the library's C function (this module binds
// nothing): the task crosses as the structure the binding makes for it.
bool PostToCefUIThread(CefTask* task) {
  typedef int(CEF_CALLBACK * PostTaskFn)(cef_thread_id_t, cef_task_t*);
  auto post = reinterpret_cast<PostTaskFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"libcef.dll"), "cef_post_task")));
  return post != nullptr && post(TID_UI, cefbind::ToC(CefRefPtr<CefTask>(task))) == 1;
}

// A UI task that runs a function of the test.
struct FunctionTask : public CefTask {
  explicit FunctionTask(std::function<void()> fn) : fn_(std::move(fn)) {}
  void Execute() override { fn_(); }
  std::function<void()> fn_;
  IMPLEMENT_REFCOUNTING(FunctionTask);
};

// A UI task that runs inside the first pass of the shut-down records whether the child window
// class was still registered then.
struct ClassProbeTask : public CefTask {
  void Execute() override {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    registered = GetClassInfoExW(zorv::VProcess::sWIN_AppInstance, L"CEF_childView", &wc) ? 1 : 0;
    ran_at = GetTickCount64();
  }
  int registered = -1;
  ULONGLONG ran_at = 0;
  IMPLEMENT_REFCOUNTING(ClassProbeTask);
};

TEST_F(Scenario, ShutDownInOrderLeavesNothingAlive) {
  ASSERT_NE(NewDocument(), nullptr);
  cefsim::Sim sim;
  ASSERT_TRUE(sim);
  ASSERT_TRUE(app_.PumpUntil([&] { return sim.control()->IsIdle(); }, 3000));
  for (CSurfpaneCEF* d : documents_) d->Release();
  documents_.clear();
  ASSERT_TRUE(app_.PumpUntil([&] { return sim.control()->IsIdle(); }, 3000));

  CefRefPtr<ClassProbeTask> probe(new ClassProbeTask());
  ASSERT_TRUE(PostToCefUIThread(probe.get()));
  HWND pump_window = complib_test::FindOwnMessageWindow(L"CEFMainTargetHWND");
  ASSERT_NE(pump_window, nullptr);

  const size_t from = sim.control()->JournalCount();
  const auto start = std::chrono::steady_clock::now();
  ReleasePlugin();  // the primary instance, on the main task
  const double took_ms = complib_test::MillisecondsSince(start);

  EXPECT_EQ(probe->registered, 0) << "CEF_childView is unregistered before the passes";
  std::vector<std::string> calls;
  std::vector<int64_t> times;
  for (const auto& e : sim.Journal(from)) {
    if (e.kind != "call") continue;
    calls.push_back(e.name);
    times.push_back(e.time_us);
  }
  std::vector<std::string> expected(10, "CefDoMessageLoopWork");
  expected.push_back("CefShutdown");
  EXPECT_EQ(calls, expected);
  if (times.size() == expected.size()) {
    EXPECT_GE(times.back() - times.front(), 450 * 1000) << "ten passes, each followed by 50 ms";
  }
  EXPECT_GE(took_ms, 450.0);

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  EXPECT_FALSE(GetClassInfoExW(zorv::VProcess::sWIN_AppInstance, L"CEF_childView", &wc));
  EXPECT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), L"CEFMainTargetHWND", &wc))
      << "the pump's class stays registered";
  EXPECT_FALSE(IsWindow(pump_window)) << "CEF's last release took the pump and its window";

  const nlohmann::json state = sim.State();
  EXPECT_EQ(state["shutdown"], true);
  for (auto it = state["liveObjects"].begin(); it != state["liveObjects"].end(); ++it)
    EXPECT_EQ(it.value(), 0) << it.key() << " still alive";
  EXPECT_TRUE(state["openAtShutdown"].empty());
  EXPECT_EQ(sim.Violations(), std::vector<std::string>{});

  // Once CEF has started the module stays loaded, also when the host frees it.
  EXPECT_TRUE(loader_.Leave());
  HMODULE module = loader_.GetModule();
  EXPECT_TRUE(loader_.Unload());
  EXPECT_EQ(GetModuleHandleW(L"SurfpaneCEF.dll"), module) << "the module is pinned";

  // Loaded again, it is the same module with the same state: CEF is not started again.
  ASSERT_TRUE(loader_.Load());
  EXPECT_EQ(loader_.GetModule(), module);
  ASSERT_EQ(loader_.Register(), 0u);
  plugin_ = static_cast<CSurfpaneComponentCEF*>(
      static_cast<zorv::CAreaPlugin*>(loader_.CreateComponent(kWebc, kArea)));
  ASSERT_NE(plugin_, nullptr);
  ASSERT_NE(NewDocument(), nullptr);
  for (CSurfpaneCEF* d : documents_) d->Release();
  documents_.clear();
  ReleasePlugin();
  EXPECT_EQ(CountCalls(sim, "CefInitialize"), 1);
  EXPECT_EQ(CountCalls(sim, "CefShutdown"), 1);
}

// The host releases the primary plug-in from a CEF callback on the main task, that is inside a
// pass of the pump: the shut-down waits until the pass has ended, then runs (on the main thread)
// and takes the pump with it; nothing of the pump is used after.
TEST_F(Scenario, ThePrimaryReleasedInsideAPumpPassShutsDownAfterThePass) {
  ASSERT_NE(NewDocument(), nullptr);
  cefsim::Sim sim;
  ASSERT_TRUE(sim);
  for (CSurfpaneCEF* d : documents_) d->Release();
  documents_.clear();
  ASSERT_TRUE(app_.PumpUntil([&] { return sim.control()->IsIdle(); }, 3000));
  HWND pump_window = complib_test::FindOwnMessageWindow(L"CEFMainTargetHWND");
  ASSERT_NE(pump_window, nullptr);

  bool ran = false;
  int shutdowns_inside = -1;
  DWORD ran_on = 0;
  CefRefPtr<FunctionTask> task(new FunctionTask([&] {
    ran_on = GetCurrentThreadId();
    ReleasePlugin();
    shutdowns_inside = CountCalls(sim, "CefShutdown");
    // Checked here too: without the wait the pass would go on with a freed pump.
    EXPECT_EQ(shutdowns_inside, 0) << "CEF was shut down inside the pass that released the plug-in";
    ran = true;
  }));
  ASSERT_TRUE(PostToCefUIThread(task.get()));
  task = nullptr;
  ASSERT_TRUE(app_.PumpUntil([&] { return ran && CountCalls(sim, "CefShutdown") == 1; }, 5000));
  EXPECT_EQ(ran_on, GetCurrentThreadId());
  EXPECT_EQ(shutdowns_inside, 0);
  EXPECT_FALSE(IsWindow(pump_window)) << "CEF's last release took the pump and its window";
  const nlohmann::json state = sim.State();
  EXPECT_EQ(state["shutdown"], true);
  for (auto it = state["liveObjects"].begin(); it != state["liveObjects"].end(); ++it)
    EXPECT_EQ(it.value(), 0) << it.key() << " still alive";
  EXPECT_EQ(sim.Violations(), std::vector<std::string>{});
  EXPECT_EQ(zorv::VInstrument::GetDeadUseCount(), 0);
}

// The primary plug-in released on another task: CEF's shut-down belongs to the thread that
// started it, so it is carried to the main task and runs there when the main task serves its
// messages; the releasing task does not wait for it.
TEST_F(Scenario, ReleasedOnAnotherTaskThePrimaryShutsCefDownOnTheMainTask) {
  ASSERT_NE(NewDocument(), nullptr);
  cefsim::Sim sim;
  ASSERT_TRUE(sim);
  for (CSurfpaneCEF* d : documents_) d->Release();
  documents_.clear();
  ASSERT_TRUE(app_.PumpUntil([&] { return sim.control()->IsIdle(); }, 3000));
  HWND pump_window = complib_test::FindOwnMessageWindow(L"CEFMainTargetHWND");
  ASSERT_NE(pump_window, nullptr);

  zorv::VTask* worker = app_.StartTask("releaser", false);
  ASSERT_NE(worker, nullptr);
  std::atomic<bool> released{false};
  CSurfpaneComponentCEF* plugin = plugin_;
  plugin_ = nullptr;
  const size_t from = sim.control()->JournalCount();
  ASSERT_TRUE(host::HostApp::RunOnTask(worker, [&] {
    plugin->Release();
    released = true;
  }, false));
  // The main task stays busy until the release is back: nothing of the shut-down ran yet.
  ASSERT_TRUE(complib_test::SpinUntil([&] { return released.load(); }, 5000));
  EXPECT_EQ(CountCalls(sim, "CefShutdown"), 0) << "not on the releasing task";

  ASSERT_TRUE(app_.PumpUntil([&] { return CountCalls(sim, "CefShutdown") == 1; }, 5000));
  std::vector<std::string> calls;
  for (const auto& e : sim.Journal(from)) {
    if (e.kind != "call") continue;
    calls.push_back(e.name);
    EXPECT_EQ(e.thread_id, GetCurrentThreadId()) << e.name << " on the main thread";
  }
  // The host's loop ran the pump's own passes meanwhile; the shut-down's steps come last.
  std::vector<std::string> expected(10, "CefDoMessageLoopWork");
  expected.push_back("CefShutdown");
  ASSERT_GE(calls.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(calls.end() - static_cast<long>(expected.size()), calls.end()), expected);
  EXPECT_EQ(sim.State()["shutdown"], true);
  EXPECT_FALSE(IsWindow(pump_window)) << "the pump and its window went on the main thread";
  EXPECT_EQ(sim.Violations(), std::vector<std::string>{});
  app_.EndTask(worker);
}

// A CefInitialize that fails is not looked at: the runtime counts as started, documents are
// made, CEF is not started again, and shut-down runs its steps against the stopped library.
TEST_F(Scenario, AFailedStartUpCountsAsStartedAndIsNotRepeated) {
  // The library is mapped here first, only to script it; start-up binds the same module.
  ASSERT_NE(cefsim::Load((ComponentFolder() + L"libcef.dll").c_str()), nullptr);
  cefsim::Sim sim;
  sim.Cmd("failInitialize", {{"on", true}});
  ASSERT_NE(NewDocument(), nullptr);
  EXPECT_EQ(CountCalls(sim, "CefInitialize"), 1);
  EXPECT_EQ(FirstCall(sim).result, "false");
  EXPECT_EQ(complib_test::FindOwnMessageWindow(L"CEFMainTargetHWND"), nullptr)
      << "CEF kept no application object, so the pump went with it";
  ASSERT_NE(NewDocument(), nullptr);
  EXPECT_EQ(CountCalls(sim, "CefInitialize"), 1);
  for (CSurfpaneCEF* d : documents_) d->Release();
  documents_.clear();
  const size_t from = sim.control()->JournalCount();
  ReleasePlugin();
  int passes = 0, shutdowns = 0;
  for (const auto& e : sim.Journal(from)) {
    if (e.kind != "call") continue;
    passes += e.name == "CefDoMessageLoopWork";
    shutdowns += e.name == "CefShutdown";
  }
  EXPECT_EQ(passes, 10);
  EXPECT_EQ(shutdowns, 1);
}

// Runs `body` with the process's standard error (shared by the modules through the C runtime)
// written to a file, and answers what was written.
std::string CaptureStandardError(const std::function<void()>& body) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring path = std::wstring(temp) + L"complib_stderr_" + std::to_wstring(GetCurrentProcessId()) + L".txt";
  fflush(stderr);
  const int saved = _dup(2);
  const int file = _wopen(path.c_str(), _O_CREAT | _O_TRUNC | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
  _dup2(file, 2);
  body();
  fflush(stderr);
  _dup2(saved, 2);
  _close(saved);
  _close(file);
  std::string text;
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f != INVALID_HANDLE_VALUE) {
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(f, buf, sizeof buf, &got, nullptr) && got > 0) text.append(buf, got);
    CloseHandle(f);
  }
  DeleteFileW(path.c_str());
  return text;
}

// A library that says it is another build of CEF is refused before anything of it is called:
// nothing is bound, CEF is not started, the host is told which builds they are, documents are
// still made, and neither a later document nor the shut-down tries the library again.
void ExpectAnotherBuildRefused(Scenario* scenario, const nlohmann::json& command, const std::string& name,
                               const std::string& reported) {
  cefsim::Sim sim;
  sim.Cmd(name, command);
  const std::string said = CaptureStandardError([&] { ASSERT_NE(scenario->NewDocumentForTest(), nullptr); });
  EXPECT_NE(said.find("SurfpaneCEF: the CEF library is build " + reported), std::string::npos) << said;
  EXPECT_NE(said.find("but this component was built for 3.1344 (Chromium 45.0.2454.101), API hash "
                      "66b3cacab3812623bf9f2ecf96847f222ce8869e; it is not started"),
            std::string::npos)
      << said;
  ASSERT_NE(scenario->NewDocumentForTest(), nullptr);
  EXPECT_EQ(complib_test::FindOwnMessageWindow(L"CEFMainTargetHWND"), nullptr);
  scenario->ReleaseDocumentsAndPlugin();
  for (const auto& e : sim.Journal()) EXPECT_NE(e.kind, "call") << e.name << " was called";
  EXPECT_EQ(sim.Violations(), std::vector<std::string>{});
}

TEST_F(Scenario, ALibraryWithAnotherApiHashIsRefused) {
  // The library is mapped here first, only to script it; start-up loads the same module.
  ASSERT_NE(cefsim::Load((ComponentFolder() + L"libcef.dll").c_str()), nullptr);
  ExpectAnotherBuildRefused(this, {{"hash", "0123456789abcdef0123456789abcdef01234567"}}, "apiHash",
                            "3.1344 (Chromium 45.0.2454.101), API hash 0123456789abcdef0123456789abcdef01234567");
}

TEST_F(Scenario, ALibraryOfAnotherVersionIsRefused) {
  ASSERT_NE(cefsim::Load((ComponentFolder() + L"libcef.dll").c_str()), nullptr);
  ExpectAnotherBuildRefused(this, {{"numbers", {3, 2171, 47, 0, 2526, 73}}}, "version",
                            "3.2171 (Chromium 47.0.2526.73), API hash 66b3cacab3812623bf9f2ecf96847f222ce8869e");
}

// Without CEF the host can unload the module.
TEST_F(Scenario, WithoutCefTheModuleUnloads) {
  ReleasePlugin();
  EXPECT_TRUE(loader_.Leave());
  EXPECT_TRUE(loader_.Unload());
  EXPECT_EQ(GetModuleHandleW(L"SurfpaneCEF.dll"), nullptr);
  EXPECT_FALSE(CefLoaded());

  // Loaded again, the module starts from scratch: its first document starts CEF.
  ASSERT_TRUE(loader_.Load());
  ASSERT_EQ(loader_.Register(), 0u);
  plugin_ = static_cast<CSurfpaneComponentCEF*>(
      static_cast<zorv::CAreaPlugin*>(loader_.CreateComponent(kWebc, kArea)));
  ASSERT_NE(plugin_, nullptr);
  ASSERT_NE(NewDocument(), nullptr);
  ASSERT_TRUE(CefLoaded());
  cefsim::Sim sim;
  EXPECT_EQ(CountCalls(sim, "CefInitialize"), 1);
  for (CSurfpaneCEF* d : documents_) d->Release();
  documents_.clear();
  ReleasePlugin();
  EXPECT_EQ(CountCalls(sim, "CefShutdown"), 1);
  EXPECT_EQ(sim.Violations(), std::vector<std::string>{});
}

// A library of the same name in the current directory (searched before PATH) is never loaded.
TEST_F(Scenario, ALibraryOfTheSameNameInTheCurrentFolderIsNotLoaded) {
  const std::wstring decoy_folder = complib_test::ExeFolder() + L"decoy\\";
  ASSERT_NE(GetFileAttributesW((decoy_folder + L"libcef.dll").c_str()), INVALID_FILE_ATTRIBUTES);
  ASSERT_TRUE(SetCurrentDirectoryW(decoy_folder.c_str()));
  ASSERT_NE(NewDocument(), nullptr);
  EXPECT_EQ(GetModuleHandleW((decoy_folder + L"libcef.dll").c_str()), nullptr);
  EXPECT_EQ(Lower(ModulePath(GetModuleHandleW(L"libcef.dll"))), Lower(ComponentFolder() + L"libcef.dll"));
  cefsim::Sim sim;
  ASSERT_TRUE(sim);
  EXPECT_EQ(CountCalls(sim, "CefInitialize"), 1);
}

}  // namespace
