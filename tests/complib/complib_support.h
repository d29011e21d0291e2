// Helpers shared by the component-library, runtime and start-up tests.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "host/component_folder.h"
#include "host/host_desktop.h"
#include "zorv/zorv.h"
#include "tests/support/main_task_turns.h"

namespace complib_test {

// The folder of the test executable (build/tests), with a trailing '\'.
inline std::wstring ExeFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring text(path);
  return text.substr(0, text.find_last_of(L'\\') + 1);
}

// The component folder of this process, with a trailing '\': the one the runner names
// (ZORV_COMPONENT_FOLDER), else the stand-in's beside the host folder (build/component-standin).
inline std::wstring ComponentFolder() {
  return host::LocateComponentFolder(host::StandinComponentFolderName());
}

// Every process of these tests parks windows: it stops at its start when the desktop gives no
// message-only windows.
class DesktopCheck : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::string problem = host::CheckMessageOnlyWindows();
    ASSERT_TRUE(problem.empty()) << problem;
  }
};
inline const bool kDesktopCheckInstalled =
    (::testing::AddGlobalTestEnvironment(new DesktopCheck()), true);

// The message-only window of this process with the given class (other processes of the same
// Wine desktop have message-only windows too), or null.
inline HWND FindOwnMessageWindow(const wchar_t* class_name) {
  HWND w = nullptr;
  while ((w = FindWindowExW(HWND_MESSAGE, w, class_name, nullptr)) != nullptr) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == GetCurrentProcessId()) return w;
  }
  return nullptr;
}

inline std::wstring ToWide(const zorv::VString& text) {
  return std::wstring(text.GetCPointer(), static_cast<size_t>(text.GetLength()));
}

inline std::string ToNarrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

using test_support::ServeMainTaskOnce;

// Serves the main task until the condition holds or the deadline passes.
inline bool PumpUntil(const std::function<bool()>& condition, int timeout_ms = 5000) {
  return test_support::PumpUntil(condition, timeout_ms);
}

// Waits (without serving anything) until the condition holds or the deadline passes: the
// calling thread stays busy, as a main task that does not get to its messages.
inline bool SpinUntil(const std::function<bool()>& condition, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return condition();
    SwitchToThread();
  }
  return true;
}

inline double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace complib_test
