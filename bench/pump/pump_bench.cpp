// Latency and idle cost of the external message pump.
//
// CEF 3.2454 never asks the embedder for work: after the one request that CefInitialize makes,
// the pump's 33 ms timer drives every pass.
// 1. Cross-thread task to its run: another thread posts a UI task with CefPostTask at a moment
//    unrelated to the timer's phase (a pseudo-random pause of 0..40 ms first), and the task
//    runs in the next pass that the timer brings on the main thread. Measured with
//    QueryPerformanceCounter from just before the post to the start of the task's Execute:
//    expect about half the timer's period in the median and at most about one period.
// 2. The limit: a bare PostMessage from the other thread to a window of the main thread, to
//    the start of its window procedure, in the same run.
// 3. Idle: passes per second and CPU time per second of the whole process while nothing is
//    asked of CEF (the 33 ms heartbeat).
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "cefsim/bind.h"
#include "cefsim/control.h"
#include "include/cef_app.h"
#include "include/cef_task.h"
#include "runtime/cef_app.h"
#include "host/component_folder.h"
#include "runtime/message_pump.h"

namespace {

// The pump is measured on the stand-in (ZORV_COMPONENT_FOLDER, else component-standin/).
std::wstring ComponentFolder() {
  return host::LocateComponentFolder(host::StandinComponentFolderName());
}

double Seconds(LARGE_INTEGER a, LARGE_INTEGER b) {
  static LARGE_INTEGER freq = [] { LARGE_INTEGER f; QueryPerformanceFrequency(&f); return f; }();
  return static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(freq.QuadPart);
}

// Records when it runs, then wakes the poster.
class SignalTask : public CefTask {
 public:
  SignalTask(HANDLE event, LARGE_INTEGER* ran) : event_(event), ran_(ran) {}
  void Execute() override {
    QueryPerformanceCounter(ran_);
    SetEvent(event_);
  }

 private:
  HANDLE event_;
  LARGE_INTEGER* ran_;
  IMPLEMENT_REFCOUNTING(SignalTask);
};

const UINT kBareMessage = WM_APP + 7;
LARGE_INTEGER gBareArrived;
HANDLE gBareEvent = nullptr;

LRESULT CALLBACK BareProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == kBareMessage) {
    QueryPerformanceCounter(&gBareArrived);
    SetEvent(gBareEvent);
    return 0;
  }
  return DefWindowProcW(w, m, wp, lp);
}

void Report(const char* what, std::vector<double> us) {
  std::sort(us.begin(), us.end());
  if (us.empty()) {
    std::printf("%-44s no samples\n", what);
    return;
  }
  auto at = [&](double q) { return us[static_cast<size_t>(q * static_cast<double>(us.size() - 1))]; };
  std::printf("%-44s n=%zu  median %8.1f us  p90 %8.1f us  max %8.1f us\n", what, us.size(), at(0.5),
              at(0.9), us.back());
}

ULONGLONG ProcessCpu100ns() {
  FILETIME create, exit, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &create, &exit, &kernel, &user);
  auto v = [](FILETIME f) { return (static_cast<ULONGLONG>(f.dwHighDateTime) << 32) | f.dwLowDateTime; };
  return v(kernel) + v(user);
}

void ServeOnce(DWORD wait_ms) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  MsgWaitForMultipleObjectsEx(0, nullptr, wait_ms, QS_ALLINPUT, MWMO_ALERTABLE | MWMO_INPUTAVAILABLE);
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 200;
  double idle_seconds = 3.0;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--rounds") rounds = std::atoi(argv[i + 1]);
    if (std::string(argv[i]) == "--idle") idle_seconds = std::atof(argv[i + 1]);
  }
  const std::wstring library = ComponentFolder() + L"libcef.dll";
  std::string why;
  if (cefsim::Bind(library, &why) == nullptr) {
    std::printf("cannot bind %ls: %s\n", library.c_str(), why.c_str());
    return 1;
  }
  cefsim::Sim sim;

  CefSettings settings;
  settings.no_sandbox = 1;
  settings.external_message_pump = 1;
  CefMainArgs args(GetModuleHandleW(nullptr));
  if (!CefInitialize(args, settings, new myCefApp(), nullptr)) {
    std::printf("CefInitialize failed\n");
    return 1;
  }

  WNDCLASSW wc{};
  wc.lpfnWndProc = &BareProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"PumpBenchBare";
  RegisterClassW(&wc);
  HWND bare = CreateWindowExW(0, wc.lpszClassName, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              wc.hInstance, nullptr);
  gBareEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  HANDLE task_event = CreateEventW(nullptr, FALSE, FALSE, nullptr);

  std::vector<double> task_us, bare_us;
  std::atomic<bool> done{false};
  const DWORD main_thread = GetCurrentThreadId();
  std::thread worker([&] {
    unsigned seed = 12345;
    for (int i = 0; i < rounds; ++i) {
      // A bare post to a window of the main thread.
      LARGE_INTEGER sent;
      QueryPerformanceCounter(&sent);
      PostMessageW(bare, kBareMessage, 0, 0);
      WaitForSingleObject(gBareEvent, 5000);
      bare_us.push_back(Seconds(sent, gBareArrived) * 1e6);

      // A UI task posted at a moment unrelated to the timer: it runs in the next timed pass.
      seed = seed * 1103515245u + 12345u;
      Sleep((seed >> 16) % 41);
      LARGE_INTEGER posted, ran;
      QueryPerformanceCounter(&posted);
      if (!CefPostTask(TID_UI, new SignalTask(task_event, &ran))) break;
      if (WaitForSingleObject(task_event, 5000) == WAIT_OBJECT_0) task_us.push_back(Seconds(posted, ran) * 1e6);
    }
    done = true;
    PostThreadMessageW(main_thread, WM_NULL, 0, 0);
  });
  while (!done) ServeOnce(100);
  worker.join();

  Report("cross-thread CefPostTask -> Execute (timer)", task_us);
  Report("bare PostMessage -> window procedure (limit)", bare_us);

  // Idle: nothing asked of CEF; the heartbeat alone.
  for (int i = 0; i < 10; ++i) ServeOnce(5);
  const int64 passes_before = sim.State()["passes"].get<int64>();
  const ULONGLONG cpu_before = ProcessCpu100ns();
  LARGE_INTEGER t0, t1;
  QueryPerformanceCounter(&t0);
  do {
    ServeOnce(50);
    QueryPerformanceCounter(&t1);
  } while (Seconds(t0, t1) < idle_seconds);
  const double wall = Seconds(t0, t1);
  const double passes = static_cast<double>(sim.State()["passes"].get<int64>() - passes_before);
  const double cpu_ms = static_cast<double>(ProcessCpu100ns() - cpu_before) / 1e4;
  std::printf("%-44s %.1f passes/s over %.1f s\n", "idle passes", passes / wall, wall);
  std::printf("%-44s %.2f ms CPU per second (whole process)\n", "idle CPU", cpu_ms / wall);

  DestroyWindow(bare);
  CefShutdown();
  CloseHandle(task_event);
  CloseHandle(gBareEvent);
  return 0;
}
