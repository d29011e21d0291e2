#include "binding/request.h"

#include <cwctype>

#include "binding/library.h"
#include "binding/strings.h"

namespace cefbind {

namespace {

const char16 kReferer[] = L"Referer";

bool SameHeaderName(const CefString& a, const CefString& b) {
  if (a.length() != b.length()) return false;
  for (size_t i = 0; i < a.length(); ++i) {
    if (std::towlower(a.c_str()[i]) != std::towlower(b.c_str()[i])) return false;
  }
  return true;
}

// The first value named `name` (any case) in a header map, or empty.
CefString FindHeader(const LibraryFunctions* lib, cef_string_multimap_t map,
                     const CefString& name) {
  const int n = lib->cef_string_multimap_size(map);
  for (int i = 0; i < n; ++i) {
    CefString key;
    if (!lib->cef_string_multimap_key(map, i, key.GetWritableStruct())) continue;
    if (!SameHeaderName(key, name)) continue;
    CefString value;
    lib->cef_string_multimap_value(map, i, value.GetWritableStruct());
    return value;
  }
  return CefString();
}

}  // namespace

// ---- CefRequest, ours.
namespace {
using R = cef_request_t;
CefRequest* Rq(R* self) { return CefRequestCppToC::Get(self); }

int CEF_CALLBACK RqIsReadOnly(R* self) { return Rq(self)->IsReadOnly(); }
cef_string_userfree_t CEF_CALLBACK RqGetUrl(R* self) { return ToUserFree(Rq(self)->GetURL()); }
void CEF_CALLBACK RqSetUrl(R* self, const cef_string_t* url) { Rq(self)->SetURL(CefString(url)); }
cef_string_userfree_t CEF_CALLBACK RqGetMethod(R* self) {
  return ToUserFree(Rq(self)->GetMethod());
}
void CEF_CALLBACK RqSetMethod(R* self, const cef_string_t* method) {
  Rq(self)->SetMethod(CefString(method));
}
cef_post_data_t* CEF_CALLBACK RqGetPostData(R*) { return nullptr; }
void DropPostData(cef_post_data_t* post_data) {
  if (post_data != nullptr) post_data->base.release(&post_data->base);
}
void CEF_CALLBACK RqSetPostData(R*, cef_post_data_t* post_data) { DropPostData(post_data); }
void CEF_CALLBACK RqGetHeaderMap(R* self, cef_string_multimap_t map) {
  const LibraryFunctions* lib = Library();
  if (lib == nullptr || map == nullptr) return;
  const CefString referrer = Rq(self)->GetReferrerURL();
  if (referrer.empty()) return;
  const CefString name(kReferer);
  lib->cef_string_multimap_append(map, name.GetStruct(), referrer.GetStruct());
}
void CEF_CALLBACK RqSetHeaderMap(R*, cef_string_multimap_t) {}
void CEF_CALLBACK RqSet(R* self, const cef_string_t* url, const cef_string_t* method,
                        cef_post_data_t* post_data, cef_string_multimap_t) {
  DropPostData(post_data);
  Rq(self)->SetURL(CefString(url));
  Rq(self)->SetMethod(CefString(method));
}
int CEF_CALLBACK RqGetFlags(R* self) { return Rq(self)->GetFlags(); }
void CEF_CALLBACK RqSetFlags(R* self, int flags) { Rq(self)->SetFlags(flags); }
cef_string_userfree_t CEF_CALLBACK RqGetFirstPartyForCookies(R* self) {
  return ToUserFree(Rq(self)->GetFirstPartyForCookies());
}
void CEF_CALLBACK RqSetFirstPartyForCookies(R*, const cef_string_t*) {}
cef_resource_type_t CEF_CALLBACK RqGetResourceType(R* self) {
  return Rq(self)->GetResourceType();
}
cef_transition_type_t CEF_CALLBACK RqGetTransitionType(R* self) {
  return Rq(self)->GetTransitionType();
}
uint64 CEF_CALLBACK RqGetIdentifier(R* self) { return Rq(self)->GetIdentifier(); }
}  // namespace

void CefRequestCppToC::Fill(R* s) {
  s->is_read_only = &RqIsReadOnly;
  s->get_url = &RqGetUrl;
  s->set_url = &RqSetUrl;
  s->get_method = &RqGetMethod;
  s->set_method = &RqSetMethod;
  s->get_post_data = &RqGetPostData;
  s->set_post_data = &RqSetPostData;
  s->get_header_map = &RqGetHeaderMap;
  s->set_header_map = &RqSetHeaderMap;
  s->set = &RqSet;
  s->get_flags = &RqGetFlags;
  s->set_flags = &RqSetFlags;
  s->get_first_party_for_cookies = &RqGetFirstPartyForCookies;
  s->set_first_party_for_cookies = &RqSetFirstPartyForCookies;
  s->get_resource_type = &RqGetResourceType;
  s->get_transition_type = &RqGetTransitionType;
  s->get_identifier = &RqGetIdentifier;
}

// ---- CefRequest, theirs.
bool CefRequestCToCpp::IsReadOnly() { return CEFBIND_CALL(is_read_only, 1) != 0; }
CefString CefRequestCToCpp::GetURL() { return TakeUserFree(CEFBIND_CALL(get_url, nullptr)); }
void CefRequestCToCpp::SetURL(const CefString& url) { CEFBIND_CALL(set_url, (void)0, url.GetStruct()); }
CefString CefRequestCToCpp::GetMethod() { return TakeUserFree(CEFBIND_CALL(get_method, nullptr)); }
void CefRequestCToCpp::SetMethod(const CefString& method) {
  CEFBIND_CALL(set_method, (void)0, method.GetStruct());
}
CefString CefRequestCToCpp::GetReferrerURL() { return GetHeaderByName(CefString(kReferer)); }
CefString CefRequestCToCpp::GetHeaderByName(const CefString& name) {
  const LibraryFunctions* lib = Library();
  if (lib == nullptr || !Has(&R::get_header_map)) return CefString();
  cef_string_multimap_t map = lib->cef_string_multimap_alloc();
  if (map == nullptr) return CefString();
  GetStruct()->get_header_map(GetStruct(), map);
  CefString value = FindHeader(lib, map, name);
  lib->cef_string_multimap_free(map);
  return value;
}
int CefRequestCToCpp::GetFlags() { return CEFBIND_CALL(get_flags, 0); }
void CefRequestCToCpp::SetFlags(int flags) { CEFBIND_CALL(set_flags, (void)0, flags); }
CefString CefRequestCToCpp::GetFirstPartyForCookies() {
  return TakeUserFree(CEFBIND_CALL(get_first_party_for_cookies, nullptr));
}
CefRequest::ResourceType CefRequestCToCpp::GetResourceType() {
  return CEFBIND_CALL(get_resource_type, RT_MAIN_FRAME);
}
CefRequest::TransitionType CefRequestCToCpp::GetTransitionType() {
  return CEFBIND_CALL(get_transition_type, TT_EXPLICIT);
}
uint64 CefRequestCToCpp::GetIdentifier() { return CEFBIND_CALL(get_identifier, 0u); }

// ---- CefResponse, ours.
namespace {
using P = cef_response_t;
CefResponse* Rs(P* self) { return CefResponseCppToC::Get(self); }

int CEF_CALLBACK RsIsReadOnly(P* self) { return Rs(self)->IsReadOnly(); }
int CEF_CALLBACK RsGetStatus(P* self) { return Rs(self)->GetStatus(); }
void CEF_CALLBACK RsSetStatus(P* self, int status) { Rs(self)->SetStatus(status); }
cef_string_userfree_t CEF_CALLBACK RsGetStatusText(P* self) {
  return ToUserFree(Rs(self)->GetStatusText());
}
void CEF_CALLBACK RsSetStatusText(P* self, const cef_string_t* text) {
  Rs(self)->SetStatusText(CefString(text));
}
cef_string_userfree_t CEF_CALLBACK RsGetMimeType(P* self) {
  return ToUserFree(Rs(self)->GetMimeType());
}
void CEF_CALLBACK RsSetMimeType(P* self, const cef_string_t* mime_type) {
  Rs(self)->SetMimeType(CefString(mime_type));
}
cef_string_userfree_t CEF_CALLBACK RsGetHeader(P* self, const cef_string_t* name) {
  return ToUserFree(Rs(self)->GetHeader(CefString(name)));
}
void CEF_CALLBACK RsGetHeaderMap(P*, cef_string_multimap_t) {}
void CEF_CALLBACK RsSetHeaderMap(P*, cef_string_multimap_t) {}
}  // namespace

void CefResponseCppToC::Fill(P* s) {
  s->is_read_only = &RsIsReadOnly;
  s->get_status = &RsGetStatus;
  s->set_status = &RsSetStatus;
  s->get_status_text = &RsGetStatusText;
  s->set_status_text = &RsSetStatusText;
  s->get_mime_type = &RsGetMimeType;
  s->set_mime_type = &RsSetMimeType;
  s->get_header = &RsGetHeader;
  s->get_header_map = &RsGetHeaderMap;
  s->set_header_map = &RsSetHeaderMap;
}

// ---- CefResponse, theirs.
bool CefResponseCToCpp::IsReadOnly() { return CEFBIND_CALL(is_read_only, 1) != 0; }
cef_errorcode_t CefResponseCToCpp::GetError() { return ERR_NONE; }
void CefResponseCToCpp::SetError(cef_errorcode_t) {}
int CefResponseCToCpp::GetStatus() { return CEFBIND_CALL(get_status, 0); }
void CefResponseCToCpp::SetStatus(int status) { CEFBIND_CALL(set_status, (void)0, status); }
CefString CefResponseCToCpp::GetStatusText() {
  return TakeUserFree(CEFBIND_CALL(get_status_text, nullptr));
}
void CefResponseCToCpp::SetStatusText(const CefString& statusText) {
  CEFBIND_CALL(set_status_text, (void)0, statusText.GetStruct());
}
CefString CefResponseCToCpp::GetMimeType() {
  return TakeUserFree(CEFBIND_CALL(get_mime_type, nullptr));
}
void CefResponseCToCpp::SetMimeType(const CefString& mimeType) {
  CEFBIND_CALL(set_mime_type, (void)0, mimeType.GetStruct());
}
CefString CefResponseCToCpp::GetHeader(const CefString& name) {
  return TakeUserFree(CEFBIND_CALL(get_header, nullptr, name.GetStruct()));
}

// ---- CefRequestCallback, ours and theirs.
namespace {
void CEF_CALLBACK RcCont(cef_request_callback_t* self, int allow) {
  CefRequestCallbackCppToC::Get(self)->Continue(allow != 0);
}
void CEF_CALLBACK RcCancel(cef_request_callback_t* self) {
  CefRequestCallbackCppToC::Get(self)->Cancel();
}
}  // namespace

void CefRequestCallbackCppToC::Fill(cef_request_callback_t* s) {
  s->cont = &RcCont;
  s->cancel = &RcCancel;
}

void CefRequestCallbackCToCpp::Continue(bool allow) { CEFBIND_CALL(cont, (void)0, allow ? 1 : 0); }
void CefRequestCallbackCToCpp::Cancel() { CEFBIND_CALL(cancel, (void)0); }

// ---- CefAuthCallback, ours and theirs.
namespace {
void CEF_CALLBACK AcCont(cef_auth_callback_t* self, const cef_string_t* username,
                         const cef_string_t* password) {
  CefAuthCallbackCppToC::Get(self)->Continue(CefString(username), CefString(password));
}
void CEF_CALLBACK AcCancel(cef_auth_callback_t* self) { CefAuthCallbackCppToC::Get(self)->Cancel(); }
}  // namespace

void CefAuthCallbackCppToC::Fill(cef_auth_callback_t* s) {
  s->cont = &AcCont;
  s->cancel = &AcCancel;
}

void CefAuthCallbackCToCpp::Continue(const CefString& username, const CefString& password) {
  CEFBIND_CALL(cont, (void)0, username.GetStruct(), password.GetStruct());
}
void CefAuthCallbackCToCpp::Cancel() { CEFBIND_CALL(cancel, (void)0); }

}  // namespace cefbind

// The C++ API's request creator, over the bound library.
CefRefPtr<CefRequest> CefRequest::Create() {
  const cefbind::LibraryFunctions* lib = cefbind::Library();
  if (lib == nullptr) return nullptr;
  return cefbind::ToCpp<CefRequest>(lib->cef_request_create());
}
