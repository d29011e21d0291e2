// The platform the whole suite stands on: real windows under the null driver, real threads,
// the C++ runtime linked in, and JSON through nlohmann-json.
#include <windows.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <thread>

TEST(Platform, RealWindowsExistWithoutADisplay) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"SmokeTopLevel";
  ASSERT_NE(RegisterClassW(&wc), 0);
  HWND top = CreateWindowExW(0, L"SmokeTopLevel", L"smoke", WS_OVERLAPPEDWINDOW, 0, 0, 320, 200,
                             nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(top, nullptr);
  HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 50, top,
                               nullptr, wc.hInstance, nullptr);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(GetParent(child), top);
  RECT rc{};
  ASSERT_TRUE(GetClientRect(child, &rc));
  // A child without border styles is all client area, so its client size equals the 100 x 50 it
  // was created with.
  EXPECT_EQ(rc.right, 100);
  EXPECT_EQ(rc.bottom, 50);
  DestroyWindow(top);
  // Destroying a parent destroys its children first. It also leaves no window of the class, which
  // UnregisterClassW requires.
  EXPECT_FALSE(IsWindow(child));
  UnregisterClassW(L"SmokeTopLevel", wc.hInstance);
}

TEST(Platform, ThreadsAndCrossThreadSendMessage) {
  // A message-only window owned by this thread, so this thread has to serve whatever other threads
  // send to it.
  HWND w = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr,
                           nullptr);
  ASSERT_NE(w, nullptr);
  std::atomic<DWORD> sender{0};
  std::thread t([&] {
    sender = GetCurrentThreadId();
    SetWindowTextW(w, L"from worker");  // a cross-thread send, served by this thread's GetMessage
    // Posted only after the blocking send has returned, so the text is already set when WM_APP
    // ends the loop below.
    PostThreadMessageW(GetWindowThreadProcessId(w, nullptr), WM_APP, 0, 0);
  });
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0 && msg.message != WM_APP) DispatchMessageW(&msg);
  // Joining before the loop would deadlock: the worker would wait for its send to be served while
  // this thread waited for the worker.
  t.join();
  wchar_t text[32] = {};
  GetWindowTextW(w, text, 32);
  EXPECT_STREQ(text, L"from worker");
  EXPECT_NE(sender.load(), GetCurrentThreadId());
  DestroyWindow(w);
}

TEST(Platform, JsonRoundTrip) {
  auto v = nlohmann::json::parse(R"({"a":[1,2.5,"x"],"b":null})");
  EXPECT_EQ(v["a"][2], "x");
  // dump() writes no whitespace and the default object type sorts its keys, so the input, already
  // compact and in key order, comes back unchanged.
  EXPECT_EQ(v.dump(), R"({"a":[1,2.5,"x"],"b":null})");
}
