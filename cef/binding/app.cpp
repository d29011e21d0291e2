#include "binding/app.h"

#include <atomic>
#include <cstring>

#include "binding/library.h"
#include "binding/strings.h"
#include "binding/untranslated.h"
#include "binding/values.h"

namespace cefbind {

namespace {

// ---- The scheme registrar, lent for one call of OnRegisterCustomSchemes.

// The library's registrar behind the C++ API's (ours: the library calls the application).
class RegistrarForCall : public CefSchemeRegistrar {
 public:
  explicit RegistrarForCall(cef_scheme_registrar_t* s) : s_(s) {}
  bool AddCustomScheme(const CefString& scheme_name, bool is_standard, bool is_local,
                       bool is_display_isolated, bool is_secure, bool is_cors_enabled,
                       bool is_csp_bypassing) override {
    // This build has no secure, CORS or CSP-bypass properties.
    (void)is_secure;
    (void)is_cors_enabled;
    (void)is_csp_bypassing;
    if (!IsPresent(s_, &cef_scheme_registrar_t::add_custom_scheme)) return false;
    return s_->add_custom_scheme(s_, scheme_name.GetStruct(), is_standard ? 1 : 0,
                                 is_local ? 1 : 0, is_display_isolated ? 1 : 0) != 0;
  }

 private:
  cef_scheme_registrar_t* s_;
};

// A C++ registrar behind a counted structure (theirs: we call the other side's application).
// The C++ registrar is valid for the call only: afterwards the structure answers 0, however
// long the other side keeps it. Counted among this module's CppToC structures.
struct LentRegistrar {
  cef_scheme_registrar_t c;  // first: a cef_scheme_registrar_t* is a LentRegistrar*
  std::atomic<int> count;
  std::atomic<CefSchemeRegistrar*> target;  // null once the call has returned

