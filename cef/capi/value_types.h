// Plain value structures and enumerations of the C interface that the C++ API (include/internal/)
// does not declare, because nothing of that API carries them yet: times, the screen and cursor
// descriptions of windowless rendering, the PDF print settings, and a few enumerations of
// parameters. Layouts and values are those of the build the binding is written for (x86-64
// Windows: int, float and enumerations 4 bytes, double, pointers and size_t 8).
//
// If the C++ API grows one of these types, it moves there and leaves this file: the same name
// must not be declared twice.
#pragma once

#include "capi/base.h"

extern "C" {

// A calendar time in UTC, member by member. Returned by value from several functions (32
// bytes: the caller passes the address of the result, as for any structure of that size).
typedef struct _cef_time_t {
  int year;          // four digits
  int month;         // 1..12
  int day_of_week;   // 0 = Sunday
  int day_of_month;  // 1..31
  int hour;
  int minute;
  int second;        // may be 60 on a leap second
  int millisecond;
} cef_time_t;

// Filled in by the embedder's render handler for a windowless browser.
typedef struct _cef_screen_info_t {
  float device_scale_factor;
  int depth;                // bits per pixel
  int depth_per_component;  // bits per colour component
  int is_monochrome;
  cef_rect_t rect;            // the monitor, in virtual-screen coordinates
  cef_rect_t available_rect;  // its work area
} cef_screen_info_t;

// A custom cursor image: `buffer` holds size.width * size.height BGRA pixels, top row first.
// The library owns the buffer; it lives for the call only.
typedef struct _cef_cursor_info_t {
  cef_point_t hotspot;
  float image_scale_factor;
  void* buffer;
  cef_size_t size;
} cef_cursor_info_t;

typedef enum {
  PDF_PRINT_MARGIN_DEFAULT,
  PDF_PRINT_MARGIN_NONE,
  PDF_PRINT_MARGIN_MINIMUM,
  PDF_PRINT_MARGIN_CUSTOM,
} cef_pdf_print_margin_type_t;

// The settings of print_to_pdf. Page sizes are in microns (0 or less: A4); margins in
// millimetres, used with PDF_PRINT_MARGIN_CUSTOM only.
typedef struct _cef_pdf_print_settings_t {
  cef_string_t header_footer_title;
  cef_string_t header_footer_url;
  int page_width;
  int page_height;
  double margin_top;
  double margin_right;
  double margin_bottom;
  double margin_left;
  cef_pdf_print_margin_type_t margin_type;
  int header_footer_enabled;
  int selection_only;
  int landscape;
  int backgrounds_enabled;
} cef_pdf_print_settings_t;

// File dialog modes: one type in the low byte, optionally combined with the flags.
typedef enum {
  FILE_DIALOG_OPEN = 0,
  FILE_DIALOG_OPEN_MULTIPLE,
  FILE_DIALOG_OPEN_FOLDER,
  FILE_DIALOG_SAVE,
  FILE_DIALOG_TYPE_MASK = 0xFF,
  FILE_DIALOG_OVERWRITEPROMPT_FLAG = 0x01000000,
  FILE_DIALOG_HIDEREADONLY_FLAG = 0x02000000,
} cef_file_dialog_mode_t;

typedef enum {
  PDE_TYPE_EMPTY = 0,
  PDE_TYPE_BYTES,
  PDE_TYPE_FILE,
} cef_postdataelement_type_t;

// Cursor kinds of a windowless browser's cursor change. CT_CUSTOM comes with a
// cef_cursor_info_t.
typedef enum {
  CT_POINTER = 0,
  CT_CROSS,
  CT_HAND,
  CT_IBEAM,
  CT_WAIT,
  CT_HELP,
  CT_EASTRESIZE,
  CT_NORTHRESIZE,
  CT_NORTHEASTRESIZE,
  CT_NORTHWESTRESIZE,
  CT_SOUTHRESIZE,
  CT_SOUTHEASTRESIZE,
  CT_SOUTHWESTRESIZE,
  CT_WESTRESIZE,
  CT_NORTHSOUTHRESIZE,
  CT_EASTWESTRESIZE,
  CT_NORTHEASTSOUTHWESTRESIZE,
  CT_NORTHWESTSOUTHEASTRESIZE,
  CT_COLUMNRESIZE,
  CT_ROWRESIZE,
  CT_MIDDLEPANNING,
  CT_EASTPANNING,
  CT_NORTHPANNING,
  CT_NORTHEASTPANNING,
  CT_NORTHWESTPANNING,
  CT_SOUTHPANNING,
  CT_SOUTHEASTPANNING,
  CT_SOUTHWESTPANNING,
  CT_WESTPANNING,
  CT_MOVE,
  CT_VERTICALTEXT,
  CT_CELL,
  CT_CONTEXTMENU,
  CT_ALIAS,
  CT_PROGRESS,
  CT_NODROP,
  CT_COPY,
  CT_NONE,
  CT_NOTALLOWED,
  CT_ZOOMIN,
  CT_ZOOMOUT,
  CT_GRAB,
  CT_GRABBING,
  CT_CUSTOM,
} cef_cursor_type_t;

// The native event behind a key event (Windows: the message).
typedef MSG* cef_event_handle_t;
// A macOS text input context. The members that take it exist in every platform's structure
// and are never called on Windows.
typedef void* cef_text_input_context_t;

}  // extern "C"
