// The library's exported functions: CEF 3.2454's C interface, with the names and signatures
// that the binding resolves (cef/binding/library.h), and the control export (control.cpp).
// The string functions are in strings.cpp.
//
// The engine itself is written against the C++ API; the binding, compiled into this module,
// translates at this boundary in the mirror direction of the embedder's: the embedder's
// application, client, handlers, tasks and visitors arrive as structures and become C++
// objects through cefbind::ToCpp, and the engine's browsers, frames, requests, values and
// callbacks leave through cefbind::ToC. At load the binding is bound to this very module, so
// that the strings and lists the binding makes here are made by this library's own functions.
#include <windows.h>

#include "binding/app.h"
#include "binding/client.h"
#include "binding/library.h"
#include "binding/request.h"
#include "binding/task.h"
#include "binding/untranslated.h"
#include "binding/values.h"
#include "browser.h"
#include "engine.h"
#include "objects.h"

using namespace sim;

extern "C" {

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    std::string why;
    if (!cefbind::BindLibrary(module, cefbind::VersionCheck::kNone, &why)) {
      E().self_bind_error = why.empty() ? "unknown reason" : why;  // reported at CefInitialize
    }
  }
  return TRUE;
}

// ---- process ----

// The renderer of this engine runs inside the library: no process of the embedder's
// executable is ever one of its sub-processes.
int CEF_CALLBACK cef_execute_process(const cef_main_args_t*, cef_app_t* application, void*) {
  cefbind::ReleaseUntranslated(application);
  return -1;
}

int CEF_CALLBACK cef_initialize(const cef_main_args_t* args, const cef_settings_t* settings,
                                cef_app_t* application, void* windows_sandbox_info) {
  return Initialize(args, settings, cefbind::ToCpp<CefApp>(application), windows_sandbox_info) ? 1 : 0;
}

void CEF_CALLBACK cef_shutdown() { Shutdown(); }

void CEF_CALLBACK cef_do_message_loop_work() { DoWork(false); }

// ---- threads and tasks ----

int CEF_CALLBACK cef_currently_on(cef_thread_id_t thread_id) { return CurrentlyOn(thread_id) ? 1 : 0; }

int CEF_CALLBACK cef_post_delayed_task(cef_thread_id_t thread_id, cef_task_t* task, int64 delay_ms) {
  return PostTask(thread_id, cefbind::ToCpp<CefTask>(task), delay_ms) ? 1 : 0;
}

int CEF_CALLBACK cef_post_task(cef_thread_id_t thread_id, cef_task_t* task) {
  return cef_post_delayed_task(thread_id, task, 0);
}

// ---- browsers ----

// Only the global request context exists here: one that is given is released unused.
int CEF_CALLBACK cef_browser_host_create_browser(const cef_window_info_t* window_info, cef_client_t* client,
                                                 const cef_string_t* url,
                                                 const cef_browser_settings_t* settings,
                                                 cef_request_context_t* request_context) {
  auto p = std::make_shared<CreateParams>();
  if (window_info) p->window_info = *window_info;
  p->client = cefbind::ToCpp<CefClient>(client);
  p->url = url ? CefString(url).ToWString() : L"";
  if (settings) p->settings = *settings;
  const bool with_context = request_context != nullptr;
  cefbind::ReleaseUntranslated(request_context);
  return CreateBrowser(p, with_context) ? 1 : 0;
}

// ---- values ----

cef_process_message_t* CEF_CALLBACK cef_process_message_create(const cef_string_t* name) {
  return cefbind::ToC(CefRefPtr<CefProcessMessage>(new ProcessMessageImpl(CefString(name).ToWString())));
}

cef_list_value_t* CEF_CALLBACK cef_list_value_create() {
  return cefbind::ToC(CefRefPtr<CefListValue>(new ListValueImpl()));
}

cef_command_line_t* CEF_CALLBACK cef_command_line_create() {
  return cefbind::ToC(CefRefPtr<CefCommandLine>(new CommandLineImpl()));
}

cef_command_line_t* CEF_CALLBACK cef_command_line_get_global() {
  CefRefPtr<CefCommandLine> line;
  {
    Engine& e = E();
    std::lock_guard<std::recursive_mutex> l(e.mu);
    line = e.command_line;
  }
  if (!line) {
    CefRefPtr<CommandLineImpl> c = new CommandLineImpl();
    c->InitFromProcess();
    line = c.get();
  }
  return cefbind::ToC(line);
}

cef_request_t* CEF_CALLBACK cef_request_create() {
  return cefbind::ToC(CefRefPtr<CefRequest>(new RequestImpl()));
}

// ---- version ----

const char* CEF_CALLBACK cef_api_hash(int entry) {
  Engine& e = E();
  std::lock_guard<std::recursive_mutex> l(e.mu);
  switch (entry) {
    case 0: return e.api_hash_platform;
    case 1: return e.api_hash_universal;
    case 2: return e.api_hash_commit;
    default: return nullptr;
  }
}

int CEF_CALLBACK cef_version_info(int entry) {
  Engine& e = E();
  std::lock_guard<std::recursive_mutex> l(e.mu);
  return entry >= 0 && entry < 6 ? e.version[entry] : 0;
}

}  // extern "C"
