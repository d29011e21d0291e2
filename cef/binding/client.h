// CefClient and the handlers it hands out across the C interface.
#pragma once

#include "binding/translate.h"
#include "capi/client.h"
#include "include/cef_client.h"

namespace cefbind {

class CefClientCppToC : public CppToC<CefClientCppToC, CefClient, cef_client_t> {
 public:
  static void Fill(cef_client_t* s);
};

class CefClientCToCpp : public CToCpp<CefClientCToCpp, CefClient, cef_client_t> {
 public:
  CefRefPtr<CefContextMenuHandler> GetContextMenuHandler() override;
  CefRefPtr<CefDialogHandler> GetDialogHandler() override;
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override;
  CefRefPtr<CefDownloadHandler> GetDownloadHandler() override;
  CefRefPtr<CefDragHandler> GetDragHandler() override;
  CefRefPtr<CefFindHandler> GetFindHandler() override;
  CefRefPtr<CefFocusHandler> GetFocusHandler() override;
  CefRefPtr<CefGeolocationHandler> GetGeolocationHandler() override;
  CefRefPtr<CefJSDialogHandler> GetJSDialogHandler() override;
  CefRefPtr<CefKeyboardHandler> GetKeyboardHandler() override;
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override;
  CefRefPtr<CefLoadHandler> GetLoadHandler() override;
  CefRefPtr<CefRenderHandler> GetRenderHandler() override;
  CefRefPtr<CefRequestHandler> GetRequestHandler() override;
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId source_process, CefRefPtr<CefProcessMessage> message) override;
};

template <>
struct Traits<CefClient> {
  using CStruct = cef_client_t;
  using CppToCType = CefClientCppToC;
  using CToCppType = CefClientCToCpp;
};

class CefLifeSpanHandlerCppToC : public CppToC<CefLifeSpanHandlerCppToC, CefLifeSpanHandler, cef_life_span_handler_t> {
 public:
  static void Fill(cef_life_span_handler_t* s);
};

class CefLifeSpanHandlerCToCpp : public CToCpp<CefLifeSpanHandlerCToCpp, CefLifeSpanHandler, cef_life_span_handler_t> {
 public:
  bool OnBeforePopup(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, const CefString& target_url, const CefString& target_frame_name, WindowOpenDisposition target_disposition, bool user_gesture, const CefPopupFeatures& popupFeatures, CefWindowInfo& windowInfo, CefRefPtr<CefClient>& client, CefBrowserSettings& settings, bool* no_javascript_access) override;
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override;
  bool DoClose(CefRefPtr<CefBrowser> browser) override;
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override;
};

template <>
struct Traits<CefLifeSpanHandler> {
  using CStruct = cef_life_span_handler_t;
  using CppToCType = CefLifeSpanHandlerCppToC;
  using CToCppType = CefLifeSpanHandlerCToCpp;
};

class CefRequestHandlerCppToC : public CppToC<CefRequestHandlerCppToC, CefRequestHandler, cef_request_handler_t> {
 public:
  static void Fill(cef_request_handler_t* s);
};

