// CefBrowserProcessHandler: browser-process callbacks.
// OnScheduleMessagePumpWork may be called on ANY thread, between CefInitialize and the end of
// CefShutdown, whenever work is queued for the UI thread: delay_ms <= 0 asks for
// CefDoMessageLoopWork as soon as possible, a positive delay asks for it within that time. A
// later request replaces an earlier one.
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
