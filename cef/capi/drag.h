// Drag data: what a drag carries (a link, a fragment of a page, files).
#pragma once

#include "capi/base.h"

extern "C" {

// Any thread. This build has no drag image members.
struct _cef_drag_data_t {
  cef_base_t base;
  struct _cef_drag_data_t*(CEF_CALLBACK* clone)(struct _cef_drag_data_t* self);
  int(CEF_CALLBACK* is_read_only)(struct _cef_drag_data_t* self);
  int(CEF_CALLBACK* is_link)(struct _cef_drag_data_t* self);
  int(CEF_CALLBACK* is_fragment)(struct _cef_drag_data_t* self);
  int(CEF_CALLBACK* is_file)(struct _cef_drag_data_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_link_url)(struct _cef_drag_data_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_link_title)(struct _cef_drag_data_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_link_metadata)(struct _cef_drag_data_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_fragment_text)(struct _cef_drag_data_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_fragment_html)(struct _cef_drag_data_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_fragment_base_url)(struct _cef_drag_data_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_file_name)(struct _cef_drag_data_t* self);
  // With a null writer, answers the size the contents would take.
  size_t(CEF_CALLBACK* get_file_contents)(struct _cef_drag_data_t* self,
                                          cef_stream_writer_t* writer);
  int(CEF_CALLBACK* get_file_names)(struct _cef_drag_data_t* self, cef_string_list_t names);
  void(CEF_CALLBACK* set_link_url)(struct _cef_drag_data_t* self, const cef_string_t* url);
  void(CEF_CALLBACK* set_link_title)(struct _cef_drag_data_t* self, const cef_string_t* title);
  void(CEF_CALLBACK* set_link_metadata)(struct _cef_drag_data_t* self, const cef_string_t* data);
  void(CEF_CALLBACK* set_fragment_text)(struct _cef_drag_data_t* self, const cef_string_t* text);
  void(CEF_CALLBACK* set_fragment_html)(struct _cef_drag_data_t* self, const cef_string_t* html);
  void(CEF_CALLBACK* set_fragment_base_url)(struct _cef_drag_data_t* self,
                                            const cef_string_t* base_url);
  void(CEF_CALLBACK* reset_file_contents)(struct _cef_drag_data_t* self);
  void(CEF_CALLBACK* add_file)(struct _cef_drag_data_t* self, const cef_string_t* path,
                               const cef_string_t* display_name);
};

}  // extern "C"
