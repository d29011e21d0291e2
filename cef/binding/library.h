// The CEF library's exported functions, bound from one loaded module.
//
// Nothing here loads a library or searches for one: the embedder loads it by its full path
// (the component from its own folder) and hands the module to BindLibrary, which resolves
// every function from that module with GetProcAddress. Until a module is bound, Library()
// is null and every function of the C++ API (CefInitialize, CefPostTask,
// CefBrowserHost::CreateBrowser, CefProcessMessage::Create, ...) does nothing and answers
// false, null or 0: callers see "no library" and nothing crashes. A module that lacks one
// of the required functions binds nothing.
//
// Version: the binding is written for one build of the library (kBuiltFor below). Bound with
// a version check, a module whose API hash or version numbers differ is refused: nothing is
// bound, and the diagnostic names both builds.
//
// The binding is process-wide and is bound once; binding another module later is refused.
// The simulated engine binds its own module, so that the strings and lists it hands out are
// made by its own functions, as the library's are.
#pragma once

#include <windows.h>

#include <string>

#include "capi/base.h"

namespace cefbind {

// The build the binding was written for.
struct LibraryVersion {
  const char* api_hash_platform;  // cef_api_hash(0)
  const char* api_hash_universal; // cef_api_hash(1)
  int numbers[6];                 // cef_version_info(0..5): CEF major, CEF commit, Chrome
                                  // major, minor, build, patch
};
extern const LibraryVersion kBuiltFor;

struct LibraryFunctions {
  // Process.
  int(CEF_CALLBACK* cef_execute_process)(const cef_main_args_t* args, cef_app_t* application,
                                          void* windows_sandbox_info);
  int(CEF_CALLBACK* cef_initialize)(const cef_main_args_t* args, const cef_settings_t* settings,
                                     cef_app_t* application, void* windows_sandbox_info);
  void(CEF_CALLBACK* cef_shutdown)();
  void(CEF_CALLBACK* cef_do_message_loop_work)();

  // Threads and tasks.
  int(CEF_CALLBACK* cef_currently_on)(cef_thread_id_t thread_id);
  int(CEF_CALLBACK* cef_post_task)(cef_thread_id_t thread_id, cef_task_t* task);
  int(CEF_CALLBACK* cef_post_delayed_task)(cef_thread_id_t thread_id, cef_task_t* task,
                                            int64 delay_ms);

  // Browsers.
  int(CEF_CALLBACK* cef_browser_host_create_browser)(const cef_window_info_t* window_info,
                                                      cef_client_t* client,
                                                      const cef_string_t* url,
                                                      const cef_browser_settings_t* settings,
                                                      cef_request_context_t* request_context);

  // Values.
  cef_process_message_t*(CEF_CALLBACK* cef_process_message_create)(const cef_string_t* name);
  cef_list_value_t*(CEF_CALLBACK* cef_list_value_create)();
  cef_command_line_t*(CEF_CALLBACK* cef_command_line_create)();
  cef_command_line_t*(CEF_CALLBACK* cef_command_line_get_global)();
  cef_request_t*(CEF_CALLBACK* cef_request_create)();

  // Strings.
  int(CEF_CALLBACK* cef_string_utf16_set)(const char16* src, size_t src_len,
                                           cef_string_utf16_t* output, int copy);
  void(CEF_CALLBACK* cef_string_utf16_clear)(cef_string_utf16_t* str);
  cef_string_userfree_utf16_t(CEF_CALLBACK* cef_string_userfree_utf16_alloc)();
  void(CEF_CALLBACK* cef_string_userfree_utf16_free)(cef_string_userfree_utf16_t str);
  cef_string_list_t(CEF_CALLBACK* cef_string_list_alloc)();
  int(CEF_CALLBACK* cef_string_list_size)(cef_string_list_t list);
  int(CEF_CALLBACK* cef_string_list_value)(cef_string_list_t list, int index,
                                            cef_string_t* value);
  void(CEF_CALLBACK* cef_string_list_append)(cef_string_list_t list, const cef_string_t* value);
  void(CEF_CALLBACK* cef_string_list_free)(cef_string_list_t list);
  // String multimaps (the header maps of requests and responses).
  cef_string_multimap_t(CEF_CALLBACK* cef_string_multimap_alloc)();
  int(CEF_CALLBACK* cef_string_multimap_size)(cef_string_multimap_t map);
  int(CEF_CALLBACK* cef_string_multimap_key)(cef_string_multimap_t map, int index,
                                              cef_string_t* key);
  int(CEF_CALLBACK* cef_string_multimap_value)(cef_string_multimap_t map, int index,
                                                cef_string_t* value);
  int(CEF_CALLBACK* cef_string_multimap_append)(cef_string_multimap_t map,
                                                 const cef_string_t* key,
                                                 const cef_string_t* value);
  void(CEF_CALLBACK* cef_string_multimap_free)(cef_string_multimap_t map);

  // Version.
  const char*(CEF_CALLBACK* cef_api_hash)(int entry);
  int(CEF_CALLBACK* cef_version_info)(int entry);

  // Renderer process only (optional: a module without them still binds, and these stay
  // null; the simulated engine has no renderer process).
  cef_v8context_t*(CEF_CALLBACK* cef_v8context_get_current_context)();
  cef_v8context_t*(CEF_CALLBACK* cef_v8context_get_entered_context)();
  int(CEF_CALLBACK* cef_v8context_in_context)();
  cef_v8value_t*(CEF_CALLBACK* cef_v8value_create_undefined)();
  cef_v8value_t*(CEF_CALLBACK* cef_v8value_create_null)();
  cef_v8value_t*(CEF_CALLBACK* cef_v8value_create_bool)(int value);
  cef_v8value_t*(CEF_CALLBACK* cef_v8value_create_int)(int32 value);
  cef_v8value_t*(CEF_CALLBACK* cef_v8value_create_uint)(uint32 value);
  cef_v8value_t*(CEF_CALLBACK* cef_v8value_create_double)(double value);
  cef_v8value_t*(CEF_CALLBACK* cef_v8value_create_string)(const cef_string_t* value);
  cef_v8value_t*(CEF_CALLBACK* cef_v8value_create_object)(cef_v8accessor_t* accessor);
  cef_v8value_t*(CEF_CALLBACK* cef_v8value_create_array)(int length);
  cef_v8value_t*(CEF_CALLBACK* cef_v8value_create_function)(const cef_string_t* name,
                                                             cef_v8handler_t* handler);
};

enum class VersionCheck { kCheck, kNone };

// Binds the functions of `module`. With VersionCheck::kCheck the module's API hash and
// version numbers must equal kBuiltFor. On failure nothing is bound and `diagnostic` (when
// given) says why. Binding again once bound is refused (false) unless it is the same module.
bool BindLibrary(HMODULE module, VersionCheck check, std::string* diagnostic);

// The bound functions, or null before a module was bound. Any thread.
const LibraryFunctions* Library();

// The module bound, or null.
HMODULE BoundModule();

// The build a module reports, as text ("3.1344, Chromium 45.0.2454.101, API hash ...").
std::string DescribeModuleVersion(HMODULE module);

}  // namespace cefbind
