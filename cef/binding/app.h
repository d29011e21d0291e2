// The application object, its process handlers and the command line across the C interface.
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
