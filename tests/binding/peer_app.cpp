// Peer side of the process functions, the application and the command line.
//
// cef_initialize behaves as the library does with an application: it hands the application
// a new command line ("peer.exe --peer-switch=eins Argument"), lends it a scheme registrar,
// asks for the browser process handler and keeps it, and the application, until cef_shutdown.
// Its answer is set by peer_app_reset. cef_execute_process asks for the render process
// handler, calls it once and answers as set. Command lines are the peer's own and complete;
// an application of the peer's own (peer_app_make) serves the other direction. What the
// peer saw is recorded for the tests (peer_app_value, peer_app_text).
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "capi/app.h"
#include "capi/values.h"
#include "peer_export.h"
#include "peer_util.h"

namespace {

using peer::Set;
using peer::Str;
using peer::Text;

std::atomic<long> gCommandLines{0};
std::atomic<long> gRegistrars{0};
std::atomic<long> gApps{0};
std::atomic<long> gHandlers{0};
std::atomic<long> gBundles{0};

peer::Records gRecords;
int gInitializeResult = 1;
int gExecuteResult = -1;
cef_app_t* gApp = nullptr;                         // held from cef_initialize to cef_shutdown
cef_browser_process_handler_t* gHandler = nullptr;  // likewise
cef_scheme_registrar_t* gKeptRegistrar = nullptr;   // kept by the peer's own application

using peer::Make;
using peer::Obj;
using peer::Of;
using peer::ObjAddRef;
using peer::Release;

// ---- Command lines.

struct Line {
  cef_command_line_t c;
  std::atomic<int> count;
  bool global = false;  // the process's own: read-only, never freed
  std::wstring program;
  std::vector<std::pair<std::wstring, std::wstring>> switches;  // in the order appended
  std::vector<std::wstring> arguments;
  std::vector<std::wstring> wrappers;
};
Line* L(cef_command_line_t* self) { return reinterpret_cast<Line*>(self); }

void CEF_CALLBACK LineAddRef(cef_base_t* b) { reinterpret_cast<Line*>(b)->count++; }
int CEF_CALLBACK LineRelease(cef_base_t* b) {
  Line* l = reinterpret_cast<Line*>(b);
  if (--l->count != 0 || l->global) return 0;
  delete l;
  --gCommandLines;
  return 1;
}
int CEF_CALLBACK LineHasOneRef(cef_base_t* b) { return reinterpret_cast<Line*>(b)->count == 1; }

cef_command_line_t* NewLine(size_t size = sizeof(cef_command_line_t));

std::wstring SwitchText(const std::pair<std::wstring, std::wstring>& s) {
  return s.second.empty() ? L"--" + s.first : L"--" + s.first + L"=" + s.second;
}
std::wstring LineString(Line* l) {
  std::wstring out;
  auto add = [&out](const std::wstring& part) {
    if (!out.empty()) out += L" ";
    out += part;
  };
  for (const std::wstring& w : l->wrappers) add(w);
  add(l->program);
  for (const auto& s : l->switches) add(SwitchText(s));
  for (const std::wstring& a : l->arguments) add(a);
  return out;
}
void ParseInto(Line* l, const std::wstring& text) {
  size_t at = 0;
  bool first = true;
  while (at < text.size()) {
    const size_t end = text.find(L' ', at) == std::wstring::npos ? text.size() : text.find(L' ', at);
    const std::wstring token = text.substr(at, end - at);
    at = end + 1;
    if (token.empty()) continue;
    if (first) {
      l->program = token;
      first = false;
    } else if (token.compare(0, 2, L"--") == 0) {
      const size_t eq = token.find(L'=');
      l->switches.emplace_back(token.substr(2, eq == std::wstring::npos ? std::wstring::npos : eq - 2),
                               eq == std::wstring::npos ? L"" : token.substr(eq + 1));
    } else {
      l->arguments.push_back(token);
    }
  }
}
const std::pair<std::wstring, std::wstring>* FindSwitch(Line* l, const cef_string_t* name) {
  const std::wstring n = Text(name);
  for (const auto& s : l->switches) {
    if (s.first == n) return &s;
  }
  return nullptr;
}

int CEF_CALLBACK LineIsValid(cef_command_line_t*) { return 1; }
int CEF_CALLBACK LineIsReadOnly(cef_command_line_t* self) { return L(self)->global; }
cef_command_line_t* CEF_CALLBACK LineCopy(cef_command_line_t* self) {
  cef_command_line_t* copy = NewLine();
  L(copy)->program = L(self)->program;
  L(copy)->switches = L(self)->switches;
  L(copy)->arguments = L(self)->arguments;
  L(copy)->wrappers = L(self)->wrappers;
  return copy;
}
void CEF_CALLBACK LineInitFromArgv(cef_command_line_t*, int, const char* const*) {}
void CEF_CALLBACK LineReset(cef_command_line_t* self) {
  if (L(self)->global) return;
  L(self)->switches.clear();
  L(self)->arguments.clear();
  L(self)->wrappers.clear();
}
void CEF_CALLBACK LineInitFromString(cef_command_line_t* self, const cef_string_t* text) {
  if (L(self)->global) return;
  LineReset(self);
  L(self)->program.clear();
  ParseInto(L(self), Text(text));
}
void CEF_CALLBACK LineGetArgv(cef_command_line_t* self, cef_string_list_t argv) {
  cef_string_list_append(argv, Str(L(self)->program).p());
  for (const auto& s : L(self)->switches) cef_string_list_append(argv, Str(SwitchText(s)).p());
  for (const std::wstring& a : L(self)->arguments) cef_string_list_append(argv, Str(a).p());
}
cef_string_userfree_t CEF_CALLBACK LineGetString(cef_command_line_t* self) {
  return peer::UserFree(LineString(L(self)));
}
cef_string_userfree_t CEF_CALLBACK LineGetProgram(cef_command_line_t* self) {
  return peer::UserFree(L(self)->program);
}
void CEF_CALLBACK LineSetProgram(cef_command_line_t* self, const cef_string_t* program) {
  if (!L(self)->global) L(self)->program = Text(program);
}
int CEF_CALLBACK LineHasSwitches(cef_command_line_t* self) { return !L(self)->switches.empty(); }
int CEF_CALLBACK LineHasSwitch(cef_command_line_t* self, const cef_string_t* name) {
  return FindSwitch(L(self), name) != nullptr;
}
// Null for a switch that is not there.
cef_string_userfree_t CEF_CALLBACK LineGetSwitchValue(cef_command_line_t* self,
                                                      const cef_string_t* name) {
  const auto* s = FindSwitch(L(self), name);
  return s ? peer::UserFree(s->second) : nullptr;
}
void CEF_CALLBACK LineGetSwitches(cef_command_line_t*, cef_string_map_t) {}
void CEF_CALLBACK LineAppendSwitchWithValue(cef_command_line_t* self, const cef_string_t* name,
                                            const cef_string_t* value) {
  if (!L(self)->global) L(self)->switches.emplace_back(Text(name), Text(value));
}
void CEF_CALLBACK LineAppendSwitch(cef_command_line_t* self, const cef_string_t* name) {
  LineAppendSwitchWithValue(self, name, nullptr);
}
int CEF_CALLBACK LineHasArguments(cef_command_line_t* self) { return !L(self)->arguments.empty(); }
void CEF_CALLBACK LineGetArguments(cef_command_line_t* self, cef_string_list_t arguments) {
  for (const std::wstring& a : L(self)->arguments) cef_string_list_append(arguments, Str(a).p());
}
void CEF_CALLBACK LineAppendArgument(cef_command_line_t* self, const cef_string_t* argument) {
  if (!L(self)->global) L(self)->arguments.push_back(Text(argument));
}
void CEF_CALLBACK LinePrependWrapper(cef_command_line_t* self, const cef_string_t* wrapper) {
  if (!L(self)->global) L(self)->wrappers.insert(L(self)->wrappers.begin(), Text(wrapper));
}

cef_command_line_t* NewLine(size_t size) {
  Line* l = new Line();
  std::memset(&l->c, 0, sizeof(l->c));
  l->c.base.size = size;
  l->c.base.add_ref = &LineAddRef;
  l->c.base.release = &LineRelease;
  l->c.base.has_one_ref = &LineHasOneRef;
  l->c.is_valid = &LineIsValid;
  l->c.is_read_only = &LineIsReadOnly;
  l->c.copy = &LineCopy;
  l->c.init_from_argv = &LineInitFromArgv;
  l->c.init_from_string = &LineInitFromString;
  l->c.reset = &LineReset;
  l->c.get_argv = &LineGetArgv;
  l->c.get_command_line_string = &LineGetString;
  l->c.get_program = &LineGetProgram;
  l->c.set_program = &LineSetProgram;
  l->c.has_switches = &LineHasSwitches;
  l->c.has_switch = &LineHasSwitch;
  l->c.get_switch_value = &LineGetSwitchValue;
  l->c.get_switches = &LineGetSwitches;
  l->c.append_switch = &LineAppendSwitch;
  l->c.append_switch_with_value = &LineAppendSwitchWithValue;
  l->c.has_arguments = &LineHasArguments;
  l->c.get_arguments = &LineGetArguments;
  l->c.append_argument = &LineAppendArgument;
  l->c.prepend_wrapper = &LinePrependWrapper;
  l->count = 1;
  ++gCommandLines;
  return &l->c;
}
cef_command_line_t* NewLine(const wchar_t* text) {
  cef_command_line_t* line = NewLine();
  ParseInto(L(line), text);
  return line;
}

// ---- The registrar the peer lends during cef_initialize: it records what is registered.

int CEF_CALLBACK RegistrarAdd(cef_scheme_registrar_t*, const cef_string_t* name, int is_standard,
                              int is_local, int is_display_isolated) {
  gRecords.texts["init.schemes"] += Text(name) + L":" + std::to_wstring(is_standard) +
                            std::to_wstring(is_local) + std::to_wstring(is_display_isolated) +
                            L";";
  return 1;
}

// ---- An application of the peer's own: it logs, changes what it is given and keeps the
// registrar it was lent.

void Log(const std::wstring& line) { gRecords.log.push_back(line); }

void CEF_CALLBACK TheirsOnBeforeCommandLineProcessing(cef_app_t*, const cef_string_t* type,
                                                      cef_command_line_t* line) {
  Log(L"on_before_command_line_processing type=" + Text(type) + L" line=" +
      peer::TakeText(line->get_command_line_string(line)));
  line->append_switch_with_value(line, Str(L"peer-added").p(), Str(L"\u00FC").p());
  Release(line);
}
void CEF_CALLBACK TheirsOnRegisterCustomSchemes(cef_app_t*, cef_scheme_registrar_t* registrar) {
  Log(L"on_register_custom_schemes added=" +
      std::to_wstring(registrar->add_custom_scheme(registrar, Str(L"peer-scheme").p(), 1, 0, 1)));
  Release(gKeptRegistrar);
  gKeptRegistrar = registrar;  // kept past the call, with the reference it came with
}
cef_resource_bundle_handler_t* CEF_CALLBACK TheirsGetResourceBundleHandler(cef_app_t*) {
  struct Bundle {
    cef_base_t base;
  };
  return reinterpret_cast<cef_resource_bundle_handler_t*>(&Make<Bundle>(gBundles)->c);
}
void CEF_CALLBACK TheirsOnContextInitialized(cef_browser_process_handler_t*) {
  Log(L"on_context_initialized");
}
void CEF_CALLBACK TheirsOnBeforeChildProcessLaunch(cef_browser_process_handler_t*,
                                                   cef_command_line_t* line) {
  Log(L"on_before_child_process_launch line=" + peer::TakeText(line->get_command_line_string(line)));
  Release(line);
}
void CEF_CALLBACK TheirsOnRenderProcessThreadCreated(cef_browser_process_handler_t*,
                                                     cef_list_value_t* extra) {
  extra->set_int(extra, 0, 7);
  Log(L"on_render_process_thread_created");
  Release(extra);
}
cef_browser_process_handler_t* CEF_CALLBACK TheirsGetBrowserProcessHandler(cef_app_t*) {
  Obj<cef_browser_process_handler_t>* h = Make<cef_browser_process_handler_t>(gHandlers);
  h->c.on_context_initialized = &TheirsOnContextInitialized;
  h->c.on_before_child_process_launch = &TheirsOnBeforeChildProcessLaunch;
  h->c.on_render_process_thread_created = &TheirsOnRenderProcessThreadCreated;
  return &h->c;
}

// Variant 0: every member but get_render_process_handler; 1: the structure ends before
// get_browser_process_handler.
cef_app_t* NewApp(int variant) {
  Obj<cef_app_t>* a =
      Make<cef_app_t>(gApps, variant ? offsetof(cef_app_t, get_browser_process_handler) : sizeof(cef_app_t));
  a->c.on_before_command_line_processing = &TheirsOnBeforeCommandLineProcessing;
  a->c.on_register_custom_schemes = &TheirsOnRegisterCustomSchemes;
  a->c.get_resource_bundle_handler = &TheirsGetResourceBundleHandler;
  a->c.get_browser_process_handler = &TheirsGetBrowserProcessHandler;
  return &a->c;
}

void ReleaseHeld() {
  Release(gHandler);
  gHandler = nullptr;
  Release(gApp);
  gApp = nullptr;
}

}  // namespace

