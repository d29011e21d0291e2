/*
 * Carries the client and its event handlers across the C interface in both directions. Static
 * callbacks, placed in C structures by the Fill methods, convert the arguments, call the C++
 * object behind the structure and convert its answer back. The CToCpp methods do the reverse: they
 * call through the members of a foreign structure and fall back to a default where a member is
 * missing. Counted objects pass through ToCpp and ToC, and flags change between bool and int.
 * In-out arguments take a longer path in the callbacks: copied to a local, offered to the handler,
 * then written back into the caller's storage.
 */
#include "binding/client.h"

#include <cstring>
#include <vector>

#include "binding/browser.h"
#include "binding/download.h"
#include "binding/drag.h"
#include "binding/frame.h"
#include "binding/library.h"
#include "binding/menu.h"
#include "binding/request.h"
#include "binding/strings.h"
#include "binding/untranslated.h"
#include "binding/values.h"

namespace cefbind {

namespace {

// A copy of a string argument (a writable pointer must not be attached by accident).
CefString Copy(const cef_string_t* s) { return CefString(s); }

// Writes `ours` back into `theirs`, a structure of the caller that holds strings of the
// caller's allocator: plain members are copied; each string member at `offsets` keeps the
// caller's string, rewritten with the library's allocator when our text differs.
template <class T, size_t N>
void WriteBackValue(const T& ours, T* theirs, const size_t (&offsets)[N]) {
  // One slot for each offset. The strings are saved as raw bytes, pointer and length together, so
  // nothing is duplicated and the text still belongs to the caller.
  cef_string_t kept[N];
  for (size_t i = 0; i < N; ++i) {
    std::memcpy(&kept[i], reinterpret_cast<const char*>(theirs) + offsets[i], sizeof(cef_string_t));
  }
  // This also copies the string pointers of `ours` into `theirs`. Until the loop below has put the
  // kept strings back, two structures refer to the same buffers, so nothing may return between
  // here and the end of that loop.
  std::memcpy(static_cast<void*>(theirs), static_cast<const void*>(&ours), sizeof(T));
  // Each pass first restores the caller's own string and only then compares and rewrites it.
  // SetLibraryString therefore works on the caller's buffer, not on one that belongs to `ours`.
  for (size_t i = 0; i < N; ++i) {
    cef_string_t* dst = reinterpret_cast<cef_string_t*>(reinterpret_cast<char*>(theirs) + offsets[i]);
    *dst = kept[i];
    // The new text has to be read from `ours`, because the same offset in `theirs` holds the
    // caller's old string again.
    const CefString text(reinterpret_cast<const cef_string_t*>(
        reinterpret_cast<const char*>(&ours) + offsets[i]));
    // The comparison is by content, so an untouched string keeps its buffer. If the caller's
    // string is "A" and ours is still "A", nothing is written; if ours became "B" or was emptied,
    // the caller's string is rewritten.
    if (text != Copy(dst)) SetLibraryString(text, dst);
  }
}

// Byte offsets of the string members of cef_window_info_t. Any string member of the structure must
// be listed here: one left out would be treated as plain data, and the caller would end up with a
// pointer into our local structure and lose its own.
constexpr size_t kWindowInfoStrings[] = {offsetof(cef_window_info_t, window_name)};

// The C type is named explicitly because `ours` is the C++ class and `theirs` the C structure, so
// the compiler could not deduce one T from both. It also limits the copy to the size of the C
// structure, leaving out what the C++ class adds.
void WriteBackWindowInfo(const CefWindowInfo& ours, cef_window_info_t* theirs) {
  WriteBackValue<cef_window_info_t>(ours, theirs, kWindowInfoStrings);
}

// Works like WriteBackWindowInfo, but the structure also has a size member that must come through
// unchanged.
void WriteBackBrowserSettings(const CefBrowserSettings& ours, cef_browser_settings_t* theirs) {
  // Read before the block copy, which overwrites size along with the other plain members; it is
  // put back afterwards.
  const size_t size = theirs->size;  // the caller's
  // The string offsets come from a shared table. As with kWindowInfoStrings, a string member of
  // the settings must be in that table before it can be written back correctly.
  WriteBackValue<cef_browser_settings_t>(ours, theirs, cef_internal::kBrowserSettingsStrings);
  theirs->size = size;
}

// ---- CefClient, ours.
using Cl = cef_client_t;

// One template serves all the handler getters of the client. The member function is a template
// argument, so each instantiation is a separate plain function that fits a C slot without carrying
// state. The handler type fixes both the getter's type and the returned structure, so a wrong
// pairing in Fill does not compile.
template <class Handler, CefRefPtr<Handler> (CefClient::*Getter)()>
typename Traits<Handler>::CStruct* CEF_CALLBACK ClGet(Cl* self) {
  // The client is asked again on each call and nothing is cached here, so a client that builds a
  // new handler in its getter hands out a new one every time.
  return ToC((CefClientCppToC::Get(self)->*Getter)());
}

// The bool answer turns into 1 or 0 through the int return type. The process id is the same enum
// on both sides and passes unconverted.
int CEF_CALLBACK ClOnProcessMessageReceived(Cl* self, cef_browser_t* browser,
                                            cef_process_id_t source_process,
                                            cef_process_message_t* message) {
  return CefClientCppToC::Get(self)->OnProcessMessageReceived(
      ToCpp<CefBrowser>(browser), source_process, ToCpp<CefProcessMessage>(message));
}

}  // namespace

// All the getter slots are filled whether or not the client has such a handler; that is known only
// when the getter runs and returns its pointer.
void CefClientCppToC::Fill(Cl* s) {
  s->get_context_menu_handler = &ClGet<CefContextMenuHandler, &CefClient::GetContextMenuHandler>;
  s->get_dialog_handler = &ClGet<CefDialogHandler, &CefClient::GetDialogHandler>;
  s->get_display_handler = &ClGet<CefDisplayHandler, &CefClient::GetDisplayHandler>;
  s->get_download_handler = &ClGet<CefDownloadHandler, &CefClient::GetDownloadHandler>;
  s->get_drag_handler = &ClGet<CefDragHandler, &CefClient::GetDragHandler>;
  s->get_find_handler = &ClGet<CefFindHandler, &CefClient::GetFindHandler>;
  s->get_focus_handler = &ClGet<CefFocusHandler, &CefClient::GetFocusHandler>;
  s->get_geolocation_handler = &ClGet<CefGeolocationHandler, &CefClient::GetGeolocationHandler>;
  s->get_jsdialog_handler = &ClGet<CefJSDialogHandler, &CefClient::GetJSDialogHandler>;
  s->get_keyboard_handler = &ClGet<CefKeyboardHandler, &CefClient::GetKeyboardHandler>;
  s->get_life_span_handler = &ClGet<CefLifeSpanHandler, &CefClient::GetLifeSpanHandler>;
  s->get_load_handler = &ClGet<CefLoadHandler, &CefClient::GetLoadHandler>;
  s->get_render_handler = &ClGet<CefRenderHandler, &CefClient::GetRenderHandler>;
  s->get_request_handler = &ClGet<CefRequestHandler, &CefClient::GetRequestHandler>;
  s->on_process_message_received = &ClOnProcessMessageReceived;
}

// ---- CefClient, theirs.

CefRefPtr<CefContextMenuHandler> CefClientCToCpp::GetContextMenuHandler() {
  // The second macro argument is the answer used when the structure has no such member. Here that
  // is a null structure, so a missing getter looks like a client without that handler. The other
  // getters below follow the same pattern.
  return ToCpp<CefContextMenuHandler>(CEFBIND_CALL(get_context_menu_handler, nullptr));
}
CefRefPtr<CefDialogHandler> CefClientCToCpp::GetDialogHandler() {
  return ToCpp<CefDialogHandler>(CEFBIND_CALL(get_dialog_handler, nullptr));
}
CefRefPtr<CefDisplayHandler> CefClientCToCpp::GetDisplayHandler() {
  return ToCpp<CefDisplayHandler>(CEFBIND_CALL(get_display_handler, nullptr));
}
CefRefPtr<CefDownloadHandler> CefClientCToCpp::GetDownloadHandler() {
  return ToCpp<CefDownloadHandler>(CEFBIND_CALL(get_download_handler, nullptr));
}
CefRefPtr<CefDragHandler> CefClientCToCpp::GetDragHandler() {
  return ToCpp<CefDragHandler>(CEFBIND_CALL(get_drag_handler, nullptr));
}
CefRefPtr<CefFindHandler> CefClientCToCpp::GetFindHandler() {
  return ToCpp<CefFindHandler>(CEFBIND_CALL(get_find_handler, nullptr));
}
CefRefPtr<CefFocusHandler> CefClientCToCpp::GetFocusHandler() {
  return ToCpp<CefFocusHandler>(CEFBIND_CALL(get_focus_handler, nullptr));
}
CefRefPtr<CefGeolocationHandler> CefClientCToCpp::GetGeolocationHandler() {
  return ToCpp<CefGeolocationHandler>(CEFBIND_CALL(get_geolocation_handler, nullptr));
}
CefRefPtr<CefJSDialogHandler> CefClientCToCpp::GetJSDialogHandler() {
  return ToCpp<CefJSDialogHandler>(CEFBIND_CALL(get_jsdialog_handler, nullptr));
}
CefRefPtr<CefKeyboardHandler> CefClientCToCpp::GetKeyboardHandler() {
  return ToCpp<CefKeyboardHandler>(CEFBIND_CALL(get_keyboard_handler, nullptr));
}
CefRefPtr<CefLifeSpanHandler> CefClientCToCpp::GetLifeSpanHandler() {
  return ToCpp<CefLifeSpanHandler>(CEFBIND_CALL(get_life_span_handler, nullptr));
}
CefRefPtr<CefLoadHandler> CefClientCToCpp::GetLoadHandler() {
  return ToCpp<CefLoadHandler>(CEFBIND_CALL(get_load_handler, nullptr));
}
CefRefPtr<CefRenderHandler> CefClientCToCpp::GetRenderHandler() {
  return ToCpp<CefRenderHandler>(CEFBIND_CALL(get_render_handler, nullptr));
}
CefRefPtr<CefRequestHandler> CefClientCToCpp::GetRequestHandler() {
  return ToCpp<CefRequestHandler>(CEFBIND_CALL(get_request_handler, nullptr));
}
bool CefClientCToCpp::OnProcessMessageReceived(CefRefPtr<CefBrowser> browser,
                                               CefProcessId source_process,
                                               CefRefPtr<CefProcessMessage> message) {
  // A missing member counts as 0, so the message is reported as not handled. Any other nonzero
  // answer, not just 1, becomes true.
  return CEFBIND_CALL(on_process_message_received, 0, ToC(browser), source_process,
                      ToC(message)) != 0;
}

// ---- CefLifeSpanHandler, ours.
namespace {
using Ls = cef_life_span_handler_t;
// Finds the C++ handler behind a C structure. The result is a raw pointer without a reference of
// its own, so it may be used only while the caller keeps `self` alive, as it does during a
// callback. The similar helpers for the other handlers work the same way.
CefLifeSpanHandler* LifeSpan(Ls* self) { return CefLifeSpanHandlerCppToC::Get(self); }

// Runs in three steps: copy the in-out arguments to locals, let the handler edit the locals, then
// write them back. The handler never touches the caller's structures directly, because their
// strings belong to another allocator and need the treatment in WriteBackValue.
int CEF_CALLBACK LsOnBeforePopup(Ls* self, cef_browser_t* browser, cef_frame_t* frame,
                                 const cef_string_t* target_url,
                                 const cef_string_t* target_frame_name,
                                 cef_window_open_disposition_t target_disposition,
                                 int user_gesture, const cef_popup_features_t* popup_features,
                                 cef_window_info_t* window_info, cef_client_t** client,
                                 cef_browser_settings_t* settings, int* no_javascript_access) {
  // Held in named references so that the browser and frame stay alive through the handler call and
  // the write-back after it.
  CefRefPtr<CefBrowser> browser_ptr = ToCpp<CefBrowser>(browser);
  CefRefPtr<CefFrame> frame_ptr = ToCpp<CefFrame>(frame);
  CefPopupFeatures features;
  // Without features from the caller, the handler sees a default-constructed set.
  if (popup_features != nullptr) features = CefPopupFeatures(*popup_features);
  CefWindowInfo window;
  // The handler starts from the caller's values and can change single members. A null pointer
  // leaves the defaults, and the handler's edits are then dropped because there is nowhere to
  // write them.
  if (window_info != nullptr) window = *window_info;
  CefBrowserSettings browser_settings;
  if (settings != nullptr) browser_settings = *settings;
  // In-out (translate.h): the reference *client came with is ours now.
  CalleeInOut<CefClient> client_ptr(client);
  // The flag is in-out too: the handler sees the caller's present value, and a null pointer reads
  // as false.
  bool no_javascript = no_javascript_access != nullptr && *no_javascript_access != 0;

  // The window, the client reference, the settings and the flag go in as changeable references or
  // pointers, so all of them may differ after this call. The strings and features are read-only.
  const bool cancel = LifeSpan(self)->OnBeforePopup(
      browser_ptr, frame_ptr, Copy(target_url), Copy(target_frame_name), target_disposition,
      user_gesture != 0, features, window, client_ptr.value(), browser_settings, &no_javascript);

  // The write-back does not depend on `cancel`: edits reach the caller even when the handler
  // refuses the popup. It has to come after the handler call and before the return.
  if (window_info != nullptr) WriteBackWindowInfo(window, window_info);
  if (settings != nullptr) WriteBackBrowserSettings(browser_settings, settings);
  // Puts the handler's final choice of client into the caller's slot. It must follow the handler
  // call, which may have replaced the reference behind value().
  client_ptr.WriteBack();
  if (no_javascript_access != nullptr) *no_javascript_access = no_javascript ? 1 : 0;
  return cancel ? 1 : 0;
}
void CEF_CALLBACK LsOnAfterCreated(Ls* self, cef_browser_t* browser) {
  LifeSpan(self)->OnAfterCreated(ToCpp<CefBrowser>(browser));
}
// The handler's bool becomes 1 or 0. A false answer leaves the closing to the library; the actual
// end is reported later through LsOnBeforeClose.
int CEF_CALLBACK LsDoClose(Ls* self, cef_browser_t* browser) {
  return LifeSpan(self)->DoClose(ToCpp<CefBrowser>(browser));
}
void CEF_CALLBACK LsOnBeforeClose(Ls* self, cef_browser_t* browser) {
  LifeSpan(self)->OnBeforeClose(ToCpp<CefBrowser>(browser));
}
}  // namespace

// Connects the slots to the callbacks above. A new life-span event needs a callback here and a
// matching method in the CToCpp class, or it crosses in one direction only.
void CefLifeSpanHandlerCppToC::Fill(Ls* s) {
  s->on_before_popup = &LsOnBeforePopup;
  s->on_after_created = &LsOnAfterCreated;
  // run_modal stays null: the C++ API has no such operation (the library's own modal loop).
  s->do_close = &LsDoClose;
  s->on_before_close = &LsOnBeforeClose;
}

// ---- CefLifeSpanHandler, theirs.

bool CefLifeSpanHandlerCToCpp::OnBeforePopup(
    CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, const CefString& target_url,
    const CefString& target_frame_name, WindowOpenDisposition target_disposition,
    bool user_gesture, const CefPopupFeatures& popupFeatures, CefWindowInfo& windowInfo,
    CefRefPtr<CefClient>& client, CefBrowserSettings& settings, bool* no_javascript_access) {
  // Leaves before any argument is converted, so the popup is not cancelled and `client`, the
  // settings and the flag stay as the caller passed them.
  if (!Has(&Ls::on_before_popup)) return false;
  // In-out (translate.h).
  CallerInOut<CefClient> client_arg(client);
  // The C side works with an int, so the bool cannot be handed over by address. A missing pointer
  // reads as 0, and true becomes 1.
  int no_javascript = no_javascript_access != nullptr && *no_javascript_access ? 1 : 0;
  // The features, window info and settings are passed as the C structures their C++ classes derive
  // from. The callee therefore edits the caller's objects in place, and unlike LsOnBeforePopup
  // nothing has to be copied back for them.
  const int cancel = GetStruct()->on_before_popup(
      GetStruct(), ToC(browser), ToC(frame), target_url.GetStruct(),
      target_frame_name.GetStruct(), target_disposition, user_gesture ? 1 : 0, &popupFeatures,
      &windowInfo, client_arg.slot(), &settings, &no_javascript);
  // Picks up the client the callee left in the slot, whether it is the same one, another or none.
  // It stands before the return so that it also happens when the popup is cancelled.
  client_arg.Read();
  // The callee always gets a valid address, that of the local, even when the caller passed null.
  // In that case its answer is simply dropped.
  if (no_javascript_access != nullptr) *no_javascript_access = no_javascript != 0;
  return cancel != 0;
}
void CefLifeSpanHandlerCToCpp::OnAfterCreated(CefRefPtr<CefBrowser> browser) {
  // Events without a result use this form: with no member nothing is called, and ToC is not run
  // for arguments that nobody would receive.
  if (Has(&Ls::on_after_created)) GetStruct()->on_after_created(GetStruct(), ToC(browser));
}
bool CefLifeSpanHandlerCToCpp::DoClose(CefRefPtr<CefBrowser> browser) {
  // A structure without do_close answers false, the same as a handler that does not take over the
  // closing.
  return CEFBIND_CALL(do_close, 0, ToC(browser)) != 0;
}
void CefLifeSpanHandlerCToCpp::OnBeforeClose(CefRefPtr<CefBrowser> browser) {
  if (Has(&Ls::on_before_close)) GetStruct()->on_before_close(GetStruct(), ToC(browser));
}

// ---- CefRequestHandler, ours.
namespace {
using Rq = cef_request_handler_t;
CefRequestHandler* Requests(Rq* self) { return CefRequestHandlerCppToC::Get(self); }

int CEF_CALLBACK RqOnBeforeBrowse(Rq* self, cef_browser_t* browser, cef_frame_t* frame,
                                  cef_request_t* request, int is_redirect) {
  // The converted arguments are temporaries that end with this statement. A handler that needs the
  // browser, frame or request later must keep its own CefRefPtr.
  return Requests(self)->OnBeforeBrowse(ToCpp<CefBrowser>(browser), ToCpp<CefFrame>(frame),
                                        ToCpp<CefRequest>(request), is_redirect != 0);
}
int CEF_CALLBACK RqOnOpenUrlFromTab(Rq* self, cef_browser_t* browser, cef_frame_t* frame,
                                    const cef_string_t* target_url,
                                    cef_window_open_disposition_t target_disposition,
                                    int user_gesture) {
  // The disposition has the same enum values on both sides; only the gesture needs converting, and
  // any nonzero value counts as a user gesture.
  return Requests(self)->OnOpenURLFromTab(ToCpp<CefBrowser>(browser), ToCpp<CefFrame>(frame),
                                          Copy(target_url), target_disposition,
                                          user_gesture != 0);
}
cef_return_value_t CEF_CALLBACK RqOnBeforeResourceLoad(Rq* self, cef_browser_t* browser,
                                                       cef_frame_t* frame, cef_request_t* request,
                                                       cef_request_callback_t* callback) {
  // The answer is an enum with more than two outcomes, so it goes back as it is instead of being
  // reduced to 1 or 0. The callback is an object of its own, which the handler may hold on to when
  // it decides later.
  return Requests(self)->OnBeforeResourceLoad(ToCpp<CefBrowser>(browser), ToCpp<CefFrame>(frame),
                                              ToCpp<CefRequest>(request),
                                              ToCpp<CefRequestCallback>(callback));
}
void CEF_CALLBACK RqOnResourceRedirect(Rq* self, cef_browser_t* browser, cef_frame_t* frame,
                                       cef_request_t* request, cef_string_t* new_url) {
  // The handler edits this copy, not the library's string, so the original is still there to
  // compare with afterwards.
  CefString url = Copy(new_url);
  // The C callback delivers no response, so the handler always gets null for it and must not rely
  // on one.
  Requests(self)->OnResourceRedirect(ToCpp<CefBrowser>(browser), ToCpp<CefFrame>(frame),
                                     ToCpp<CefRequest>(request), nullptr, url);
  // Written back only on a real change. If the library sent "a" and the handler leaves it, the
  // string is untouched; if the handler sets "b", it is replaced through the library's allocator.
  // With a null new_url there is no place for the result.
  if (new_url != nullptr && url != Copy(new_url)) SetLibraryString(url, new_url);
}
int CEF_CALLBACK RqOnResourceResponse(Rq* self, cef_browser_t* browser, cef_frame_t* frame,
                                      cef_request_t* request, cef_response_t* response) {
  return Requests(self)->OnResourceResponse(ToCpp<CefBrowser>(browser), ToCpp<CefFrame>(frame),
                                            ToCpp<CefRequest>(request),
                                            ToCpp<CefResponse>(response));
}
int CEF_CALLBACK RqGetAuthCredentials(Rq* self, cef_browser_t* browser, cef_frame_t* frame,
                                      int is_proxy, const cef_string_t* host, int port,
                                      const cef_string_t* realm, const cef_string_t* scheme,
                                      cef_auth_callback_t* callback) {
  // The strings are copied before the handler sees them, and a null host, realm or scheme arrives
  // as an empty string. The credentials do not come back through the return value; the handler
  // gives them to the callback.
  return Requests(self)->GetAuthCredentials(ToCpp<CefBrowser>(browser), ToCpp<CefFrame>(frame),
                                            is_proxy != 0, Copy(host), port, Copy(realm),
                                            Copy(scheme), ToCpp<CefAuthCallback>(callback));
}
int CEF_CALLBACK RqOnQuotaRequest(Rq* self, cef_browser_t* browser,
                                  const cef_string_t* origin_url, int64 new_size,
                                  cef_request_callback_t* callback) {
  // The requested size stays 64 bits wide on both sides, so large quotas are not cut off.
  return Requests(self)->OnQuotaRequest(ToCpp<CefBrowser>(browser), Copy(origin_url), new_size,
                                        ToCpp<CefRequestCallback>(callback));
}
void CEF_CALLBACK RqOnProtocolExecution(Rq* self, cef_browser_t* browser,
                                        const cef_string_t* url, int* allow_os_execution) {
  // The handler starts from the value the library proposes, so one that leaves the reference alone
  // keeps that proposal. A null pointer reads as false.
  bool allow = allow_os_execution != nullptr && *allow_os_execution != 0;
  Requests(self)->OnProtocolExecution(ToCpp<CefBrowser>(browser), Copy(url), allow);
  // The bool is normalised: a proposal of 2 that the handler leaves alone goes back as 1.
  if (allow_os_execution != nullptr) *allow_os_execution = allow ? 1 : 0;
}
int CEF_CALLBACK RqOnCertificateError(Rq* self, cef_browser_t* browser,
                                      cef_errorcode_t cert_error,
                                      const cef_string_t* request_url, cef_sslinfo_t* ssl_info,
                                      cef_request_callback_t* callback) {
  // The structure came with a reference that belongs to this side. Since no C++ object takes it
  // over, it has to be given up here, or the certificate information would never be freed.
  ReleaseUntranslated(ssl_info);  // CefSSLInfo has no operations: the handler gets null
  return Requests(self)->OnCertificateError(ToCpp<CefBrowser>(browser), cert_error,
                                            Copy(request_url), nullptr,
                                            ToCpp<CefRequestCallback>(callback));
}
void CEF_CALLBACK RqOnPluginCrashed(Rq* self, cef_browser_t* browser,
                                    const cef_string_t* plugin_path) {
  Requests(self)->OnPluginCrashed(ToCpp<CefBrowser>(browser), Copy(plugin_path));
}
void CEF_CALLBACK RqOnRenderViewReady(Rq* self, cef_browser_t* browser) {
  Requests(self)->OnRenderViewReady(ToCpp<CefBrowser>(browser));
}
void CEF_CALLBACK RqOnRenderProcessTerminated(Rq* self, cef_browser_t* browser,
                                              cef_termination_status_t status) {
  Requests(self)->OnRenderProcessTerminated(ToCpp<CefBrowser>(browser), status);
}
}  // namespace

// The slots set here decide which request events reach the C++ handler; one that is left null is
// not reported to it.
void CefRequestHandlerCppToC::Fill(Rq* s) {
  s->on_before_browse = &RqOnBeforeBrowse;
  s->on_open_urlfrom_tab = &RqOnOpenUrlFromTab;
  s->on_before_resource_load = &RqOnBeforeResourceLoad;
  // get_resource_handler stays null: the C++ API's CefResourceHandler has no operations, so
  // no handler could serve a request; the library loads normally.
  s->on_resource_redirect = &RqOnResourceRedirect;
  s->on_resource_response = &RqOnResourceResponse;
  s->get_auth_credentials = &RqGetAuthCredentials;
  s->on_quota_request = &RqOnQuotaRequest;
  s->on_protocol_execution = &RqOnProtocolExecution;
  s->on_certificate_error = &RqOnCertificateError;
  s->on_plugin_crashed = &RqOnPluginCrashed;
  s->on_render_view_ready = &RqOnRenderViewReady;
  s->on_render_process_terminated = &RqOnRenderProcessTerminated;
}

// ---- CefRequestHandler, theirs.

bool CefRequestHandlerCToCpp::OnBeforeBrowse(CefRefPtr<CefBrowser> browser,
                                             CefRefPtr<CefFrame> frame,
                                             CefRefPtr<CefRequest> request, bool is_redirect) {
  // A missing member answers 0, so the navigation goes ahead as if the handler had no objection.
  // The bool-returning methods below use the same fallback.
  return CEFBIND_CALL(on_before_browse, 0, ToC(browser), ToC(frame), ToC(request),
                      is_redirect ? 1 : 0) != 0;
}
bool CefRequestHandlerCToCpp::OnOpenURLFromTab(CefRefPtr<CefBrowser> browser,
                                               CefRefPtr<CefFrame> frame,
                                               const CefString& target_url,
                                               WindowOpenDisposition target_disposition,
                                               bool user_gesture) {
  // GetStruct lends the string's own structure without copying. It belongs to the C++ caller, so
  // the callee may read it during the call but must copy whatever it wants to keep.
  return CEFBIND_CALL(on_open_urlfrom_tab, 0, ToC(browser), ToC(frame), target_url.GetStruct(),
                      target_disposition, user_gesture ? 1 : 0) != 0;
}
CefRequestHandler::ReturnValue CefRequestHandlerCToCpp::OnBeforeResourceLoad(
    CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefRefPtr<CefRequest> request,
    CefRefPtr<CefRequestCallback> callback) {
  // The fallback is the enum value that lets the load continue, not a plain 0 as in the
  // neighbouring methods, because this result is not a flag.
  return CEFBIND_CALL(on_before_resource_load, RV_CONTINUE, ToC(browser), ToC(frame),
                      ToC(request), ToC(callback));
}
// The foreign handler is still called, so it sees the request, but its answer is not used. The
// caller gets null in every case.
CefRefPtr<CefResourceHandler> CefRequestHandlerCToCpp::GetResourceHandler(
    CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, CefRefPtr<CefRequest> request) {
  // Whatever the other side answers cannot stand behind the C++ API's CefResourceHandler,
  // which has no operations: released, and null.
  ReleaseUntranslated(CEFBIND_CALL(get_resource_handler, nullptr, ToC(browser), ToC(frame),
                                   ToC(request)));
  return nullptr;
}
void CefRequestHandlerCToCpp::OnResourceRedirect(CefRefPtr<CefBrowser> browser,
                                                 CefRefPtr<CefFrame> frame,
                                                 CefRefPtr<CefRequest> request,
                                                 CefRefPtr<CefResponse> response,
                                                 CefString& new_url) {
  (void)response;  // this build's redirect carries no response
  if (Has(&Rq::on_resource_redirect)) {
    // The callee receives the writable structure inside new_url, so a changed address lands in the
    // caller's string directly. RqOnResourceRedirect needs a copy and a comparison for this; here
    // no step follows the call.
    GetStruct()->on_resource_redirect(GetStruct(), ToC(browser), ToC(frame), ToC(request),
                                      new_url.GetWritableStruct());
  }
}
bool CefRequestHandlerCToCpp::OnResourceResponse(CefRefPtr<CefBrowser> browser,
                                                 CefRefPtr<CefFrame> frame,
                                                 CefRefPtr<CefRequest> request,
                                                 CefRefPtr<CefResponse> response) {
  return CEFBIND_CALL(on_resource_response, 0, ToC(browser), ToC(frame), ToC(request),
                      ToC(response)) != 0;
}
CefRefPtr<CefResponseFilter> CefRequestHandlerCToCpp::GetResourceResponseFilter(
    CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, CefRefPtr<CefRequest>, CefRefPtr<CefResponse>) {
  return nullptr;  // not in this build
}
void CefRequestHandlerCToCpp::OnResourceLoadComplete(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>,
                                                     CefRefPtr<CefRequest>,
                                                     CefRefPtr<CefResponse>, URLRequestStatus,
                                                     int64) {}  // not in this build
bool CefRequestHandlerCToCpp::GetAuthCredentials(CefRefPtr<CefBrowser> browser,
                                                 CefRefPtr<CefFrame> frame, bool isProxy,
                                                 const CefString& host, int port,
                                                 const CefString& realm,
                                                 const CefString& scheme,
                                                 CefRefPtr<CefAuthCallback> callback) {
  // If the member is missing the result is false, and the callback has not been used by anybody.
  return CEFBIND_CALL(get_auth_credentials, 0, ToC(browser), ToC(frame), isProxy ? 1 : 0,
                      host.GetStruct(), port, realm.GetStruct(), scheme.GetStruct(),
                      ToC(callback)) != 0;
}
bool CefRequestHandlerCToCpp::OnQuotaRequest(CefRefPtr<CefBrowser> browser,
                                             const CefString& origin_url, int64 new_size,
                                             CefRefPtr<CefRequestCallback> callback) {
  return CEFBIND_CALL(on_quota_request, 0, ToC(browser), origin_url.GetStruct(), new_size,
                      ToC(callback)) != 0;
}
void CefRequestHandlerCToCpp::OnProtocolExecution(CefRefPtr<CefBrowser> browser,
                                                  const CefString& url,
                                                  bool& allow_os_execution) {
  // Without the member the caller's flag stays as it was, so its own default decides.
  if (!Has(&Rq::on_protocol_execution)) return;
  // The bool reference cannot serve as an int pointer, so the value makes the trip in a local: 1
  // for true going in, and any nonzero value read as true coming out.
  int allow = allow_os_execution ? 1 : 0;
  GetStruct()->on_protocol_execution(GetStruct(), ToC(browser), url.GetStruct(), &allow);
  allow_os_execution = allow != 0;
}
bool CefRequestHandlerCToCpp::OnCertificateError(CefRefPtr<CefBrowser> browser,
                                                 cef_errorcode_t cert_error,
                                                 const CefString& request_url,
                                                 CefRefPtr<CefSSLInfo> ssl_info,
                                                 CefRefPtr<CefRequestCallback> callback) {
  (void)ssl_info;  // CefSSLInfo has no operations: the other side gets null
  // The null holds the place of the certificate information, so the callback still lands in its
  // own parameter. A missing member answers false, never an acceptance of the certificate.
  return CEFBIND_CALL(on_certificate_error, 0, ToC(browser), cert_error,
                      request_url.GetStruct(), nullptr, ToC(callback)) != 0;
}
bool CefRequestHandlerCToCpp::OnSelectClientCertificate(
    CefRefPtr<CefBrowser>, bool, const CefString&, int, const X509CertificateList&,
    CefRefPtr<CefSelectClientCertificateCallback>) {
  return false;  // not in this build
}
void CefRequestHandlerCToCpp::OnPluginCrashed(CefRefPtr<CefBrowser> browser,
                                              const CefString& plugin_path) {
  if (Has(&Rq::on_plugin_crashed)) {
    GetStruct()->on_plugin_crashed(GetStruct(), ToC(browser), plugin_path.GetStruct());
  }
}
void CefRequestHandlerCToCpp::OnRenderViewReady(CefRefPtr<CefBrowser> browser) {
  if (Has(&Rq::on_render_view_ready)) GetStruct()->on_render_view_ready(GetStruct(), ToC(browser));
}
void CefRequestHandlerCToCpp::OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser,
                                                        TerminationStatus status) {
  // The termination status uses the same enum on both sides and needs no mapping.
  if (Has(&Rq::on_render_process_terminated)) {
    GetStruct()->on_render_process_terminated(GetStruct(), ToC(browser), status);
  }
}