class CefRequestHandlerCToCpp : public CToCpp<CefRequestHandlerCToCpp, CefRequestHandler, cef_request_handler_t> {
 public:
  bool OnBeforeBrowse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefRefPtr<CefRequest> request, bool is_redirect) override;
  bool OnOpenURLFromTab(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, const CefString& target_url, WindowOpenDisposition target_disposition, bool user_gesture) override;
  ReturnValue OnBeforeResourceLoad(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefRefPtr<CefRequest> request, CefRefPtr<CefRequestCallback> callback) override;
  CefRefPtr<CefResourceHandler> GetResourceHandler(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefRefPtr<CefRequest> request) override;
  void OnResourceRedirect(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefRefPtr<CefRequest> request, CefRefPtr<CefResponse> response, CefString& new_url) override;
  bool OnResourceResponse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefRefPtr<CefRequest> request, CefRefPtr<CefResponse> response) override;
  CefRefPtr<CefResponseFilter> GetResourceResponseFilter(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefRefPtr<CefRequest> request, CefRefPtr<CefResponse> response) override;
  void OnResourceLoadComplete(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefRefPtr<CefRequest> request, CefRefPtr<CefResponse> response, URLRequestStatus status, int64 received_content_length) override;
  bool GetAuthCredentials(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, bool isProxy, const CefString& host, int port, const CefString& realm, const CefString& scheme, CefRefPtr<CefAuthCallback> callback) override;
  bool OnQuotaRequest(CefRefPtr<CefBrowser> browser, const CefString& origin_url, int64 new_size, CefRefPtr<CefRequestCallback> callback) override;
  void OnProtocolExecution(CefRefPtr<CefBrowser> browser, const CefString& url, bool& allow_os_execution) override;
  bool OnCertificateError(CefRefPtr<CefBrowser> browser, cef_errorcode_t cert_error, const CefString& request_url, CefRefPtr<CefSSLInfo> ssl_info, CefRefPtr<CefRequestCallback> callback) override;
  bool OnSelectClientCertificate(CefRefPtr<CefBrowser> browser, bool isProxy, const CefString& host, int port, const X509CertificateList& certificates, CefRefPtr<CefSelectClientCertificateCallback> callback) override;
  void OnPluginCrashed(CefRefPtr<CefBrowser> browser, const CefString& plugin_path) override;
  void OnRenderViewReady(CefRefPtr<CefBrowser> browser) override;
  void OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser, TerminationStatus status) override;
};

template <>
struct Traits<CefRequestHandler> {
  using CStruct = cef_request_handler_t;
  using CppToCType = CefRequestHandlerCppToC;
  using CToCppType = CefRequestHandlerCToCpp;
};

class CefDisplayHandlerCppToC : public CppToC<CefDisplayHandlerCppToC, CefDisplayHandler, cef_display_handler_t> {
 public:
  static void Fill(cef_display_handler_t* s);
};

class CefDisplayHandlerCToCpp : public CToCpp<CefDisplayHandlerCToCpp, CefDisplayHandler, cef_display_handler_t> {
 public:
  void OnAddressChange(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, const CefString& url) override;
  void OnTitleChange(CefRefPtr<CefBrowser> browser, const CefString& title) override;
  void OnFaviconURLChange(CefRefPtr<CefBrowser> browser, const std::vector<CefString>& icon_urls) override;
  void OnFullscreenModeChange(CefRefPtr<CefBrowser> browser, bool fullscreen) override;
  bool OnTooltip(CefRefPtr<CefBrowser> browser, CefString& text) override;
  void OnStatusMessage(CefRefPtr<CefBrowser> browser, const CefString& value) override;
  bool OnConsoleMessage(CefRefPtr<CefBrowser> browser, const CefString& message, const CefString& source, int line) override;
};

template <>
struct Traits<CefDisplayHandler> {
  using CStruct = cef_display_handler_t;
  using CppToCType = CefDisplayHandlerCppToC;
  using CToCppType = CefDisplayHandlerCToCpp;
};

class CefLoadHandlerCppToC : public CppToC<CefLoadHandlerCppToC, CefLoadHandler, cef_load_handler_t> {
 public:
  static void Fill(cef_load_handler_t* s);
};

class CefLoadHandlerCToCpp : public CToCpp<CefLoadHandlerCToCpp, CefLoadHandler, cef_load_handler_t> {
 public:
  void OnLoadingStateChange(CefRefPtr<CefBrowser> browser, bool isLoading, bool canGoBack, bool canGoForward) override;
  void OnLoadStart(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, TransitionType transition_type) override;
  void OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int httpStatusCode) override;
  void OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, ErrorCode errorCode, const CefString& errorText, const CefString& failedUrl) override;
};

