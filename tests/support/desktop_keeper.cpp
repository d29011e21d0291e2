// Keeps the desktop of a Wine prefix up for a whole run. Wine closes a desktop about a second
// after the last process that uses it exits; a test process started while it comes back up gets
// no message-only windows (host/host_desktop.h). The runner's set-up starts this process, which
// uses the desktop (a message-only window of its own) until the clean-up ends the prefix's
// server. It prints "ready" once its window is there and is message-only, or the problem and
// exits with 1.
#include <windows.h>

#include <cstdio>
#include <string>

#include "host/host_desktop.h"

int main() {
  const std::string problem = host::CheckMessageOnlyWindows();
  if (!problem.empty()) {
    std::printf("%s\n", problem.c_str());
    std::fflush(stdout);
    return 1;
  }
  HWND keeper = CreateWindowExW(0, L"STATIC", L"desktop keeper", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  if (keeper == nullptr) {
    std::printf("the keeper's window could not be made (error %lu)\n", GetLastError());
    std::fflush(stdout);
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  DestroyWindow(keeper);
  return 0;
}