  static LentRegistrar* Make(CefSchemeRegistrar* target) {
    LentRegistrar* lent = new LentRegistrar;
    std::memset(&lent->c, 0, sizeof(lent->c));
    lent->c.base.size = sizeof(lent->c);
    lent->c.base.add_ref = &AddRef;
    lent->c.base.release = &Release;
    lent->c.base.has_one_ref = &HasOneRef;
    lent->c.add_custom_scheme = &AddCustomScheme;
    lent->count.store(1, std::memory_order_relaxed);
    lent->target = target;
    detail::gLiveCppToC.fetch_add(1, std::memory_order_relaxed);
    return lent;
  }
  static LentRegistrar* Of(cef_base_t* base) { return reinterpret_cast<LentRegistrar*>(base); }
  static void CEF_CALLBACK AddRef(cef_base_t* base) {
    Of(base)->count.fetch_add(1, std::memory_order_relaxed);
  }
  static int CEF_CALLBACK Release(cef_base_t* base) {
    if (Of(base)->count.fetch_sub(1, std::memory_order_acq_rel) != 1) return 0;
    delete Of(base);
    detail::gLiveCppToC.fetch_sub(1, std::memory_order_relaxed);
    return 1;
  }
  static int CEF_CALLBACK HasOneRef(cef_base_t* base) {
    return Of(base)->count.load(std::memory_order_acquire) == 1;
  }
  static int CEF_CALLBACK AddCustomScheme(cef_scheme_registrar_t* self,
                                          const cef_string_t* scheme_name, int is_standard,
                                          int is_local, int is_display_isolated) {
    CefSchemeRegistrar* target = reinterpret_cast<LentRegistrar*>(self)->target.load();
    if (target == nullptr) return 0;
    return target->AddCustomScheme(CefString(scheme_name), is_standard != 0, is_local != 0,
                                   is_display_isolated != 0, false, false, false);
  }
};

// ---- CefApp, ours.
using Ap = cef_app_t;
CefApp* AppOf(Ap* self) { return CefAppCppToC::Get(self); }

void CEF_CALLBACK ApOnBeforeCommandLineProcessing(Ap* self, const cef_string_t* process_type,
                                                  cef_command_line_t* command_line) {
  AppOf(self)->OnBeforeCommandLineProcessing(CefString(process_type),
                                             ToCpp<CefCommandLine>(command_line));
}
void CEF_CALLBACK ApOnRegisterCustomSchemes(Ap* self, cef_scheme_registrar_t* registrar) {
  if (registrar == nullptr) {
    AppOf(self)->OnRegisterCustomSchemes(nullptr);
    return;
  }
  RegistrarForCall lent(registrar);
  AppOf(self)->OnRegisterCustomSchemes(&lent);
  ReleaseUntranslated(registrar);
}
cef_browser_process_handler_t* CEF_CALLBACK ApGetBrowserProcessHandler(Ap* self) {
  return ToC(AppOf(self)->GetBrowserProcessHandler());
}
cef_render_process_handler_t* CEF_CALLBACK ApGetRenderProcessHandler(Ap* self) {
  return ToC(AppOf(self)->GetRenderProcessHandler());
}
}  // namespace

void CefAppCppToC::Fill(Ap* s) {
  s->on_before_command_line_processing = &ApOnBeforeCommandLineProcessing;
  s->on_register_custom_schemes = &ApOnRegisterCustomSchemes;
  // get_resource_bundle_handler stays null: CefResourceBundleHandler has no operations (the
  // library loads its resources from its pack files).
  s->get_browser_process_handler = &ApGetBrowserProcessHandler;
  s->get_render_process_handler = &ApGetRenderProcessHandler;
}

// ---- CefApp, theirs.

void CefAppCToCpp::OnBeforeCommandLineProcessing(const CefString& process_type,
                                                 CefRefPtr<CefCommandLine> command_line) {
  if (Has(&Ap::on_before_command_line_processing)) {
    GetStruct()->on_before_command_line_processing(GetStruct(), process_type.GetStruct(),
                                                   ToC(command_line));
  }
}
void CefAppCToCpp::OnRegisterCustomSchemes(CefRawPtr<CefSchemeRegistrar> registrar) {
  if (!Has(&Ap::on_register_custom_schemes)) return;
  if (registrar == nullptr) {
    GetStruct()->on_register_custom_schemes(GetStruct(), nullptr);
    return;
  }
  LentRegistrar* lent = LentRegistrar::Make(registrar);
  lent->c.base.add_ref(&lent->c.base);  // the callee's reference
  GetStruct()->on_register_custom_schemes(GetStruct(), &lent->c);
  lent->target.store(nullptr);
  lent->c.base.release(&lent->c.base);  // ours
}
CefRefPtr<CefResourceBundleHandler> CefAppCToCpp::GetResourceBundleHandler() {
  // Nothing the other side answers can stand behind the C++ API's handler, which has no
  // operations: released, and null.
  ReleaseUntranslated(CEFBIND_CALL(get_resource_bundle_handler, nullptr));
  return nullptr;
}
CefRefPtr<CefBrowserProcessHandler> CefAppCToCpp::GetBrowserProcessHandler() {
  return ToCpp<CefBrowserProcessHandler>(CEFBIND_CALL(get_browser_process_handler, nullptr));
}
CefRefPtr<CefRenderProcessHandler> CefAppCToCpp::GetRenderProcessHandler() {
  return ToCpp<CefRenderProcessHandler>(CEFBIND_CALL(get_render_process_handler, nullptr));
}

// ---- CefBrowserProcessHandler, ours.
namespace {
using Bp = cef_browser_process_handler_t;
CefBrowserProcessHandler* BrowserProcess(Bp* self) {
  return CefBrowserProcessHandlerCppToC::Get(self);
}
void CEF_CALLBACK BpOnContextInitialized(Bp* self) { BrowserProcess(self)->OnContextInitialized(); }
void CEF_CALLBACK BpOnBeforeChildProcessLaunch(Bp* self, cef_command_line_t* command_line) {
  BrowserProcess(self)->OnBeforeChildProcessLaunch(ToCpp<CefCommandLine>(command_line));
}
void CEF_CALLBACK BpOnRenderProcessThreadCreated(Bp* self, cef_list_value_t* extra_info) {
  BrowserProcess(self)->OnRenderProcessThreadCreated(ToCpp<CefListValue>(extra_info));
}
}  // namespace

void CefBrowserProcessHandlerCppToC::Fill(Bp* s) {
  s->on_context_initialized = &BpOnContextInitialized;
  s->on_before_child_process_launch = &BpOnBeforeChildProcessLaunch;
  s->on_render_process_thread_created = &BpOnRenderProcessThreadCreated;
  // get_print_handler stays null: CefPrintHandler has no operations (printing on Linux only).
}

// ---- CefBrowserProcessHandler, theirs.

void CefBrowserProcessHandlerCToCpp::OnContextInitialized() {
  if (Has(&Bp::on_context_initialized)) GetStruct()->on_context_initialized(GetStruct());
}
void CefBrowserProcessHandlerCToCpp::OnBeforeChildProcessLaunch(
    CefRefPtr<CefCommandLine> command_line) {
  if (Has(&Bp::on_before_child_process_launch)) {
    GetStruct()->on_before_child_process_launch(GetStruct(), ToC(command_line));
  }
}
void CefBrowserProcessHandlerCToCpp::OnRenderProcessThreadCreated(
    CefRefPtr<CefListValue> extra_info) {
  if (Has(&Bp::on_render_process_thread_created)) {
    GetStruct()->on_render_process_thread_created(GetStruct(), ToC(extra_info));
  }
}
CefRefPtr<CefPrintHandler> CefBrowserProcessHandlerCToCpp::GetPrintHandler() {
  ReleaseUntranslated(CEFBIND_CALL(get_print_handler, nullptr));
  return nullptr;
}
void CefBrowserProcessHandlerCToCpp::OnScheduleMessagePumpWork(int64 delay_ms) {
  (void)delay_ms;  // not in this build: no request for work crosses the interface
}

// ---- CefCommandLine, ours: the library fills every member, and so does this side.
namespace {
using Cmd = cef_command_line_t;
CefCommandLine* Line(Cmd* self) { return CefCommandLineCppToC::Get(self); }

int CEF_CALLBACK CmdIsValid(Cmd* self) { return Line(self)->IsValid(); }
int CEF_CALLBACK CmdIsReadOnly(Cmd* self) { return Line(self)->IsReadOnly(); }
Cmd* CEF_CALLBACK CmdCopy(Cmd* self) { return ToC(Line(self)->Copy()); }
// Windows builds of the library do not support initialising from argv either.
void CEF_CALLBACK CmdInitFromArgv(Cmd*, int, const char* const*) {}
void CEF_CALLBACK CmdInitFromString(Cmd* self, const cef_string_t* command_line) {
  Line(self)->InitFromString(CefString(command_line));
}
void CEF_CALLBACK CmdReset(Cmd* self) { Line(self)->Reset(); }
// The C++ API has no argv, switch map or argument list: the lists stay as they were given.
void CEF_CALLBACK CmdGetArgv(Cmd*, cef_string_list_t) {}
cef_string_userfree_t CEF_CALLBACK CmdGetCommandLineString(Cmd* self) {
  return ToUserFree(Line(self)->GetCommandLineString());
}
cef_string_userfree_t CEF_CALLBACK CmdGetProgram(Cmd* self) {
  return ToUserFree(Line(self)->GetProgram());
}
void CEF_CALLBACK CmdSetProgram(Cmd* self, const cef_string_t* program) {
  Line(self)->SetProgram(CefString(program));
}
int CEF_CALLBACK CmdHasSwitches(Cmd* self) { return Line(self)->HasSwitches(); }
int CEF_CALLBACK CmdHasSwitch(Cmd* self, const cef_string_t* name) {
  return Line(self)->HasSwitch(CefString(name));
}
cef_string_userfree_t CEF_CALLBACK CmdGetSwitchValue(Cmd* self, const cef_string_t* name) {
  return ToUserFree(Line(self)->GetSwitchValue(CefString(name)));
}
void CEF_CALLBACK CmdGetSwitches(Cmd*, cef_string_map_t) {}
void CEF_CALLBACK CmdAppendSwitch(Cmd* self, const cef_string_t* name) {
  Line(self)->AppendSwitch(CefString(name));
}
void CEF_CALLBACK CmdAppendSwitchWithValue(Cmd* self, const cef_string_t* name,
                                           const cef_string_t* value) {
  Line(self)->AppendSwitchWithValue(CefString(name), CefString(value));
}
int CEF_CALLBACK CmdHasArguments(Cmd* self) { return Line(self)->HasArguments(); }
void CEF_CALLBACK CmdGetArguments(Cmd*, cef_string_list_t) {}
void CEF_CALLBACK CmdAppendArgument(Cmd* self, const cef_string_t* argument) {
  Line(self)->AppendArgument(CefString(argument));
}
void CEF_CALLBACK CmdPrependWrapper(Cmd* self, const cef_string_t* wrapper) {
  Line(self)->PrependWrapper(CefString(wrapper));
}
}  // namespace

void CefCommandLineCppToC::Fill(Cmd* s) {
  s->is_valid = &CmdIsValid;
  s->is_read_only = &CmdIsReadOnly;
  s->copy = &CmdCopy;
  s->init_from_argv = &CmdInitFromArgv;
  s->init_from_string = &CmdInitFromString;
  s->reset = &CmdReset;
  s->get_argv = &CmdGetArgv;
  s->get_command_line_string = &CmdGetCommandLineString;
  s->get_program = &CmdGetProgram;
  s->set_program = &CmdSetProgram;
  s->has_switches = &CmdHasSwitches;
  s->has_switch = &CmdHasSwitch;
  s->get_switch_value = &CmdGetSwitchValue;
  s->get_switches = &CmdGetSwitches;
  s->append_switch = &CmdAppendSwitch;
  s->append_switch_with_value = &CmdAppendSwitchWithValue;
  s->has_arguments = &CmdHasArguments;
  s->get_arguments = &CmdGetArguments;
  s->append_argument = &CmdAppendArgument;
  s->prepend_wrapper = &CmdPrependWrapper;
}

// ---- CefCommandLine, theirs.

bool CefCommandLineCToCpp::IsValid() { return CEFBIND_CALL(is_valid, 0) != 0; }
bool CefCommandLineCToCpp::IsReadOnly() { return CEFBIND_CALL(is_read_only, 1) != 0; }
CefRefPtr<CefCommandLine> CefCommandLineCToCpp::Copy() {
  return ToCpp<CefCommandLine>(CEFBIND_CALL(copy, nullptr));
}
void CefCommandLineCToCpp::InitFromString(const CefString& command_line) {
  if (Has(&Cmd::init_from_string)) {
    GetStruct()->init_from_string(GetStruct(), command_line.GetStruct());
  }
}
void CefCommandLineCToCpp::Reset() {
  if (Has(&Cmd::reset)) GetStruct()->reset(GetStruct());
}
CefString CefCommandLineCToCpp::GetCommandLineString() {
  return TakeUserFree(CEFBIND_CALL(get_command_line_string, nullptr));
}
CefString CefCommandLineCToCpp::GetProgram() {
  return TakeUserFree(CEFBIND_CALL(get_program, nullptr));
}
void CefCommandLineCToCpp::SetProgram(const CefString& program) {
  if (Has(&Cmd::set_program)) GetStruct()->set_program(GetStruct(), program.GetStruct());
}
bool CefCommandLineCToCpp::HasSwitches() { return CEFBIND_CALL(has_switches, 0) != 0; }
bool CefCommandLineCToCpp::HasSwitch(const CefString& name) {
  return CEFBIND_CALL(has_switch, 0, name.GetStruct()) != 0;
}
CefString CefCommandLineCToCpp::GetSwitchValue(const CefString& name) {
  return TakeUserFree(CEFBIND_CALL(get_switch_value, nullptr, name.GetStruct()));
}
void CefCommandLineCToCpp::AppendSwitch(const CefString& name) {
  if (Has(&Cmd::append_switch)) GetStruct()->append_switch(GetStruct(), name.GetStruct());
}
void CefCommandLineCToCpp::AppendSwitchWithValue(const CefString& name, const CefString& value) {
  if (Has(&Cmd::append_switch_with_value)) {
    GetStruct()->append_switch_with_value(GetStruct(), name.GetStruct(), value.GetStruct());
  }
}
bool CefCommandLineCToCpp::HasArguments() { return CEFBIND_CALL(has_arguments, 0) != 0; }
void CefCommandLineCToCpp::AppendArgument(const CefString& argument) {
  if (Has(&Cmd::append_argument)) GetStruct()->append_argument(GetStruct(), argument.GetStruct());
}
void CefCommandLineCToCpp::PrependWrapper(const CefString& wrapper) {
  if (Has(&Cmd::prepend_wrapper)) GetStruct()->prepend_wrapper(GetStruct(), wrapper.GetStruct());
}

}  // namespace cefbind

