// TEMPORARY link stand-ins for the library-implemented families that are written in parallel
// (binding/browser.cpp, frame.cpp, request.cpp, menu.cpp, drag.cpp, download.cpp, v8.cpp):
// the client and application families translate browsers, frames, requests and the rest, so
// their tests need these classes to link. Every operation answers the C++ API's neutral value
// and every Fill sets nothing; no test here passes such an object (browsers, frames and the
// rest cross as null). DELETE THIS FILE when those families land (their definitions replace
// these; tests/binding/CMakeLists.txt adds it only while it exists).
#include "binding/browser.h"
#include "binding/client.h"
#include "binding/download.h"
#include "binding/drag.h"
#include "binding/frame.h"
#include "binding/menu.h"
#include "binding/request.h"
#include "binding/v8.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace cefbind {

// ---- binding/browser.h
void CefBrowserCppToC::Fill(cef_browser_t*) {}
auto CefBrowserCToCpp::GetHost() -> CefRefPtr<CefBrowserHost> { return {}; }
auto CefBrowserCToCpp::CanGoBack() -> bool { return {}; }
auto CefBrowserCToCpp::GoBack() -> void {}
auto CefBrowserCToCpp::CanGoForward() -> bool { return {}; }
auto CefBrowserCToCpp::GoForward() -> void {}
auto CefBrowserCToCpp::IsLoading() -> bool { return {}; }
auto CefBrowserCToCpp::Reload() -> void {}
auto CefBrowserCToCpp::ReloadIgnoreCache() -> void {}
auto CefBrowserCToCpp::StopLoad() -> void {}
auto CefBrowserCToCpp::GetIdentifier() -> int { return {}; }
auto CefBrowserCToCpp::IsSame(CefRefPtr<CefBrowser> that) -> bool { return {}; }
auto CefBrowserCToCpp::IsPopup() -> bool { return {}; }
auto CefBrowserCToCpp::HasDocument() -> bool { return {}; }
auto CefBrowserCToCpp::GetMainFrame() -> CefRefPtr<CefFrame> { return {}; }
auto CefBrowserCToCpp::GetFocusedFrame() -> CefRefPtr<CefFrame> { return {}; }
auto CefBrowserCToCpp::GetFrame(int64 identifier) -> CefRefPtr<CefFrame> { return {}; }
auto CefBrowserCToCpp::GetFrame(const CefString& name) -> CefRefPtr<CefFrame> { return {}; }
auto CefBrowserCToCpp::GetFrameCount() -> size_t { return {}; }
auto CefBrowserCToCpp::SendProcessMessage(CefProcessId target_process, CefRefPtr<CefProcessMessage> message) -> bool { return {}; }
void CefBrowserHostCppToC::Fill(cef_browser_host_t*) {}
auto CefBrowserHostCToCpp::GetBrowser() -> CefRefPtr<CefBrowser> { return {}; }
auto CefBrowserHostCToCpp::CloseBrowser(bool force_close) -> void {}
auto CefBrowserHostCToCpp::TryCloseBrowser() -> bool { return {}; }
auto CefBrowserHostCToCpp::SetFocus(bool focus) -> void {}
auto CefBrowserHostCToCpp::GetWindowHandle() -> CefWindowHandle { return {}; }
auto CefBrowserHostCToCpp::GetOpenerWindowHandle() -> CefWindowHandle { return {}; }
auto CefBrowserHostCToCpp::HasView() -> bool { return {}; }
auto CefBrowserHostCToCpp::GetClient() -> CefRefPtr<CefClient> { return {}; }
auto CefBrowserHostCToCpp::GetRequestContext() -> CefRefPtr<CefRequestContext> { return {}; }
auto CefBrowserHostCToCpp::GetZoomLevel() -> double { return {}; }
auto CefBrowserHostCToCpp::SetZoomLevel(double zoomLevel) -> void {}
auto CefBrowserHostCToCpp::StartDownload(const CefString& url) -> void {}
auto CefBrowserHostCToCpp::Print() -> void {}
auto CefBrowserHostCToCpp::Find(int identifier, const CefString& searchText, bool forward, bool matchCase, bool findNext) -> void {}
auto CefBrowserHostCToCpp::StopFinding(bool clearSelection) -> void {}
auto CefBrowserHostCToCpp::ShowDevTools(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client, const CefBrowserSettings& settings, const CefPoint& inspect_element_at) -> void {}
auto CefBrowserHostCToCpp::CloseDevTools() -> void {}
auto CefBrowserHostCToCpp::HasDevTools() -> bool { return {}; }
auto CefBrowserHostCToCpp::GetNavigationEntries(CefRefPtr<CefNavigationEntryVisitor> visitor, bool current_only) -> void {}
auto CefBrowserHostCToCpp::SetMouseCursorChangeDisabled(bool disabled) -> void {}
auto CefBrowserHostCToCpp::IsMouseCursorChangeDisabled() -> bool { return {}; }
auto CefBrowserHostCToCpp::IsWindowRenderingDisabled() -> bool { return {}; }
auto CefBrowserHostCToCpp::WasResized() -> void {}
auto CefBrowserHostCToCpp::WasHidden(bool hidden) -> void {}
auto CefBrowserHostCToCpp::NotifyScreenInfoChanged() -> void {}
auto CefBrowserHostCToCpp::Invalidate(PaintElementType type) -> void {}
auto CefBrowserHostCToCpp::SendKeyEvent(const CefKeyEvent& event) -> void {}
auto CefBrowserHostCToCpp::SendMouseClickEvent(const CefMouseEvent& event, MouseButtonType type, bool mouseUp, int clickCount) -> void {}
auto CefBrowserHostCToCpp::SendMouseMoveEvent(const CefMouseEvent& event, bool mouseLeave) -> void {}
auto CefBrowserHostCToCpp::SendMouseWheelEvent(const CefMouseEvent& event, int deltaX, int deltaY) -> void {}
auto CefBrowserHostCToCpp::SendFocusEvent(bool setFocus) -> void {}
auto CefBrowserHostCToCpp::SendCaptureLostEvent() -> void {}
auto CefBrowserHostCToCpp::NotifyMoveOrResizeStarted() -> void {}
void CefNavigationEntryVisitorCppToC::Fill(cef_navigation_entry_visitor_t*) {}
auto CefNavigationEntryVisitorCToCpp::Visit(CefRefPtr<CefNavigationEntry> entry, bool current, int index, int total) -> bool { return {}; }
void CefNavigationEntryCppToC::Fill(cef_navigation_entry_t*) {}
auto CefNavigationEntryCToCpp::IsValid() -> bool { return {}; }
auto CefNavigationEntryCToCpp::GetURL() -> CefString { return {}; }
auto CefNavigationEntryCToCpp::GetDisplayURL() -> CefString { return {}; }
auto CefNavigationEntryCToCpp::GetOriginalURL() -> CefString { return {}; }
auto CefNavigationEntryCToCpp::GetTitle() -> CefString { return {}; }
auto CefNavigationEntryCToCpp::GetTransitionType() -> TransitionType { return {}; }
auto CefNavigationEntryCToCpp::HasPostData() -> bool { return {}; }
auto CefNavigationEntryCToCpp::GetHttpStatusCode() -> int { return {}; }

