// Requests, responses and their callbacks across the C interface.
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