// ---- The library functions.

PEER_EXPORT int CEF_CALLBACK cef_execute_process(const cef_main_args_t* args, cef_app_t* app,
                                                 void* sandbox) {
  ++gRecords.values["execute.calls"];
  gRecords.values["execute.instance"] = reinterpret_cast<long long>(args->instance);
  gRecords.values["execute.sandbox"] = reinterpret_cast<long long>(sandbox);
  gRecords.values["execute.app"] = app != nullptr;
  if (app) {
    gRecords.values["execute.app_one_ref"] = app->base.has_one_ref(&app->base);
    cef_render_process_handler_t* h = app->get_render_process_handler(app);
    gRecords.values["execute.render_handler"] = h != nullptr;
    if (h) {
      gRecords.values["execute.render_handler_one_ref"] = h->base.has_one_ref(&h->base);
      h->on_web_kit_initialized(h);
      Release(h);
    }
    Release(app);
  }
  return gExecuteResult;
}

PEER_EXPORT int CEF_CALLBACK cef_initialize(const cef_main_args_t* args,
                                            const cef_settings_t* settings, cef_app_t* app,
                                            void* sandbox) {
  ++gRecords.values["init.calls"];
  gRecords.values["init.instance"] = reinterpret_cast<long long>(args->instance);
  gRecords.values["init.sandbox"] = reinterpret_cast<long long>(sandbox);
  gRecords.values["init.settings_size"] = static_cast<long long>(settings->size);
  gRecords.values["init.no_sandbox"] = settings->no_sandbox;
  gRecords.values["init.log_severity"] = settings->log_severity;
  gRecords.values["init.remote_debugging_port"] = settings->remote_debugging_port;
  gRecords.texts["init.browser_subprocess_path"] = Text(&settings->browser_subprocess_path);
  gRecords.texts["init.accept_language_list"] = Text(&settings->accept_language_list);
  gRecords.values["init.app"] = app != nullptr;
  if (app) {
    gRecords.values["init.app_one_ref"] = app->base.has_one_ref(&app->base);
    cef_command_line_t* line = NewLine(L"peer.exe --peer-switch=eins Argument");
    line->base.add_ref(&line->base);  // the callee's
    app->on_before_command_line_processing(app, Str(L"").p(), line);
    gRecords.texts["init.command_line"] = peer::TakeText(line->get_command_line_string(line));
    gRecords.values["init.command_line_one_ref"] = line->base.has_one_ref(&line->base);
    Release(line);

    Obj<cef_scheme_registrar_t>* registrar = Make<cef_scheme_registrar_t>(gRegistrars);
    registrar->c.add_custom_scheme = &RegistrarAdd;
    registrar->count++;  // the callee's
    app->on_register_custom_schemes(app, &registrar->c);
    gRecords.values["init.registrar_one_ref"] = registrar->count == 1;
    Release(&registrar->c);

    gHandler = app->get_browser_process_handler(app);
    gRecords.values["init.handler"] = gHandler != nullptr;
    if (gHandler) gRecords.values["init.handler_one_ref"] = gHandler->base.has_one_ref(&gHandler->base);
  }
  gApp = app;
  if (!gInitializeResult) ReleaseHeld();
  return gInitializeResult;
}