template <>
struct Traits<CefLoadHandler> {
  using CStruct = cef_load_handler_t;
  using CppToCType = CefLoadHandlerCppToC;
  using CToCppType = CefLoadHandlerCToCpp;
};

class CefContextMenuHandlerCppToC : public CppToC<CefContextMenuHandlerCppToC, CefContextMenuHandler, cef_context_menu_handler_t> {
 public:
  static void Fill(cef_context_menu_handler_t* s);
};

class CefContextMenuHandlerCToCpp : public CToCpp<CefContextMenuHandlerCToCpp, CefContextMenuHandler, cef_context_menu_handler_t> {
 public:
  void OnBeforeContextMenu(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefRefPtr<CefContextMenuParams> params, CefRefPtr<CefMenuModel> model) override;
  bool RunContextMenu(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefRefPtr<CefContextMenuParams> params, CefRefPtr<CefMenuModel> model, CefRefPtr<CefRunContextMenuCallback> callback) override;
  bool OnContextMenuCommand(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefRefPtr<CefContextMenuParams> params, int command_id, EventFlags event_flags) override;
  void OnContextMenuDismissed(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame) override;
};

template <>
struct Traits<CefContextMenuHandler> {
  using CStruct = cef_context_menu_handler_t;
  using CppToCType = CefContextMenuHandlerCppToC;
  using CToCppType = CefContextMenuHandlerCToCpp;
};

class CefDragHandlerCppToC : public CppToC<CefDragHandlerCppToC, CefDragHandler, cef_drag_handler_t> {
 public:
  static void Fill(cef_drag_handler_t* s);
};

class CefDragHandlerCToCpp : public CToCpp<CefDragHandlerCToCpp, CefDragHandler, cef_drag_handler_t> {
 public:
  bool OnDragEnter(CefRefPtr<CefBrowser> browser, CefRefPtr<CefDragData> dragData, DragOperationsMask mask) override;
  void OnDraggableRegionsChanged(CefRefPtr<CefBrowser> browser, const std::vector<CefDraggableRegion>& regions) override;
};

template <>
struct Traits<CefDragHandler> {
  using CStruct = cef_drag_handler_t;
  using CppToCType = CefDragHandlerCppToC;
  using CToCppType = CefDragHandlerCToCpp;
};

class CefDownloadHandlerCppToC : public CppToC<CefDownloadHandlerCppToC, CefDownloadHandler, cef_download_handler_t> {
 public:
  static void Fill(cef_download_handler_t* s);
};

class CefDownloadHandlerCToCpp : public CToCpp<CefDownloadHandlerCToCpp, CefDownloadHandler, cef_download_handler_t> {
 public:
  void OnBeforeDownload(CefRefPtr<CefBrowser> browser, CefRefPtr<CefDownloadItem> download_item, const CefString& suggested_name, CefRefPtr<CefBeforeDownloadCallback> callback) override;
  void OnDownloadUpdated(CefRefPtr<CefBrowser> browser, CefRefPtr<CefDownloadItem> download_item, CefRefPtr<CefDownloadItemCallback> callback) override;
};

template <>
struct Traits<CefDownloadHandler> {
  using CStruct = cef_download_handler_t;
  using CppToCType = CefDownloadHandlerCppToC;
  using CToCppType = CefDownloadHandlerCToCpp;
};

class CefKeyboardHandlerCppToC : public CppToC<CefKeyboardHandlerCppToC, CefKeyboardHandler, cef_keyboard_handler_t> {
 public:
  static void Fill(cef_keyboard_handler_t* s);
};

class CefKeyboardHandlerCToCpp : public CToCpp<CefKeyboardHandlerCToCpp, CefKeyboardHandler, cef_keyboard_handler_t> {
 public:
};

