// Benchmark of the key path: a key-down's trip from the browser widget window through the host
// window (the host's toolbox window and its focus handling, the web view's SendKeyEvent) back
// into the page's own window procedure, beside a bare PostMessageW of the same key-down, marked,
// to the same window on the same thread. Both end at the same procedure: a counting procedure
// that the benchmark puts under the component's subclass when the widget window is created, in
// front of the engine's own. The two are timed in turns, in one run; prints the figures and the
// ratio, asserts only that every key arrived.
#include "tests/view/view_harness.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/bench_support.h"
#include "view/widget_procs.h"

using namespace view_test;

namespace {

WNDPROC sEngineProc = nullptr;
HWND sWidget = nullptr;
long sArrived = 0;
LARGE_INTEGER sArrivedAt = {};

// The page's window procedure, as the trip's end sees it.
LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
  if (message == WM_KEYDOWN) {
    QueryPerformanceCounter(&sArrivedAt);
    ++sArrived;
  }
  return CallWindowProcW(sEngineProc, hwnd, message, wp, lp);
}

// At the creation of the engine's widget window (before the component subclasses it).
LRESULT CALLBACK Cbt(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_CREATEWND && sWidget == nullptr) {
    HWND hwnd = reinterpret_cast<HWND>(wp);
    if (WindowClass(hwnd) == "Chrome_WidgetWin_0") {
      sWidget = hwnd;
      sEngineProc = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProc)));
    }
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

// Dispatches this thread's messages, as the host's loop does, until the key arrived; the
// microseconds from the post to its arrival, or -1 at the deadline.
double Trip(HWND target, LPARAM lParam, const LARGE_INTEGER& frequency) {
  const long before = sArrived;
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  PostMessageW(target, WM_KEYDOWN, 'Q', lParam);
  const ULONGLONG deadline = GetTickCount64() + 2000;
  MSG msg;
  while (sArrived == before) {
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    } else if (GetTickCount64() > deadline) {
      return -1;
    }
  }
  // The characters translated on the way are the loop's too.
  while (PeekMessageW(&msg, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE)) DispatchMessageW(&msg);
  return static_cast<double>(sArrivedAt.QuadPart - start.QuadPart) * 1e6 /
         static_cast<double>(frequency.QuadPart);
}

double Median(const std::vector<double>& v) { return bench::Median(v, 0.0); }

double Mean(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += x;
  return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

}  // namespace

TEST(KeyBench, KeyDownThroughTheHostBesideABarePost) {
  HHOOK hook = SetWindowsHookExW(WH_CBT, &Cbt, nullptr, GetCurrentThreadId());
  HostWindow host;
  TestView v(host);
  ASSERT_GT(v.WaitForBrowser(), 0);
  UnhookWindowsHookEx(hook);
  ASSERT_NE(sWidget, nullptr);
  ASSERT_EQ(v.Client()->GetBrowserWidget(), sWidget);
  ASSERT_EQ(GetWindowLongPtrW(sWidget, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&BrowserWidgetWndProc));
  v.View()->DoFocus();
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());

  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  const int kRounds = 2000;
  std::vector<double> trip, bare;
  trip.reserve(kRounds);
  bare.reserve(kRounds);
  for (int i = 0; i < 50; ++i) {
    Trip(sWidget, 0x00100001, frequency);
    Trip(sWidget, 0x00100001 | kHostSeenMark, frequency);
  }
  for (int i = 0; i < kRounds; ++i) {
    trip.push_back(Trip(sWidget, 0x00100001, frequency));
    bare.push_back(Trip(sWidget, 0x00100001 | kHostSeenMark, frequency));
  }
  EXPECT_EQ(std::count(trip.begin(), trip.end(), -1.0), 0) << "keys that never arrived";
  EXPECT_EQ(std::count(bare.begin(), bare.end(), -1.0), 0) << "keys that never arrived";
  std::printf("[bench] key-down through the host window and back: median %.1f us, mean %.1f us (%d keys)\n",
              Median(trip), Mean(trip), kRounds);
  std::printf("[bench] bare PostMessageW of the marked key-down:   median %.1f us, mean %.1f us (%d keys)\n",
              Median(bare), Mean(bare), kRounds);
  std::printf("[bench] through the host / bare: %.2f (medians), %.2f (means)\n",
              Median(bare) > 0 ? Median(trip) / Median(bare) : 0.0,
              Mean(bare) > 0 ? Mean(trip) / Mean(bare) : 0.0);
  zorv::IFocusable::sFocus = nullptr;
  v.Dispose();
  ASSERT_TRUE(WaitForAllClosed());
}
