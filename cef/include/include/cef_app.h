// CefApp and the process-level functions.
//
// CefInitialize (once per process; a second call fails): records the settings, builds the
// browser process's command line from the process's own (unless command_line_args_disabled)
// and calls, on the calling thread and during the call, OnBeforeCommandLineProcessing("",
// command_line) and GetBrowserProcessHandler (the reference is kept until CefShutdown). The
// calling thread becomes the UI thread; the library runs UI work only inside
// CefDoMessageLoopWork on that thread. The library of this build never asks for work (it has no
// external message pump, whatever external_message_pump says): once the library has
// initialised, CefInitialize itself calls OnScheduleMessagePumpWork(0) on the application's
// browser process handler, once, before it returns true, so that the embedder's pump starts;
// its timer must keep calling CefDoMessageLoopWork from then on. CefShutdown (UI thread) closes what is still open, drops every reference it holds
// (the application object among them) and stops the library's threads; afterwards every call
// does nothing.
#pragma once

#include "include/cef_base.h"
#include "include/cef_browser_process_handler.h"
#include "include/cef_command_line.h"
#include "include/cef_render_process_handler.h"
#include "include/cef_resource_bundle_handler.h"
#include "include/cef_scheme.h"

class CefApp : public virtual CefBaseRefCounted {
 public:
  virtual void OnBeforeCommandLineProcessing(const CefString& process_type,
                                             CefRefPtr<CefCommandLine> command_line) {
    (void)process_type; (void)command_line;
  }
  virtual void OnRegisterCustomSchemes(CefRawPtr<CefSchemeRegistrar> registrar) { (void)registrar; }
  virtual CefRefPtr<CefResourceBundleHandler> GetResourceBundleHandler() { return nullptr; }
  virtual CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() { return nullptr; }
  virtual CefRefPtr<CefRenderProcessHandler> GetRenderProcessHandler() { return nullptr; }
};

// These do nothing (false, -1) while no library is bound.
bool CefInitialize(const CefMainArgs& args, const CefSettings& settings,
                   CefRefPtr<CefApp> application, void* windows_sandbox_info);
void CefShutdown();
void CefDoMessageLoopWork();
// In a subprocess: runs the process type named on its command line and returns its exit code
// when it ends; in the browser process (no type) returns -1 at once.
int CefExecuteProcess(const CefMainArgs& args, CefRefPtr<CefApp> application,
                      void* windows_sandbox_info);