// ---- binding/frame.h
void CefFrameCppToC::Fill(cef_frame_t*) {}
auto CefFrameCToCpp::IsValid() -> bool { return {}; }
auto CefFrameCToCpp::Undo() -> void {}
auto CefFrameCToCpp::Redo() -> void {}
auto CefFrameCToCpp::Cut() -> void {}
auto CefFrameCToCpp::Copy() -> void {}
auto CefFrameCToCpp::Paste() -> void {}
auto CefFrameCToCpp::Delete() -> void {}
auto CefFrameCToCpp::SelectAll() -> void {}
auto CefFrameCToCpp::ViewSource() -> void {}
auto CefFrameCToCpp::GetSource(CefRefPtr<CefStringVisitor> visitor) -> void {}
auto CefFrameCToCpp::GetText(CefRefPtr<CefStringVisitor> visitor) -> void {}
auto CefFrameCToCpp::LoadRequest(CefRefPtr<CefRequest> request) -> void {}
auto CefFrameCToCpp::LoadURL(const CefString& url) -> void {}
auto CefFrameCToCpp::LoadString(const CefString& string_val, const CefString& url) -> void {}
auto CefFrameCToCpp::ExecuteJavaScript(const CefString& code, const CefString& script_url, int start_line) -> void {}
auto CefFrameCToCpp::IsMain() -> bool { return {}; }
auto CefFrameCToCpp::IsFocused() -> bool { return {}; }
auto CefFrameCToCpp::GetName() -> CefString { return {}; }
auto CefFrameCToCpp::GetIdentifier() -> int64 { return {}; }
auto CefFrameCToCpp::GetParent() -> CefRefPtr<CefFrame> { return {}; }
auto CefFrameCToCpp::GetURL() -> CefString { return {}; }
auto CefFrameCToCpp::GetBrowser() -> CefRefPtr<CefBrowser> { return {}; }
void CefStringVisitorCppToC::Fill(cef_string_visitor_t*) {}
auto CefStringVisitorCToCpp::Visit(const CefString& string) -> void {}