template <>
struct Traits<CefKeyboardHandler> {
  using CStruct = cef_keyboard_handler_t;
  using CppToCType = CefKeyboardHandlerCppToC;
  using CToCppType = CefKeyboardHandlerCToCpp;
};

class CefFocusHandlerCppToC : public CppToC<CefFocusHandlerCppToC, CefFocusHandler, cef_focus_handler_t> {
 public:
  static void Fill(cef_focus_handler_t* s);
};

class CefFocusHandlerCToCpp : public CToCpp<CefFocusHandlerCToCpp, CefFocusHandler, cef_focus_handler_t> {
 public:
};

template <>
struct Traits<CefFocusHandler> {
  using CStruct = cef_focus_handler_t;
  using CppToCType = CefFocusHandlerCppToC;
  using CToCppType = CefFocusHandlerCToCpp;
};

class CefDialogHandlerCppToC : public CppToC<CefDialogHandlerCppToC, CefDialogHandler, cef_dialog_handler_t> {
 public:
  static void Fill(cef_dialog_handler_t* s);
};

class CefDialogHandlerCToCpp : public CToCpp<CefDialogHandlerCToCpp, CefDialogHandler, cef_dialog_handler_t> {
 public:
};

template <>
struct Traits<CefDialogHandler> {
  using CStruct = cef_dialog_handler_t;
  using CppToCType = CefDialogHandlerCppToC;
  using CToCppType = CefDialogHandlerCToCpp;
};

class CefFindHandlerCppToC : public CppToC<CefFindHandlerCppToC, CefFindHandler, cef_find_handler_t> {
 public:
  static void Fill(cef_find_handler_t* s);
};

class CefFindHandlerCToCpp : public CToCpp<CefFindHandlerCToCpp, CefFindHandler, cef_find_handler_t> {
 public:
};

template <>
struct Traits<CefFindHandler> {
  using CStruct = cef_find_handler_t;
  using CppToCType = CefFindHandlerCppToC;
  using CToCppType = CefFindHandlerCToCpp;
};

class CefGeolocationHandlerCppToC : public CppToC<CefGeolocationHandlerCppToC, CefGeolocationHandler, cef_geolocation_handler_t> {
 public:
  static void Fill(cef_geolocation_handler_t* s);
};

class CefGeolocationHandlerCToCpp : public CToCpp<CefGeolocationHandlerCToCpp, CefGeolocationHandler, cef_geolocation_handler_t> {
 public:
};

template <>
struct Traits<CefGeolocationHandler> {
  using CStruct = cef_geolocation_handler_t;
  using CppToCType = CefGeolocationHandlerCppToC;
  using CToCppType = CefGeolocationHandlerCToCpp;
};

class CefJSDialogHandlerCppToC : public CppToC<CefJSDialogHandlerCppToC, CefJSDialogHandler, cef_jsdialog_handler_t> {
 public:
  static void Fill(cef_jsdialog_handler_t* s);
};

class CefJSDialogHandlerCToCpp : public CToCpp<CefJSDialogHandlerCToCpp, CefJSDialogHandler, cef_jsdialog_handler_t> {
 public:
};

template <>
struct Traits<CefJSDialogHandler> {
  using CStruct = cef_jsdialog_handler_t;
  using CppToCType = CefJSDialogHandlerCppToC;
  using CToCppType = CefJSDialogHandlerCToCpp;
};

class CefRenderHandlerCppToC : public CppToC<CefRenderHandlerCppToC, CefRenderHandler, cef_render_handler_t> {
 public:
  static void Fill(cef_render_handler_t* s);
};

class CefRenderHandlerCToCpp : public CToCpp<CefRenderHandlerCToCpp, CefRenderHandler, cef_render_handler_t> {
 public:
};

template <>
struct Traits<CefRenderHandler> {
  using CStruct = cef_render_handler_t;
  using CppToCType = CefRenderHandlerCppToC;
  using CToCppType = CefRenderHandlerCToCpp;
};

}  // namespace cefbind
