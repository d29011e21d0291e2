// CefBrowserProcessHandler: browser-process callbacks. OnContextInitialized runs on the UI
// thread; OnBeforeChildProcessLaunch on the UI thread for a renderer and on the IO thread for a
// GPU or plug-in process; OnRenderProcessThreadCreated on the IO thread. GetPrintHandler is
// never asked in this build.
//
// OnScheduleMessagePumpWork: delay_ms <= 0 asks for CefDoMessageLoopWork as soon as possible,
// a positive delay asks for it within that time; a later request replaces an earlier one. The
// library of this build has no external message pump and never calls it: the one request that
// comes is CefInitialize's own OnScheduleMessagePumpWork(0), on the thread that called
// CefInitialize, right after the library initialised (see cef_app.h). The embedder's pump must
// then keep CEF's work running on a timer of its own.
#pragma once

#include "include/cef_base.h"
#include "include/cef_command_line.h"
#include "include/cef_print_handler.h"
#include "include/cef_values.h"

class CefBrowserProcessHandler : public virtual CefBaseRefCounted {
 public:
  virtual void OnContextInitialized() {}
  virtual void OnBeforeChildProcessLaunch(CefRefPtr<CefCommandLine> command_line) { (void)command_line; }
  virtual void OnRenderProcessThreadCreated(CefRefPtr<CefListValue> extra_info) { (void)extra_info; }
  virtual CefRefPtr<CefPrintHandler> GetPrintHandler() { return nullptr; }
  virtual void OnScheduleMessagePumpWork(int64 delay_ms) { (void)delay_ms; }
};
