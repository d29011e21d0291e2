// The counted structures of the library's C interface, against the build the binding is
// written for (CEF 3.2454, x86-64 Windows).
//
// The library calls a structure's members by slot: cef_base_t (size and three function
// pointers, 32 bytes), then one 8-byte function pointer per member in declaration order. A
// member left out or put out of place shifts every later slot, and the library then calls the
// wrong function. The member counts and positions below were counted in that build's headers,
// not taken from our declarations: a missing, extra or misplaced member fails the build.
// Positions are 1-based among the function pointers after cef_base_t.
//
// The value structures of capi/value_types.h are checked the same way, with offsets worked out
// by hand (int, float and enumerations 4 bytes; double, pointers and size_t 8; cef_string_t 24;
// a 4-byte member before an 8-aligned one leaves 4 bytes of padding).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "capi/app.h"
#include "capi/base.h"
#include "capi/browser.h"
#include "capi/client.h"
#include "capi/download.h"
#include "capi/drag.h"
#include "capi/frame.h"
#include "capi/menu.h"
#include "capi/request.h"
#include "capi/task.h"
#include "capi/v8.h"
#include "capi/value_types.h"
#include "capi/values.h"

#define CHECK_SLOTS(type, n)                                                   \
  static_assert(sizeof(type) == sizeof(cef_base_t) + (n) * sizeof(void*),     \
                #type " does not have the " #n " members of 3.2454")
#define CHECK_SLOT(type, member, position)                                     \
  static_assert(offsetof(type, member) ==                                      \
                    sizeof(cef_base_t) + ((position) - 1) * sizeof(void*),     \
                #type "::" #member " is not member " #position " as in 3.2454")
#define CHECK_AT(type, member, offset) \
  static_assert(offsetof(type, member) == (offset), #type "::" #member " is not at " #offset)
#define CHECK_SIZE(type, bytes) \
  static_assert(sizeof(type) == (bytes), "sizeof(" #type ") is not " #bytes)

namespace {

// The counted base: size_t, then add_ref, release, has_one_ref.
static_assert(sizeof(void*) == 8, "x86-64");
CHECK_AT(cef_base_t, size, 0);
CHECK_AT(cef_base_t, add_ref, 8);
CHECK_AT(cef_base_t, release, 16);
CHECK_AT(cef_base_t, has_one_ref, 24);
CHECK_SIZE(cef_base_t, 32);

// Application and process handlers.
CHECK_SLOTS(cef_app_t, 5);
CHECK_SLOT(cef_app_t, on_before_command_line_processing, 1);
CHECK_SLOT(cef_app_t, get_render_process_handler, 5);
CHECK_SLOTS(cef_browser_process_handler_t, 4);
CHECK_SLOT(cef_browser_process_handler_t, get_print_handler, 4);
CHECK_SLOTS(cef_render_process_handler_t, 11);
CHECK_SLOT(cef_render_process_handler_t, on_web_kit_initialized, 2);
CHECK_SLOT(cef_render_process_handler_t, on_before_navigation, 6);
CHECK_SLOT(cef_render_process_handler_t, on_context_created, 7);
CHECK_SLOT(cef_render_process_handler_t, on_process_message_received, 11);
CHECK_SLOTS(cef_scheme_registrar_t, 1);
CHECK_SLOTS(cef_command_line_t, 20);
CHECK_SLOT(cef_command_line_t, get_switches, 14);
CHECK_SLOT(cef_command_line_t, prepend_wrapper, 20);

// Browsers.
CHECK_SLOTS(cef_browser_t, 21);
CHECK_SLOT(cef_browser_t, get_frame_byident, 16);
CHECK_SLOT(cef_browser_t, get_frame, 17);
CHECK_SLOT(cef_browser_t, send_process_message, 21);
CHECK_SLOTS(cef_browser_host_t, 46);
CHECK_SLOT(cef_browser_host_t, set_window_visibility, 4);
CHECK_SLOT(cef_browser_host_t, get_navigation_entries, 19);
CHECK_SLOT(cef_browser_host_t, get_nstext_input_context, 38);
CHECK_SLOT(cef_browser_host_t, drag_target_drag_enter, 41);
CHECK_SLOT(cef_browser_host_t, drag_source_system_drag_ended, 46);
CHECK_SLOTS(cef_navigation_entry_visitor_t, 1);
CHECK_SLOTS(cef_navigation_entry_t, 9);
CHECK_SLOT(cef_navigation_entry_t, get_completion_time, 8);
CHECK_SLOT(cef_navigation_entry_t, get_http_status_code, 9);

// Frames.
CHECK_SLOTS(cef_frame_t, 24);
CHECK_SLOT(cef_frame_t, get_v8context, 23);
CHECK_SLOT(cef_frame_t, visit_dom, 24);
CHECK_SLOTS(cef_string_visitor_t, 1);

// Requests and responses.
CHECK_SLOTS(cef_request_t, 17);
CHECK_SLOT(cef_request_t, get_resource_type, 15);
CHECK_SLOT(cef_request_t, get_identifier, 17);
CHECK_SLOTS(cef_post_data_t, 6);
CHECK_SLOT(cef_post_data_t, remove_elements, 6);
CHECK_SLOTS(cef_post_data_element_t, 8);
CHECK_SLOT(cef_post_data_element_t, get_bytes, 8);
CHECK_SLOTS(cef_response_t, 10);
CHECK_SLOT(cef_response_t, set_header_map, 10);
CHECK_SLOTS(cef_request_callback_t, 2);
CHECK_SLOTS(cef_auth_callback_t, 2);

// The client and its handlers.
CHECK_SLOTS(cef_client_t, 15);
CHECK_SLOT(cef_client_t, get_geolocation_handler, 8);
CHECK_SLOT(cef_client_t, get_request_handler, 14);
CHECK_SLOT(cef_client_t, on_process_message_received, 15);
CHECK_SLOTS(cef_run_context_menu_callback_t, 2);
CHECK_SLOTS(cef_context_menu_handler_t, 4);
CHECK_SLOT(cef_context_menu_handler_t, on_context_menu_dismissed, 4);
CHECK_SLOTS(cef_file_dialog_callback_t, 2);
CHECK_SLOTS(cef_dialog_handler_t, 1);
CHECK_SLOTS(cef_display_handler_t, 7);
CHECK_SLOT(cef_display_handler_t, on_tooltip, 5);
CHECK_SLOT(cef_display_handler_t, on_console_message, 7);
CHECK_SLOTS(cef_download_handler_t, 2);
CHECK_SLOTS(cef_drag_handler_t, 2);
CHECK_SLOTS(cef_find_handler_t, 1);
CHECK_SLOTS(cef_focus_handler_t, 3);
CHECK_SLOTS(cef_geolocation_callback_t, 1);
CHECK_SLOTS(cef_geolocation_handler_t, 2);
CHECK_SLOTS(cef_jsdialog_callback_t, 1);
CHECK_SLOTS(cef_jsdialog_handler_t, 4);
CHECK_SLOT(cef_jsdialog_handler_t, on_dialog_closed, 4);
CHECK_SLOTS(cef_keyboard_handler_t, 2);
CHECK_SLOTS(cef_life_span_handler_t, 5);
CHECK_SLOT(cef_life_span_handler_t, run_modal, 3);
CHECK_SLOT(cef_life_span_handler_t, on_before_close, 5);
CHECK_SLOTS(cef_load_handler_t, 4);
CHECK_SLOT(cef_load_handler_t, on_load_error, 4);
CHECK_SLOTS(cef_render_handler_t, 11);
CHECK_SLOT(cef_render_handler_t, on_cursor_change, 8);
CHECK_SLOT(cef_render_handler_t, on_scroll_offset_changed, 11);
CHECK_SLOTS(cef_request_handler_t, 13);
CHECK_SLOT(cef_request_handler_t, on_protocol_execution, 9);
CHECK_SLOT(cef_request_handler_t, on_plugin_crashed, 11);
CHECK_SLOT(cef_request_handler_t, on_render_process_terminated, 13);

// Menus.
CHECK_SLOTS(cef_menu_model_t, 49);
CHECK_SLOT(cef_menu_model_t, get_sub_menu, 28);
CHECK_SLOT(cef_menu_model_t, get_accelerator_at, 49);
CHECK_SLOTS(cef_context_menu_params_t, 20);
CHECK_SLOT(cef_context_menu_params_t, get_edit_state_flags, 18);
CHECK_SLOT(cef_context_menu_params_t, is_pepper_menu, 20);

// Drag data and downloads.
CHECK_SLOTS(cef_drag_data_t, 22);
CHECK_SLOT(cef_drag_data_t, get_file_contents, 13);
CHECK_SLOT(cef_drag_data_t, add_file, 22);
CHECK_SLOTS(cef_download_item_t, 17);
CHECK_SLOT(cef_download_item_t, get_start_time, 9);
CHECK_SLOT(cef_download_item_t, get_mime_type, 17);
CHECK_SLOTS(cef_before_download_callback_t, 1);
CHECK_SLOTS(cef_download_item_callback_t, 3);
CHECK_SLOT(cef_download_item_callback_t, resume, 3);

// Script values.
CHECK_SLOTS(cef_v8context_t, 9);
CHECK_SLOT(cef_v8context_t, eval, 9);
CHECK_SLOTS(cef_v8handler_t, 1);
CHECK_SLOTS(cef_v8accessor_t, 2);
CHECK_SLOTS(cef_v8exception_t, 8);
CHECK_SLOT(cef_v8exception_t, get_end_column, 8);
CHECK_SLOTS(cef_v8value_t, 44);
CHECK_SLOT(cef_v8value_t, get_date_value, 18);
CHECK_SLOT(cef_v8value_t, set_user_data, 36);
CHECK_SLOT(cef_v8value_t, execute_function_with_context, 44);
CHECK_SLOTS(cef_v8stack_trace_t, 3);
CHECK_SLOTS(cef_v8stack_frame_t, 8);
CHECK_SLOT(cef_v8stack_frame_t, is_constructor, 8);

// Values and tasks.
CHECK_SLOTS(cef_list_value_t, 28);
CHECK_SLOT(cef_list_value_t, set_list, 28);
CHECK_SLOTS(cef_dictionary_value_t, 29);
CHECK_SLOT(cef_dictionary_value_t, get_value, 13);
CHECK_SLOT(cef_dictionary_value_t, set_list, 29);
CHECK_SLOTS(cef_binary_value_t, 7);
CHECK_SLOT(cef_binary_value_t, get_data, 7);
CHECK_SLOTS(cef_value_t, 22);
CHECK_SLOT(cef_value_t, get_list, 14);
CHECK_SLOT(cef_value_t, set_list, 22);
CHECK_SLOTS(cef_process_message_t, 5);
CHECK_SLOTS(cef_task_t, 1);

// Value structures. Enumerations are int-sized.
static_assert(sizeof(cef_file_dialog_mode_t) == 4 && sizeof(cef_cursor_type_t) == 4 &&
                  sizeof(cef_postdataelement_type_t) == 4 &&
                  sizeof(cef_pdf_print_margin_type_t) == 4,
              "enumerations are 4 bytes");

// cef_time_t: eight ints.
CHECK_AT(cef_time_t, year, 0);
CHECK_AT(cef_time_t, month, 4);
CHECK_AT(cef_time_t, day_of_week, 8);
CHECK_AT(cef_time_t, day_of_month, 12);
CHECK_AT(cef_time_t, hour, 16);
CHECK_AT(cef_time_t, minute, 20);
CHECK_AT(cef_time_t, second, 24);
CHECK_AT(cef_time_t, millisecond, 28);
CHECK_SIZE(cef_time_t, 32);

// cef_screen_info_t: float, three ints, two 16-byte rectangles.
CHECK_AT(cef_screen_info_t, device_scale_factor, 0);
CHECK_AT(cef_screen_info_t, depth, 4);
CHECK_AT(cef_screen_info_t, depth_per_component, 8);
CHECK_AT(cef_screen_info_t, is_monochrome, 12);
CHECK_AT(cef_screen_info_t, rect, 16);
CHECK_AT(cef_screen_info_t, available_rect, 32);
CHECK_SIZE(cef_screen_info_t, 48);

// cef_cursor_info_t: hotspot 0..8, scale 8 (+4 padding), buffer 16, size 24..32.
CHECK_AT(cef_cursor_info_t, hotspot, 0);
CHECK_AT(cef_cursor_info_t, image_scale_factor, 8);
CHECK_AT(cef_cursor_info_t, buffer, 16);
CHECK_AT(cef_cursor_info_t, size, 24);
CHECK_SIZE(cef_cursor_info_t, 32);

// cef_pdf_print_settings_t: two strings 0..48, page size 48 and 52, margins 56..88, then five
// 4-byte members 88..108, padded to 112.
CHECK_AT(cef_pdf_print_settings_t, header_footer_title, 0);
CHECK_AT(cef_pdf_print_settings_t, header_footer_url, 24);
CHECK_AT(cef_pdf_print_settings_t, page_width, 48);
CHECK_AT(cef_pdf_print_settings_t, page_height, 52);
CHECK_AT(cef_pdf_print_settings_t, margin_top, 56);
CHECK_AT(cef_pdf_print_settings_t, margin_right, 64);
CHECK_AT(cef_pdf_print_settings_t, margin_bottom, 72);
CHECK_AT(cef_pdf_print_settings_t, margin_left, 80);
CHECK_AT(cef_pdf_print_settings_t, margin_type, 88);
CHECK_AT(cef_pdf_print_settings_t, header_footer_enabled, 92);
CHECK_AT(cef_pdf_print_settings_t, selection_only, 96);
CHECK_AT(cef_pdf_print_settings_t, landscape, 100);
CHECK_AT(cef_pdf_print_settings_t, backgrounds_enabled, 104);
CHECK_SIZE(cef_pdf_print_settings_t, 112);

// Enumerators that cross the interface as numbers.
static_assert(FILE_DIALOG_SAVE == 3 && FILE_DIALOG_OVERWRITEPROMPT_FLAG == 0x01000000 &&
                  FILE_DIALOG_HIDEREADONLY_FLAG == 0x02000000,
              "file dialog modes");
static_assert(PDE_TYPE_FILE == 2, "post data element types");
static_assert(CT_NOTALLOWED == 38 && CT_CUSTOM == 43, "cursor types");
static_assert(PDF_PRINT_MARGIN_CUSTOM == 3, "margin types");

// A structure made for a shorter version of itself (base.size ending before a member) lacks
// that member, however its bytes read: the library's rule, and the binding's through
// IsPresent. The slot positions are those above.
template <class S, class M>
void ExpectCutAtSlot(M S::*member, size_t position, const char* name) {
  SCOPED_TRACE(name);
  S s;
  std::memset(&s, 0xAB, sizeof s);  // every slot non-null
  cef_base_t* base = reinterpret_cast<cef_base_t*>(&s);

  base->size = sizeof(cef_base_t) + (position - 1) * sizeof(void*);
  EXPECT_FALSE(cefbind::IsPresent(&s, member)) << "the structure ends before the member";
  base->size += sizeof(void*);
  EXPECT_TRUE(cefbind::IsPresent(&s, member)) << "the structure ends with the member";
  base->size = sizeof(S);
  EXPECT_TRUE(cefbind::IsPresent(&s, member));
  s.*member = nullptr;
  EXPECT_FALSE(cefbind::IsPresent(&s, member)) << "a null member is missing";
}

TEST(CapiLayout, AMemberPastTheMakersSizeIsMissing) {
  ExpectCutAtSlot(&cef_browser_host_t::drag_source_system_drag_ended, 46,
                  "cef_browser_host_t::drag_source_system_drag_ended");
  ExpectCutAtSlot(&cef_browser_host_t::get_navigation_entries, 19,
                  "cef_browser_host_t::get_navigation_entries");
  ExpectCutAtSlot(&cef_life_span_handler_t::on_before_close, 5,
                  "cef_life_span_handler_t::on_before_close");
  ExpectCutAtSlot(&cef_request_handler_t::on_render_process_terminated, 13,
                  "cef_request_handler_t::on_render_process_terminated");
  ExpectCutAtSlot(&cef_client_t::get_request_handler, 14, "cef_client_t::get_request_handler");
  ExpectCutAtSlot(&cef_render_process_handler_t::on_process_message_received, 11,
                  "cef_render_process_handler_t::on_process_message_received");
  ExpectCutAtSlot(&cef_v8value_t::execute_function_with_context, 44,
                  "cef_v8value_t::execute_function_with_context");

  EXPECT_FALSE(cefbind::IsPresent(static_cast<const cef_frame_t*>(nullptr),
                                  &cef_frame_t::visit_dom));
}

}  // namespace
