// CefClient and the handlers it hands out across the C interface. The embedder implements all
// of them: ours fill only the members the C++ API has (a null member is the library's
// default), theirs forward every operation the structure has and give the C++ API's default
// for a member it lacks. Each getter hands out a new structure with one reference; a handler
// of ours that comes back through a getter unwraps to the same object.
//
// Threads: the binding adds none; every call runs on the thread the library makes it on
// (on_before_popup and the resource callbacks on its IO thread, see include/cef_*_handler.h).
//
// Parameters that go both ways:
// - on_before_popup: `window_info` and `settings` are the caller's structures. The handler
//   works on copies, which are written back afterwards: plain members copied, and each string
//   member rewritten with the library's allocator where its text changed (the caller frees
//   them; unchanged ones keep the caller's buffer). `*client` comes with one reference, which
//   the callee takes over. A handler that leaves the client as it came leaves `*client`
//   untouched, carrying nothing back (the caller keeps its own reference); one that replaces
//   it makes `*client` the new client's structure with one reference that the caller takes
//   over, or null when it cleared it. `*no_javascript_access` is written back as 0 or 1.
// - on_resource_redirect's `new_url` and on_tooltip's `text`: the caller's string, rewritten
//   with the library's allocator when the handler changed it, untouched otherwise.
// - on_protocol_execution's `allow_os_execution`: written back as 0 or 1.
//
// Against this build:
// - cef_life_span_handler_t has run_modal (slot 3), which the C++ API lacks: ours leave it
//   null, and the library runs its own modal loop.
// - on_before_popup runs on the IO thread, as the C++ API's comment says.
// - cef_load_handler_t::on_load_start has no transition type: OnLoadStart always receives
//   TT_EXPLICIT; theirs drop the type they are given.
// - cef_request_handler_t has no response filter, no load-complete notification and no client
//   certificate selection: theirs answer GetResourceResponseFilter with null,
//   OnResourceLoadComplete with nothing and OnSelectClientCertificate with false; the library
//   never calls them on the embedder.
// - on_resource_redirect has no response: OnResourceRedirect receives a null response, and
//   theirs do not pass on the one they are given.
// - get_resource_handler: the C++ API's CefResourceHandler has no operations, so no handler
//   of the embedder could serve a request: ours leave the member null (the library loads
//   normally) and GetResourceHandler is never asked; theirs call the member, release what it
//   answers and give null.
// - on_certificate_error passes SSL information, which the C++ API's CefSSLInfo cannot carry
//   (no operations): OnCertificateError receives null (the structure is released); theirs
//   pass null.
// - get_auth_credentials takes the frame, as the C++ API's GetAuthCredentials does;
//   on_before_browse has no user gesture, nor does the C++ API's OnBeforeBrowse.
// - cef_display_handler_t has no auto-resize, loading-progress or cursor members and its
//   console message has no level, exactly as the C++ API; on_tooltip's text is writable (see
//   above).
// - cef_context_menu_handler_t (4 members), cef_drag_handler_t (draggable regions by count and
//   array), cef_download_handler_t and cef_client_t (fourteen getters, the geolocation one
//   among them) match the C++ API member for member.
// - The keyboard, focus, dialog, find, geolocation, script dialog and render handlers have no
//   operations in the C++ API: ours fill no member (the library's defaults: its own dialogs,
//   geolocation denied, no key pre-handling, windowed rendering) and theirs forward nothing.
//   Their traits exist so that the client's getters translate.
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
