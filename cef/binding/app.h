// The application object, its process handlers and the command line across the C interface,
// and the C++ API's process functions (CefInitialize, CefShutdown, CefDoMessageLoopWork,
// CefExecuteProcess) and command line creators over the bound library.
//
// The message pump: this build has no external message pump. cef_browser_process_handler_t
// has no on_schedule_message_pump_work, so the library never asks the embedder for work, and
// an embedder's pump that runs a pass only when asked (and arms its timer after each pass)
// would never start. CefInitialize therefore asks once itself: right after cef_initialize
// succeeds, it calls OnScheduleMessagePumpWork(0) on the browser process handler that the
// application gives (GetBrowserProcessHandler, on the calling thread, which is the UI thread),
// whatever CefSettings::external_message_pump says; the pump's own timer keeps CEF's work
// running from there. A failed cef_initialize asks nothing. Theirs (CefBrowserProcessHandler
// behind the other side's structure) have nowhere to forward OnScheduleMessagePumpWork to.
//
// Settings: CefInitialize hands the library the cef_settings_t at the start of CefSettings
// (its `size` is that structure's); the C++-only member after it (external_message_pump)
// never crosses. Main arguments go by pointer; the application through ToC.
//
// The scheme registrar is lent for one on_register_custom_schemes call: ours give the C++
// application a registrar in front of the library's and release the library's after the call;
// theirs hand the other side a counted structure in front of the C++ registrar, which answers
// 0 once the call has returned, however long the other side keeps it.
//
// Against this build:
// - No on_schedule_message_pump_work (above).
// - cef_browser_process_handler_t has four members: on_context_initialized (UI thread),
//   on_before_child_process_launch (UI thread for a renderer, IO thread for a GPU or plug-in
//   process), on_render_process_thread_created (IO thread) and get_print_handler.
// - get_print_handler and get_resource_bundle_handler: the C++ API's CefPrintHandler and
//   CefResourceBundleHandler have no operations: ours leave the members null (no print
//   handler; resources from the pack files), theirs release whatever is answered and give null.
// - The registrar's add_custom_scheme has three properties (standard, local, display
//   isolated): AddCustomScheme's is_secure, is_cors_enabled and is_csp_bypassing are dropped,
//   and the other side's registrations reach the C++ registrar with them false.
// - cef_command_line_t has init_from_argv, get_argv, get_switches and get_arguments, which the
//   C++ API lacks: ours fill them as the neutral answer (initialising from argv does nothing,
//   which is also what the library does on Windows; the lists and the map are left as given).
// - The render process handler (defined in render_process_handler.cpp): on_uncaught_exception
//   also carries a stack trace and on_focused_node_changed the node, which the C++ API does
//   not pass: ours release them, theirs pass null; on_process_message_received has no frame,
//   as in the C++ API.
#pragma once

#include "binding/translate.h"
#include "capi/app.h"
#include "include/cef_app.h"
#include "include/cef_browser_process_handler.h"
#include "include/cef_render_process_handler.h"
#include "include/cef_command_line.h"

