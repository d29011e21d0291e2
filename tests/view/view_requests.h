// Helpers of the tests and benchmarks that ask a web view for something from a host task and
// load pages of their own: a worker task served by the main task, page files in the process's
// folder, the title the client keeps.
#pragma once

#include <windows.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <string>

#include "tests/view/view_harness.h"

namespace view_test {

// Runs body on a worker task of the toolbox (a host task other than the main one, without the
// main-task flag) while this, the main task, is served; false when it had not ended by the
// deadline.
inline bool RunOnWorkerTask(const std::function<void()>& body, int timeout_ms = 20000) {
  zorv::VTask* task = zorv::VTaskMgr::sInstance->CreateTask("request worker", false);
  if (task == nullptr) return false;
  std::atomic<bool> done{false};
  zorv::RunOnTask(task, [&] {
    body();
    done = true;
  }, false);
  const bool ended = PumpUntil([&] { return done.load(); }, timeout_ms);
  zorv::VTaskMgr::sInstance->EndTask(task);
  return ended;
}

// Writes a page into the folder the process runs in (on the real engine the runner gives each
// process its own); its file URL.
inline std::string WritePageFile(const char* name, const std::string& html) {
  wchar_t dir[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, dir);
  std::string path = Narrow(CefString(dir));
  if (!path.empty() && path.back() != '\\') path.push_back('\\');
  path += name;
  std::ofstream(path, std::ios::binary) << html;
  std::string url = "file:///" + path;
  for (char& c : url)
    if (c == '\\') c = '/';
  return url;
}

// The page title the client keeps (empty when there is none).
inline std::string PageTitle(XWebViewCEF* impl) {
  zorv::VString* title = impl->GetTitle();
  std::string text = title != nullptr ? Narrow(*title) : "";
  delete title;
  return text;
}

}  // namespace view_test
