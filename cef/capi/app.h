// The application object, its two process handlers, the scheme registrar and the command line.
#pragma once

#include "capi/base.h"
#include "include/internal/cef_types_renderer.h"

extern "C" {

// Handed to cef_execute_process and cef_initialize; its getters are asked on several threads
// of the browser process (the resource bundle handler also in the renderer), the render
// process handler's getter on the renderer's main thread.
struct _cef_app_t {
  cef_base_t base;
  // `process_type` is empty in the browser process.
  void(CEF_CALLBACK* on_before_command_line_processing)(struct _cef_app_t* self,
                                                        const cef_string_t* process_type,
                                                        cef_command_line_t* command_line);
  // Main thread of every process; the registrar is valid for the call only.
  void(CEF_CALLBACK* on_register_custom_schemes)(struct _cef_app_t* self,
                                                 cef_scheme_registrar_t* registrar);
  cef_resource_bundle_handler_t*(CEF_CALLBACK* get_resource_bundle_handler)(
      struct _cef_app_t* self);
  cef_browser_process_handler_t*(CEF_CALLBACK* get_browser_process_handler)(
      struct _cef_app_t* self);
  cef_render_process_handler_t*(CEF_CALLBACK* get_render_process_handler)(
      struct _cef_app_t* self);
};

// Four members in this build: no message pump scheduling (on_schedule_message_pump_work) and
// no default client of later generations.
struct _cef_browser_process_handler_t {
  cef_base_t base;
  // UI thread, once the library's context is up.
  void(CEF_CALLBACK* on_context_initialized)(struct _cef_browser_process_handler_t* self);
  // UI thread for a renderer, IO thread for a GPU or plug-in process.
  void(CEF_CALLBACK* on_before_child_process_launch)(struct _cef_browser_process_handler_t* self,
                                                     cef_command_line_t* command_line);
  // IO thread; what is put in `extra_info` reaches the renderer's on_render_thread_created.
  void(CEF_CALLBACK* on_render_process_thread_created)(
      struct _cef_browser_process_handler_t* self, cef_list_value_t* extra_info);
  cef_print_handler_t*(CEF_CALLBACK* get_print_handler)(
      struct _cef_browser_process_handler_t* self);
};

// Called on the renderer's main thread (TID_RENDERER). This build still has
// on_web_kit_initialized and on_before_navigation, and on_process_message_received takes no
// frame.
struct _cef_render_process_handler_t {
  cef_base_t base;
  void(CEF_CALLBACK* on_render_thread_created)(struct _cef_render_process_handler_t* self,
                                               cef_list_value_t* extra_info);
  void(CEF_CALLBACK* on_web_kit_initialized)(struct _cef_render_process_handler_t* self);
  void(CEF_CALLBACK* on_browser_created)(struct _cef_render_process_handler_t* self,
                                         cef_browser_t* browser);
  void(CEF_CALLBACK* on_browser_destroyed)(struct _cef_render_process_handler_t* self,
                                           cef_browser_t* browser);
  cef_load_handler_t*(CEF_CALLBACK* get_load_handler)(struct _cef_render_process_handler_t* self);
  // Nonzero cancels the navigation.
  int(CEF_CALLBACK* on_before_navigation)(struct _cef_render_process_handler_t* self,
                                          cef_browser_t* browser, cef_frame_t* frame,
                                          cef_request_t* request,
                                          cef_navigation_type_t navigation_type,
                                          int is_redirect);
  void(CEF_CALLBACK* on_context_created)(struct _cef_render_process_handler_t* self,
                                         cef_browser_t* browser, cef_frame_t* frame,
                                         cef_v8context_t* context);
  void(CEF_CALLBACK* on_context_released)(struct _cef_render_process_handler_t* self,
                                          cef_browser_t* browser, cef_frame_t* frame,
                                          cef_v8context_t* context);
  // Only when the settings' uncaught_exception_stack_size is above 0.
  void(CEF_CALLBACK* on_uncaught_exception)(struct _cef_render_process_handler_t* self,
                                            cef_browser_t* browser, cef_frame_t* frame,
                                            cef_v8context_t* context,
                                            cef_v8exception_t* exception,
                                            cef_v8stack_trace_t* stack_trace);
  // `node` may be null; it is valid for the call only.
  void(CEF_CALLBACK* on_focused_node_changed)(struct _cef_render_process_handler_t* self,
                                              cef_browser_t* browser, cef_frame_t* frame,
                                              cef_domnode_t* node);
  int(CEF_CALLBACK* on_process_message_received)(struct _cef_render_process_handler_t* self,
                                                 cef_browser_t* browser,
                                                 cef_process_id_t source_process,
                                                 cef_process_message_t* message);
};

// Lent to on_register_custom_schemes for that call (it comes with a reference, like any
// argument). This build registers a scheme with three properties only.
struct _cef_scheme_registrar_t {
  cef_base_t base;
  // Nonzero when registered. Not for the built-in schemes (http, https, file, ftp, about, data).
  int(CEF_CALLBACK* add_custom_scheme)(struct _cef_scheme_registrar_t* self,
                                       const cef_string_t* scheme_name, int is_standard,
                                       int is_local, int is_display_isolated);
};

// Switch maps and argument lists are the library's string collections, filled by the callee.
struct _cef_command_line_t {
  cef_base_t base;
  int(CEF_CALLBACK* is_valid)(struct _cef_command_line_t* self);
  int(CEF_CALLBACK* is_read_only)(struct _cef_command_line_t* self);
  struct _cef_command_line_t*(CEF_CALLBACK* copy)(struct _cef_command_line_t* self);
  void(CEF_CALLBACK* init_from_argv)(struct _cef_command_line_t* self, int argc,
                                     const char* const* argv);
  void(CEF_CALLBACK* init_from_string)(struct _cef_command_line_t* self,
                                       const cef_string_t* command_line);
  void(CEF_CALLBACK* reset)(struct _cef_command_line_t* self);
  void(CEF_CALLBACK* get_argv)(struct _cef_command_line_t* self, cef_string_list_t argv);
  cef_string_userfree_t(CEF_CALLBACK* get_command_line_string)(struct _cef_command_line_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_program)(struct _cef_command_line_t* self);
  void(CEF_CALLBACK* set_program)(struct _cef_command_line_t* self, const cef_string_t* program);
  int(CEF_CALLBACK* has_switches)(struct _cef_command_line_t* self);
  int(CEF_CALLBACK* has_switch)(struct _cef_command_line_t* self, const cef_string_t* name);
  cef_string_userfree_t(CEF_CALLBACK* get_switch_value)(struct _cef_command_line_t* self,
                                                        const cef_string_t* name);
  void(CEF_CALLBACK* get_switches)(struct _cef_command_line_t* self,
                                   cef_string_map_t switches);
  void(CEF_CALLBACK* append_switch)(struct _cef_command_line_t* self, const cef_string_t* name);
  void(CEF_CALLBACK* append_switch_with_value)(struct _cef_command_line_t* self,
                                               const cef_string_t* name,
                                               const cef_string_t* value);
  int(CEF_CALLBACK* has_arguments)(struct _cef_command_line_t* self);
  void(CEF_CALLBACK* get_arguments)(struct _cef_command_line_t* self,
                                    cef_string_list_t arguments);
  void(CEF_CALLBACK* append_argument)(struct _cef_command_line_t* self,
                                      const cef_string_t* argument);
  void(CEF_CALLBACK* prepend_wrapper)(struct _cef_command_line_t* self,
                                      const cef_string_t* wrapper);
};

}  // extern "C"
