// One scenario of the real-engine tier, as a host runs it: the host's main task and top-level
// window (host/host_app.h), the component module loaded from the real component folder and
// registered (host/component_loader.h), its area plug-in (the primary instance) and web-area
// documents whose views sit in the host's window. The component's calls into CEF's library are
// recorded (library_watch.h) and so are the messages of the host's window.
//
// Every scenario ends with the host's shut-down, checked the same way each time: the documents
// released, every browser window of the process gone (with a deadline), the primary plug-in
// released on the main task, CefShutdown called once there with no browser window left and
// returned, the module left, and the host's window alive throughout with no WM_CLOSE.
//
// Each scenario starts CEF, so each runs in a process of its own, under realtier_run.exe, which
// checks after the process has ended that none of its subprocesses outlived it. The process
// writes the ids of the ChildRunner.exe subprocesses it saw to the file named in
// REALTIER_SUBPROCESS_LOG, for that check.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "component/area_plugin.h"
#include "component_loader.h"
#include "host_app.h"
#include "host_pages.h"
#include "include/surfpane_document.h"
#include "tests/realtier/library_watch.h"

namespace realtier {

// Records the messages a window receives while the object lives (a subclass procedure that
// passes every message on).
class MessageLog {
 public:
  explicit MessageLog(HWND window);
  ~MessageLog();
  int Count(UINT message) const;
  HWND Window() const { return fWindow; }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wp, LPARAM lp);
  HWND fWindow;
  WNDPROC fOriginal;
  std::vector<UINT> fMessages;
};

// The file URL of a demo page: demo_pages/ beside the test executable (the host folder).
using host::DemoPageURL;

std::string Narrow(const std::wstring& text);
std::string URLOf(CSurfpaneCEF* document);
std::string TitleOf(CSurfpaneCEF* document);

// The ChildRunner.exe subprocesses of this process now; noted for the check after the process.
std::vector<DWORD> NoteSubprocesses();

// Whether the CEF library of this process is the stand-in (it exports its control interface);
// the scenarios run on both engines, and only the real one has subprocesses and a display.
bool OnStandin();

class HostScenario : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new document (the first one starts CEF).
  CSurfpaneCEF* NewDocument();
  // A document whose view is placed in the host's window with these bounds (content
  // coordinates; the whole content area when empty) and finalized: its browser is being made.
  CSurfpaneCEF* NewViewDocument(const zorv::VRect& bounds = zorv::VRect());
  // Releases a document of this scenario now.
  void ReleaseDocument(CSurfpaneCEF* document);

  // Serves the host's main task until the condition holds or the deadline passes.
  bool PumpUntil(const std::function<bool()>& condition, int timeout_ms);
  // Loads a URL into the document's view.
  bool Load(CSurfpaneCEF* document, const std::string& url);
  // Waits until the document reports this URL and title and has stopped loading.
  bool WaitForPage(CSurfpaneCEF* document, const std::string& url, const std::string& title,
                   int timeout_ms = 15000);
  // Waits until the process has no browser window left.
  bool WaitForNoBrowserWindow(int timeout_ms = 10000);

  // The host's shut-down now, with whatever documents are still held (they are released after
  // it); the checks of the shut-down follow. TearDown does it when the scenario did not.
  void ShutDown(bool releaseDocumentsFirst = true);

  host::HostApp app_;
  host::ComponentLoader loader_;
  CSurfpaneComponentCEF* plugin_ = nullptr;
  std::vector<CSurfpaneCEF*> documents_;
  std::unique_ptr<MessageLog> hostLog_;
  HWND hostWindow_ = nullptr;
  bool shutDown_ = false;
};

}  // namespace realtier
