// Requests, their post data, responses, and the callbacks that continue a request or an
// authentication later.
#pragma once

#include "capi/base.h"
#include "capi/value_types.h"

extern "C" {

// Any thread. This build has no referrer members (no cef_referrer_policy_t): the referrer
// travels, if at all, as a header. get_resource_type and get_transition_type answer in the
// browser process only; `flags` are cef_urlrequest_flags_t bits as an int.
struct _cef_request_t {
  cef_base_t base;
  int(CEF_CALLBACK* is_read_only)(struct _cef_request_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_url)(struct _cef_request_t* self);
  void(CEF_CALLBACK* set_url)(struct _cef_request_t* self, const cef_string_t* url);
  cef_string_userfree_t(CEF_CALLBACK* get_method)(struct _cef_request_t* self);
  void(CEF_CALLBACK* set_method)(struct _cef_request_t* self, const cef_string_t* method);
  cef_post_data_t*(CEF_CALLBACK* get_post_data)(struct _cef_request_t* self);
  void(CEF_CALLBACK* set_post_data)(struct _cef_request_t* self, cef_post_data_t* post_data);
  void(CEF_CALLBACK* get_header_map)(struct _cef_request_t* self,
                                     cef_string_multimap_t header_map);
  void(CEF_CALLBACK* set_header_map)(struct _cef_request_t* self,
                                     cef_string_multimap_t header_map);
  void(CEF_CALLBACK* set)(struct _cef_request_t* self, const cef_string_t* url,
                          const cef_string_t* method, cef_post_data_t* post_data,
                          cef_string_multimap_t header_map);
  int(CEF_CALLBACK* get_flags)(struct _cef_request_t* self);
  void(CEF_CALLBACK* set_flags)(struct _cef_request_t* self, int flags);
  cef_string_userfree_t(CEF_CALLBACK* get_first_party_for_cookies)(struct _cef_request_t* self);
  void(CEF_CALLBACK* set_first_party_for_cookies)(struct _cef_request_t* self,
                                                  const cef_string_t* url);
  cef_resource_type_t(CEF_CALLBACK* get_resource_type)(struct _cef_request_t* self);
  cef_transition_type_t(CEF_CALLBACK* get_transition_type)(struct _cef_request_t* self);
  // 0 when the request has none.
  uint64(CEF_CALLBACK* get_identifier)(struct _cef_request_t* self);
};

struct _cef_post_data_t {
  cef_base_t base;
  int(CEF_CALLBACK* is_read_only)(struct _cef_post_data_t* self);
  size_t(CEF_CALLBACK* get_element_count)(struct _cef_post_data_t* self);
  // `*elements_count` is the capacity of `elements` on entry and the number written on return;
  // each element written carries a reference.
  void(CEF_CALLBACK* get_elements)(struct _cef_post_data_t* self, size_t* elements_count,
                                   cef_post_data_element_t** elements);
  int(CEF_CALLBACK* remove_element)(struct _cef_post_data_t* self,
                                    cef_post_data_element_t* element);
  int(CEF_CALLBACK* add_element)(struct _cef_post_data_t* self,
                                 cef_post_data_element_t* element);
  void(CEF_CALLBACK* remove_elements)(struct _cef_post_data_t* self);
};

struct _cef_post_data_element_t {
  cef_base_t base;
  int(CEF_CALLBACK* is_read_only)(struct _cef_post_data_element_t* self);
  void(CEF_CALLBACK* set_to_empty)(struct _cef_post_data_element_t* self);
  void(CEF_CALLBACK* set_to_file)(struct _cef_post_data_element_t* self,
                                  const cef_string_t* file_name);
  void(CEF_CALLBACK* set_to_bytes)(struct _cef_post_data_element_t* self, size_t size,
                                   const void* bytes);
  cef_postdataelement_type_t(CEF_CALLBACK* get_type)(struct _cef_post_data_element_t* self);
  cef_string_userfree_t(CEF_CALLBACK* get_file)(struct _cef_post_data_element_t* self);
  size_t(CEF_CALLBACK* get_bytes_count)(struct _cef_post_data_element_t* self);
  // Copies at most `size` bytes; answers the number copied.
  size_t(CEF_CALLBACK* get_bytes)(struct _cef_post_data_element_t* self, size_t size,
                                  void* bytes);
};

// Any thread.
struct _cef_response_t {
  cef_base_t base;
  int(CEF_CALLBACK* is_read_only)(struct _cef_response_t* self);
  int(CEF_CALLBACK* get_status)(struct _cef_response_t* self);
  void(CEF_CALLBACK* set_status)(struct _cef_response_t* self, int status);
  cef_string_userfree_t(CEF_CALLBACK* get_status_text)(struct _cef_response_t* self);
  void(CEF_CALLBACK* set_status_text)(struct _cef_response_t* self,
                                      const cef_string_t* status_text);
  cef_string_userfree_t(CEF_CALLBACK* get_mime_type)(struct _cef_response_t* self);
  void(CEF_CALLBACK* set_mime_type)(struct _cef_response_t* self,
                                    const cef_string_t* mime_type);
  cef_string_userfree_t(CEF_CALLBACK* get_header)(struct _cef_response_t* self,
                                                  const cef_string_t* name);
  void(CEF_CALLBACK* get_header_map)(struct _cef_response_t* self,
                                     cef_string_multimap_t header_map);
  void(CEF_CALLBACK* set_header_map)(struct _cef_response_t* self,
                                     cef_string_multimap_t header_map);
};

// Continues a request that a request handler kept waiting (a resource load answered with
// RV_CONTINUE_ASYNC, a quota request, a certificate error). Made by the library.
struct _cef_request_callback_t {
  cef_base_t base;
  void(CEF_CALLBACK* cont)(struct _cef_request_callback_t* self, int allow);
  void(CEF_CALLBACK* cancel)(struct _cef_request_callback_t* self);
};

// Answers get_auth_credentials, then or later. Made by the library.
struct _cef_auth_callback_t {
  cef_base_t base;
  void(CEF_CALLBACK* cont)(struct _cef_auth_callback_t* self, const cef_string_t* username,
                           const cef_string_t* password);
  void(CEF_CALLBACK* cancel)(struct _cef_auth_callback_t* self);
};

}  // extern "C"
