#include "binding/download.h"

#include "binding/library.h"
#include "binding/strings.h"

namespace cefbind {

// ---- CefDownloadItem, ours.
namespace {
using I = cef_download_item_t;
CefDownloadItem* Di(I* self) { return CefDownloadItemCppToC::Get(self); }

int CEF_CALLBACK DiIsValid(I* self) { return Di(self)->IsValid(); }
int CEF_CALLBACK DiIsInProgress(I* self) { return Di(self)->IsInProgress(); }
int CEF_CALLBACK DiIsComplete(I* self) { return Di(self)->IsComplete(); }
int CEF_CALLBACK DiIsCanceled(I* self) { return Di(self)->IsCanceled(); }
int64 CEF_CALLBACK DiGetCurrentSpeed(I* self) { return Di(self)->GetCurrentSpeed(); }
int CEF_CALLBACK DiGetPercentComplete(I* self) { return Di(self)->GetPercentComplete(); }
int64 CEF_CALLBACK DiGetTotalBytes(I* self) { return Di(self)->GetTotalBytes(); }
int64 CEF_CALLBACK DiGetReceivedBytes(I* self) { return Di(self)->GetReceivedBytes(); }
cef_time_t CEF_CALLBACK DiGetTime(I*) { return cef_time_t{}; }
cef_string_userfree_t CEF_CALLBACK DiGetFullPath(I* self) {
  return ToUserFree(Di(self)->GetFullPath());
}
uint32 CEF_CALLBACK DiGetId(I* self) { return Di(self)->GetId(); }
cef_string_userfree_t CEF_CALLBACK DiGetUrl(I* self) { return ToUserFree(Di(self)->GetURL()); }
cef_string_userfree_t CEF_CALLBACK DiGetOriginalUrl(I* self) {
  return ToUserFree(Di(self)->GetOriginalUrl());
}
cef_string_userfree_t CEF_CALLBACK DiGetSuggestedFileName(I* self) {
  return ToUserFree(Di(self)->GetSuggestedFileName());
}
cef_string_userfree_t CEF_CALLBACK DiGetContentDisposition(I* self) {
  return ToUserFree(Di(self)->GetContentDisposition());
}
cef_string_userfree_t CEF_CALLBACK DiGetMimeType(I* self) {
  return ToUserFree(Di(self)->GetMimeType());
}
}  // namespace

void CefDownloadItemCppToC::Fill(I* s) {
  s->is_valid = &DiIsValid;
  s->is_in_progress = &DiIsInProgress;
  s->is_complete = &DiIsComplete;
  s->is_canceled = &DiIsCanceled;
  s->get_current_speed = &DiGetCurrentSpeed;
  s->get_percent_complete = &DiGetPercentComplete;
  s->get_total_bytes = &DiGetTotalBytes;
  s->get_received_bytes = &DiGetReceivedBytes;
  s->get_start_time = &DiGetTime;
  s->get_end_time = &DiGetTime;
  s->get_full_path = &DiGetFullPath;
  s->get_id = &DiGetId;
  s->get_url = &DiGetUrl;
  s->get_original_url = &DiGetOriginalUrl;
  s->get_suggested_file_name = &DiGetSuggestedFileName;
  s->get_content_disposition = &DiGetContentDisposition;
  s->get_mime_type = &DiGetMimeType;
}

// ---- CefDownloadItem, theirs.
bool CefDownloadItemCToCpp::IsValid() { return CEFBIND_CALL(is_valid, 0) != 0; }
bool CefDownloadItemCToCpp::IsInProgress() { return CEFBIND_CALL(is_in_progress, 0) != 0; }
bool CefDownloadItemCToCpp::IsComplete() { return CEFBIND_CALL(is_complete, 0) != 0; }
bool CefDownloadItemCToCpp::IsCanceled() { return CEFBIND_CALL(is_canceled, 0) != 0; }
int64 CefDownloadItemCToCpp::GetCurrentSpeed() { return CEFBIND_CALL(get_current_speed, 0); }
int CefDownloadItemCToCpp::GetPercentComplete() { return CEFBIND_CALL(get_percent_complete, -1); }
int64 CefDownloadItemCToCpp::GetTotalBytes() { return CEFBIND_CALL(get_total_bytes, 0); }
int64 CefDownloadItemCToCpp::GetReceivedBytes() { return CEFBIND_CALL(get_received_bytes, 0); }
CefString CefDownloadItemCToCpp::GetFullPath() {
  return TakeUserFree(CEFBIND_CALL(get_full_path, nullptr));
}
uint32 CefDownloadItemCToCpp::GetId() { return CEFBIND_CALL(get_id, 0u); }
CefString CefDownloadItemCToCpp::GetURL() { return TakeUserFree(CEFBIND_CALL(get_url, nullptr)); }
CefString CefDownloadItemCToCpp::GetOriginalUrl() {
  return TakeUserFree(CEFBIND_CALL(get_original_url, nullptr));
}
CefString CefDownloadItemCToCpp::GetSuggestedFileName() {
  return TakeUserFree(CEFBIND_CALL(get_suggested_file_name, nullptr));
}
CefString CefDownloadItemCToCpp::GetContentDisposition() {
  return TakeUserFree(CEFBIND_CALL(get_content_disposition, nullptr));
}
CefString CefDownloadItemCToCpp::GetMimeType() {
  return TakeUserFree(CEFBIND_CALL(get_mime_type, nullptr));
}

// ---- CefBeforeDownloadCallback, ours and theirs.
namespace {
void CEF_CALLBACK BdCont(cef_before_download_callback_t* self, const cef_string_t* download_path,
                         int show_dialog) {
  CefBeforeDownloadCallbackCppToC::Get(self)->Continue(CefString(download_path), show_dialog != 0);
}
}  // namespace

void CefBeforeDownloadCallbackCppToC::Fill(cef_before_download_callback_t* s) { s->cont = &BdCont; }

void CefBeforeDownloadCallbackCToCpp::Continue(const CefString& download_path, bool show_dialog) {
  CEFBIND_CALL(cont, (void)0, download_path.GetStruct(), show_dialog ? 1 : 0);
}

// ---- CefDownloadItemCallback, ours and theirs.
namespace {
using K = cef_download_item_callback_t;
void CEF_CALLBACK DcCancel(K* self) { CefDownloadItemCallbackCppToC::Get(self)->Cancel(); }
void CEF_CALLBACK DcPause(K* self) { CefDownloadItemCallbackCppToC::Get(self)->Pause(); }
void CEF_CALLBACK DcResume(K* self) { CefDownloadItemCallbackCppToC::Get(self)->Resume(); }
}  // namespace

void CefDownloadItemCallbackCppToC::Fill(K* s) {
  s->cancel = &DcCancel;
  s->pause = &DcPause;
  s->resume = &DcResume;
}

void CefDownloadItemCallbackCToCpp::Cancel() { CEFBIND_CALL(cancel, (void)0); }
void CefDownloadItemCallbackCToCpp::Pause() { CEFBIND_CALL(pause, (void)0); }
void CefDownloadItemCallbackCToCpp::Resume() { CEFBIND_CALL(resume, (void)0); }

}  // namespace cefbind
