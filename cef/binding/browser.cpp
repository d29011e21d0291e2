#include "binding/browser.h"

#include "binding/client.h"
#include "binding/frame.h"
#include "binding/library.h"
#include "binding/strings.h"
#include "binding/values.h"

namespace cefbind {

namespace {

// Releases a counted structure that came with a reference and that nothing here uses.
template <class S>
void Drop(S* s) {
  if (s == nullptr) return;
  cef_base_t* base = reinterpret_cast<cef_base_t*>(s);
  base->release(base);
}

}  // namespace

// ---- CefBrowser, ours.
namespace {
using B = cef_browser_t;
CefBrowser* Br(B* self) { return CefBrowserCppToC::Get(self); }

cef_browser_host_t* CEF_CALLBACK BrGetHost(B* self) { return ToC(Br(self)->GetHost()); }
int CEF_CALLBACK BrCanGoBack(B* self) { return Br(self)->CanGoBack(); }
void CEF_CALLBACK BrGoBack(B* self) { Br(self)->GoBack(); }
int CEF_CALLBACK BrCanGoForward(B* self) { return Br(self)->CanGoForward(); }
void CEF_CALLBACK BrGoForward(B* self) { Br(self)->GoForward(); }
int CEF_CALLBACK BrIsLoading(B* self) { return Br(self)->IsLoading(); }
void CEF_CALLBACK BrReload(B* self) { Br(self)->Reload(); }
void CEF_CALLBACK BrReloadIgnoreCache(B* self) { Br(self)->ReloadIgnoreCache(); }
void CEF_CALLBACK BrStopLoad(B* self) { Br(self)->StopLoad(); }
int CEF_CALLBACK BrGetIdentifier(B* self) { return Br(self)->GetIdentifier(); }
int CEF_CALLBACK BrIsSame(B* self, B* that) {
  CefRefPtr<CefBrowser> other = ToCpp<CefBrowser>(that);
  return other ? Br(self)->IsSame(other) : 0;
}
int CEF_CALLBACK BrIsPopup(B* self) { return Br(self)->IsPopup(); }
int CEF_CALLBACK BrHasDocument(B* self) { return Br(self)->HasDocument(); }
cef_frame_t* CEF_CALLBACK BrGetMainFrame(B* self) { return ToC(Br(self)->GetMainFrame()); }
cef_frame_t* CEF_CALLBACK BrGetFocusedFrame(B* self) { return ToC(Br(self)->GetFocusedFrame()); }
cef_frame_t* CEF_CALLBACK BrGetFrameByIdent(B* self, int64 identifier) {
  return ToC(Br(self)->GetFrame(identifier));
}
cef_frame_t* CEF_CALLBACK BrGetFrame(B* self, const cef_string_t* name) {
  return ToC(Br(self)->GetFrame(CefString(name)));
}
size_t CEF_CALLBACK BrGetFrameCount(B* self) { return Br(self)->GetFrameCount(); }
void CEF_CALLBACK BrGetFrameIdentifiers(B*, size_t* count, int64*) {
  if (count != nullptr) *count = 0;
}
void CEF_CALLBACK BrGetFrameNames(B*, cef_string_list_t) {}
int CEF_CALLBACK BrSendProcessMessage(B* self, cef_process_id_t target,
                                      cef_process_message_t* message) {
  CefRefPtr<CefProcessMessage> m = ToCpp<CefProcessMessage>(message);
  return m ? Br(self)->SendProcessMessage(target, m) : 0;
}
}  // namespace

void CefBrowserCppToC::Fill(B* s) {
  s->get_host = &BrGetHost;
  s->can_go_back = &BrCanGoBack;
  s->go_back = &BrGoBack;
  s->can_go_forward = &BrCanGoForward;
  s->go_forward = &BrGoForward;
  s->is_loading = &BrIsLoading;
  s->reload = &BrReload;
  s->reload_ignore_cache = &BrReloadIgnoreCache;
  s->stop_load = &BrStopLoad;
  s->get_identifier = &BrGetIdentifier;
  s->is_same = &BrIsSame;
  s->is_popup = &BrIsPopup;
  s->has_document = &BrHasDocument;
  s->get_main_frame = &BrGetMainFrame;
  s->get_focused_frame = &BrGetFocusedFrame;
  s->get_frame_byident = &BrGetFrameByIdent;
  s->get_frame = &BrGetFrame;
  s->get_frame_count = &BrGetFrameCount;
  s->get_frame_identifiers = &BrGetFrameIdentifiers;
  s->get_frame_names = &BrGetFrameNames;
  s->send_process_message = &BrSendProcessMessage;
}

// ---- CefBrowser, theirs.
CefRefPtr<CefBrowserHost> CefBrowserCToCpp::GetHost() {
  return ToCpp<CefBrowserHost>(CEFBIND_CALL(get_host, nullptr));
}
bool CefBrowserCToCpp::CanGoBack() { return CEFBIND_CALL(can_go_back, 0) != 0; }
void CefBrowserCToCpp::GoBack() { CEFBIND_CALL(go_back, (void)0); }
bool CefBrowserCToCpp::CanGoForward() { return CEFBIND_CALL(can_go_forward, 0) != 0; }
void CefBrowserCToCpp::GoForward() { CEFBIND_CALL(go_forward, (void)0); }
bool CefBrowserCToCpp::IsLoading() { return CEFBIND_CALL(is_loading, 0) != 0; }
void CefBrowserCToCpp::Reload() { CEFBIND_CALL(reload, (void)0); }
void CefBrowserCToCpp::ReloadIgnoreCache() { CEFBIND_CALL(reload_ignore_cache, (void)0); }
void CefBrowserCToCpp::StopLoad() { CEFBIND_CALL(stop_load, (void)0); }
int CefBrowserCToCpp::GetIdentifier() { return CEFBIND_CALL(get_identifier, 0); }
bool CefBrowserCToCpp::IsSame(CefRefPtr<CefBrowser> that) {
  if (!that) return false;
  return CEFBIND_CALL(is_same, 0, ToC(that)) != 0;
}
bool CefBrowserCToCpp::IsPopup() { return CEFBIND_CALL(is_popup, 0) != 0; }
bool CefBrowserCToCpp::HasDocument() { return CEFBIND_CALL(has_document, 0) != 0; }
CefRefPtr<CefFrame> CefBrowserCToCpp::GetMainFrame() {
  return ToCpp<CefFrame>(CEFBIND_CALL(get_main_frame, nullptr));
}
CefRefPtr<CefFrame> CefBrowserCToCpp::GetFocusedFrame() {
  return ToCpp<CefFrame>(CEFBIND_CALL(get_focused_frame, nullptr));
}
CefRefPtr<CefFrame> CefBrowserCToCpp::GetFrame(int64 identifier) {
  return ToCpp<CefFrame>(CEFBIND_CALL(get_frame_byident, nullptr, identifier));
}
CefRefPtr<CefFrame> CefBrowserCToCpp::GetFrame(const CefString& name) {
  return ToCpp<CefFrame>(CEFBIND_CALL(get_frame, nullptr, name.GetStruct()));
}
size_t CefBrowserCToCpp::GetFrameCount() { return CEFBIND_CALL(get_frame_count, 0); }
bool CefBrowserCToCpp::SendProcessMessage(CefProcessId target_process,
                                          CefRefPtr<CefProcessMessage> message) {
  if (!message) return false;
  return CEFBIND_CALL(send_process_message, 0, target_process, ToC(message)) != 0;
}

// ---- CefBrowserHost, ours.
namespace {
using H = cef_browser_host_t;
CefBrowserHost* Ho(H* self) { return CefBrowserHostCppToC::Get(self); }

cef_browser_t* CEF_CALLBACK HoGetBrowser(H* self) { return ToC(Ho(self)->GetBrowser()); }
void CEF_CALLBACK HoCloseBrowser(H* self, int force_close) {
  Ho(self)->CloseBrowser(force_close != 0);
}
void CEF_CALLBACK HoSetFocus(H* self, int focus) { Ho(self)->SetFocus(focus != 0); }
void CEF_CALLBACK HoSetWindowVisibility(H*, int) {}
cef_window_handle_t CEF_CALLBACK HoGetWindowHandle(H* self) {
  return Ho(self)->GetWindowHandle();
}
cef_window_handle_t CEF_CALLBACK HoGetOpenerWindowHandle(H* self) {
  return Ho(self)->GetOpenerWindowHandle();
}
cef_client_t* CEF_CALLBACK HoGetClient(H* self) { return ToC(Ho(self)->GetClient()); }
cef_request_context_t* CEF_CALLBACK HoGetRequestContext(H*) { return nullptr; }
double CEF_CALLBACK HoGetZoomLevel(H* self) { return Ho(self)->GetZoomLevel(); }
void CEF_CALLBACK HoSetZoomLevel(H* self, double level) { Ho(self)->SetZoomLevel(level); }
void CEF_CALLBACK HoRunFileDialog(H*, cef_file_dialog_mode_t, const cef_string_t*,
                                  const cef_string_t*, cef_string_list_t, int,
                                  cef_run_file_dialog_callback_t* callback) {
  Drop(callback);
}
void CEF_CALLBACK HoStartDownload(H* self, const cef_string_t* url) {
  Ho(self)->StartDownload(CefString(url));
}
void CEF_CALLBACK HoPrint(H* self) { Ho(self)->Print(); }
void CEF_CALLBACK HoPrintToPdf(H*, const cef_string_t*, const cef_pdf_print_settings_t*,
                               cef_pdf_print_callback_t* callback) {
  Drop(callback);
}
void CEF_CALLBACK HoFind(H* self, int identifier, const cef_string_t* text, int forward,
                         int match_case, int find_next) {
  Ho(self)->Find(identifier, CefString(text), forward != 0, match_case != 0, find_next != 0);
}
void CEF_CALLBACK HoStopFinding(H* self, int clear_selection) {
  Ho(self)->StopFinding(clear_selection != 0);
}
void CEF_CALLBACK HoShowDevTools(H* self, const cef_window_info_t* window_info,
                                 cef_client_t* client, const cef_browser_settings_t* settings,
                                 const cef_point_t* inspect_element_at) {
  CefRefPtr<CefClient> c = ToCpp<CefClient>(client);
  const CefWindowInfo info = window_info ? CefWindowInfo(*window_info) : CefWindowInfo();
  const CefBrowserSettings browser_settings =
      settings ? CefBrowserSettings(*settings) : CefBrowserSettings();
  const CefPoint at = inspect_element_at ? CefPoint(*inspect_element_at) : CefPoint();
  Ho(self)->ShowDevTools(info, c, browser_settings, at);
}
void CEF_CALLBACK HoCloseDevTools(H* self) { Ho(self)->CloseDevTools(); }
void CEF_CALLBACK HoGetNavigationEntries(H* self, cef_navigation_entry_visitor_t* visitor,
                                         int current_only) {
  CefRefPtr<CefNavigationEntryVisitor> v = ToCpp<CefNavigationEntryVisitor>(visitor);
  if (v) Ho(self)->GetNavigationEntries(v, current_only != 0);
}
void CEF_CALLBACK HoSetMouseCursorChangeDisabled(H* self, int disabled) {
  Ho(self)->SetMouseCursorChangeDisabled(disabled != 0);
}
int CEF_CALLBACK HoIsMouseCursorChangeDisabled(H* self) {
  return Ho(self)->IsMouseCursorChangeDisabled();
}
void CEF_CALLBACK HoReplaceMisspelling(H*, const cef_string_t*) {}
void CEF_CALLBACK HoAddWordToDictionary(H*, const cef_string_t*) {}
int CEF_CALLBACK HoIsWindowRenderingDisabled(H* self) {
  return Ho(self)->IsWindowRenderingDisabled();
}
void CEF_CALLBACK HoWasResized(H* self) { Ho(self)->WasResized(); }
void CEF_CALLBACK HoWasHidden(H* self, int hidden) { Ho(self)->WasHidden(hidden != 0); }
void CEF_CALLBACK HoNotifyScreenInfoChanged(H* self) { Ho(self)->NotifyScreenInfoChanged(); }
void CEF_CALLBACK HoInvalidate(H* self, cef_paint_element_type_t type) {
  Ho(self)->Invalidate(type);
}
void CEF_CALLBACK HoSendKeyEvent(H* self, const cef_key_event_t* event) {
  if (event != nullptr) Ho(self)->SendKeyEvent(CefKeyEvent(*event));
}
void CEF_CALLBACK HoSendMouseClickEvent(H* self, const cef_mouse_event_t* event,
                                        cef_mouse_button_type_t type, int mouse_up,
                                        int click_count) {
  if (event != nullptr) {
    Ho(self)->SendMouseClickEvent(CefMouseEvent(*event), type, mouse_up != 0, click_count);
  }
}
void CEF_CALLBACK HoSendMouseMoveEvent(H* self, const cef_mouse_event_t* event,
                                       int mouse_leave) {
  if (event != nullptr) Ho(self)->SendMouseMoveEvent(CefMouseEvent(*event), mouse_leave != 0);
}
void CEF_CALLBACK HoSendMouseWheelEvent(H* self, const cef_mouse_event_t* event, int delta_x,
                                        int delta_y) {
  if (event != nullptr) Ho(self)->SendMouseWheelEvent(CefMouseEvent(*event), delta_x, delta_y);
}
void CEF_CALLBACK HoSendFocusEvent(H* self, int set_focus) {
  Ho(self)->SendFocusEvent(set_focus != 0);
}
void CEF_CALLBACK HoSendCaptureLostEvent(H* self) { Ho(self)->SendCaptureLostEvent(); }
void CEF_CALLBACK HoNotifyMoveOrResizeStarted(H* self) { Ho(self)->NotifyMoveOrResizeStarted(); }
int CEF_CALLBACK HoGetWindowlessFrameRate(H*) { return 0; }
void CEF_CALLBACK HoSetWindowlessFrameRate(H*, int) {}
cef_text_input_context_t CEF_CALLBACK HoGetNsTextInputContext(H*) { return nullptr; }
void CEF_CALLBACK HoHandleKeyEventTextInputClient(H*, cef_event_handle_t) {}
void CEF_CALLBACK HoDragTargetDragEnter(H*, cef_drag_data_t* drag_data,
                                        const cef_mouse_event_t*, cef_drag_operations_mask_t) {
  Drop(drag_data);
}
void CEF_CALLBACK HoDragTargetDragOver(H*, const cef_mouse_event_t*,
                                       cef_drag_operations_mask_t) {}
void CEF_CALLBACK HoDragTargetDragLeave(H*) {}
void CEF_CALLBACK HoDragTargetDrop(H*, const cef_mouse_event_t*) {}
void CEF_CALLBACK HoDragSourceEndedAt(H*, int, int, cef_drag_operations_mask_t) {}
void CEF_CALLBACK HoDragSourceSystemDragEnded(H*) {}
}  // namespace

void CefBrowserHostCppToC::Fill(H* s) {
  s->get_browser = &HoGetBrowser;
  s->close_browser = &HoCloseBrowser;
  s->set_focus = &HoSetFocus;
  s->set_window_visibility = &HoSetWindowVisibility;
  s->get_window_handle = &HoGetWindowHandle;
  s->get_opener_window_handle = &HoGetOpenerWindowHandle;
  s->get_client = &HoGetClient;
  s->get_request_context = &HoGetRequestContext;
  s->get_zoom_level = &HoGetZoomLevel;
  s->set_zoom_level = &HoSetZoomLevel;
  s->run_file_dialog = &HoRunFileDialog;
  s->start_download = &HoStartDownload;
  s->print = &HoPrint;
  s->print_to_pdf = &HoPrintToPdf;
  s->find = &HoFind;
  s->stop_finding = &HoStopFinding;
  s->show_dev_tools = &HoShowDevTools;
  s->close_dev_tools = &HoCloseDevTools;
  s->get_navigation_entries = &HoGetNavigationEntries;
  s->set_mouse_cursor_change_disabled = &HoSetMouseCursorChangeDisabled;
  s->is_mouse_cursor_change_disabled = &HoIsMouseCursorChangeDisabled;
  s->replace_misspelling = &HoReplaceMisspelling;
  s->add_word_to_dictionary = &HoAddWordToDictionary;
  s->is_window_rendering_disabled = &HoIsWindowRenderingDisabled;
  s->was_resized = &HoWasResized;
  s->was_hidden = &HoWasHidden;
  s->notify_screen_info_changed = &HoNotifyScreenInfoChanged;
  s->invalidate = &HoInvalidate;
  s->send_key_event = &HoSendKeyEvent;
  s->send_mouse_click_event = &HoSendMouseClickEvent;
  s->send_mouse_move_event = &HoSendMouseMoveEvent;
  s->send_mouse_wheel_event = &HoSendMouseWheelEvent;
  s->send_focus_event = &HoSendFocusEvent;
  s->send_capture_lost_event = &HoSendCaptureLostEvent;
  s->notify_move_or_resize_started = &HoNotifyMoveOrResizeStarted;
  s->get_windowless_frame_rate = &HoGetWindowlessFrameRate;
  s->set_windowless_frame_rate = &HoSetWindowlessFrameRate;
  s->get_nstext_input_context = &HoGetNsTextInputContext;
  s->handle_key_event_before_text_input_client = &HoHandleKeyEventTextInputClient;
  s->handle_key_event_after_text_input_client = &HoHandleKeyEventTextInputClient;
  s->drag_target_drag_enter = &HoDragTargetDragEnter;
  s->drag_target_drag_over = &HoDragTargetDragOver;
  s->drag_target_drag_leave = &HoDragTargetDragLeave;
  s->drag_target_drop = &HoDragTargetDrop;
  s->drag_source_ended_at = &HoDragSourceEndedAt;
  s->drag_source_system_drag_ended = &HoDragSourceSystemDragEnded;
}

// ---- CefBrowserHost, theirs.
CefRefPtr<CefBrowser> CefBrowserHostCToCpp::GetBrowser() {
  return ToCpp<CefBrowser>(CEFBIND_CALL(get_browser, nullptr));
}
void CefBrowserHostCToCpp::CloseBrowser(bool force_close) {
  CEFBIND_CALL(close_browser, (void)0, force_close ? 1 : 0);
}
bool CefBrowserHostCToCpp::TryCloseBrowser() {
  // No such member in this build, and no close state to report (see the header).
  CEFBIND_CALL(close_browser, (void)0, 0);
  return false;
}
void CefBrowserHostCToCpp::SetFocus(bool focus) { CEFBIND_CALL(set_focus, (void)0, focus ? 1 : 0); }
CefWindowHandle CefBrowserHostCToCpp::GetWindowHandle() {
  return CEFBIND_CALL(get_window_handle, nullptr);
}
CefWindowHandle CefBrowserHostCToCpp::GetOpenerWindowHandle() {
  return CEFBIND_CALL(get_opener_window_handle, nullptr);
}
bool CefBrowserHostCToCpp::HasView() { return false; }
CefRefPtr<CefClient> CefBrowserHostCToCpp::GetClient() {
  return ToCpp<CefClient>(CEFBIND_CALL(get_client, nullptr));
}
CefRefPtr<CefRequestContext> CefBrowserHostCToCpp::GetRequestContext() { return nullptr; }
double CefBrowserHostCToCpp::GetZoomLevel() { return CEFBIND_CALL(get_zoom_level, 0.0); }
void CefBrowserHostCToCpp::SetZoomLevel(double zoomLevel) {
  CEFBIND_CALL(set_zoom_level, (void)0, zoomLevel);
}
void CefBrowserHostCToCpp::StartDownload(const CefString& url) {
  CEFBIND_CALL(start_download, (void)0, url.GetStruct());
}
void CefBrowserHostCToCpp::Print() { CEFBIND_CALL(print, (void)0); }
void CefBrowserHostCToCpp::Find(int identifier, const CefString& searchText, bool forward,
                                bool matchCase, bool findNext) {
  CEFBIND_CALL(find, (void)0, identifier, searchText.GetStruct(), forward ? 1 : 0,
               matchCase ? 1 : 0, findNext ? 1 : 0);
}
void CefBrowserHostCToCpp::StopFinding(bool clearSelection) {
  CEFBIND_CALL(stop_finding, (void)0, clearSelection ? 1 : 0);
}
void CefBrowserHostCToCpp::ShowDevTools(const CefWindowInfo& windowInfo,
                                        CefRefPtr<CefClient> client,
                                        const CefBrowserSettings& settings,
                                        const CefPoint& inspect_element_at) {
  CEFBIND_CALL(show_dev_tools, (void)0, &windowInfo, ToC(client), &settings,
               &inspect_element_at);
}
void CefBrowserHostCToCpp::CloseDevTools() { CEFBIND_CALL(close_dev_tools, (void)0); }
bool CefBrowserHostCToCpp::HasDevTools() { return false; }
void CefBrowserHostCToCpp::GetNavigationEntries(CefRefPtr<CefNavigationEntryVisitor> visitor,
                                                bool current_only) {
  if (!visitor) return;
  CEFBIND_CALL(get_navigation_entries, (void)0, ToC(visitor), current_only ? 1 : 0);
}
void CefBrowserHostCToCpp::SetMouseCursorChangeDisabled(bool disabled) {
  CEFBIND_CALL(set_mouse_cursor_change_disabled, (void)0, disabled ? 1 : 0);
}
bool CefBrowserHostCToCpp::IsMouseCursorChangeDisabled() {
  return CEFBIND_CALL(is_mouse_cursor_change_disabled, 0) != 0;
}
bool CefBrowserHostCToCpp::IsWindowRenderingDisabled() {
  return CEFBIND_CALL(is_window_rendering_disabled, 0) != 0;
}
void CefBrowserHostCToCpp::WasResized() { CEFBIND_CALL(was_resized, (void)0); }
void CefBrowserHostCToCpp::WasHidden(bool hidden) { CEFBIND_CALL(was_hidden, (void)0, hidden ? 1 : 0); }
void CefBrowserHostCToCpp::NotifyScreenInfoChanged() {
  CEFBIND_CALL(notify_screen_info_changed, (void)0);
}
void CefBrowserHostCToCpp::Invalidate(PaintElementType type) {
  CEFBIND_CALL(invalidate, (void)0, type);
}
void CefBrowserHostCToCpp::SendKeyEvent(const CefKeyEvent& event) {
  CEFBIND_CALL(send_key_event, (void)0, &event);
}
void CefBrowserHostCToCpp::SendMouseClickEvent(const CefMouseEvent& event, MouseButtonType type,
                                               bool mouseUp, int clickCount) {
  CEFBIND_CALL(send_mouse_click_event, (void)0, &event, type, mouseUp ? 1 : 0, clickCount);
}
void CefBrowserHostCToCpp::SendMouseMoveEvent(const CefMouseEvent& event, bool mouseLeave) {
  CEFBIND_CALL(send_mouse_move_event, (void)0, &event, mouseLeave ? 1 : 0);
}
void CefBrowserHostCToCpp::SendMouseWheelEvent(const CefMouseEvent& event, int deltaX,
                                               int deltaY) {
  CEFBIND_CALL(send_mouse_wheel_event, (void)0, &event, deltaX, deltaY);
}
void CefBrowserHostCToCpp::SendFocusEvent(bool setFocus) {
  CEFBIND_CALL(send_focus_event, (void)0, setFocus ? 1 : 0);
}
void CefBrowserHostCToCpp::SendCaptureLostEvent() { CEFBIND_CALL(send_capture_lost_event, (void)0); }
void CefBrowserHostCToCpp::NotifyMoveOrResizeStarted() {
  CEFBIND_CALL(notify_move_or_resize_started, (void)0);
}

// ---- CefNavigationEntryVisitor, ours.
namespace {
int CEF_CALLBACK VisitorVisit(cef_navigation_entry_visitor_t* self,
                              cef_navigation_entry_t* entry, int current, int index, int total) {
  return CefNavigationEntryVisitorCppToC::Get(self)->Visit(ToCpp<CefNavigationEntry>(entry),
                                                           current != 0, index, total);
}
}  // namespace

void CefNavigationEntryVisitorCppToC::Fill(cef_navigation_entry_visitor_t* s) {
  s->visit = &VisitorVisit;
}

// ---- CefNavigationEntryVisitor, theirs.
bool CefNavigationEntryVisitorCToCpp::Visit(CefRefPtr<CefNavigationEntry> entry, bool current,
                                            int index, int total) {
  return CEFBIND_CALL(visit, 0, ToC(entry), current ? 1 : 0, index, total) != 0;
}

// ---- CefNavigationEntry, ours.
namespace {
using E = cef_navigation_entry_t;
CefNavigationEntry* En(E* self) { return CefNavigationEntryCppToC::Get(self); }
int CEF_CALLBACK EnIsValid(E* self) { return En(self)->IsValid(); }
cef_string_userfree_t CEF_CALLBACK EnGetUrl(E* self) { return ToUserFree(En(self)->GetURL()); }
cef_string_userfree_t CEF_CALLBACK EnGetDisplayUrl(E* self) {
  return ToUserFree(En(self)->GetDisplayURL());
}
cef_string_userfree_t CEF_CALLBACK EnGetOriginalUrl(E* self) {
  return ToUserFree(En(self)->GetOriginalURL());
}
cef_string_userfree_t CEF_CALLBACK EnGetTitle(E* self) { return ToUserFree(En(self)->GetTitle()); }
cef_transition_type_t CEF_CALLBACK EnGetTransitionType(E* self) {
  return En(self)->GetTransitionType();
}
int CEF_CALLBACK EnHasPostData(E* self) { return En(self)->HasPostData(); }
cef_time_t CEF_CALLBACK EnGetCompletionTime(E*) { return cef_time_t{}; }
int CEF_CALLBACK EnGetHttpStatusCode(E* self) { return En(self)->GetHttpStatusCode(); }
}  // namespace

void CefNavigationEntryCppToC::Fill(E* s) {
  s->is_valid = &EnIsValid;
  s->get_url = &EnGetUrl;
  s->get_display_url = &EnGetDisplayUrl;
  s->get_original_url = &EnGetOriginalUrl;
  s->get_title = &EnGetTitle;
  s->get_transition_type = &EnGetTransitionType;
  s->has_post_data = &EnHasPostData;
  s->get_completion_time = &EnGetCompletionTime;
  s->get_http_status_code = &EnGetHttpStatusCode;
}

// ---- CefNavigationEntry, theirs.
bool CefNavigationEntryCToCpp::IsValid() { return CEFBIND_CALL(is_valid, 0) != 0; }
CefString CefNavigationEntryCToCpp::GetURL() { return TakeUserFree(CEFBIND_CALL(get_url, nullptr)); }
CefString CefNavigationEntryCToCpp::GetDisplayURL() {
  return TakeUserFree(CEFBIND_CALL(get_display_url, nullptr));
}
CefString CefNavigationEntryCToCpp::GetOriginalURL() {
  return TakeUserFree(CEFBIND_CALL(get_original_url, nullptr));
}
CefString CefNavigationEntryCToCpp::GetTitle() {
  return TakeUserFree(CEFBIND_CALL(get_title, nullptr));
}
CefNavigationEntry::TransitionType CefNavigationEntryCToCpp::GetTransitionType() {
  return CEFBIND_CALL(get_transition_type, TT_EXPLICIT);
}
bool CefNavigationEntryCToCpp::HasPostData() { return CEFBIND_CALL(has_post_data, 0) != 0; }
int CefNavigationEntryCToCpp::GetHttpStatusCode() {
  return CEFBIND_CALL(get_http_status_code, 0);
}

}  // namespace cefbind

// The C++ API's browser creation, over the bound library. The window info and the settings
// cross by pointer (their layouts are the library's), the URL is borrowed for the call, and
// the client goes with one reference that the library keeps for the browser's life. No
// request context is ever passed: this project uses the global one only, so the library
// receives null whatever `request_context` is.
bool CefBrowserHost::CreateBrowser(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
                                   const CefString& url, const CefBrowserSettings& settings,
                                   CefRefPtr<CefRequestContext> request_context) {
  (void)request_context;
  const cefbind::LibraryFunctions* lib = cefbind::Library();
  if (lib == nullptr) return false;
  return lib->cef_browser_host_create_browser(&windowInfo, cefbind::ToC(client), url.GetStruct(),
                                              &settings, nullptr) != 0;
}