// ---- CefDisplayHandler, ours.
namespace {
using Dp = cef_display_handler_t;
CefDisplayHandler* Display(Dp* self) { return CefDisplayHandlerCppToC::Get(self); }

void CEF_CALLBACK DpOnAddressChange(Dp* self, cef_browser_t* browser, cef_frame_t* frame,
                                    const cef_string_t* url) {
  Display(self)->OnAddressChange(ToCpp<CefBrowser>(browser), ToCpp<CefFrame>(frame), Copy(url));
}
void CEF_CALLBACK DpOnTitleChange(Dp* self, cef_browser_t* browser, const cef_string_t* title) {
  Display(self)->OnTitleChange(ToCpp<CefBrowser>(browser), Copy(title));
}
void CEF_CALLBACK DpOnFaviconUrlChange(Dp* self, cef_browser_t* browser,
                                       cef_string_list_t icon_urls) {
  // The list is read into a vector for the handler and is not freed here: it stays with the
  // caller, just as OnFaviconURLChange below frees the list it made itself.
  Display(self)->OnFaviconURLChange(ToCpp<CefBrowser>(browser), ReadStringList(icon_urls));
}
void CEF_CALLBACK DpOnFullscreenModeChange(Dp* self, cef_browser_t* browser, int fullscreen) {
  Display(self)->OnFullscreenModeChange(ToCpp<CefBrowser>(browser), fullscreen != 0);
}
int CEF_CALLBACK DpOnTooltip(Dp* self, cef_browser_t* browser, cef_string_t* text) {
  // Same scheme as in RqOnResourceRedirect: the handler edits a copy, and the library's string
  // changes only when the text does.
  CefString tip = Copy(text);
  // The answer is held back in a local because the text still has to be written before returning.
  const bool handled = Display(self)->OnTooltip(ToCpp<CefBrowser>(browser), tip);
  // The text is written back whatever the handler answered, so a changed tooltip reaches the
  // library even with a false result. A null `text` gives the handler an empty string, and its
  // edit is dropped.
  if (text != nullptr && tip != Copy(text)) SetLibraryString(tip, text);
  return handled ? 1 : 0;
}
void CEF_CALLBACK DpOnStatusMessage(Dp* self, cef_browser_t* browser, const cef_string_t* value) {
  Display(self)->OnStatusMessage(ToCpp<CefBrowser>(browser), Copy(value));
}
int CEF_CALLBACK DpOnConsoleMessage(Dp* self, cef_browser_t* browser,
                                    const cef_string_t* message, const cef_string_t* source,
                                    int line) {
  return Display(self)->OnConsoleMessage(ToCpp<CefBrowser>(browser), Copy(message), Copy(source),
                                         line);
}
}  // namespace

