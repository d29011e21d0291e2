// CefRequestHandler: navigation policy and resource loading.
//
// Threads: OnBeforeBrowse, OnOpenURLFromTab, OnCertificateError, OnSelectClientCertificate,
// OnPluginCrashed, OnRenderViewReady and OnRenderProcessTerminated on the UI thread; the
// resource callbacks (OnBeforeResourceLoad to OnQuotaRequest) on the IO thread. A request
// stays blocked until OnBeforeResourceLoad returns. Cancelling in OnBeforeBrowse reports
// OnLoadError(ERR_ABORTED) with exactly the request's URL.
//
// This build calls fewer of these: GetResourceResponseFilter, OnResourceLoadComplete and
// OnSelectClientCertificate never come, nor GetResourceHandler (a CefResourceHandler has no
// operations, so the library loads normally). OnResourceRedirect receives a null response (the
// new URL may still be changed), and OnCertificateError a null ssl_info.
#pragma once

#include <vector>

#include "include/cef_auth_callback.h"
#include "include/cef_base.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_request.h"
#include "include/cef_request_callback.h"
#include "include/cef_resource_handler.h"
#include "include/cef_response.h"
#include "include/cef_response_filter.h"
#include "include/cef_ssl_info.h"
#include "include/cef_x509_certificate.h"

class CefSelectClientCertificateCallback : public virtual CefBaseRefCounted {
 public:
  virtual void Select(CefRefPtr<CefX509Certificate> cert) = 0;
};

class CefRequestHandler : public virtual CefBaseRefCounted {
 public:
  typedef cef_return_value_t ReturnValue;
  typedef cef_termination_status_t TerminationStatus;
  typedef cef_urlrequest_status_t URLRequestStatus;
  typedef cef_window_open_disposition_t WindowOpenDisposition;
  typedef std::vector<CefRefPtr<CefX509Certificate>> X509CertificateList;

  virtual bool OnBeforeBrowse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                              CefRefPtr<CefRequest> request, bool is_redirect) {
    (void)browser; (void)frame; (void)request; (void)is_redirect;
    return false;
  }
  virtual bool OnOpenURLFromTab(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                const CefString& target_url, WindowOpenDisposition target_disposition,
                                bool user_gesture) {
    (void)browser; (void)frame; (void)target_url; (void)target_disposition; (void)user_gesture;
    return false;
  }
  virtual ReturnValue OnBeforeResourceLoad(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                           CefRefPtr<CefRequest> request,
                                           CefRefPtr<CefRequestCallback> callback) {
    (void)browser; (void)frame; (void)request; (void)callback;
    return RV_CONTINUE;
  }
  virtual CefRefPtr<CefResourceHandler> GetResourceHandler(CefRefPtr<CefBrowser> browser,
                                                           CefRefPtr<CefFrame> frame,
                                                           CefRefPtr<CefRequest> request) {
    (void)browser; (void)frame; (void)request;
    return nullptr;
  }
  virtual void OnResourceRedirect(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                  CefRefPtr<CefRequest> request, CefRefPtr<CefResponse> response,
                                  CefString& new_url) {
    (void)browser; (void)frame; (void)request; (void)response; (void)new_url;
  }
  virtual bool OnResourceResponse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                  CefRefPtr<CefRequest> request, CefRefPtr<CefResponse> response) {
    (void)browser; (void)frame; (void)request; (void)response;
    return false;
  }
  virtual CefRefPtr<CefResponseFilter> GetResourceResponseFilter(CefRefPtr<CefBrowser> browser,
                                                                 CefRefPtr<CefFrame> frame,
                                                                 CefRefPtr<CefRequest> request,
                                                                 CefRefPtr<CefResponse> response) {
    (void)browser; (void)frame; (void)request; (void)response;
    return nullptr;
  }
  virtual void OnResourceLoadComplete(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                      CefRefPtr<CefRequest> request, CefRefPtr<CefResponse> response,
                                      URLRequestStatus status, int64 received_content_length) {
    (void)browser; (void)frame; (void)request; (void)response; (void)status;
    (void)received_content_length;
  }
  virtual bool GetAuthCredentials(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                  bool isProxy, const CefString& host, int port,
                                  const CefString& realm, const CefString& scheme,
                                  CefRefPtr<CefAuthCallback> callback) {
    (void)browser; (void)frame; (void)isProxy; (void)host; (void)port; (void)realm; (void)scheme;
    (void)callback;
    return false;
  }
  virtual bool OnQuotaRequest(CefRefPtr<CefBrowser> browser, const CefString& origin_url,
                              int64 new_size, CefRefPtr<CefRequestCallback> callback) {
    (void)browser; (void)origin_url; (void)new_size; (void)callback;
    return false;
  }
  virtual void OnProtocolExecution(CefRefPtr<CefBrowser> browser, const CefString& url,
                                   bool& allow_os_execution) {
    (void)browser; (void)url; (void)allow_os_execution;
  }
  virtual bool OnCertificateError(CefRefPtr<CefBrowser> browser, cef_errorcode_t cert_error,
                                  const CefString& request_url, CefRefPtr<CefSSLInfo> ssl_info,
                                  CefRefPtr<CefRequestCallback> callback) {
    (void)browser; (void)cert_error; (void)request_url; (void)ssl_info; (void)callback;
    return false;
  }
  virtual bool OnSelectClientCertificate(CefRefPtr<CefBrowser> browser, bool isProxy,
                                         const CefString& host, int port,
                                         const X509CertificateList& certificates,
                                         CefRefPtr<CefSelectClientCertificateCallback> callback) {
    (void)browser; (void)isProxy; (void)host; (void)port; (void)certificates; (void)callback;
    return false;
  }
  virtual void OnPluginCrashed(CefRefPtr<CefBrowser> browser, const CefString& plugin_path) {
    (void)browser; (void)plugin_path;
  }
  virtual void OnRenderViewReady(CefRefPtr<CefBrowser> browser) { (void)browser; }
  virtual void OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser, TerminationStatus status) {
    (void)browser; (void)status;
  }
};