// ---- binding/request.h
void CefRequestCppToC::Fill(cef_request_t*) {}
auto CefRequestCToCpp::IsReadOnly() -> bool { return {}; }
auto CefRequestCToCpp::GetURL() -> CefString { return {}; }
auto CefRequestCToCpp::SetURL(const CefString& url) -> void {}
auto CefRequestCToCpp::GetMethod() -> CefString { return {}; }
auto CefRequestCToCpp::SetMethod(const CefString& method) -> void {}
auto CefRequestCToCpp::GetReferrerURL() -> CefString { return {}; }
auto CefRequestCToCpp::GetHeaderByName(const CefString& name) -> CefString { return {}; }
auto CefRequestCToCpp::GetFlags() -> int { return {}; }
auto CefRequestCToCpp::SetFlags(int flags) -> void {}
auto CefRequestCToCpp::GetFirstPartyForCookies() -> CefString { return {}; }
auto CefRequestCToCpp::GetResourceType() -> ResourceType { return {}; }
auto CefRequestCToCpp::GetTransitionType() -> TransitionType { return {}; }
auto CefRequestCToCpp::GetIdentifier() -> uint64 { return {}; }
void CefResponseCppToC::Fill(cef_response_t*) {}
auto CefResponseCToCpp::IsReadOnly() -> bool { return {}; }
auto CefResponseCToCpp::GetError() -> cef_errorcode_t { return {}; }
auto CefResponseCToCpp::SetError(cef_errorcode_t error) -> void {}
auto CefResponseCToCpp::GetStatus() -> int { return {}; }
auto CefResponseCToCpp::SetStatus(int status) -> void {}
auto CefResponseCToCpp::GetStatusText() -> CefString { return {}; }
auto CefResponseCToCpp::SetStatusText(const CefString& statusText) -> void {}
auto CefResponseCToCpp::GetMimeType() -> CefString { return {}; }
auto CefResponseCToCpp::SetMimeType(const CefString& mimeType) -> void {}
auto CefResponseCToCpp::GetHeader(const CefString& name) -> CefString { return {}; }
void CefRequestCallbackCppToC::Fill(cef_request_callback_t*) {}
auto CefRequestCallbackCToCpp::Continue(bool allow) -> void {}
auto CefRequestCallbackCToCpp::Cancel() -> void {}
void CefAuthCallbackCppToC::Fill(cef_auth_callback_t*) {}
auto CefAuthCallbackCToCpp::Continue(const CefString& username, const CefString& password) -> void {}
auto CefAuthCallbackCToCpp::Cancel() -> void {}