// Here all slots point to callbacks that convert and forward; only the tooltip callback also
// writes something back to the library.
void CefDisplayHandlerCppToC::Fill(Dp* s) {
  s->on_address_change = &DpOnAddressChange;
  s->on_title_change = &DpOnTitleChange;
  s->on_favicon_urlchange = &DpOnFaviconUrlChange;
  s->on_fullscreen_mode_change = &DpOnFullscreenModeChange;
  s->on_tooltip = &DpOnTooltip;
  s->on_status_message = &DpOnStatusMessage;
  s->on_console_message = &DpOnConsoleMessage;
}

// ---- CefDisplayHandler, theirs.

void CefDisplayHandlerCToCpp::OnAddressChange(CefRefPtr<CefBrowser> browser,
                                              CefRefPtr<CefFrame> frame, const CefString& url) {
  if (Has(&Dp::on_address_change)) {
    GetStruct()->on_address_change(GetStruct(), ToC(browser), ToC(frame), url.GetStruct());
  }
}
void CefDisplayHandlerCToCpp::OnTitleChange(CefRefPtr<CefBrowser> browser,
                                            const CefString& title) {
  if (Has(&Dp::on_title_change)) {
    GetStruct()->on_title_change(GetStruct(), ToC(browser), title.GetStruct());
  }
}
void CefDisplayHandlerCToCpp::OnFaviconURLChange(CefRefPtr<CefBrowser> browser,
                                                 const std::vector<CefString>& icon_urls) {
  // Checked before the list is built, so nothing is allocated for a structure that does not want
  // the event.
  if (!Has(&Dp::on_favicon_urlchange)) return;
  // This list belongs to this method from here on, and each path after this line must reach
  // FreeStringList.
  cef_string_list_t list = NewStringList(icon_urls);
  GetStruct()->on_favicon_urlchange(GetStruct(), ToC(browser), list);
  // Freed as soon as the call returns. The callee only borrows the list and must copy the
  // addresses it wants to keep.
  FreeStringList(list);
}
void CefDisplayHandlerCToCpp::OnFullscreenModeChange(CefRefPtr<CefBrowser> browser,
                                                     bool fullscreen) {
  if (Has(&Dp::on_fullscreen_mode_change)) {
    GetStruct()->on_fullscreen_mode_change(GetStruct(), ToC(browser), fullscreen ? 1 : 0);
  }
}
bool CefDisplayHandlerCToCpp::OnTooltip(CefRefPtr<CefBrowser> browser, CefString& text) {
  // The callee writes straight into the caller's text, so no copy back is needed. With a missing
  // member the text is unchanged and the tooltip counts as not handled.
  return CEFBIND_CALL(on_tooltip, 0, ToC(browser), text.GetWritableStruct()) != 0;
}
void CefDisplayHandlerCToCpp::OnStatusMessage(CefRefPtr<CefBrowser> browser,
                                              const CefString& value) {
  if (Has(&Dp::on_status_message)) {
    GetStruct()->on_status_message(GetStruct(), ToC(browser), value.GetStruct());
  }
}
bool CefDisplayHandlerCToCpp::OnConsoleMessage(CefRefPtr<CefBrowser> browser,
                                               const CefString& message,
                                               const CefString& source, int line) {
  // Answers false when the member is missing, so the message is left to whatever the caller does
  // by default.
  return CEFBIND_CALL(on_console_message, 0, ToC(browser), message.GetStruct(),
                      source.GetStruct(), line) != 0;
}

