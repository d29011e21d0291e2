#include "binding/drag.h"

#include "binding/library.h"
#include "binding/strings.h"

namespace cefbind {

// ---- CefDragData, ours.
namespace {
using D = cef_drag_data_t;
CefDragData* Dd(D* self) { return CefDragDataCppToC::Get(self); }

D* CEF_CALLBACK DdClone(D* self) { return ToC(Dd(self)->Clone()); }
int CEF_CALLBACK DdIsReadOnly(D* self) { return Dd(self)->IsReadOnly(); }
int CEF_CALLBACK DdIsLink(D* self) { return Dd(self)->IsLink(); }
int CEF_CALLBACK DdIsFragment(D* self) { return Dd(self)->IsFragment(); }
int CEF_CALLBACK DdIsFile(D* self) { return Dd(self)->IsFile(); }
cef_string_userfree_t CEF_CALLBACK DdGetLinkUrl(D* self) { return ToUserFree(Dd(self)->GetLinkURL()); }
cef_string_userfree_t CEF_CALLBACK DdGetLinkTitle(D* self) {
  return ToUserFree(Dd(self)->GetLinkTitle());
}
cef_string_userfree_t CEF_CALLBACK DdGetLinkMetadata(D* self) {
  return ToUserFree(Dd(self)->GetLinkMetadata());
}
cef_string_userfree_t CEF_CALLBACK DdGetFragmentText(D* self) {
  return ToUserFree(Dd(self)->GetFragmentText());
}
cef_string_userfree_t CEF_CALLBACK DdGetFragmentHtml(D* self) {
  return ToUserFree(Dd(self)->GetFragmentHtml());
}
cef_string_userfree_t CEF_CALLBACK DdGetFragmentBaseUrl(D* self) {
  return ToUserFree(Dd(self)->GetFragmentBaseURL());
}
cef_string_userfree_t CEF_CALLBACK DdGetFileName(D* self) {
  return ToUserFree(Dd(self)->GetFileName());
}
size_t CEF_CALLBACK DdGetFileContents(D*, cef_stream_writer_t* writer) {
  if (writer != nullptr) {
    cef_base_t* base = reinterpret_cast<cef_base_t*>(writer);
    base->release(base);
  }
  return 0;
}
int CEF_CALLBACK DdGetFileNames(D*, cef_string_list_t) { return 0; }
void CEF_CALLBACK DdSetString(D*, const cef_string_t*) {}
void CEF_CALLBACK DdResetFileContents(D*) {}
void CEF_CALLBACK DdAddFile(D*, const cef_string_t*, const cef_string_t*) {}
}  // namespace

void CefDragDataCppToC::Fill(D* s) {
  s->clone = &DdClone;
  s->is_read_only = &DdIsReadOnly;
  s->is_link = &DdIsLink;
  s->is_fragment = &DdIsFragment;
  s->is_file = &DdIsFile;
  s->get_link_url = &DdGetLinkUrl;
  s->get_link_title = &DdGetLinkTitle;
  s->get_link_metadata = &DdGetLinkMetadata;
  s->get_fragment_text = &DdGetFragmentText;
  s->get_fragment_html = &DdGetFragmentHtml;
  s->get_fragment_base_url = &DdGetFragmentBaseUrl;
  s->get_file_name = &DdGetFileName;
  s->get_file_contents = &DdGetFileContents;
  s->get_file_names = &DdGetFileNames;
  s->set_link_url = &DdSetString;
  s->set_link_title = &DdSetString;
  s->set_link_metadata = &DdSetString;
  s->set_fragment_text = &DdSetString;
  s->set_fragment_html = &DdSetString;
  s->set_fragment_base_url = &DdSetString;
  s->reset_file_contents = &DdResetFileContents;
  s->add_file = &DdAddFile;
}

// ---- CefDragData, theirs.
CefRefPtr<CefDragData> CefDragDataCToCpp::Clone() {
  return ToCpp<CefDragData>(CEFBIND_CALL(clone, nullptr));
}
bool CefDragDataCToCpp::IsReadOnly() { return CEFBIND_CALL(is_read_only, 1) != 0; }
bool CefDragDataCToCpp::IsLink() { return CEFBIND_CALL(is_link, 0) != 0; }
bool CefDragDataCToCpp::IsFragment() { return CEFBIND_CALL(is_fragment, 0) != 0; }
bool CefDragDataCToCpp::IsFile() { return CEFBIND_CALL(is_file, 0) != 0; }
CefString CefDragDataCToCpp::GetLinkURL() { return TakeUserFree(CEFBIND_CALL(get_link_url, nullptr)); }
CefString CefDragDataCToCpp::GetLinkTitle() {
  return TakeUserFree(CEFBIND_CALL(get_link_title, nullptr));
}
CefString CefDragDataCToCpp::GetLinkMetadata() {
  return TakeUserFree(CEFBIND_CALL(get_link_metadata, nullptr));
}
CefString CefDragDataCToCpp::GetFragmentText() {
  return TakeUserFree(CEFBIND_CALL(get_fragment_text, nullptr));
}
CefString CefDragDataCToCpp::GetFragmentHtml() {
  return TakeUserFree(CEFBIND_CALL(get_fragment_html, nullptr));
}
CefString CefDragDataCToCpp::GetFragmentBaseURL() {
  return TakeUserFree(CEFBIND_CALL(get_fragment_base_url, nullptr));
}
CefString CefDragDataCToCpp::GetFileName() {
  return TakeUserFree(CEFBIND_CALL(get_file_name, nullptr));
}

}  // namespace cefbind