// ---- The C++ API's command lines and process functions, over the bound library.

CefRefPtr<CefCommandLine> CefCommandLine::CreateCommandLine() {
  const cefbind::LibraryFunctions* lib = cefbind::Library();
  if (lib == nullptr) return nullptr;
  return cefbind::ToCpp<CefCommandLine>(lib->cef_command_line_create());
}

CefRefPtr<CefCommandLine> CefCommandLine::GetGlobalCommandLine() {
  const cefbind::LibraryFunctions* lib = cefbind::Library();
  if (lib == nullptr) return nullptr;
  return cefbind::ToCpp<CefCommandLine>(lib->cef_command_line_get_global());
}

bool CefInitialize(const CefMainArgs& args, const CefSettings& settings,
                   CefRefPtr<CefApp> application, void* windows_sandbox_info) {
  const cefbind::LibraryFunctions* lib = cefbind::Library();
  if (lib == nullptr) return false;
  // The library reads the cef_settings_t at the start of `settings` (its `size` is that
  // structure's); the C++-only members after it never cross.
  const cef_settings_t* c_settings = &settings;
  if (lib->cef_initialize(&args, c_settings, cefbind::ToC(application), windows_sandbox_info) ==
      0) {
    return false;
  }
  // This build never asks the embedder for message loop work: one request here starts the
  // embedder's pump, whose own timer keeps it running (see binding/app.h).
  if (application) {
    if (CefRefPtr<CefBrowserProcessHandler> handler = application->GetBrowserProcessHandler()) {
      handler->OnScheduleMessagePumpWork(0);
    }
  }
  return true;
}

void CefShutdown() {
  if (const cefbind::LibraryFunctions* lib = cefbind::Library()) lib->cef_shutdown();
}

void CefDoMessageLoopWork() {
  if (const cefbind::LibraryFunctions* lib = cefbind::Library()) lib->cef_do_message_loop_work();
}

int CefExecuteProcess(const CefMainArgs& args, CefRefPtr<CefApp> application,
                      void* windows_sandbox_info) {
  const cefbind::LibraryFunctions* lib = cefbind::Library();
  if (lib == nullptr) return -1;
  return lib->cef_execute_process(&args, cefbind::ToC(application), windows_sandbox_info);
}