// ---- binding/menu.h
void CefMenuModelCppToC::Fill(cef_menu_model_t*) {}
auto CefMenuModelCToCpp::IsSubMenu() -> bool { return {}; }
auto CefMenuModelCToCpp::Clear() -> bool { return {}; }
auto CefMenuModelCToCpp::GetCount() -> int { return {}; }
auto CefMenuModelCToCpp::AddSeparator() -> bool { return {}; }
auto CefMenuModelCToCpp::AddItem(int command_id, const CefString& label) -> bool { return {}; }
auto CefMenuModelCToCpp::AddCheckItem(int command_id, const CefString& label) -> bool { return {}; }
auto CefMenuModelCToCpp::AddRadioItem(int command_id, const CefString& label, int group_id) -> bool { return {}; }
auto CefMenuModelCToCpp::InsertSeparatorAt(int index) -> bool { return {}; }
auto CefMenuModelCToCpp::InsertItemAt(int index, int command_id, const CefString& label) -> bool { return {}; }
auto CefMenuModelCToCpp::Remove(int command_id) -> bool { return {}; }
auto CefMenuModelCToCpp::RemoveAt(int index) -> bool { return {}; }
auto CefMenuModelCToCpp::GetIndexOf(int command_id) -> int { return {}; }
auto CefMenuModelCToCpp::GetCommandIdAt(int index) -> int { return {}; }
auto CefMenuModelCToCpp::SetCommandIdAt(int index, int command_id) -> bool { return {}; }
auto CefMenuModelCToCpp::GetLabel(int command_id) -> CefString { return {}; }
auto CefMenuModelCToCpp::GetLabelAt(int index) -> CefString { return {}; }
auto CefMenuModelCToCpp::SetLabel(int command_id, const CefString& label) -> bool { return {}; }
auto CefMenuModelCToCpp::SetLabelAt(int index, const CefString& label) -> bool { return {}; }
auto CefMenuModelCToCpp::GetType(int command_id) -> MenuItemType { return {}; }
auto CefMenuModelCToCpp::GetTypeAt(int index) -> MenuItemType { return {}; }
auto CefMenuModelCToCpp::IsVisible(int command_id) -> bool { return {}; }
auto CefMenuModelCToCpp::IsVisibleAt(int index) -> bool { return {}; }
auto CefMenuModelCToCpp::SetVisible(int command_id, bool visible) -> bool { return {}; }
auto CefMenuModelCToCpp::SetVisibleAt(int index, bool visible) -> bool { return {}; }
auto CefMenuModelCToCpp::IsEnabled(int command_id) -> bool { return {}; }
auto CefMenuModelCToCpp::IsEnabledAt(int index) -> bool { return {}; }
auto CefMenuModelCToCpp::SetEnabled(int command_id, bool enabled) -> bool { return {}; }
auto CefMenuModelCToCpp::SetEnabledAt(int index, bool enabled) -> bool { return {}; }
auto CefMenuModelCToCpp::IsChecked(int command_id) -> bool { return {}; }
auto CefMenuModelCToCpp::IsCheckedAt(int index) -> bool { return {}; }
auto CefMenuModelCToCpp::SetChecked(int command_id, bool checked) -> bool { return {}; }
auto CefMenuModelCToCpp::SetCheckedAt(int index, bool checked) -> bool { return {}; }
void CefContextMenuParamsCppToC::Fill(cef_context_menu_params_t*) {}
auto CefContextMenuParamsCToCpp::GetXCoord() -> int { return {}; }
auto CefContextMenuParamsCToCpp::GetYCoord() -> int { return {}; }
auto CefContextMenuParamsCToCpp::GetTypeFlags() -> TypeFlags { return {}; }
auto CefContextMenuParamsCToCpp::GetLinkUrl() -> CefString { return {}; }
auto CefContextMenuParamsCToCpp::GetUnfilteredLinkUrl() -> CefString { return {}; }
auto CefContextMenuParamsCToCpp::GetSourceUrl() -> CefString { return {}; }
auto CefContextMenuParamsCToCpp::HasImageContents() -> bool { return {}; }
auto CefContextMenuParamsCToCpp::GetPageUrl() -> CefString { return {}; }
auto CefContextMenuParamsCToCpp::GetFrameUrl() -> CefString { return {}; }
auto CefContextMenuParamsCToCpp::GetFrameCharset() -> CefString { return {}; }
auto CefContextMenuParamsCToCpp::GetMediaType() -> MediaType { return {}; }
auto CefContextMenuParamsCToCpp::GetMediaStateFlags() -> MediaStateFlags { return {}; }
auto CefContextMenuParamsCToCpp::GetSelectionText() -> CefString { return {}; }
auto CefContextMenuParamsCToCpp::GetMisspelledWord() -> CefString { return {}; }
auto CefContextMenuParamsCToCpp::IsEditable() -> bool { return {}; }
auto CefContextMenuParamsCToCpp::IsSpellCheckEnabled() -> bool { return {}; }
auto CefContextMenuParamsCToCpp::GetEditStateFlags() -> EditStateFlags { return {}; }
auto CefContextMenuParamsCToCpp::IsCustomMenu() -> bool { return {}; }
auto CefContextMenuParamsCToCpp::IsPepperMenu() -> bool { return {}; }
void CefRunContextMenuCallbackCppToC::Fill(cef_run_context_menu_callback_t*) {}
auto CefRunContextMenuCallbackCToCpp::Continue(int command_id, EventFlags event_flags) -> void {}
auto CefRunContextMenuCallbackCToCpp::Cancel() -> void {}

