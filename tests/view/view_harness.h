// What the browser-view tests share: the toolbox on the test's main thread, the component
// library with its area plug-in (the primary instance) in this process, CEF started through a
// first document request and shut down when the process's tests are done, host windows with
// web views placed in them, and a pump that serves the main task like the host's loop.
//
// Each test executable that uses it starts CEF once: every such process is its own CTest test.
// It runs on either engine: the component folder the runner names decides (on the real engine
// there is no journal, and the helpers that read it are not for such tests).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cefsim/control.h"
#include "component/area_plugin.h"
#include "component/web_view.h"
#include "include/cef_browser.h"
#include "view/cef_client.h"
#include "view/js_bridge.h"
#include "view/web_view_impl.h"
#include "view/window_maps.h"
#include "zorv/zorv.h"

namespace view_test {

// One turn of the main task: window messages, toolbox messages and queued calls, waiting at
// most wait_ms for something to arrive.
void ServeOnce(DWORD wait_ms);
// Serves the main task until the condition holds or the deadline passes.
bool PumpUntil(const std::function<bool()>& condition, int timeout_ms = 5000);

// The process's runtime, set up once before the first test and taken down after the last.
class Runtime : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;

  static VSurfpaneComponentCEF* Plugin();
  static cefsim::Sim& Sim();
  // The engine is the stand-in (its control interface answers); false on the real engine, where
  // Sim() has nothing behind it.
  static bool OnStandIn();
  // The host's shut-down, now, in the middle of the process: releases the first document and
  // the primary plug-in (CEF shuts down on this task), whatever views are still attached. The
  // checks at the end of the process then run against that shut-down.
  static void ShutDownNow();
  // Registers the environment; call once from a static initialiser of the test executable.
  static bool Install();
};

// Journal helpers over the stand-in.
std::vector<cefsim::Entry> Calls(const std::string& name, int browser = -1, size_t from = 0);
size_t JournalMark();

std::string Narrow(const CefString& text);
std::string Narrow(const zorv::VString& text);
std::string WindowClass(HWND hwnd);
std::wstring WindowText(HWND hwnd);

// Records the messages a window receives (a subclass procedure on this thread that passes every
// message on), for as long as the object lives or the window does.
class MessageLog {
 public:
  explicit MessageLog(HWND window);
  ~MessageLog();
  int Count(UINT message) const;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wp, LPARAM lp);
  HWND fWindow;
  WNDPROC fOriginal;
  std::vector<UINT> fMessages;
};

// A top-level host window (hidden) of the given client size.
class HostWindow {
 public:
  explicit HostWindow(int width = 640, int height = 480);
  ~HostWindow();
  HWND Hwnd() const { return fWindow->GetWindowRef(); }
  zorv::VFrame* Content() const { return fWindow->GetContentFrame(); }

 private:
  zorv::VWindow* fWindow;
};

// Views made while a scope lives record their XWebViewCEF.
class ImplCapture {
 public:
  ImplCapture();
  ~ImplCapture();
  static XWebViewCEF* last;

 private:
  WebViewImplFactory fPrevious;
};

// One web view placed in a host window; finalized (attached) unless told otherwise.
class TestView {
 public:
  explicit TestView(HostWindow& host, bool finalize = true);
  ~TestView();   // disposes (detach) and deletes the view
  void Finalize();
  // The host's disposal: PrepareDispose (the view detaches its browser), then delete.
  void Detach();
  void Delete();
  void Dispose() { Detach(); Delete(); }

  VWebView* View() const { return fView; }
  XWebViewCEF* Impl() const { return fImpl; }
  CefRefPtr<CefKzClient> Client() const;
  // Pumps until the browser arrived; its id, or -1 at the deadline.
  int WaitForBrowser(int timeout_ms = 5000);
  // Pumps until the stand-in reports the current entry's URL; false at the deadline.
  bool WaitForURL(const std::string& url, int timeout_ms = 5000);

 private:
  ImplCapture fCapture;
  VWebView* fView;
  XWebViewCEF* fImpl;
};

// Live objects of the browser view in this module.
struct LiveCounts {
  long views, clients, handlers;
  size_t widgetEntries, renderEntries;
  bool operator==(const LiveCounts& o) const {
    return views == o.views && clients == o.clients && handlers == o.handlers &&
           widgetEntries == o.widgetEntries && renderEntries == o.renderEntries;
  }
};
LiveCounts CountLive();
std::ostream& operator<<(std::ostream& out, const LiveCounts& c);

// Windows of a class that this process owns (top-level and children).
int CountWindowsOfClass(const wchar_t* className);

// Waits until the stand-in has no browser left open.
bool WaitForNoBrowser(int timeout_ms = 5000);
// Waits until every client of this module is gone and the stand-in has no browser left open.
bool WaitForAllClosed(int timeout_ms = 5000);

}  // namespace view_test
