// The value structures that cross the library's C interface, against CEF 3.2454's layout.
//
// The library reads these structures through a pointer, so a member out of place is a wrong
// value far from its cause. Every number below is worked out by hand from 3.2454's member order
// and types for x86-64 Windows (LLP64): int, enumerations, DWORD and cef_color_t are 4 bytes;
// char16 (wchar_t) 2; pointers, handles and size_t 8; cef_string_t is {str, length, dtor}, three
// 8-byte members, 24 bytes aligned to 8. A 4-byte member followed by an 8-aligned one leaves 4
// bytes of padding.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstddef>
#include <cstring>

#include "include/internal/cef_string.h"
#include "include/internal/cef_types.h"
#include "include/internal/cef_types_wrappers.h"
#include "include/internal/cef_win.h"

#define CHECK_AT(type, member, offset) \
  static_assert(offsetof(type, member) == (offset), #type "::" #member " is not where 3.2454 has it")
#define CHECK_SIZE(type, bytes) static_assert(sizeof(type) == (bytes), "sizeof(" #type ") is not 3.2454's")

namespace {

// cef_string_t: 0 str, 8 length, 16 dtor.
CHECK_AT(cef_string_t, str, 0);
CHECK_AT(cef_string_t, length, 8);
CHECK_AT(cef_string_t, dtor, 16);
CHECK_SIZE(cef_string_t, 24);
static_assert(alignof(cef_string_t) == 8, "cef_string_t is 8-aligned");
static_assert(sizeof(char16) == 2, "char16 is UTF-16");

// Enumerations are int-sized members (the two with values above INT_MAX are unsigned ints).
static_assert(sizeof(cef_state_t) == 4 && sizeof(cef_log_severity_t) == 4 &&
                  sizeof(cef_key_event_type_t) == 4 && sizeof(cef_drag_operations_mask_t) == 4 &&
                  sizeof(cef_transition_type_t) == 4,
              "enumerations are 4 bytes");

// cef_main_args_t: one HINSTANCE.
CHECK_AT(cef_main_args_t, instance, 0);
CHECK_SIZE(cef_main_args_t, 8);

// cef_window_info_t: ex_style 0 (+4 padding), window_name 8..32, style 32, x 36, y 40, width 44,
// height 48 (+4 padding), parent_window 56, menu 64, windowless_rendering_enabled 72,
// transparent_painting_enabled 76, window 80, end 88.
CHECK_AT(cef_window_info_t, ex_style, 0);
CHECK_AT(cef_window_info_t, window_name, 8);
CHECK_AT(cef_window_info_t, style, 32);
CHECK_AT(cef_window_info_t, x, 36);
CHECK_AT(cef_window_info_t, y, 40);
CHECK_AT(cef_window_info_t, width, 44);
CHECK_AT(cef_window_info_t, height, 48);
CHECK_AT(cef_window_info_t, parent_window, 56);
CHECK_AT(cef_window_info_t, menu, 64);
CHECK_AT(cef_window_info_t, windowless_rendering_enabled, 72);
CHECK_AT(cef_window_info_t, transparent_painting_enabled, 76);
CHECK_AT(cef_window_info_t, window, 80);
CHECK_SIZE(cef_window_info_t, 88);

// Geometry: four-byte ints in order.
CHECK_AT(cef_point_t, x, 0);
CHECK_AT(cef_point_t, y, 4);
CHECK_SIZE(cef_point_t, 8);
CHECK_AT(cef_rect_t, x, 0);
CHECK_AT(cef_rect_t, y, 4);
CHECK_AT(cef_rect_t, width, 8);
CHECK_AT(cef_rect_t, height, 12);
CHECK_SIZE(cef_rect_t, 16);
CHECK_AT(cef_size_t, width, 0);
CHECK_AT(cef_size_t, height, 4);
CHECK_SIZE(cef_size_t, 8);
CHECK_AT(cef_draggable_region_t, bounds, 0);
CHECK_AT(cef_draggable_region_t, draggable, 16);
CHECK_SIZE(cef_draggable_region_t, 20);

// cef_key_event_t: type 0, modifiers 4, windows_key_code 8, native_key_code 12, is_system_key 16,
// character 20 and unmodified_character 22 (two bytes each), focus_on_editable_field 24, end 28.
CHECK_AT(cef_key_event_t, type, 0);
CHECK_AT(cef_key_event_t, modifiers, 4);
CHECK_AT(cef_key_event_t, windows_key_code, 8);
CHECK_AT(cef_key_event_t, native_key_code, 12);
CHECK_AT(cef_key_event_t, is_system_key, 16);
CHECK_AT(cef_key_event_t, character, 20);
CHECK_AT(cef_key_event_t, unmodified_character, 22);
CHECK_AT(cef_key_event_t, focus_on_editable_field, 24);
CHECK_SIZE(cef_key_event_t, 28);

CHECK_AT(cef_mouse_event_t, x, 0);
CHECK_AT(cef_mouse_event_t, y, 4);
CHECK_AT(cef_mouse_event_t, modifiers, 8);
CHECK_SIZE(cef_mouse_event_t, 12);

// cef_popup_features_t: sixteen ints 0..64, then the string-list handle 64..72.
CHECK_AT(cef_popup_features_t, x, 0);
CHECK_AT(cef_popup_features_t, xSet, 4);
CHECK_AT(cef_popup_features_t, y, 8);
CHECK_AT(cef_popup_features_t, ySet, 12);
CHECK_AT(cef_popup_features_t, width, 16);
CHECK_AT(cef_popup_features_t, widthSet, 20);
CHECK_AT(cef_popup_features_t, height, 24);
CHECK_AT(cef_popup_features_t, heightSet, 28);
CHECK_AT(cef_popup_features_t, menuBarVisible, 32);
CHECK_AT(cef_popup_features_t, statusBarVisible, 36);
CHECK_AT(cef_popup_features_t, toolBarVisible, 40);
CHECK_AT(cef_popup_features_t, locationBarVisible, 44);
CHECK_AT(cef_popup_features_t, scrollbarsVisible, 48);
CHECK_AT(cef_popup_features_t, resizable, 52);
CHECK_AT(cef_popup_features_t, fullscreen, 56);
CHECK_AT(cef_popup_features_t, dialog, 60);
CHECK_AT(cef_popup_features_t, additionalFeatures, 64);
CHECK_SIZE(cef_popup_features_t, 72);

// cef_settings_t:
//   0 size; 8 single_process; 12 no_sandbox; 16..40 browser_subprocess_path;
//   40 multi_threaded_message_loop; 44 windowless_rendering_enabled;
//   48 command_line_args_disabled (+4); 56..80 cache_path; 80..104 user_data_path;
//   104 persist_session_cookies (+4); 112 user_agent; 136 product_version; 160 locale;
//   184..208 log_file; 208 log_severity (+4); 216 javascript_flags; 240 resources_dir_path;
//   264..288 locales_dir_path; 288 pack_loading_disabled; 292 remote_debugging_port;
//   296 uncaught_exception_stack_size; 300 context_safety_implementation;
//   304 ignore_certificate_errors; 308 background_color; 312..336 accept_language_list.
CHECK_AT(cef_settings_t, size, 0);
CHECK_AT(cef_settings_t, single_process, 8);
CHECK_AT(cef_settings_t, no_sandbox, 12);
CHECK_AT(cef_settings_t, browser_subprocess_path, 16);
CHECK_AT(cef_settings_t, multi_threaded_message_loop, 40);
CHECK_AT(cef_settings_t, windowless_rendering_enabled, 44);
CHECK_AT(cef_settings_t, command_line_args_disabled, 48);
CHECK_AT(cef_settings_t, cache_path, 56);
CHECK_AT(cef_settings_t, user_data_path, 80);
CHECK_AT(cef_settings_t, persist_session_cookies, 104);
CHECK_AT(cef_settings_t, user_agent, 112);
CHECK_AT(cef_settings_t, product_version, 136);
CHECK_AT(cef_settings_t, locale, 160);
CHECK_AT(cef_settings_t, log_file, 184);
CHECK_AT(cef_settings_t, log_severity, 208);
CHECK_AT(cef_settings_t, javascript_flags, 216);
CHECK_AT(cef_settings_t, resources_dir_path, 240);
CHECK_AT(cef_settings_t, locales_dir_path, 264);
CHECK_AT(cef_settings_t, pack_loading_disabled, 288);
CHECK_AT(cef_settings_t, remote_debugging_port, 292);
CHECK_AT(cef_settings_t, uncaught_exception_stack_size, 296);
CHECK_AT(cef_settings_t, context_safety_implementation, 300);
CHECK_AT(cef_settings_t, ignore_certificate_errors, 304);
CHECK_AT(cef_settings_t, background_color, 308);
CHECK_AT(cef_settings_t, accept_language_list, 312);
CHECK_SIZE(cef_settings_t, 336);

// cef_browser_settings_t:
//   0 size; 8 windowless_frame_rate (+4); six font families 16, 40, 64, 88, 112, 136..160;
//   four font sizes 160, 164, 168, 172; 176..200 default_encoding; twenty states from 200 to
//   280 (remote_fonts, javascript, javascript_open_windows, javascript_close_windows,
//   javascript_access_clipboard, javascript_dom_paste, caret_browsing, java, plugins,
//   universal_access_from_file_urls, file_access_from_file_urls, web_security, image_loading,
//   image_shrink_standalone_to_fit, text_area_resize, tab_to_links, local_storage, databases,
//   application_cache, webgl); 280 background_color (+4); 288..312 accept_language_list.
CHECK_AT(cef_browser_settings_t, size, 0);
CHECK_AT(cef_browser_settings_t, windowless_frame_rate, 8);
CHECK_AT(cef_browser_settings_t, standard_font_family, 16);
CHECK_AT(cef_browser_settings_t, fixed_font_family, 40);
CHECK_AT(cef_browser_settings_t, serif_font_family, 64);
CHECK_AT(cef_browser_settings_t, sans_serif_font_family, 88);
CHECK_AT(cef_browser_settings_t, cursive_font_family, 112);
CHECK_AT(cef_browser_settings_t, fantasy_font_family, 136);
CHECK_AT(cef_browser_settings_t, default_font_size, 160);
CHECK_AT(cef_browser_settings_t, default_fixed_font_size, 164);
CHECK_AT(cef_browser_settings_t, minimum_font_size, 168);
CHECK_AT(cef_browser_settings_t, minimum_logical_font_size, 172);
CHECK_AT(cef_browser_settings_t, default_encoding, 176);
CHECK_AT(cef_browser_settings_t, remote_fonts, 200);
CHECK_AT(cef_browser_settings_t, javascript, 204);
CHECK_AT(cef_browser_settings_t, javascript_open_windows, 208);
CHECK_AT(cef_browser_settings_t, javascript_close_windows, 212);
CHECK_AT(cef_browser_settings_t, javascript_access_clipboard, 216);
CHECK_AT(cef_browser_settings_t, javascript_dom_paste, 220);
CHECK_AT(cef_browser_settings_t, caret_browsing, 224);
CHECK_AT(cef_browser_settings_t, java, 228);
CHECK_AT(cef_browser_settings_t, plugins, 232);
CHECK_AT(cef_browser_settings_t, universal_access_from_file_urls, 236);
CHECK_AT(cef_browser_settings_t, file_access_from_file_urls, 240);
CHECK_AT(cef_browser_settings_t, web_security, 244);
CHECK_AT(cef_browser_settings_t, image_loading, 248);
CHECK_AT(cef_browser_settings_t, image_shrink_standalone_to_fit, 252);
CHECK_AT(cef_browser_settings_t, text_area_resize, 256);
CHECK_AT(cef_browser_settings_t, tab_to_links, 260);
CHECK_AT(cef_browser_settings_t, local_storage, 264);
CHECK_AT(cef_browser_settings_t, databases, 268);
CHECK_AT(cef_browser_settings_t, application_cache, 272);
CHECK_AT(cef_browser_settings_t, webgl, 276);
CHECK_AT(cef_browser_settings_t, background_color, 280);
CHECK_AT(cef_browser_settings_t, accept_language_list, 288);
CHECK_SIZE(cef_browser_settings_t, 312);

// The value classes add no data to their structures (CefSettings aside: its members for the
// callers follow the structure, tested below).
CHECK_SIZE(CefMainArgs, 8);
CHECK_SIZE(CefWindowInfo, 88);
CHECK_SIZE(CefBrowserSettings, 312);
CHECK_SIZE(CefPoint, 8);
CHECK_SIZE(CefRect, 16);
CHECK_SIZE(CefSize, 8);
CHECK_SIZE(CefDraggableRegion, 20);
CHECK_SIZE(CefKeyEvent, 28);
CHECK_SIZE(CefMouseEvent, 12);
CHECK_SIZE(CefPopupFeatures, 72);

// Window-open dispositions, where 3.2454 has WOD_SUPPRESS_OPEN at 1 and every later value one
// higher than in later generations.
static_assert(WOD_UNKNOWN == 0 && WOD_SUPPRESS_OPEN == 1 && WOD_CURRENT_TAB == 2 && WOD_SINGLETON_TAB == 3 &&
                  WOD_NEW_FOREGROUND_TAB == 4 && WOD_NEW_BACKGROUND_TAB == 5 && WOD_NEW_POPUP == 6 &&
                  WOD_NEW_WINDOW == 7 && WOD_SAVE_TO_DISK == 8 && WOD_OFF_THE_RECORD == 9 &&
                  WOD_IGNORE_ACTION == 10,
              "3.2454's window-open dispositions");
// Certificate errors: 3.2454's range is -200..-207 with the end mark at -208.
static_assert(ERR_CERT_COMMON_NAME_INVALID == -200 && ERR_CERT_INVALID == -207 && ERR_CERT_END == -208,
              "3.2454's certificate error range");
static_assert(ERR_INSECURE_RESPONSE == -501 && ERR_CACHE_MISS == -400 && ERR_SSL_RENEGOTIATION_REQUESTED == -114,
              "3.2454's error codes");
// Resource types: 3.2454 ends at RT_SERVICE_WORKER.
static_assert(RT_MAIN_FRAME == 0 && RT_FONT_RESOURCE == 5 && RT_MEDIA == 8 && RT_XHR == 13 && RT_PING == 14 &&
                  RT_SERVICE_WORKER == 15,
              "3.2454's resource types");
static_assert(LOGSEVERITY_VERBOSE == 1 && LOGSEVERITY_INFO == 2 && LOGSEVERITY_WARNING == 3 &&
                  LOGSEVERITY_ERROR == 4 && LOGSEVERITY_DISABLE == 99,
              "3.2454's log severities");
static_assert(MENU_ID_SPELLCHECK_SUGGESTION_4 == 204 && MENU_ID_NO_SPELLING_SUGGESTIONS == 205 &&
                  MENU_ID_ADD_TO_DICTIONARY == 206 && MENU_ID_CUSTOM_FIRST == 220 && MENU_ID_CUSTOM_LAST == 250,
              "3.2454's menu ids");
static_assert(EVENTFLAG_IS_RIGHT == 2048 && CM_MEDIAFLAG_CAN_ROTATE == 512 && CM_EDITFLAG_CAN_TRANSLATE == 128 &&
                  CM_MEDIATYPE_PLUGIN == 5 && MENUITEMTYPE_SUBMENU == 5 && VTYPE_LIST == 8 &&
                  JSDIALOGTYPE_PROMPT == 2 && FOCUS_SOURCE_SYSTEM == 1 && PET_POPUP == 1 && UR_FAILED == 4 &&
                  KEYEVENT_KEYUP == 2 && DRAG_OPERATION_DELETE == 32,
              "3.2454's flags and the last value of each enumeration");
static_assert(static_cast<unsigned>(TT_SERVER_REDIRECT_FLAG) == 0x80000000u && TT_FORM_SUBMIT == 7 &&
                  static_cast<unsigned>(TT_QUALIFIER_MASK) == 0xFFFFFF00u,
              "3.2454's transition types");

const char* Start(const void* p) { return static_cast<const char*>(p); }

// What the library is handed for CefInitialize: a pointer to the object, read as a
// cef_settings_t of `size` bytes. The member kept for the callers lies after those bytes.
TEST(CefLayout, SettingsHandTheLibraryExactlyTheStructure) {
  CefSettings settings;
  settings.external_message_pump = 1;
  settings.no_sandbox = 1;
  CefString(&settings.locales_dir_path) = L"C:\\component\\locales";
  const cef_settings_t* passed = &settings;
  EXPECT_EQ(Start(passed), Start(&settings));
  EXPECT_EQ(passed->size, 336u);
  EXPECT_GE(Start(&settings.external_message_pump), Start(passed) + passed->size);
  EXPECT_EQ(passed->no_sandbox, 1);
  EXPECT_EQ(CefString(&passed->locales_dir_path).ToWString(), L"C:\\component\\locales");
  // The caller-only member leaves the library's bytes as they are.
  CefSettings pump, no_pump;
  pump.no_sandbox = no_pump.no_sandbox = 1;
  pump.external_message_pump = 1;
  EXPECT_EQ(std::memcmp(static_cast<const cef_settings_t*>(&pump), static_cast<const cef_settings_t*>(&no_pump),
                        sizeof(cef_settings_t)),
            0);
}

TEST(CefLayout, SettingsCopiesKeepTheCallerOnlyMemberAndPlainStructuresHaveNone) {
  CefSettings settings;
  EXPECT_EQ(settings.external_message_pump, 0);
  settings.external_message_pump = 1;
  CefString(&settings.cache_path) = L"C:\\cache";

  const CefSettings copied(settings);
  EXPECT_EQ(copied.external_message_pump, 1);
  EXPECT_EQ(CefString(&copied.cache_path).ToWString(), L"C:\\cache");
  CefSettings assigned;
  assigned = settings;
  EXPECT_EQ(assigned.external_message_pump, 1);
  EXPECT_EQ(assigned.size, 336u);

  // From the plain structure (what the library would hand back): the member takes its default.
  const cef_settings_t& plain = settings;
  const CefSettings from_plain(plain);
  EXPECT_EQ(from_plain.external_message_pump, 0);
  EXPECT_EQ(CefString(&from_plain.cache_path).ToWString(), L"C:\\cache");
  assigned = plain;
  EXPECT_EQ(assigned.external_message_pump, 0);
  EXPECT_EQ(CefString(&assigned.cache_path).ToWString(), L"C:\\cache");
  // Assigning an object its own structure changes nothing.
  settings = static_cast<const cef_settings_t&>(settings);
  EXPECT_EQ(settings.external_message_pump, 1);
  EXPECT_EQ(CefString(&settings.cache_path).ToWString(), L"C:\\cache");

  settings.Reset();
  EXPECT_EQ(settings.external_message_pump, 0);
  EXPECT_TRUE(CefString(&settings.cache_path).empty());
  EXPECT_EQ(settings.size, 336u);
}

// The members that 3.2454 has and later generations dropped or moved travel with copies too.
TEST(CefLayout, CopiesCarryTheMembersOfThisBuild) {
  CefWindowInfo info;
  info.transparent_painting_enabled = 1;
  info.SetAsPopup(nullptr, "Popup");
  const CefWindowInfo info_copy(info);
  EXPECT_EQ(info_copy.transparent_painting_enabled, 1);
  EXPECT_EQ(CefString(&info_copy.window_name).ToString(), "Popup");

  CefBrowserSettings browser;
  browser.javascript_open_windows = STATE_DISABLED;
  browser.caret_browsing = STATE_ENABLED;
  browser.java = STATE_DISABLED;
  CefString(&browser.default_encoding) = "utf-8";
  CefBrowserSettings browser_copy;
  browser_copy = browser;
  EXPECT_EQ(browser_copy.javascript_open_windows, STATE_DISABLED);
  EXPECT_EQ(browser_copy.caret_browsing, STATE_ENABLED);
  EXPECT_EQ(browser_copy.java, STATE_DISABLED);
  EXPECT_EQ(CefString(&browser_copy.default_encoding).ToString(), "utf-8");
  EXPECT_EQ(browser_copy.size, 312u);

  CefPopupFeatures features;
  EXPECT_EQ(features.additionalFeatures, nullptr);
  features.locationBarVisible = 1;
  features.dialog = 1;
  const CefPopupFeatures features_copy(features);
  EXPECT_EQ(features_copy.locationBarVisible, 1);
  EXPECT_EQ(features_copy.dialog, 1);
}

}  // namespace