// ---- CefLoadHandler, ours.
namespace {
using Ld = cef_load_handler_t;
CefLoadHandler* Loads(Ld* self) { return CefLoadHandlerCppToC::Get(self); }

void CEF_CALLBACK LdOnLoadingStateChange(Ld* self, cef_browser_t* browser, int is_loading,
                                         int can_go_back, int can_go_forward) {
  // The three flags are independent ints in the C interface; comparing each with 0 keeps odd
  // nonzero values from reaching the handler as anything but true.
  Loads(self)->OnLoadingStateChange(ToCpp<CefBrowser>(browser), is_loading != 0,
                                    can_go_back != 0, can_go_forward != 0);
}
void CEF_CALLBACK LdOnLoadStart(Ld* self, cef_browser_t* browser, cef_frame_t* frame) {
  // This build reports no transition type.
  Loads(self)->OnLoadStart(ToCpp<CefBrowser>(browser), ToCpp<CefFrame>(frame), TT_EXPLICIT);
}
void CEF_CALLBACK LdOnLoadEnd(Ld* self, cef_browser_t* browser, cef_frame_t* frame,
                              int http_status_code) {
  // The status code is passed on as received, without a check of its range.
  Loads(self)->OnLoadEnd(ToCpp<CefBrowser>(browser), ToCpp<CefFrame>(frame), http_status_code);
}
void CEF_CALLBACK LdOnLoadError(Ld* self, cef_browser_t* browser, cef_frame_t* frame,
                                cef_errorcode_t error_code, const cef_string_t* error_text,
                                const cef_string_t* failed_url) {
  // A null error text or address reaches the handler as an empty string, so it can read both
  // without a test.
  Loads(self)->OnLoadError(ToCpp<CefBrowser>(browser), ToCpp<CefFrame>(frame), error_code,
                           Copy(error_text), Copy(failed_url));
}
}  // namespace