namespace cefbind {

class CefAppCppToC : public CppToC<CefAppCppToC, CefApp, cef_app_t> {
 public:
  static void Fill(cef_app_t* s);
};

class CefAppCToCpp : public CToCpp<CefAppCToCpp, CefApp, cef_app_t> {
 public:
  void OnBeforeCommandLineProcessing(const CefString& process_type, CefRefPtr<CefCommandLine> command_line) override;
  void OnRegisterCustomSchemes(CefRawPtr<CefSchemeRegistrar> registrar) override;
  CefRefPtr<CefResourceBundleHandler> GetResourceBundleHandler() override;
  CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() override;
  CefRefPtr<CefRenderProcessHandler> GetRenderProcessHandler() override;
};

template <>
struct Traits<CefApp> {
  using CStruct = cef_app_t;
  using CppToCType = CefAppCppToC;
  using CToCppType = CefAppCToCpp;
};

class CefBrowserProcessHandlerCppToC : public CppToC<CefBrowserProcessHandlerCppToC, CefBrowserProcessHandler, cef_browser_process_handler_t> {
 public:
  static void Fill(cef_browser_process_handler_t* s);
};

class CefBrowserProcessHandlerCToCpp : public CToCpp<CefBrowserProcessHandlerCToCpp, CefBrowserProcessHandler, cef_browser_process_handler_t> {
 public:
  void OnContextInitialized() override;
  void OnBeforeChildProcessLaunch(CefRefPtr<CefCommandLine> command_line) override;
  void OnRenderProcessThreadCreated(CefRefPtr<CefListValue> extra_info) override;
  CefRefPtr<CefPrintHandler> GetPrintHandler() override;
  void OnScheduleMessagePumpWork(int64 delay_ms) override;
};

template <>
struct Traits<CefBrowserProcessHandler> {
  using CStruct = cef_browser_process_handler_t;
  using CppToCType = CefBrowserProcessHandlerCppToC;
  using CToCppType = CefBrowserProcessHandlerCToCpp;
};

class CefRenderProcessHandlerCppToC : public CppToC<CefRenderProcessHandlerCppToC, CefRenderProcessHandler, cef_render_process_handler_t> {
 public:
  static void Fill(cef_render_process_handler_t* s);
};

class CefRenderProcessHandlerCToCpp : public CToCpp<CefRenderProcessHandlerCToCpp, CefRenderProcessHandler, cef_render_process_handler_t> {
 public:
  void OnRenderThreadCreated(CefRefPtr<CefListValue> extra_info) override;
  void OnWebKitInitialized() override;
  void OnBrowserCreated(CefRefPtr<CefBrowser> browser) override;
  void OnBrowserDestroyed(CefRefPtr<CefBrowser> browser) override;
  CefRefPtr<CefLoadHandler> GetLoadHandler() override;
  bool OnBeforeNavigation(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefRefPtr<CefRequest> request, NavigationType navigation_type, bool is_redirect) override;
  void OnContextCreated(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefRefPtr<CefV8Context> context) override;
  void OnContextReleased(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefRefPtr<CefV8Context> context) override;
  void OnUncaughtException(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefRefPtr<CefV8Context> context, CefRefPtr<CefV8Exception> exception) override;
  void OnFocusedNodeChanged(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame) override;
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId source_process, CefRefPtr<CefProcessMessage> message) override;
};

template <>
struct Traits<CefRenderProcessHandler> {
  using CStruct = cef_render_process_handler_t;
  using CppToCType = CefRenderProcessHandlerCppToC;
  using CToCppType = CefRenderProcessHandlerCToCpp;
};

class CefCommandLineCppToC : public CppToC<CefCommandLineCppToC, CefCommandLine, cef_command_line_t> {
 public:
  static void Fill(cef_command_line_t* s);
};

class CefCommandLineCToCpp : public CToCpp<CefCommandLineCToCpp, CefCommandLine, cef_command_line_t> {
 public:
  bool IsValid() override;
  bool IsReadOnly() override;
  CefRefPtr<CefCommandLine> Copy() override;
  void InitFromString(const CefString& command_line) override;
  void Reset() override;
  CefString GetCommandLineString() override;
  CefString GetProgram() override;
  void SetProgram(const CefString& program) override;
  bool HasSwitches() override;
  bool HasSwitch(const CefString& name) override;
  CefString GetSwitchValue(const CefString& name) override;
  void AppendSwitch(const CefString& name) override;
  void AppendSwitchWithValue(const CefString& name, const CefString& value) override;
  bool HasArguments() override;
  void AppendArgument(const CefString& argument) override;
  void PrependWrapper(const CefString& wrapper) override;
};

template <>
struct Traits<CefCommandLine> {
  using CStruct = cef_command_line_t;
  using CppToCType = CefCommandLineCppToC;
  using CToCppType = CefCommandLineCToCpp;
};

}  // namespace cefbind
