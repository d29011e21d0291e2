// The desktop check of the host and of the test harnesses: does this process get real
// message-only windows?
//
// Under Wine a desktop closes about a second after the last process that uses it exits and
// comes back up for the next one. A process that starts while it is coming back gets no
// message-only parent: a window created under HWND_MESSAGE becomes a top-level window and a
// window parked under HWND_MESSAGE stays under its parent, silently. Everything that parks
// windows then misbehaves (windows counted twice, parked windows still shown), so the host and
// the harnesses check at start and stop with this message instead.
#pragma once

#include <windows.h>

#include <string>

namespace host {

// Empty when a window made under HWND_MESSAGE is message-only and a child window moved under
// HWND_MESSAGE leaves its parent; otherwise what failed, in words.
inline std::string CheckMessageOnlyWindows() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  HWND desktop = GetDesktopWindow();
  std::string problem;
  auto add = [&problem](const std::string& text) {
    problem += (problem.empty() ? "" : "; ") + text;
  };

  HWND message = CreateWindowExW(0, L"STATIC", L"message-only check", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                 nullptr, instance, nullptr);
  if (message == nullptr) {
    add("no window could be made under HWND_MESSAGE (error " + std::to_string(GetLastError()) + ")");
  } else {
    HWND parent = GetAncestor(message, GA_PARENT);
    if (parent == nullptr || parent == desktop)
      add("a window made under HWND_MESSAGE is a top-level window of the desktop");
    DestroyWindow(message);
  }

  // A hidden top-level window with a child, and the child parked.
  HWND top = CreateWindowExW(0, L"STATIC", L"message-only check", WS_POPUP, 0, 0, 8, 8, nullptr,
                             nullptr, instance, nullptr);
  HWND child = top != nullptr ? CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 4, 4, top, nullptr,
                                                instance, nullptr)
                              : nullptr;
  if (child == nullptr) {
    add("no window with a child window could be made (error " + std::to_string(GetLastError()) + ")");
  } else {
    SetParent(child, HWND_MESSAGE);
    HWND parent = GetAncestor(child, GA_PARENT);
    if (parent == top)
      add("a window parked under HWND_MESSAGE stayed under its parent");
    else if (parent == nullptr || parent == desktop)
      add("a window parked under HWND_MESSAGE became a top-level window of the desktop");
    DestroyWindow(child);
  }
  if (top != nullptr) DestroyWindow(top);
  if (problem.empty()) return problem;
  return "this process gets no message-only windows from its desktop: " + problem +
         " (under Wine: the desktop was coming back up when the process started; the runner's"
         " set-up keeps it up for the run, see cmake/wine/setup.sh)";
}

}  // namespace host