// A handler without interest in an event still gets these slots; the call then ends in whatever
// its C++ class does by default.
void CefLoadHandlerCppToC::Fill(Ld* s) {
  s->on_loading_state_change = &LdOnLoadingStateChange;
  s->on_load_start = &LdOnLoadStart;
  s->on_load_end = &LdOnLoadEnd;
  s->on_load_error = &LdOnLoadError;
}

// ---- CefLoadHandler, theirs.

void CefLoadHandlerCToCpp::OnLoadingStateChange(CefRefPtr<CefBrowser> browser, bool isLoading,
                                                bool canGoBack, bool canGoForward) {
  if (Has(&Ld::on_loading_state_change)) {
    // The flags are sent as exactly 1 or 0, in the order loading, back, forward. All three are
    // ints, so a swap would compile without a word.
    GetStruct()->on_loading_state_change(GetStruct(), ToC(browser), isLoading ? 1 : 0,
                                         canGoBack ? 1 : 0, canGoForward ? 1 : 0);
  }
}
void CefLoadHandlerCToCpp::OnLoadStart(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                       TransitionType transition_type) {
  (void)transition_type;  // this build's load start carries none
  if (Has(&Ld::on_load_start)) GetStruct()->on_load_start(GetStruct(), ToC(browser), ToC(frame));
}
void CefLoadHandlerCToCpp::OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                     int httpStatusCode) {
  if (Has(&Ld::on_load_end)) {
    GetStruct()->on_load_end(GetStruct(), ToC(browser), ToC(frame), httpStatusCode);
  }
}
void CefLoadHandlerCToCpp::OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                       ErrorCode errorCode, const CefString& errorText,
                                       const CefString& failedUrl) {
  if (Has(&Ld::on_load_error)) {
    // Both strings are lent for the length of the call, as in OnOpenURLFromTab.
    GetStruct()->on_load_error(GetStruct(), ToC(browser), ToC(frame), errorCode,
                               errorText.GetStruct(), failedUrl.GetStruct());
  }
}

