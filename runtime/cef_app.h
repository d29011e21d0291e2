// The application object that start-up hands to CEF, and its browser-process handler.
//
// Ownership after start-up: CEF holds the application object (and, through
// GetBrowserProcessHandler, further references to the handler); the application object holds the
// handler; the handler owns the message pump; the pump owns its message-only window. CEF's last
// release during CefShutdown takes the chain down on the main thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "include/cef_app.h"
#include "include/cef_browser_process_handler.h"

class XWinMessageLoopPumpCEF;

// Browser-process handler: forwards CEF's work requests to the pump.
class myCefBrowserProcessHandler : public CefBrowserProcessHandler {
 public:
  // Creates the pump (and with it the pump's window) on the calling thread, the main thread.
  myCefBrowserProcessHandler();

  // Any CEF thread: passes the delay unchanged to the pump's RequestWork.
  void OnScheduleMessagePumpWork(int64 delay_ms) override;

  void AddRef() const override;
  bool Release() const override;
  bool HasOneRef() const override;

  XWinMessageLoopPumpCEF* GetPump() const { return pump_; }

 protected:
  // Deletes the pump.
  ~myCefBrowserProcessHandler() override;

 private:
  XWinMessageLoopPumpCEF* pump_;
  mutable std::atomic<int32_t> ref_count_;
};

class myCefApp : public CefApp {
 public:
  // Creates the browser-process handler and keeps one reference to it.
  myCefApp();

  // Main thread, during CefInitialize: appends "disable-gpu", "disable-gpu-compositing",
  // "enable-begin-frame-scheduling" and "disable-gpu-shader-disk-cache", in that order, each only
  // when the command line does not carry it yet. The process type is not looked at.
  void OnBeforeCommandLineProcessing(const CefString& process_type,
                                     CefRefPtr<CefCommandLine> command_line) override;
  // The same handler on every call, as a new counted reference.
  CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() override;

  void AddRef() const override;
  bool Release() const override;
  bool HasOneRef() const override;

 protected:
  // Releases the handler.
  ~myCefApp() override;

 private:
  CefRefPtr<CefBrowserProcessHandler> handler_;
  mutable std::atomic<int32_t> ref_count_;
};
