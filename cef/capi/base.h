// The C interface of the CEF library, as the build this project runs on defines it: CEF
// 3.2454.1344 (Chromium 45.0.2454.101), x86-64 Windows. These declarations are the project's
// own, written for the subset it uses; member order and types follow that build exactly,
// since the library reads and calls them by position.
//
// Every counted structure begins with cef_base_t. Its `size` is the size of the structure as
// its maker knows it: a member whose end lies past `size`, or whose function pointer is null,
// counts as missing (IsPresent below). The value structures (settings, window info, events,
// points) are the C++ API's own (include/internal/), whose layouts are this build's; the few
// that the C++ API does not carry (times, screen and cursor descriptions, PDF settings) are in
// capi/value_types.h.
//
// Counting rules of the interface:
// - a structure handed to a callee as an argument carries one reference, which the callee
//   owns and must release;
// - a structure returned from a function carries one reference, which the caller owns;
// - `self` carries none.
// Strings: cef_string_t is UTF-16 with a destructor member (freed by whoever made it);
// `const cef_string_t*` arguments are borrowed; a cef_string_userfree_t result belongs to the
// caller, who frees it with the library's cef_string_userfree_utf16_free.
#pragma once

#include <cstddef>
#include <cstdint>

#include "include/internal/cef_string.h"
#include "include/internal/cef_types.h"
#include "include/internal/cef_types_wrappers.h"
#include "include/internal/cef_win.h"

// The library's calling convention (the only one on x86-64).
#define CEF_CALLBACK __stdcall

extern "C" {

typedef struct _cef_base_t {
  size_t size;
  void(CEF_CALLBACK* add_ref)(struct _cef_base_t* self);
  int(CEF_CALLBACK* release)(struct _cef_base_t* self);
  int(CEF_CALLBACK* has_one_ref)(struct _cef_base_t* self);
} cef_base_t;

typedef cef_string_utf16_t* cef_string_userfree_utf16_t;
typedef cef_string_userfree_utf16_t cef_string_userfree_t;

// Opaque string collections, made and read only through the library's functions.
typedef void* cef_string_list_t;
typedef void* cef_string_map_t;
typedef void* cef_string_multimap_t;

// Every counted structure of the interface, for declarations that only pass pointers. Those
// that no capi header declares in full (resource bundle and print handlers, run-file-dialog
// and PDF callbacks, SSL info, resource handler, stream writer, DOM, task runner, request
// context) are passed through as they come.
typedef struct _cef_app_t cef_app_t;
typedef struct _cef_auth_callback_t cef_auth_callback_t;
typedef struct _cef_before_download_callback_t cef_before_download_callback_t;
typedef struct _cef_binary_value_t cef_binary_value_t;
typedef struct _cef_browser_host_t cef_browser_host_t;
typedef struct _cef_browser_process_handler_t cef_browser_process_handler_t;
typedef struct _cef_browser_t cef_browser_t;
typedef struct _cef_client_t cef_client_t;
typedef struct _cef_command_line_t cef_command_line_t;
typedef struct _cef_context_menu_handler_t cef_context_menu_handler_t;
typedef struct _cef_context_menu_params_t cef_context_menu_params_t;
typedef struct _cef_dialog_handler_t cef_dialog_handler_t;
typedef struct _cef_dictionary_value_t cef_dictionary_value_t;
typedef struct _cef_display_handler_t cef_display_handler_t;
typedef struct _cef_domnode_t cef_domnode_t;
typedef struct _cef_domvisitor_t cef_domvisitor_t;
typedef struct _cef_download_handler_t cef_download_handler_t;
typedef struct _cef_download_item_callback_t cef_download_item_callback_t;
typedef struct _cef_download_item_t cef_download_item_t;
typedef struct _cef_drag_data_t cef_drag_data_t;
typedef struct _cef_drag_handler_t cef_drag_handler_t;
typedef struct _cef_file_dialog_callback_t cef_file_dialog_callback_t;
typedef struct _cef_find_handler_t cef_find_handler_t;
typedef struct _cef_focus_handler_t cef_focus_handler_t;
typedef struct _cef_frame_t cef_frame_t;
typedef struct _cef_geolocation_callback_t cef_geolocation_callback_t;
typedef struct _cef_geolocation_handler_t cef_geolocation_handler_t;
typedef struct _cef_jsdialog_callback_t cef_jsdialog_callback_t;
typedef struct _cef_jsdialog_handler_t cef_jsdialog_handler_t;
typedef struct _cef_keyboard_handler_t cef_keyboard_handler_t;
typedef struct _cef_life_span_handler_t cef_life_span_handler_t;
typedef struct _cef_list_value_t cef_list_value_t;
typedef struct _cef_load_handler_t cef_load_handler_t;
typedef struct _cef_menu_model_t cef_menu_model_t;
typedef struct _cef_navigation_entry_t cef_navigation_entry_t;
typedef struct _cef_navigation_entry_visitor_t cef_navigation_entry_visitor_t;
typedef struct _cef_pdf_print_callback_t cef_pdf_print_callback_t;
typedef struct _cef_post_data_element_t cef_post_data_element_t;
typedef struct _cef_post_data_t cef_post_data_t;
typedef struct _cef_print_handler_t cef_print_handler_t;
typedef struct _cef_process_message_t cef_process_message_t;
typedef struct _cef_render_handler_t cef_render_handler_t;
typedef struct _cef_render_process_handler_t cef_render_process_handler_t;
typedef struct _cef_request_callback_t cef_request_callback_t;
typedef struct _cef_request_context_t cef_request_context_t;
typedef struct _cef_request_handler_t cef_request_handler_t;
typedef struct _cef_request_t cef_request_t;
typedef struct _cef_resource_bundle_handler_t cef_resource_bundle_handler_t;
typedef struct _cef_resource_handler_t cef_resource_handler_t;
typedef struct _cef_response_t cef_response_t;
typedef struct _cef_run_context_menu_callback_t cef_run_context_menu_callback_t;
typedef struct _cef_run_file_dialog_callback_t cef_run_file_dialog_callback_t;
typedef struct _cef_scheme_registrar_t cef_scheme_registrar_t;
typedef struct _cef_sslinfo_t cef_sslinfo_t;
typedef struct _cef_stream_writer_t cef_stream_writer_t;
typedef struct _cef_string_visitor_t cef_string_visitor_t;
typedef struct _cef_task_runner_t cef_task_runner_t;
typedef struct _cef_task_t cef_task_t;
typedef struct _cef_v8accessor_t cef_v8accessor_t;
typedef struct _cef_v8context_t cef_v8context_t;
typedef struct _cef_v8exception_t cef_v8exception_t;
typedef struct _cef_v8handler_t cef_v8handler_t;
typedef struct _cef_v8stack_frame_t cef_v8stack_frame_t;
typedef struct _cef_v8stack_trace_t cef_v8stack_trace_t;
typedef struct _cef_v8value_t cef_v8value_t;
typedef struct _cef_value_t cef_value_t;

}  // extern "C"

namespace cefbind {

// True when the structure `s` (whose maker set base.size) has the member at `member` and, for
// a function pointer, a non-null one: the library's own test before an optional call.
template <class S, class M>
inline bool IsPresent(const S* s, M S::*member) {
  if (s == nullptr) return false;
  const cef_base_t* base = reinterpret_cast<const cef_base_t*>(s);
  const char* start = reinterpret_cast<const char*>(s);
  const char* at = reinterpret_cast<const char*>(&(s->*member));
  if (static_cast<size_t>(at - start) + sizeof(M) > base->size) return false;
  return (s->*member) != nullptr;
}

}  // namespace cefbind