// ---- CefContextMenuHandler, ours.
namespace {
using Cm = cef_context_menu_handler_t;
CefContextMenuHandler* Menus(Cm* self) { return CefContextMenuHandlerCppToC::Get(self); }

void CEF_CALLBACK CmOnBeforeContextMenu(Cm* self, cef_browser_t* browser, cef_frame_t* frame,
                                        cef_context_menu_params_t* params,
                                        cef_menu_model_t* model) {
  // There is no write-back for the menu. What the handler changes, it changes through the model
  // object that ToCpp gave it, and not through a local copy.
  Menus(self)->OnBeforeContextMenu(ToCpp<CefBrowser>(browser), ToCpp<CefFrame>(frame),
                                   ToCpp<CefContextMenuParams>(params),
                                   ToCpp<CefMenuModel>(model));
}
int CEF_CALLBACK CmRunContextMenu(Cm* self, cef_browser_t* browser, cef_frame_t* frame,
                                  cef_context_menu_params_t* params, cef_menu_model_t* model,
                                  cef_run_context_menu_callback_t* callback) {
  // Besides the bool result the handler gets a callback object, so a menu that it shows itself can
  // be answered after this function has returned.
  return Menus(self)->RunContextMenu(ToCpp<CefBrowser>(browser), ToCpp<CefFrame>(frame),
                                     ToCpp<CefContextMenuParams>(params),
                                     ToCpp<CefMenuModel>(model),
                                     ToCpp<CefRunContextMenuCallback>(callback));
}
int CEF_CALLBACK CmOnContextMenuCommand(Cm* self, cef_browser_t* browser, cef_frame_t* frame,
                                        cef_context_menu_params_t* params, int command_id,
                                        cef_event_flags_t event_flags) {
  // The command id and the event flags have the same form on both sides and go through unchanged.
  return Menus(self)->OnContextMenuCommand(ToCpp<CefBrowser>(browser), ToCpp<CefFrame>(frame),
                                           ToCpp<CefContextMenuParams>(params), command_id,
                                           event_flags);
}
void CEF_CALLBACK CmOnContextMenuDismissed(Cm* self, cef_browser_t* browser, cef_frame_t* frame) {
  Menus(self)->OnContextMenuDismissed(ToCpp<CefBrowser>(browser), ToCpp<CefFrame>(frame));
}
}  // namespace

