// The client of a browser and every handler it hands out, with the callbacks those handlers
// receive and call. Unless noted, the library calls all of these on the browser process's UI
// thread (the thread that runs its message loop work).
#pragma once

#include "capi/base.h"
#include "capi/value_types.h"

extern "C" {

// Fourteen getters, in this order, then the message entry. A null getter or a null result
// means the library's default for that family. This build has a geolocation handler getter
// and no getters of later generations.
struct _cef_client_t {
  cef_base_t base;
  cef_context_menu_handler_t*(CEF_CALLBACK* get_context_menu_handler)(struct _cef_client_t* self);
  cef_dialog_handler_t*(CEF_CALLBACK* get_dialog_handler)(struct _cef_client_t* self);
  cef_display_handler_t*(CEF_CALLBACK* get_display_handler)(struct _cef_client_t* self);
  // Without a download handler downloads are refused.
  cef_download_handler_t*(CEF_CALLBACK* get_download_handler)(struct _cef_client_t* self);
  cef_drag_handler_t*(CEF_CALLBACK* get_drag_handler)(struct _cef_client_t* self);
  cef_find_handler_t*(CEF_CALLBACK* get_find_handler)(struct _cef_client_t* self);
  cef_focus_handler_t*(CEF_CALLBACK* get_focus_handler)(struct _cef_client_t* self);
  // Without one, geolocation is denied.
  cef_geolocation_handler_t*(CEF_CALLBACK* get_geolocation_handler)(struct _cef_client_t* self);
  cef_jsdialog_handler_t*(CEF_CALLBACK* get_jsdialog_handler)(struct _cef_client_t* self);
  cef_keyboard_handler_t*(CEF_CALLBACK* get_keyboard_handler)(struct _cef_client_t* self);
  cef_life_span_handler_t*(CEF_CALLBACK* get_life_span_handler)(struct _cef_client_t* self);
  cef_load_handler_t*(CEF_CALLBACK* get_load_handler)(struct _cef_client_t* self);
  cef_render_handler_t*(CEF_CALLBACK* get_render_handler)(struct _cef_client_t* self);
  cef_request_handler_t*(CEF_CALLBACK* get_request_handler)(struct _cef_client_t* self);
  int(CEF_CALLBACK* on_process_message_received)(struct _cef_client_t* self,
                                                 cef_browser_t* browser,
                                                 cef_process_id_t source_process,
                                                 cef_process_message_t* message);
};

// Ends a context menu that run_context_menu took over: cont with the chosen command, or
// cancel. Made by the library.
struct _cef_run_context_menu_callback_t {
  cef_base_t base;
  void(CEF_CALLBACK* cont)(struct _cef_run_context_menu_callback_t* self, int command_id,
                           cef_event_flags_t event_flags);
  void(CEF_CALLBACK* cancel)(struct _cef_run_context_menu_callback_t* self);
};

// Params and model are valid for the call only. This build has no quick-menu (touch) members.
struct _cef_context_menu_handler_t {
  cef_base_t base;
  // `model` holds the default menu; clearing it shows none.
  void(CEF_CALLBACK* on_before_context_menu)(struct _cef_context_menu_handler_t* self,
                                             cef_browser_t* browser, cef_frame_t* frame,
                                             cef_context_menu_params_t* params,
                                             cef_menu_model_t* model);
  // Nonzero: the handler shows the menu and calls `callback`, now or later. Zero: the
  // library's native menu, whose modal loop runs inside one message loop work call.
  int(CEF_CALLBACK* run_context_menu)(struct _cef_context_menu_handler_t* self,
                                      cef_browser_t* browser, cef_frame_t* frame,
                                      cef_context_menu_params_t* params,
                                      cef_menu_model_t* model,
                                      cef_run_context_menu_callback_t* callback);
  // Nonzero when handled; zero for the library's own commands.
  int(CEF_CALLBACK* on_context_menu_command)(struct _cef_context_menu_handler_t* self,
                                             cef_browser_t* browser, cef_frame_t* frame,
                                             cef_context_menu_params_t* params, int command_id,
                                             cef_event_flags_t event_flags);
  void(CEF_CALLBACK* on_context_menu_dismissed)(struct _cef_context_menu_handler_t* self,
                                                cef_browser_t* browser, cef_frame_t* frame);
};

// Answers on_file_dialog, now or later. A null list is the same as cancel. Made by the
// library.
struct _cef_file_dialog_callback_t {
  cef_base_t base;
  void(CEF_CALLBACK* cont)(struct _cef_file_dialog_callback_t* self, int selected_accept_filter,
                           cef_string_list_t file_paths);
  void(CEF_CALLBACK* cancel)(struct _cef_file_dialog_callback_t* self);
};

struct _cef_dialog_handler_t {
  cef_base_t base;
  // Nonzero: the handler runs the dialog and calls `callback`. Zero: the library's dialog.
  int(CEF_CALLBACK* on_file_dialog)(struct _cef_dialog_handler_t* self, cef_browser_t* browser,
                                    cef_file_dialog_mode_t mode, const cef_string_t* title,
                                    const cef_string_t* default_file_path,
                                    cef_string_list_t accept_filters,
                                    int selected_accept_filter,
                                    cef_file_dialog_callback_t* callback);
};

// This build has no auto-resize, loading-progress or cursor members, and the console message
// carries no level.
struct _cef_display_handler_t {
  cef_base_t base;
  void(CEF_CALLBACK* on_address_change)(struct _cef_display_handler_t* self,
                                        cef_browser_t* browser, cef_frame_t* frame,
                                        const cef_string_t* url);
  void(CEF_CALLBACK* on_title_change)(struct _cef_display_handler_t* self,
                                      cef_browser_t* browser, const cef_string_t* title);
  void(CEF_CALLBACK* on_favicon_urlchange)(struct _cef_display_handler_t* self,
                                           cef_browser_t* browser, cef_string_list_t icon_urls);
  void(CEF_CALLBACK* on_fullscreen_mode_change)(struct _cef_display_handler_t* self,
                                                cef_browser_t* browser, int fullscreen);
  // `text` may be changed in place (then return zero); nonzero: the handler shows it.
  int(CEF_CALLBACK* on_tooltip)(struct _cef_display_handler_t* self, cef_browser_t* browser,
                                cef_string_t* text);
  void(CEF_CALLBACK* on_status_message)(struct _cef_display_handler_t* self,
                                        cef_browser_t* browser, const cef_string_t* value);
  // Nonzero keeps the message from the library's console output.
  int(CEF_CALLBACK* on_console_message)(struct _cef_display_handler_t* self,
                                        cef_browser_t* browser, const cef_string_t* message,
                                        const cef_string_t* source, int line);
};

// The download item is valid for the call only.
struct _cef_download_handler_t {
  cef_base_t base;
  // Without a call to callback->cont the download is dropped.
  void(CEF_CALLBACK* on_before_download)(struct _cef_download_handler_t* self,
                                         cef_browser_t* browser,
                                         cef_download_item_t* download_item,
                                         const cef_string_t* suggested_name,
                                         cef_before_download_callback_t* callback);
  // May come before and after on_before_download, many times.
  void(CEF_CALLBACK* on_download_updated)(struct _cef_download_handler_t* self,
                                          cef_browser_t* browser,
                                          cef_download_item_t* download_item,
                                          cef_download_item_callback_t* callback);
};

struct _cef_drag_handler_t {
  cef_base_t base;
  // Nonzero cancels the drag.
  int(CEF_CALLBACK* on_drag_enter)(struct _cef_drag_handler_t* self, cef_browser_t* browser,
                                   cef_drag_data_t* drag_data, cef_drag_operations_mask_t mask);
  void(CEF_CALLBACK* on_draggable_regions_changed)(struct _cef_drag_handler_t* self,
                                                   cef_browser_t* browser, size_t regions_count,
                                                   const cef_draggable_region_t* regions);
};

struct _cef_find_handler_t {
  cef_base_t base;
  void(CEF_CALLBACK* on_find_result)(struct _cef_find_handler_t* self, cef_browser_t* browser,
                                     int identifier, int count,
                                     const cef_rect_t* selection_rect,
                                     int active_match_ordinal, int final_update);
};

struct _cef_focus_handler_t {
  cef_base_t base;
  void(CEF_CALLBACK* on_take_focus)(struct _cef_focus_handler_t* self, cef_browser_t* browser,
                                    int next);
  // Nonzero refuses the focus.
  int(CEF_CALLBACK* on_set_focus)(struct _cef_focus_handler_t* self, cef_browser_t* browser,
                                  cef_focus_source_t source);
  void(CEF_CALLBACK* on_got_focus)(struct _cef_focus_handler_t* self, cef_browser_t* browser);
};

// Made by the library.
struct _cef_geolocation_callback_t {
  cef_base_t base;
  void(CEF_CALLBACK* cont)(struct _cef_geolocation_callback_t* self, int allow);
};

struct _cef_geolocation_handler_t {
  cef_base_t base;
  // Nonzero: the handler answers through `callback`; zero denies at once.
  int(CEF_CALLBACK* on_request_geolocation_permission)(struct _cef_geolocation_handler_t* self,
                                                       cef_browser_t* browser,
                                                       const cef_string_t* requesting_url,
                                                       int request_id,
                                                       cef_geolocation_callback_t* callback);
  void(CEF_CALLBACK* on_cancel_geolocation_permission)(struct _cef_geolocation_handler_t* self,
                                                       cef_browser_t* browser,
                                                       const cef_string_t* requesting_url,
                                                       int request_id);
};

// Answers a script dialog; `user_input` for prompts. Made by the library.
struct _cef_jsdialog_callback_t {
  cef_base_t base;
  void(CEF_CALLBACK* cont)(struct _cef_jsdialog_callback_t* self, int success,
                           const cef_string_t* user_input);
};

struct _cef_jsdialog_handler_t {
  cef_base_t base;
  // Nonzero: a dialog of the handler's (it calls `callback` when done) or the callback was
  // already called. Zero with *suppress_message set: the dialog is dropped. Zero otherwise:
  // the library's dialog.
  int(CEF_CALLBACK* on_jsdialog)(struct _cef_jsdialog_handler_t* self, cef_browser_t* browser,
                                 const cef_string_t* origin_url,
                                 const cef_string_t* accept_lang,
                                 cef_jsdialog_type_t dialog_type,
                                 const cef_string_t* message_text,
                                 const cef_string_t* default_prompt_text,
                                 cef_jsdialog_callback_t* callback, int* suppress_message);
  int(CEF_CALLBACK* on_before_unload_dialog)(struct _cef_jsdialog_handler_t* self,
                                             cef_browser_t* browser,
                                             const cef_string_t* message_text, int is_reload,
                                             cef_jsdialog_callback_t* callback);
  void(CEF_CALLBACK* on_reset_dialog_state)(struct _cef_jsdialog_handler_t* self,
                                            cef_browser_t* browser);
  void(CEF_CALLBACK* on_dialog_closed)(struct _cef_jsdialog_handler_t* self,
                                       cef_browser_t* browser);
};

// `os_event` is the window message, when there is one.
struct _cef_keyboard_handler_t {
  cef_base_t base;
  int(CEF_CALLBACK* on_pre_key_event)(struct _cef_keyboard_handler_t* self,
                                      cef_browser_t* browser, const cef_key_event_t* event,
                                      cef_event_handle_t os_event, int* is_keyboard_shortcut);
  int(CEF_CALLBACK* on_key_event)(struct _cef_keyboard_handler_t* self, cef_browser_t* browser,
                                  const cef_key_event_t* event, cef_event_handle_t os_event);
};

// UI thread, except on_before_popup, which this build calls on the IO thread. This build
// still has run_modal.
struct _cef_life_span_handler_t {
  cef_base_t base;
  // IO thread. Nonzero cancels the popup; otherwise the handler may change the window info,
  // the client (which starts as the opener's), the settings and *no_javascript_access.
  int(CEF_CALLBACK* on_before_popup)(struct _cef_life_span_handler_t* self,
                                     cef_browser_t* browser, cef_frame_t* frame,
                                     const cef_string_t* target_url,
                                     const cef_string_t* target_frame_name,
                                     cef_window_open_disposition_t target_disposition,
                                     int user_gesture, const cef_popup_features_t* popup_features,
                                     cef_window_info_t* window_info, cef_client_t** client,
                                     cef_browser_settings_t* settings,
                                     int* no_javascript_access);
  void(CEF_CALLBACK* on_after_created)(struct _cef_life_span_handler_t* self,
                                       cef_browser_t* browser);
  // Nonzero: the handler runs its own modal loop.
  int(CEF_CALLBACK* run_modal)(struct _cef_life_span_handler_t* self, cef_browser_t* browser);
  // Zero lets the library post WM_CLOSE to the browser window's top-level owner.
  int(CEF_CALLBACK* do_close)(struct _cef_life_span_handler_t* self, cef_browser_t* browser);
  void(CEF_CALLBACK* on_before_close)(struct _cef_life_span_handler_t* self,
                                      cef_browser_t* browser);
};

// Browser process UI thread, or the renderer's main thread when handed out by the render
// process handler. on_load_start has no transition type in this build.
struct _cef_load_handler_t {
  cef_base_t base;
  void(CEF_CALLBACK* on_loading_state_change)(struct _cef_load_handler_t* self,
                                              cef_browser_t* browser, int is_loading,
                                              int can_go_back, int can_go_forward);
  void(CEF_CALLBACK* on_load_start)(struct _cef_load_handler_t* self, cef_browser_t* browser,
                                    cef_frame_t* frame);
  void(CEF_CALLBACK* on_load_end)(struct _cef_load_handler_t* self, cef_browser_t* browser,
                                  cef_frame_t* frame, int http_status_code);
  void(CEF_CALLBACK* on_load_error)(struct _cef_load_handler_t* self, cef_browser_t* browser,
                                    cef_frame_t* frame, cef_errorcode_t error_code,
                                    const cef_string_t* error_text,
                                    const cef_string_t* failed_url);
};

// Windowless browsers only.
struct _cef_render_handler_t {
  cef_base_t base;
  int(CEF_CALLBACK* get_root_screen_rect)(struct _cef_render_handler_t* self,
                                          cef_browser_t* browser, cef_rect_t* rect);
  int(CEF_CALLBACK* get_view_rect)(struct _cef_render_handler_t* self, cef_browser_t* browser,
                                   cef_rect_t* rect);
  int(CEF_CALLBACK* get_screen_point)(struct _cef_render_handler_t* self,
                                      cef_browser_t* browser, int view_x, int view_y,
                                      int* screen_x, int* screen_y);
  // Nonzero when the handler filled `screen_info`.
  int(CEF_CALLBACK* get_screen_info)(struct _cef_render_handler_t* self,
                                     cef_browser_t* browser, cef_screen_info_t* screen_info);
  void(CEF_CALLBACK* on_popup_show)(struct _cef_render_handler_t* self, cef_browser_t* browser,
                                    int show);
  void(CEF_CALLBACK* on_popup_size)(struct _cef_render_handler_t* self, cef_browser_t* browser,
                                    const cef_rect_t* rect);
  // `buffer`: width * height BGRA pixels, top row first.
  void(CEF_CALLBACK* on_paint)(struct _cef_render_handler_t* self, cef_browser_t* browser,
                               cef_paint_element_type_t type, size_t dirty_rects_count,
                               const cef_rect_t* dirty_rects, const void* buffer, int width,
                               int height);
  // `custom_cursor_info` is meaningful for CT_CUSTOM only.
  void(CEF_CALLBACK* on_cursor_change)(struct _cef_render_handler_t* self,
                                       cef_browser_t* browser, cef_cursor_handle_t cursor,
                                       cef_cursor_type_t type,
                                       const cef_cursor_info_t* custom_cursor_info);
  int(CEF_CALLBACK* start_dragging)(struct _cef_render_handler_t* self, cef_browser_t* browser,
                                    cef_drag_data_t* drag_data,
                                    cef_drag_operations_mask_t allowed_ops, int x, int y);
  void(CEF_CALLBACK* update_drag_cursor)(struct _cef_render_handler_t* self,
                                         cef_browser_t* browser,
                                         cef_drag_operations_mask_t operation);
  void(CEF_CALLBACK* on_scroll_offset_changed)(struct _cef_render_handler_t* self,
                                               cef_browser_t* browser, double x, double y);
};

// Threads differ per member. This build has no response filter, no load-complete
// notification and no client certificate selection; on_before_browse has no user gesture,
// on_resource_redirect no response, and get_auth_credentials takes the frame.
struct _cef_request_handler_t {
  cef_base_t base;
  // UI thread. Nonzero cancels: the load ends in on_load_error with ERR_ABORTED.
  int(CEF_CALLBACK* on_before_browse)(struct _cef_request_handler_t* self,
                                      cef_browser_t* browser, cef_frame_t* frame,
                                      cef_request_t* request, int is_redirect);
  // UI thread, before on_before_browse, for navigations that might open elsewhere. Nonzero
  // cancels.
  int(CEF_CALLBACK* on_open_urlfrom_tab)(struct _cef_request_handler_t* self,
                                         cef_browser_t* browser, cef_frame_t* frame,
                                         const cef_string_t* target_url,
                                         cef_window_open_disposition_t target_disposition,
                                         int user_gesture);
  // IO thread; `request` may be changed. RV_CONTINUE_ASYNC waits for `callback`.
  cef_return_value_t(CEF_CALLBACK* on_before_resource_load)(struct _cef_request_handler_t* self,
                                                            cef_browser_t* browser,
                                                            cef_frame_t* frame,
                                                            cef_request_t* request,
                                                            cef_request_callback_t* callback);
  // IO thread.
  cef_resource_handler_t*(CEF_CALLBACK* get_resource_handler)(
      struct _cef_request_handler_t* self, cef_browser_t* browser, cef_frame_t* frame,
      cef_request_t* request);
  // IO thread; `new_url` may be changed in place.
  void(CEF_CALLBACK* on_resource_redirect)(struct _cef_request_handler_t* self,
                                           cef_browser_t* browser, cef_frame_t* frame,
                                           cef_request_t* request, cef_string_t* new_url);
  // IO thread. Nonzero after changing `request`: redirect or retry.
  int(CEF_CALLBACK* on_resource_response)(struct _cef_request_handler_t* self,
                                          cef_browser_t* browser, cef_frame_t* frame,
                                          cef_request_t* request, cef_response_t* response);
  // IO thread. Nonzero: `callback` answers, now or later; zero cancels.
  int(CEF_CALLBACK* get_auth_credentials)(struct _cef_request_handler_t* self,
                                          cef_browser_t* browser, cef_frame_t* frame,
                                          int is_proxy, const cef_string_t* host, int port,
                                          const cef_string_t* realm, const cef_string_t* scheme,
                                          cef_auth_callback_t* callback);
  // IO thread.
  int(CEF_CALLBACK* on_quota_request)(struct _cef_request_handler_t* self,
                                      cef_browser_t* browser, const cef_string_t* origin_url,
                                      int64 new_size, cef_request_callback_t* callback);
  // UI thread.
  void(CEF_CALLBACK* on_protocol_execution)(struct _cef_request_handler_t* self,
                                            cef_browser_t* browser, const cef_string_t* url,
                                            int* allow_os_execution);
  // UI thread. `callback` is null when the error cannot be overridden.
  int(CEF_CALLBACK* on_certificate_error)(struct _cef_request_handler_t* self,
                                          cef_browser_t* browser, cef_errorcode_t cert_error,
                                          const cef_string_t* request_url,
                                          cef_sslinfo_t* ssl_info,
                                          cef_request_callback_t* callback);
  void(CEF_CALLBACK* on_plugin_crashed)(struct _cef_request_handler_t* self,
                                        cef_browser_t* browser,
                                        const cef_string_t* plugin_path);
  void(CEF_CALLBACK* on_render_view_ready)(struct _cef_request_handler_t* self,
                                           cef_browser_t* browser);
  void(CEF_CALLBACK* on_render_process_terminated)(struct _cef_request_handler_t* self,
                                                   cef_browser_t* browser,
                                                   cef_termination_status_t status);
};

}  // extern "C"
