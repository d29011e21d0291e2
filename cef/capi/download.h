// Downloads: the item being downloaded and the two callbacks of the download handler.
#pragma once

#include "capi/base.h"
#include "capi/value_types.h"

extern "C" {

// Valid during the download handler's call only.
struct _cef_download_item_t {
  cef_base_t base;
  int(CEF_CALLBACK* is_valid)(struct _cef_download_item_t* self);
  int(CEF_CALLBACK* is_in_progress)(struct _cef_download_item_t* self);
  int(CEF_CALLBACK* is_complete)(struct _cef_download_item_t* self);
  // Also true for an interrupted download (this build has no is_interrupted).
  int(CEF_CALLBACK* is_canceled)(struct _cef_download_item_t* self);
  int64(CEF_CALLBACK* get_current_speed)(struct _cef_download_item_t* self);  // bytes per second
  // -1 while the total is unknown.
  int(CEF_CALLBACK* get_percent_complete)(struct _cef_download_item_t* self);
  int64(CEF_CALLBACK* get_total_bytes)(struct _cef_download_item_t* self);
  int64(CEF_CALLBACK* get_received_bytes)(struct _cef_download_item_t* self);
  cef_time_t(CEF_CALLBACK* get_start_time)(struct _cef_download_item_t* self);
  cef_time_t(CEF_CALLBACK* get_end_time)(struct _cef_download_item_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_full_path)(struct _cef_download_item_t* self);
  uint32(CEF_CALLBACK* get_id)(struct _cef_download_item_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_url)(struct _cef_download_item_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_original_url)(struct _cef_download_item_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_suggested_file_name)(struct _cef_download_item_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_content_disposition)(struct _cef_download_item_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_mime_type)(struct _cef_download_item_t* self);
};

// Lets a download start: a full path, or an empty one for the suggested name in the default
// folder; `show_dialog` asks the library's own save dialog. Made by the library.
struct _cef_before_download_callback_t {
  cef_base_t base;
  void(CEF_CALLBACK* cont)(struct _cef_before_download_callback_t* self,
                           const cef_string_t* download_path, int show_dialog);
};

// Made by the library.
struct _cef_download_item_callback_t {
  cef_base_t base;
  void(CEF_CALLBACK* cancel)(struct _cef_download_item_callback_t* self);
  void(CEF_CALLBACK* pause)(struct _cef_download_item_callback_t* self);
  void(CEF_CALLBACK* resume)(struct _cef_download_item_callback_t* self);
};

}  // extern "C"
