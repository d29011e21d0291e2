// Browsers, their hosts and the navigation history.
#pragma once

#include "capi/base.h"
#include "capi/value_types.h"

extern "C" {

// In the browser process any thread may call these; in the renderer only its main thread.
// Frame identifiers are 64-bit; the browser's own identifier is an int.
struct _cef_browser_t {
  cef_base_t base;
  // Browser process only.
  cef_browser_host_t*(CEF_CALLBACK* get_host)(struct _cef_browser_t* self);
  int(CEF_CALLBACK* can_go_back)(struct _cef_browser_t* self);
  void(CEF_CALLBACK* go_back)(struct _cef_browser_t* self);
  int(CEF_CALLBACK* can_go_forward)(struct _cef_browser_t* self);
  void(CEF_CALLBACK* go_forward)(struct _cef_browser_t* self);
  int(CEF_CALLBACK* is_loading)(struct _cef_browser_t* self);
  void(CEF_CALLBACK* reload)(struct _cef_browser_t* self);
  void(CEF_CALLBACK* reload_ignore_cache)(struct _cef_browser_t* self);
  void(CEF_CALLBACK* stop_load)(struct _cef_browser_t* self);
  int(CEF_CALLBACK* get_identifier)(struct _cef_browser_t* self);
  int(CEF_CALLBACK* is_same)(struct _cef_browser_t* self, struct _cef_browser_t* that);
  int(CEF_CALLBACK* is_popup)(struct _cef_browser_t* self);
  int(CEF_CALLBACK* has_document)(struct _cef_browser_t* self);
  cef_frame_t*(CEF_CALLBACK* get_main_frame)(struct _cef_browser_t* self);
  cef_frame_t*(CEF_CALLBACK* get_focused_frame)(struct _cef_browser_t* self);
  cef_frame_t*(CEF_CALLBACK* get_frame_byident)(struct _cef_browser_t* self, int64 identifier);
  cef_frame_t*(CEF_CALLBACK* get_frame)(struct _cef_browser_t* self, const cef_string_t* name);
  size_t(CEF_CALLBACK* get_frame_count)(struct _cef_browser_t* self);
  // `*identifiers_count` is the capacity of `identifiers` on entry and the number written on
  // return.
  void(CEF_CALLBACK* get_frame_identifiers)(struct _cef_browser_t* self,
                                            size_t* identifiers_count, int64* identifiers);
  void(CEF_CALLBACK* get_frame_names)(struct _cef_browser_t* self, cef_string_list_t names);
  int(CEF_CALLBACK* send_process_message)(struct _cef_browser_t* self,
                                          cef_process_id_t target_process,
                                          cef_process_message_t* message);
};

// Called on the UI thread, synchronously inside get_navigation_entries; the entry is valid for
// the call only. A zero result stops the visit.
struct _cef_navigation_entry_visitor_t {
  cef_base_t base;
  int(CEF_CALLBACK* visit)(struct _cef_navigation_entry_visitor_t* self,
                           cef_navigation_entry_t* entry, int current, int index, int total);
};

// Browser process only, any thread unless noted. Compared with later generations this build
// has no try_close_browser, has_dev_tools, get_visible_navigation_entry, download_image,
// accessibility, auto-resize or composition (IME) members, and it still carries the macOS
// text-input members (get_nstext_input_context, handle_key_event_*_text_input_client) in the
// middle of the structure on every platform: their slots must be there although Windows never
// calls them.
struct _cef_browser_host_t {
  cef_base_t base;
  cef_browser_t*(CEF_CALLBACK* get_browser)(struct _cef_browser_host_t* self);
  void(CEF_CALLBACK* close_browser)(struct _cef_browser_host_t* self, int force_close);
  void(CEF_CALLBACK* set_focus)(struct _cef_browser_host_t* self, int focus);
  void(CEF_CALLBACK* set_window_visibility)(struct _cef_browser_host_t* self, int visible);
  cef_window_handle_t(CEF_CALLBACK* get_window_handle)(struct _cef_browser_host_t* self);
  cef_window_handle_t(CEF_CALLBACK* get_opener_window_handle)(struct _cef_browser_host_t* self);
  cef_client_t*(CEF_CALLBACK* get_client)(struct _cef_browser_host_t* self);
  cef_request_context_t*(CEF_CALLBACK* get_request_context)(struct _cef_browser_host_t* self);
  // UI thread only (elsewhere it answers 0).
  double(CEF_CALLBACK* get_zoom_level)(struct _cef_browser_host_t* self);
  // Applied at once on the UI thread, posted there from any other.
  void(CEF_CALLBACK* set_zoom_level)(struct _cef_browser_host_t* self, double zoom_level);
  void(CEF_CALLBACK* run_file_dialog)(struct _cef_browser_host_t* self,
                                      cef_file_dialog_mode_t mode, const cef_string_t* title,
                                      const cef_string_t* default_file_path,
                                      cef_string_list_t accept_filters,
                                      int selected_accept_filter,
                                      cef_run_file_dialog_callback_t* callback);
  void(CEF_CALLBACK* start_download)(struct _cef_browser_host_t* self, const cef_string_t* url);
  void(CEF_CALLBACK* print)(struct _cef_browser_host_t* self);
  void(CEF_CALLBACK* print_to_pdf)(struct _cef_browser_host_t* self, const cef_string_t* path,
                                   const cef_pdf_print_settings_t* settings,
                                   cef_pdf_print_callback_t* callback);
  void(CEF_CALLBACK* find)(struct _cef_browser_host_t* self, int identifier,
                           const cef_string_t* search_text, int forward, int match_case,
                           int find_next);
  void(CEF_CALLBACK* stop_finding)(struct _cef_browser_host_t* self, int clear_selection);
  // `inspect_element_at` may be null.
  void(CEF_CALLBACK* show_dev_tools)(struct _cef_browser_host_t* self,
                                     const cef_window_info_t* window_info, cef_client_t* client,
                                     const cef_browser_settings_t* settings,
                                     const cef_point_t* inspect_element_at);
  void(CEF_CALLBACK* close_dev_tools)(struct _cef_browser_host_t* self);
  void(CEF_CALLBACK* get_navigation_entries)(struct _cef_browser_host_t* self,
                                             cef_navigation_entry_visitor_t* visitor,
                                             int current_only);
  void(CEF_CALLBACK* set_mouse_cursor_change_disabled)(struct _cef_browser_host_t* self,
                                                       int disabled);
  int(CEF_CALLBACK* is_mouse_cursor_change_disabled)(struct _cef_browser_host_t* self);
  void(CEF_CALLBACK* replace_misspelling)(struct _cef_browser_host_t* self,
                                          const cef_string_t* word);
  void(CEF_CALLBACK* add_word_to_dictionary)(struct _cef_browser_host_t* self,
                                             const cef_string_t* word);
  // From here to notify_move_or_resize_started: windowless browsers.
  int(CEF_CALLBACK* is_window_rendering_disabled)(struct _cef_browser_host_t* self);
  void(CEF_CALLBACK* was_resized)(struct _cef_browser_host_t* self);
  void(CEF_CALLBACK* was_hidden)(struct _cef_browser_host_t* self, int hidden);
  void(CEF_CALLBACK* notify_screen_info_changed)(struct _cef_browser_host_t* self);
  void(CEF_CALLBACK* invalidate)(struct _cef_browser_host_t* self,
                                 cef_paint_element_type_t type);
  void(CEF_CALLBACK* send_key_event)(struct _cef_browser_host_t* self,
                                     const cef_key_event_t* event);
  void(CEF_CALLBACK* send_mouse_click_event)(struct _cef_browser_host_t* self,
                                             const cef_mouse_event_t* event,
                                             cef_mouse_button_type_t type, int mouse_up,
                                             int click_count);
  void(CEF_CALLBACK* send_mouse_move_event)(struct _cef_browser_host_t* self,
                                            const cef_mouse_event_t* event, int mouse_leave);
  void(CEF_CALLBACK* send_mouse_wheel_event)(struct _cef_browser_host_t* self,
                                             const cef_mouse_event_t* event, int delta_x,
                                             int delta_y);
  void(CEF_CALLBACK* send_focus_event)(struct _cef_browser_host_t* self, int set_focus);
  void(CEF_CALLBACK* send_capture_lost_event)(struct _cef_browser_host_t* self);
  void(CEF_CALLBACK* notify_move_or_resize_started)(struct _cef_browser_host_t* self);
  // UI thread only.
  int(CEF_CALLBACK* get_windowless_frame_rate)(struct _cef_browser_host_t* self);
  void(CEF_CALLBACK* set_windowless_frame_rate)(struct _cef_browser_host_t* self,
                                                int frame_rate);
  // macOS only.
  cef_text_input_context_t(CEF_CALLBACK* get_nstext_input_context)(
      struct _cef_browser_host_t* self);
  void(CEF_CALLBACK* handle_key_event_before_text_input_client)(struct _cef_browser_host_t* self,
                                                                cef_event_handle_t key_event);
  void(CEF_CALLBACK* handle_key_event_after_text_input_client)(struct _cef_browser_host_t* self,
                                                               cef_event_handle_t key_event);
  // Drag and drop of windowless browsers.
  void(CEF_CALLBACK* drag_target_drag_enter)(struct _cef_browser_host_t* self,
                                             cef_drag_data_t* drag_data,
                                             const cef_mouse_event_t* event,
                                             cef_drag_operations_mask_t allowed_ops);
  void(CEF_CALLBACK* drag_target_drag_over)(struct _cef_browser_host_t* self,
                                            const cef_mouse_event_t* event,
                                            cef_drag_operations_mask_t allowed_ops);
  void(CEF_CALLBACK* drag_target_drag_leave)(struct _cef_browser_host_t* self);
  void(CEF_CALLBACK* drag_target_drop)(struct _cef_browser_host_t* self,
                                       const cef_mouse_event_t* event);
  void(CEF_CALLBACK* drag_source_ended_at)(struct _cef_browser_host_t* self, int x, int y,
                                           cef_drag_operations_mask_t op);
  void(CEF_CALLBACK* drag_source_system_drag_ended)(struct _cef_browser_host_t* self);
};

// One entry of the history, valid during the visitor's call.
struct _cef_navigation_entry_t {
  cef_base_t base;
  int(CEF_CALLBACK* is_valid)(struct _cef_navigation_entry_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_url)(struct _cef_navigation_entry_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_display_url)(struct _cef_navigation_entry_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_original_url)(struct _cef_navigation_entry_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_title)(struct _cef_navigation_entry_t* self);
  cef_transition_type_t(CEF_CALLBACK* get_transition_type)(struct _cef_navigation_entry_t* self);
  int(CEF_CALLBACK* has_post_data)(struct _cef_navigation_entry_t* self);
  cef_time_t(CEF_CALLBACK* get_completion_time)(struct _cef_navigation_entry_t* self);
  int(CEF_CALLBACK* get_http_status_code)(struct _cef_navigation_entry_t* self);
};

}  // extern "C"
