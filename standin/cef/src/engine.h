// Internal declarations of the simulated engine behind libcef.dll.
//
// Threads: the UI thread is the thread that called CefInitialize; UI work runs only inside
// CefDoMessageLoopWork on it. The IO thread and one renderer thread per browser are Workers.
// Engine state is guarded by Engine::mu (recursive); no handler callback is made while it is
// held by the caller's own code path for longer than a copy of what the callback needs.
#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "capi/base.h"
#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/cef_command_line.h"
#include "include/cef_process_message.h"
#include "include/cef_request.h"
#include "include/cef_task.h"
#include "include/cef_values.h"

namespace sim {

using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

inline std::string U8(const CefString& s) { return s.ToString(); }
inline std::string U8(const std::wstring& s) { return cef_internal::WideToUtf8(s.data(), s.size()); }
inline std::wstring W(const std::string& s) { return cef_internal::Utf8ToWide(s.data(), s.size()); }
inline uint64_t H(HWND h) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(h)); }

// ---- live counts of engine objects, by kind ----
void LiveInc(const char* kind);
void LiveDec(const char* kind);
json LiveCounts();
struct LiveTag {
  explicit LiveTag(const char* k) : kind(k) { LiveInc(kind); }
  ~LiveTag() { LiveDec(kind); }
  const char* kind;
};

#define SIM_REFCOUNTING(ClassName, Kind)                               \
 public:                                                               \
  void AddRef() const override { ref_count_.AddRef(); }                \
  bool Release() const override {                                      \
    if (ref_count_.Release()) {                                        \
      delete static_cast<const ClassName*>(this);                      \
      return true;                                                     \
    }                                                                  \
    return false;                                                      \
  }                                                                    \
  bool HasOneRef() const override { return ref_count_.HasOneRef(); }  \
                                                                       \
 private:                                                              \
  CefRefCount ref_count_;                                              \
  LiveTag live_tag_{Kind}

// ---- threads ----
std::string ThreadName();  // "UI", "IO", "renderer", "other"
bool OnUI();
bool OnIO();
void SetThreadRole(const char* role);

// ---- journal and violations ----
int64 Journal(const char* kind, const std::string& name, int browser, const json& args,
              const std::string& result = std::string());
void JournalResult(int64 seq, const std::string& result);
void Violation(const std::string& text);
inline std::string B(bool v) { return v ? "true" : "false"; }

// Holding a thread at a journal record (hold.cpp). ArmHold: the next record named `name` made
// on `thread` ("UI", "IO", "renderer", "other") for `browser` (0: any) holds its thread right
// after the record (before the call does anything, before the callback is made) until
// ReleaseHold, or for at most limit_ms (then a violation). One hold at a time: false while one is
// armed or holding. WaitHeld: waits at most timeout_ms until a thread is held. MaybeHold is
// Journal's own check (only an armed hold costs more than an atomic read).
bool ArmHold(const std::string& name, const std::string& thread, int browser, int64 limit_ms);
json WaitHeld(int64 timeout_ms);
bool ReleaseHold();
void MaybeHold(const std::string& name, int browser, int64 seq);

// Runs a handler callback with journal entries around it.
template <class F>
auto Callback(const char* name, int browser, const json& args, F&& f) -> decltype(f()) {
  int64 seq = Journal("callback", name, browser, args);
  if constexpr (std::is_void<decltype(f())>::value) {
    f();
  } else {
    auto r = f();
    if constexpr (std::is_same<decltype(r), bool>::value)
      JournalResult(seq, B(r));
    else if constexpr (std::is_arithmetic<decltype(r)>::value)
      JournalResult(seq, std::to_string(r));
    return r;
  }
}

// ---- workers (IO thread, renderer threads) ----
class Worker {
 public:
  Worker(const char* role, int browser_id);
  ~Worker();
  void Start();
  // Stops the thread; pending tasks are dropped (destroyed on the calling thread).
  void Stop();
  bool Post(std::function<void()> fn, int64 delay_ms = 0);
  void Clear();  // drops pending tasks
  // Held: the thread takes no task until Step() releases one (tests single-step IO).
  void Hold(bool on);
  bool Step();
  DWORD thread_id() const { return thread_id_; }

 private:
  void Run();
  const char* role_;
  int browser_id_;
  std::thread thread_;
  std::mutex m_;
  std::condition_variable cv_;
  std::multimap<std::pair<Clock::time_point, uint64_t>, std::function<void()>> tasks_;
  uint64_t seq_ = 0;
  bool stop_ = false;
  bool started_ = false;
  bool held_ = false;
  int steps_ = 0;
  std::atomic<DWORD> thread_id_{0};
};

// Signals any change of queue state (posts, finished tasks) to waiters of RunUntilIdle.
void SignalActivity();
HANDLE ActivityEvent();

// Work in flight: every task queued to the UI thread (background tasks aside), the IO thread or
// a renderer counts from its post until it has run, or until it is dropped. A task that posts
// another does so while it still counts itself, so the count reaches 0 only when no queue holds
// or runs anything: idleness is this one condition, never a walk through the queues one after
// another (which a task moving from a queue not yet looked at to one already looked at
// would pass unseen).
void InFlightAdd(int64 n);
int64 InFlight();

