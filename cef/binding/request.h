// Requests, responses and their callbacks across the C interface, and CefRequest::Create over
// the bound library. All four are the library's (library-implemented: our structures in front
// of them fill every member).
//
// Against this build:
// - GetHeaderByName has no member of its own: it reads the request's header map
//   (get_header_map) and answers the first value whose name matches without regard to case,
//   or empty.
// - GetReferrerURL: this build has no referrer members; the referrer travels as the "Referer"
//   header, so it answers that header's value (empty when there is none). Our request gives
//   its referrer to get_header_map as that header, and no other header (the C++ API cannot
//   list them); set_header_map is ignored.
// - Our request's get_post_data answers null; set_post_data and `set` release the post data
//   they receive (`set` applies the URL and the method only); set_first_party_for_cookies does
//   nothing.
// - CefResponse::GetError answers ERR_NONE and SetError does nothing: the response of this
//   build has no error members. Our response's get_header_map gives no headers and
//   set_header_map is ignored.
// - IsReadOnly answers true when the member is missing, so that a caller does not write.
#pragma once

#include "binding/translate.h"
#include "capi/request.h"
#include "include/cef_request.h"
#include "include/cef_response.h"
#include "include/cef_request_callback.h"
#include "include/cef_auth_callback.h"

namespace cefbind {

class CefRequestCppToC : public CppToC<CefRequestCppToC, CefRequest, cef_request_t> {
 public:
  static void Fill(cef_request_t* s);
};

class CefRequestCToCpp : public CToCpp<CefRequestCToCpp, CefRequest, cef_request_t> {
 public:
  bool IsReadOnly() override;
  CefString GetURL() override;
  void SetURL(const CefString& url) override;
  CefString GetMethod() override;
  void SetMethod(const CefString& method) override;
  CefString GetReferrerURL() override;
  CefString GetHeaderByName(const CefString& name) override;
  int GetFlags() override;
  void SetFlags(int flags) override;
  CefString GetFirstPartyForCookies() override;
  ResourceType GetResourceType() override;
  TransitionType GetTransitionType() override;
  uint64 GetIdentifier() override;
};

template <>
struct Traits<CefRequest> {
  using CStruct = cef_request_t;
  using CppToCType = CefRequestCppToC;
  using CToCppType = CefRequestCToCpp;
};

class CefResponseCppToC : public CppToC<CefResponseCppToC, CefResponse, cef_response_t> {
 public:
  static void Fill(cef_response_t* s);
};

class CefResponseCToCpp : public CToCpp<CefResponseCToCpp, CefResponse, cef_response_t> {
 public:
  bool IsReadOnly() override;
  cef_errorcode_t GetError() override;
  void SetError(cef_errorcode_t error) override;
  int GetStatus() override;
  void SetStatus(int status) override;
  CefString GetStatusText() override;
  void SetStatusText(const CefString& statusText) override;
  CefString GetMimeType() override;
  void SetMimeType(const CefString& mimeType) override;
  CefString GetHeader(const CefString& name) override;
};

template <>
struct Traits<CefResponse> {
  using CStruct = cef_response_t;
  using CppToCType = CefResponseCppToC;
  using CToCppType = CefResponseCToCpp;
};

class CefRequestCallbackCppToC : public CppToC<CefRequestCallbackCppToC, CefRequestCallback, cef_request_callback_t> {
 public:
  static void Fill(cef_request_callback_t* s);
};

class CefRequestCallbackCToCpp : public CToCpp<CefRequestCallbackCToCpp, CefRequestCallback, cef_request_callback_t> {
 public:
  void Continue(bool allow) override;
  void Cancel() override;
};

template <>
struct Traits<CefRequestCallback> {
  using CStruct = cef_request_callback_t;
  using CppToCType = CefRequestCallbackCppToC;
  using CToCppType = CefRequestCallbackCToCpp;
};

class CefAuthCallbackCppToC : public CppToC<CefAuthCallbackCppToC, CefAuthCallback, cef_auth_callback_t> {
 public:
  static void Fill(cef_auth_callback_t* s);
};

class CefAuthCallbackCToCpp : public CToCpp<CefAuthCallbackCToCpp, CefAuthCallback, cef_auth_callback_t> {
 public:
  void Continue(const CefString& username, const CefString& password) override;
  void Cancel() override;
};

template <>
struct Traits<CefAuthCallback> {
  using CStruct = cef_auth_callback_t;
  using CppToCType = CefAuthCallbackCppToC;
  using CToCppType = CefAuthCallbackCToCpp;
};

}  // namespace cefbind