PEER_EXPORT void CEF_CALLBACK cef_shutdown() {
  ++gRecords.values["shutdown.calls"];
  ReleaseHeld();
}

PEER_EXPORT void CEF_CALLBACK cef_do_message_loop_work() { ++gRecords.values["work.calls"]; }

PEER_EXPORT cef_command_line_t* CEF_CALLBACK cef_command_line_create() { return NewLine(); }

// The process's command line, read-only: "peer.exe --global-switch=1 --lang=fr".
PEER_EXPORT cef_command_line_t* CEF_CALLBACK cef_command_line_get_global() {
  static Line* global = [] {
    Line* l = L(NewLine(L"peer.exe --global-switch=1 --lang=fr"));
    --gCommandLines;  // not counted among the live ones: it lives as long as the process
    l->global = true;
    return l;
  }();
  global->c.base.add_ref(&global->c.base);
  return &global->c;
}

// ---- Test controls.

// Releases what cef_initialize kept, forgets every record, and sets what cef_initialize and
// cef_execute_process answer.
PEER_EXPORT void CEF_CALLBACK peer_app_reset(int initialize_result, int execute_result) {
  ReleaseHeld();
  Release(gKeptRegistrar);
  gKeptRegistrar = nullptr;
  gRecords.Clear();
  gInitializeResult = initialize_result;
  gExecuteResult = execute_result;
}
// A recorded value, or -12345 when none was recorded under `key`.
PEER_EXPORT long long CEF_CALLBACK peer_app_value(const char* key) {
  return gRecords.Value(key);
}
// A recorded text into `buffer`; its length, or -1.
PEER_EXPORT int CEF_CALLBACK peer_app_text(const char* key, wchar_t* buffer, int capacity) {
  return gRecords.Text(key, buffer, capacity);
}
// What the peer's own application and handler logged, one call per line; the log is emptied.
PEER_EXPORT int CEF_CALLBACK peer_app_log(wchar_t* buffer, int capacity) {
  return gRecords.TakeLog(buffer, capacity);
}
// Calls the browser process handler that cef_initialize kept, as the library would: context
// initialised, a renderer's command line ("child.exe --type=renderer", read back as
// "child.command_line"), a new extra-info list (read back as "extra.string0" and "extra.int1").
// 0 without a handler.
PEER_EXPORT int CEF_CALLBACK peer_app_browser_process_events() {
  if (!gHandler) return 0;
  gRecords.values["handler.print_handler_present"] = gHandler->get_print_handler != nullptr;
  gHandler->on_context_initialized(gHandler);
  cef_command_line_t* line = NewLine(L"child.exe --type=renderer");
  line->base.add_ref(&line->base);
  gHandler->on_before_child_process_launch(gHandler, line);
  gRecords.texts["child.command_line"] = peer::TakeText(line->get_command_line_string(line));
  Release(line);
  cef_list_value_t* extra = cef_list_value_create();
  extra->base.add_ref(&extra->base);
  gHandler->on_render_process_thread_created(gHandler, extra);
  gRecords.texts["extra.string0"] = peer::TakeText(extra->get_string(extra, 0));
  gRecords.values["extra.int1"] = extra->get_int(extra, 1);
  Release(extra);
  return 1;
}
// Exercises a command line of the other side through every member, recording the answers
// ("line.*"), then releases it (it came with a reference).
PEER_EXPORT void CEF_CALLBACK peer_app_use_command_line(cef_command_line_t* line) {
  gRecords.values["line.is_valid"] = line->is_valid(line);
  gRecords.values["line.is_read_only"] = line->is_read_only(line);
  line->init_from_string(line, Str(L"prog.exe --a=\u00E9t\u00E9 --b arg1").p());
  line->set_program(line, Str(L"C:\\Programme\\\u00FC.exe").p());
  line->append_switch(line, Str(L"c").p());
  line->append_switch_with_value(line, Str(L"d").p(), Str(L"\u4E2D").p());
  line->append_argument(line, Str(L"arg2").p());
  line->prepend_wrapper(line, Str(L"wrap.exe").p());
  gRecords.values["line.has_switches"] = line->has_switches(line);
  gRecords.values["line.has_switch_a"] = line->has_switch(line, Str(L"a").p());
  gRecords.values["line.has_switch_z"] = line->has_switch(line, Str(L"z").p());
  gRecords.texts["line.switch_a"] = peer::TakeText(line->get_switch_value(line, Str(L"a").p()));
  gRecords.texts["line.switch_d"] = peer::TakeText(line->get_switch_value(line, Str(L"d").p()));
  gRecords.values["line.has_arguments"] = line->has_arguments(line);
  gRecords.texts["line.program"] = peer::TakeText(line->get_program(line));
  gRecords.texts["line.string"] = peer::TakeText(line->get_command_line_string(line));
  cef_command_line_t* copy = line->copy(line);
  gRecords.texts["line.copy"] = copy ? peer::TakeText(copy->get_command_line_string(copy)) : L"(null)";
  Release(copy);
  // The members the C++ API lacks: lists stay as given.
  const char* const argv[] = {"x.exe", "--y"};
  line->init_from_argv(line, 2, argv);
  cef_string_list_t list = cef_string_list_alloc();
  line->get_argv(line, list);
  line->get_arguments(line, list);
  line->get_switches(line, nullptr);
  gRecords.values["line.lists"] = cef_string_list_size(list);
  cef_string_list_free(list);
  line->reset(line);
  gRecords.values["line.has_switches_after_reset"] = line->has_switches(line);
  Release(line);
}
// A command line of the peer's own whose structure ends before has_switch.
PEER_EXPORT cef_command_line_t* CEF_CALLBACK peer_app_short_command_line() {
  cef_command_line_t* line = NewLine(offsetof(cef_command_line_t, has_switch));
  ParseInto(L(line), L"short.exe --kurz=1");
  return line;
}
// An application of the peer's own (see NewApp), with one reference for the caller.
PEER_EXPORT cef_app_t* CEF_CALLBACK peer_app_make(int variant) { return NewApp(variant); }
// Calls the registrar the peer's application kept past its call: add_custom_scheme's answer,
// or -1 when none is kept. The registrar is released.
PEER_EXPORT int CEF_CALLBACK peer_app_call_kept_registrar() {
  if (!gKeptRegistrar) return -1;
  const int added = gKeptRegistrar->add_custom_scheme(gKeptRegistrar, Str(L"late").p(), 1, 1, 1);
  Release(gKeptRegistrar);
  gKeptRegistrar = nullptr;
  return added;
}
// Live structures of this family ("command_line", "registrar", "app", "handler", "bundle").
PEER_EXPORT long CEF_CALLBACK peer_app_live(const char* kind) {
  const std::string k(kind);
  if (k == "command_line") return gCommandLines.load();
  if (k == "registrar") return gRegistrars.load();
  if (k == "app") return gApps.load();
  if (k == "handler") return gHandlers.load();
  if (k == "bundle") return gBundles.load();
  return -1;
}