// The four slots cover a menu from its preparation to its dismissal, and they lead to the same C++
// object because each callback looks it up from `self`.
void CefContextMenuHandlerCppToC::Fill(Cm* s) {
  s->on_before_context_menu = &CmOnBeforeContextMenu;
  s->run_context_menu = &CmRunContextMenu;
  s->on_context_menu_command = &CmOnContextMenuCommand;
  s->on_context_menu_dismissed = &CmOnContextMenuDismissed;
}

// ---- CefContextMenuHandler, theirs.

void CefContextMenuHandlerCToCpp::OnBeforeContextMenu(CefRefPtr<CefBrowser> browser,
                                                      CefRefPtr<CefFrame> frame,
                                                      CefRefPtr<CefContextMenuParams> params,
                                                      CefRefPtr<CefMenuModel> model) {
  if (Has(&Cm::on_before_context_menu)) {
    GetStruct()->on_before_context_menu(GetStruct(), ToC(browser), ToC(frame), ToC(params),
                                        ToC(model));
  }
}
bool CefContextMenuHandlerCToCpp::RunContextMenu(CefRefPtr<CefBrowser> browser,
                                                 CefRefPtr<CefFrame> frame,
                                                 CefRefPtr<CefContextMenuParams> params,
                                                 CefRefPtr<CefMenuModel> model,
                                                 CefRefPtr<CefRunContextMenuCallback> callback) {
  // A missing member answers false, so the caller shows its own menu, and nobody has taken the
  // callback.
  return CEFBIND_CALL(run_context_menu, 0, ToC(browser), ToC(frame), ToC(params), ToC(model),
                      ToC(callback)) != 0;
}
bool CefContextMenuHandlerCToCpp::OnContextMenuCommand(CefRefPtr<CefBrowser> browser,
                                                       CefRefPtr<CefFrame> frame,
                                                       CefRefPtr<CefContextMenuParams> params,
                                                       int command_id, EventFlags event_flags) {
  // With no member the command counts as not handled, which leaves its execution to the caller.
  return CEFBIND_CALL(on_context_menu_command, 0, ToC(browser), ToC(frame), ToC(params),
                      command_id, event_flags) != 0;
}
void CefContextMenuHandlerCToCpp::OnContextMenuDismissed(CefRefPtr<CefBrowser> browser,
                                                         CefRefPtr<CefFrame> frame) {
  if (Has(&Cm::on_context_menu_dismissed)) {
    GetStruct()->on_context_menu_dismissed(GetStruct(), ToC(browser), ToC(frame));
  }
}