// ---- binding/drag.h
void CefDragDataCppToC::Fill(cef_drag_data_t*) {}
auto CefDragDataCToCpp::Clone() -> CefRefPtr<CefDragData> { return {}; }
auto CefDragDataCToCpp::IsReadOnly() -> bool { return {}; }
auto CefDragDataCToCpp::IsLink() -> bool { return {}; }
auto CefDragDataCToCpp::IsFragment() -> bool { return {}; }
auto CefDragDataCToCpp::IsFile() -> bool { return {}; }
auto CefDragDataCToCpp::GetLinkURL() -> CefString { return {}; }
auto CefDragDataCToCpp::GetLinkTitle() -> CefString { return {}; }
auto CefDragDataCToCpp::GetLinkMetadata() -> CefString { return {}; }
auto CefDragDataCToCpp::GetFragmentText() -> CefString { return {}; }
auto CefDragDataCToCpp::GetFragmentHtml() -> CefString { return {}; }
auto CefDragDataCToCpp::GetFragmentBaseURL() -> CefString { return {}; }
auto CefDragDataCToCpp::GetFileName() -> CefString { return {}; }

// ---- binding/download.h
void CefDownloadItemCppToC::Fill(cef_download_item_t*) {}
auto CefDownloadItemCToCpp::IsValid() -> bool { return {}; }
auto CefDownloadItemCToCpp::IsInProgress() -> bool { return {}; }
auto CefDownloadItemCToCpp::IsComplete() -> bool { return {}; }
auto CefDownloadItemCToCpp::IsCanceled() -> bool { return {}; }
auto CefDownloadItemCToCpp::GetCurrentSpeed() -> int64 { return {}; }
auto CefDownloadItemCToCpp::GetPercentComplete() -> int { return {}; }
auto CefDownloadItemCToCpp::GetTotalBytes() -> int64 { return {}; }
auto CefDownloadItemCToCpp::GetReceivedBytes() -> int64 { return {}; }
auto CefDownloadItemCToCpp::GetFullPath() -> CefString { return {}; }
auto CefDownloadItemCToCpp::GetId() -> uint32 { return {}; }
auto CefDownloadItemCToCpp::GetURL() -> CefString { return {}; }
auto CefDownloadItemCToCpp::GetOriginalUrl() -> CefString { return {}; }
auto CefDownloadItemCToCpp::GetSuggestedFileName() -> CefString { return {}; }
auto CefDownloadItemCToCpp::GetContentDisposition() -> CefString { return {}; }
auto CefDownloadItemCToCpp::GetMimeType() -> CefString { return {}; }
void CefBeforeDownloadCallbackCppToC::Fill(cef_before_download_callback_t*) {}
auto CefBeforeDownloadCallbackCToCpp::Continue(const CefString& download_path, bool show_dialog) -> void {}
void CefDownloadItemCallbackCppToC::Fill(cef_download_item_callback_t*) {}
auto CefDownloadItemCallbackCToCpp::Cancel() -> void {}
auto CefDownloadItemCallbackCToCpp::Pause() -> void {}
auto CefDownloadItemCallbackCToCpp::Resume() -> void {}

