// A host listener for the navigation and load-tracking tests that records every call with its
// arguments and its thread, and a recorder in place of the system browser. No CEF of its own:
// shared by the stand-in's tests and the real engine's.
#pragma once

#include <windows.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "include/url_filter_types.h"
#include "include/web_view_listener.h"
#include "view/system_browser.h"
#include "zorv/zorv.h"

namespace nav_test {

// One listener call. thread: "UI" on the main thread, else "other"; threadId as it was.
struct ListenerCall {
  std::string name;
  std::string url;
  std::string text;
  int code = 0;
  double progress = -1.0;
  std::string thread;
  DWORD threadId = 0;
  std::string Text() const;  // "name url" or "name value", for messages
};

// A thread-safe host listener (a toolbox object, so a call into one that was deleted shows up in
// the quarantine). It records every call; a file-URL hook may rewrite the offered URL.
class RecordingListener : public zorv::VObject, public IWebViewListener {
 public:
  RecordingListener();
  ~RecordingListener() override;

  void OnBeforeFileURLLoad(zorv::VURL& url, bool& changed) override;
  void OnLoadStarted() override;
  void OnLoadFinished() override;
  void OnProgressChanged(double progress) override;
  void OnLoadFailed(const zorv::VURL* url, const zorv::VString* text, int code) override;
  void OnURLBlocked(const zorv::VURL& url) override;
  void OnExternalURL(const zorv::VURL& url) override;
  void OnNewWindowRequested(const zorv::VURL& target) override;
  void OnFocusRequested() override;
  bool IsJSBridgeEnabled() override;
  void OnJSBridgeQuery(const zorv::VJSONValue& request, IWebViewJSBridgeCallback* callback) override;

  // Runs inside OnBeforeFileURLLoad, on CEF's IO thread, after the call was recorded.
  std::function<void(zorv::VURL& url, bool& changed)> onFileURL;
  // Runs inside every other recorded call, after it was recorded (the call's name).
  std::function<void(const std::string& name)> onCall;
  // The script bridge's calls (IsJSBridgeEnabled, OnJSBridgeQuery) are recorded only when set:
  // they come with every new document and are not what these tests watch.
  bool recordBridge = false;

  std::vector<ListenerCall> Calls() const;
  // The calls of one name, or of one thread ("UI", "other").
  std::vector<ListenerCall> Named(const std::string& name) const;
  std::vector<std::string> Sequence(const std::string& thread) const;  // "name[ value]" texts
  size_t Count(const std::string& name) const;
  void Clear();

 private:
  void Record(ListenerCall call);
  mutable std::mutex fLock;
  std::vector<ListenerCall> fCalls;
};

// Replaces the system browser's launcher while alive; records what would have been opened.
class LaunchRecorder {
 public:
  LaunchRecorder();
  ~LaunchRecorder();
  std::vector<std::string> Launched() const;
  void Clear();

 private:
  static void Record(const wchar_t* url);
  SystemBrowserLauncher fPrevious;
};

// The main thread's id (the test's main task, CEF's UI thread).
DWORD MainThread();

zorv::VURL URL(const std::string& text);
std::string Text(const zorv::VURL& url);
std::string Utf8(const zorv::VString& text);

// Filter sets from (pattern, flag) pairs.
struct FilterSet {
  URLPatternList patterns;
  URLFilterFlagList flags;
};
FilterSet Filters(std::initializer_list<std::pair<const char*, bool>> entries);

}  // namespace nav_test