// ---- CefDragHandler, ours.
namespace {
using Dr = cef_drag_handler_t;
CefDragHandler* Drags(Dr* self) { return CefDragHandlerCppToC::Get(self); }

int CEF_CALLBACK DrOnDragEnter(Dr* self, cef_browser_t* browser, cef_drag_data_t* drag_data,
                               cef_drag_operations_mask_t mask) {
  // The operations mask is a bit set shared by both sides and is passed on whole.
  return Drags(self)->OnDragEnter(ToCpp<CefBrowser>(browser), ToCpp<CefDragData>(drag_data),
                                  mask);
}
void CEF_CALLBACK DrOnDraggableRegionsChanged(Dr* self, cef_browser_t* browser,
                                              size_t regions_count,
                                              const cef_draggable_region_t* regions) {
  // The C array belongs to the library, so the handler gets its own list of C++ regions instead of
  // a view of that memory.
  std::vector<CefDraggableRegion> list;
  // A null array gives an empty list whatever the count says, so the count is never used without
  // memory behind it.
  if (regions != nullptr) {
    list.reserve(regions_count);
    for (size_t i = 0; i < regions_count; ++i) {
      // The int flag becomes a bool. Two regions with flags 1 and 0 arrive as one draggable and
      // one excluded region, in the same order.
      list.emplace_back(regions[i].bounds, regions[i].draggable != 0);
    }
  }
  // Called with an empty list too. That is how a handler learns that the page has no regions any
  // more and can drop those it remembered.
  Drags(self)->OnDraggableRegionsChanged(ToCpp<CefBrowser>(browser), list);
}
}  // namespace

void CefDragHandlerCppToC::Fill(Dr* s) {
  s->on_drag_enter = &DrOnDragEnter;
  s->on_draggable_regions_changed = &DrOnDraggableRegionsChanged;
}

// ---- CefDragHandler, theirs.

bool CefDragHandlerCToCpp::OnDragEnter(CefRefPtr<CefBrowser> browser,
                                       CefRefPtr<CefDragData> dragData,
                                       DragOperationsMask mask) {
  return CEFBIND_CALL(on_drag_enter, 0, ToC(browser), ToC(dragData), mask) != 0;
}
void CefDragHandlerCToCpp::OnDraggableRegionsChanged(
    CefRefPtr<CefBrowser> browser, const std::vector<CefDraggableRegion>& regions) {
  if (!Has(&Dr::on_draggable_regions_changed)) return;
  // The C++ regions are turned into plain C structures first. The callee steps through the array
  // by the size of the C structure, and the C++ class can be larger, so its own storage could not
  // be passed as the array.
  std::vector<cef_draggable_region_t> list(regions.begin(), regions.end());
  // data() of an empty vector may be any pointer, so null is sent with a count of 0. The array
  // lives until this method returns; the callee must copy what it keeps.
  GetStruct()->on_draggable_regions_changed(GetStruct(), ToC(browser), list.size(),
                                            list.empty() ? nullptr : list.data());
}

// ---- CefDownloadHandler, ours.
namespace {
using Dl = cef_download_handler_t;
CefDownloadHandler* Downloads(Dl* self) { return CefDownloadHandlerCppToC::Get(self); }

void CEF_CALLBACK DlOnBeforeDownload(Dl* self, cef_browser_t* browser,
                                     cef_download_item_t* download_item,
                                     const cef_string_t* suggested_name,
                                     cef_before_download_callback_t* callback) {
  // This event returns nothing, so the handler's decision about the download travels only through
  // the callback object. The suggested name is a copy, and changing it has no effect on the
  // library.
  Downloads(self)->OnBeforeDownload(ToCpp<CefBrowser>(browser),
                                    ToCpp<CefDownloadItem>(download_item), Copy(suggested_name),
                                    ToCpp<CefBeforeDownloadCallback>(callback));
}
void CEF_CALLBACK DlOnDownloadUpdated(Dl* self, cef_browser_t* browser,
                                      cef_download_item_t* download_item,
                                      cef_download_item_callback_t* callback) {
  // Called with the item and a callback for it. As elsewhere, both arguments end with the
  // statement unless the handler keeps references.
  Downloads(self)->OnDownloadUpdated(ToCpp<CefBrowser>(browser),
                                     ToCpp<CefDownloadItem>(download_item),
                                     ToCpp<CefDownloadItemCallback>(callback));
}
}  // namespace

// Both events find the same C++ handler through `self`, so a handler can keep its own record of
// downloads between them.
void CefDownloadHandlerCppToC::Fill(Dl* s) {
  s->on_before_download = &DlOnBeforeDownload;
  s->on_download_updated = &DlOnDownloadUpdated;
}

// ---- CefDownloadHandler, theirs.

void CefDownloadHandlerCToCpp::OnBeforeDownload(CefRefPtr<CefBrowser> browser,
                                                CefRefPtr<CefDownloadItem> download_item,
                                                const CefString& suggested_name,
                                                CefRefPtr<CefBeforeDownloadCallback> callback) {
  if (Has(&Dl::on_before_download)) {
    // If the member is missing, the callback is not handed to anyone and the download is left to
    // the caller's default.
    GetStruct()->on_before_download(GetStruct(), ToC(browser), ToC(download_item),
                                    suggested_name.GetStruct(), ToC(callback));
  }
}
void CefDownloadHandlerCToCpp::OnDownloadUpdated(CefRefPtr<CefBrowser> browser,
                                                 CefRefPtr<CefDownloadItem> download_item,
                                                 CefRefPtr<CefDownloadItemCallback> callback) {
  if (Has(&Dl::on_download_updated)) {
    GetStruct()->on_download_updated(GetStruct(), ToC(browser), ToC(download_item),
                                     ToC(callback));
  }
}

// ---- The handlers whose C++ API classes have no operations: ours fill no member (the
// library's default for each), theirs have nothing to forward.

void CefKeyboardHandlerCppToC::Fill(cef_keyboard_handler_t*) {}
// Such a handler still crosses as a structure when the client returns one through its getter; it
// just reports no events. If its C++ class gains an operation, the callback must be set here, or
// it will not be called.
void CefFocusHandlerCppToC::Fill(cef_focus_handler_t*) {}
void CefDialogHandlerCppToC::Fill(cef_dialog_handler_t*) {}
void CefFindHandlerCppToC::Fill(cef_find_handler_t*) {}
void CefGeolocationHandlerCppToC::Fill(cef_geolocation_handler_t*) {}
void CefJSDialogHandlerCppToC::Fill(cef_jsdialog_handler_t*) {}
void CefRenderHandlerCppToC::Fill(cef_render_handler_t*) {}

}  // namespace cefbind