// ---- binding/v8.h
void CefV8ContextCppToC::Fill(cef_v8context_t*) {}
auto CefV8ContextCToCpp::IsValid() -> bool { return {}; }
auto CefV8ContextCToCpp::GetBrowser() -> CefRefPtr<CefBrowser> { return {}; }
auto CefV8ContextCToCpp::GetFrame() -> CefRefPtr<CefFrame> { return {}; }
auto CefV8ContextCToCpp::GetGlobal() -> CefRefPtr<CefV8Value> { return {}; }
auto CefV8ContextCToCpp::Enter() -> bool { return {}; }
auto CefV8ContextCToCpp::Exit() -> bool { return {}; }
auto CefV8ContextCToCpp::IsSame(CefRefPtr<CefV8Context> that) -> bool { return {}; }
auto CefV8ContextCToCpp::Eval(const CefString& code, CefRefPtr<CefV8Value>& retval, CefRefPtr<CefV8Exception>& exception) -> bool { return {}; }
void CefV8HandlerCppToC::Fill(cef_v8handler_t*) {}
auto CefV8HandlerCToCpp::Execute(const CefString& name, CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments, CefRefPtr<CefV8Value>& retval, CefString& exception) -> bool { return {}; }
void CefV8ExceptionCppToC::Fill(cef_v8exception_t*) {}
auto CefV8ExceptionCToCpp::GetMessage() -> CefString { return {}; }
auto CefV8ExceptionCToCpp::GetSourceLine() -> CefString { return {}; }
auto CefV8ExceptionCToCpp::GetScriptResourceName() -> CefString { return {}; }
auto CefV8ExceptionCToCpp::GetLineNumber() -> int { return {}; }
auto CefV8ExceptionCToCpp::GetStartPosition() -> int { return {}; }
auto CefV8ExceptionCToCpp::GetEndPosition() -> int { return {}; }
auto CefV8ExceptionCToCpp::GetStartColumn() -> int { return {}; }
auto CefV8ExceptionCToCpp::GetEndColumn() -> int { return {}; }
void CefV8ValueCppToC::Fill(cef_v8value_t*) {}
auto CefV8ValueCToCpp::IsValid() -> bool { return {}; }
auto CefV8ValueCToCpp::IsUndefined() -> bool { return {}; }
auto CefV8ValueCToCpp::IsNull() -> bool { return {}; }
auto CefV8ValueCToCpp::IsBool() -> bool { return {}; }
auto CefV8ValueCToCpp::IsInt() -> bool { return {}; }
auto CefV8ValueCToCpp::IsUInt() -> bool { return {}; }
auto CefV8ValueCToCpp::IsDouble() -> bool { return {}; }
auto CefV8ValueCToCpp::IsDate() -> bool { return {}; }
auto CefV8ValueCToCpp::IsString() -> bool { return {}; }
auto CefV8ValueCToCpp::IsObject() -> bool { return {}; }
auto CefV8ValueCToCpp::IsArray() -> bool { return {}; }
auto CefV8ValueCToCpp::IsFunction() -> bool { return {}; }
auto CefV8ValueCToCpp::IsSame(CefRefPtr<CefV8Value> that) -> bool { return {}; }
auto CefV8ValueCToCpp::GetBoolValue() -> bool { return {}; }
auto CefV8ValueCToCpp::GetIntValue() -> int32 { return {}; }
auto CefV8ValueCToCpp::GetUIntValue() -> uint32 { return {}; }
auto CefV8ValueCToCpp::GetDoubleValue() -> double { return {}; }
auto CefV8ValueCToCpp::GetStringValue() -> CefString { return {}; }
auto CefV8ValueCToCpp::HasException() -> bool { return {}; }
auto CefV8ValueCToCpp::GetException() -> CefRefPtr<CefV8Exception> { return {}; }
auto CefV8ValueCToCpp::ClearException() -> bool { return {}; }
auto CefV8ValueCToCpp::HasValue(const CefString& key) -> bool { return {}; }
auto CefV8ValueCToCpp::HasValue(int index) -> bool { return {}; }
auto CefV8ValueCToCpp::GetValue(const CefString& key) -> CefRefPtr<CefV8Value> { return {}; }
auto CefV8ValueCToCpp::GetValue(int index) -> CefRefPtr<CefV8Value> { return {}; }
auto CefV8ValueCToCpp::SetValue(const CefString& key, CefRefPtr<CefV8Value> value, PropertyAttribute attribute) -> bool { return {}; }
auto CefV8ValueCToCpp::SetValue(int index, CefRefPtr<CefV8Value> value) -> bool { return {}; }
auto CefV8ValueCToCpp::GetKeys(std::vector<CefString>& keys) -> bool { return {}; }
auto CefV8ValueCToCpp::GetArrayLength() -> int { return {}; }
auto CefV8ValueCToCpp::GetFunctionName() -> CefString { return {}; }
auto CefV8ValueCToCpp::ExecuteFunction(CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments) -> CefRefPtr<CefV8Value> { return {}; }
auto CefV8ValueCToCpp::ExecuteFunctionWithContext(CefRefPtr<CefV8Context> context, CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments) -> CefRefPtr<CefV8Value> { return {}; }

}  // namespace cefbind