// ---- UI queue ----
void PostUI(std::function<void()> fn, int64 delay_ms = 0, bool background = false);
bool PostIO(std::function<void()> fn, int64 delay_ms = 0);
bool UIHasDueTask();
int64 UIMsUntilNextDue();  // -1 when empty
void DoWork(bool by_control);

class BrowserImpl;

// Pages of the simulated web.
struct Resource {
  std::wstring url;
  int status = 200;
  int error = 0;
  std::wstring status_text;  // empty: "OK" below 400, "Error" from 400 on (0: none)
};
struct SubframeDesc {
  std::wstring name;
  std::wstring url;
};
struct Page {
  int status = 200;
  std::wstring status_text = L"OK";
  int error = 0;
  std::string error_text;
  std::wstring html;
  bool has_title = false;
  std::wstring title;
  std::wstring frame_name;
  std::wstring redirect;
  bool download = false;
  std::wstring mime = L"text/html";
  bool bridge = true;
  bool concurrent = false;  // sub-frames load while IO serves the main frame's sub-resources
  int delay_ms = 0;  // the document's response comes this late (IO stays free meanwhile)
  std::vector<Resource> resources;
  std::vector<SubframeDesc> frames;
  json on_load = json::array();
  json script = json::object();  // globals the page defines
};
Page LookupPage(const std::wstring& url);
// The key under which a page's zoom level is kept: the host of an http or https URL, else "".
std::wstring ZoomKey(const std::wstring& url);
std::string ErrorName(int code);

struct Engine {
  std::recursive_mutex mu;
  bool initialized = false;
  bool shutting_down = false;
  bool shut_down = false;
  std::atomic<DWORD> ui_thread{0};
  HINSTANCE module = nullptr;
  CefRefPtr<CefApp> app;
  CefRefPtr<CefBrowserProcessHandler> handler;
  CefRefPtr<CefCommandLine> command_line;
  bool renderer_available = false;
  json settings;
  json state_extra = json::object();  // openAtShutdown, shutdownReleases, ...
  std::string self_bind_error;        // why the binding could not bind this module, if it failed

  std::map<int, CefRefPtr<BrowserImpl>> browsers;
  int next_browser_id = 1;
  int64 next_frame_id = 1;
  std::unique_ptr<Worker> io;

  // options
  std::vector<std::string> preset_switches;
  bool fail_initialize = false;
  bool strict_files = false;
  bool post_task_fails = false;
  int nested_loop_next_pass_ms = 0;
  int slow_pass_ms = 0;
  int stall_next_pass_ms = 0;
  bool auto_bridge = true;
  bool pending_url_from_get_url = false;
  bool focus_win32 = false;
  bool set_url_redirects = true;  // SetURL in OnBeforeResourceLoad is an internal redirect
  json next_browser = json::object();
  std::map<std::wstring, json> pages;
  json default_page = json::object();
  json fail_next_load;  // null when none
  std::wstring router_query = L"cefQuery";
  std::wstring router_cancel = L"cefQueryCancel";
  std::map<int, std::map<std::wstring, json>> run_js_replies;  // browser id (0 all) -> script -> reply
  std::atomic<int64> passes{0};
  // Zoom levels by host, shared by every browser (as the library's one browser context keeps
  // them); file URLs and other host-less pages share the key "".
  std::map<std::wstring, double> zoom_by_host;
  // The build this library says it is (cef_api_hash, cef_version_info); the "apiHash" and
  // "version" commands make it answer another one.
  // The texts stay valid for the life of the process (see KeepText).
  const char* api_hash_platform = "66b3cacab3812623bf9f2ecf96847f222ce8869e";
  const char* api_hash_universal = "9d8715660726cbfa51d66c41a3adec95309552b1";
  const char* api_hash_commit = "2782fb8fc85f55b87ea3c8bedaccec243eba65ed";
  int version[6] = {3, 1344, 45, 0, 2454, 101};
};
Engine& E();
// A copy of `text` that is never freed (for answers handed out as const char*).
const char* KeepText(const std::string& text);

// Browser registry helpers.
CefRefPtr<BrowserImpl> FindBrowser(int id);
std::vector<CefRefPtr<BrowserImpl>> AllBrowsers();

// Creation of browsers (CreateBrowser, popups, developer tools).
struct CreateParams {
  CefWindowInfo window_info;
  CefRefPtr<CefClient> client;
  std::wstring url;
  CefBrowserSettings settings;
  json opts = json::object();
  bool popup = false;
  bool devtools = false;
  int opener_id = 0;
};
void CreateBrowserNow(std::shared_ptr<CreateParams> p);
// Views' browsers asked for (CreateBrowser) and not made yet whose parent window still exists.
// The real engine crashes on one of its threads when CefShutdown meets one.
int BrowsersBeingMadeInLiveWindows();
// CefBrowserHost::CreateBrowser: journals the call and posts the creation; false when refused.
bool CreateBrowser(std::shared_ptr<CreateParams> p, bool request_context);

// The library's process and task functions (engine.cpp), behind the exports.
bool Initialize(const cef_main_args_t* args, const cef_settings_t* settings, CefRefPtr<CefApp> application,
                void* sandbox);
void Shutdown();
bool PostTask(int thread_id, CefRefPtr<CefTask> task, int64 delay_ms);
bool CurrentlyOn(int thread_id);

void RegisterWindowClasses();

}  // namespace sim
