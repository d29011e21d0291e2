#include "binding/frame.h"

#include "binding/browser.h"
#include "binding/library.h"
#include "binding/request.h"
#include "binding/strings.h"
#include "binding/v8.h"

namespace cefbind {

// ---- CefFrame, ours.
namespace {
using F = cef_frame_t;
CefFrame* Fr(F* self) { return CefFrameCppToC::Get(self); }

int CEF_CALLBACK FrIsValid(F* self) { return Fr(self)->IsValid(); }
void CEF_CALLBACK FrUndo(F* self) { Fr(self)->Undo(); }
void CEF_CALLBACK FrRedo(F* self) { Fr(self)->Redo(); }
void CEF_CALLBACK FrCut(F* self) { Fr(self)->Cut(); }
void CEF_CALLBACK FrCopy(F* self) { Fr(self)->Copy(); }
void CEF_CALLBACK FrPaste(F* self) { Fr(self)->Paste(); }
void CEF_CALLBACK FrDelete(F* self) { Fr(self)->Delete(); }
void CEF_CALLBACK FrSelectAll(F* self) { Fr(self)->SelectAll(); }
void CEF_CALLBACK FrViewSource(F* self) { Fr(self)->ViewSource(); }
void CEF_CALLBACK FrGetSource(F* self, cef_string_visitor_t* visitor) {
  CefRefPtr<CefStringVisitor> v = ToCpp<CefStringVisitor>(visitor);
  if (v) Fr(self)->GetSource(v);
}
void CEF_CALLBACK FrGetText(F* self, cef_string_visitor_t* visitor) {
  CefRefPtr<CefStringVisitor> v = ToCpp<CefStringVisitor>(visitor);
  if (v) Fr(self)->GetText(v);
}
void CEF_CALLBACK FrLoadRequest(F* self, cef_request_t* request) {
  CefRefPtr<CefRequest> r = ToCpp<CefRequest>(request);
  if (r) Fr(self)->LoadRequest(r);
}
void CEF_CALLBACK FrLoadUrl(F* self, const cef_string_t* url) { Fr(self)->LoadURL(CefString(url)); }
void CEF_CALLBACK FrLoadString(F* self, const cef_string_t* string_val, const cef_string_t* url) {
  Fr(self)->LoadString(CefString(string_val), CefString(url));
}
void CEF_CALLBACK FrExecuteJavaScript(F* self, const cef_string_t* code,
                                      const cef_string_t* script_url, int start_line) {
  Fr(self)->ExecuteJavaScript(CefString(code), CefString(script_url), start_line);
}
int CEF_CALLBACK FrIsMain(F* self) { return Fr(self)->IsMain(); }
int CEF_CALLBACK FrIsFocused(F* self) { return Fr(self)->IsFocused(); }
cef_string_userfree_t CEF_CALLBACK FrGetName(F* self) { return ToUserFree(Fr(self)->GetName()); }
int64 CEF_CALLBACK FrGetIdentifier(F* self) { return Fr(self)->GetIdentifier(); }
F* CEF_CALLBACK FrGetParent(F* self) { return ToC(Fr(self)->GetParent()); }
cef_string_userfree_t CEF_CALLBACK FrGetUrl(F* self) { return ToUserFree(Fr(self)->GetURL()); }
cef_browser_t* CEF_CALLBACK FrGetBrowser(F* self) { return ToC(Fr(self)->GetBrowser()); }
cef_v8context_t* CEF_CALLBACK FrGetV8Context(F* self) { return ToC(Fr(self)->GetV8Context()); }
void CEF_CALLBACK FrVisitDom(F*, cef_domvisitor_t* visitor) {
  if (visitor != nullptr) {
    cef_base_t* base = reinterpret_cast<cef_base_t*>(visitor);
    base->release(base);
  }
}
}  // namespace

void CefFrameCppToC::Fill(F* s) {
  s->is_valid = &FrIsValid;
  s->undo = &FrUndo;
  s->redo = &FrRedo;
  s->cut = &FrCut;
  s->copy = &FrCopy;
  s->paste = &FrPaste;
  s->del = &FrDelete;
  s->select_all = &FrSelectAll;
  s->view_source = &FrViewSource;
  s->get_source = &FrGetSource;
  s->get_text = &FrGetText;
  s->load_request = &FrLoadRequest;
  s->load_url = &FrLoadUrl;
  s->load_string = &FrLoadString;
  s->execute_java_script = &FrExecuteJavaScript;
  s->is_main = &FrIsMain;
  s->is_focused = &FrIsFocused;
  s->get_name = &FrGetName;
  s->get_identifier = &FrGetIdentifier;
  s->get_parent = &FrGetParent;
  s->get_url = &FrGetUrl;
  s->get_browser = &FrGetBrowser;
  s->get_v8context = &FrGetV8Context;
  s->visit_dom = &FrVisitDom;
}

// ---- CefFrame, theirs.
bool CefFrameCToCpp::IsValid() { return CEFBIND_CALL(is_valid, 0) != 0; }
void CefFrameCToCpp::Undo() { CEFBIND_CALL(undo, (void)0); }
void CefFrameCToCpp::Redo() { CEFBIND_CALL(redo, (void)0); }
void CefFrameCToCpp::Cut() { CEFBIND_CALL(cut, (void)0); }
void CefFrameCToCpp::Copy() { CEFBIND_CALL(copy, (void)0); }
void CefFrameCToCpp::Paste() { CEFBIND_CALL(paste, (void)0); }
void CefFrameCToCpp::Delete() { CEFBIND_CALL(del, (void)0); }
void CefFrameCToCpp::SelectAll() { CEFBIND_CALL(select_all, (void)0); }
void CefFrameCToCpp::ViewSource() { CEFBIND_CALL(view_source, (void)0); }
void CefFrameCToCpp::GetSource(CefRefPtr<CefStringVisitor> visitor) {
  if (!visitor) return;
  CEFBIND_CALL(get_source, (void)0, ToC(visitor));
}
void CefFrameCToCpp::GetText(CefRefPtr<CefStringVisitor> visitor) {
  if (!visitor) return;
  CEFBIND_CALL(get_text, (void)0, ToC(visitor));
}
void CefFrameCToCpp::LoadRequest(CefRefPtr<CefRequest> request) {
  if (!request) return;
  CEFBIND_CALL(load_request, (void)0, ToC(request));
}
void CefFrameCToCpp::LoadURL(const CefString& url) { CEFBIND_CALL(load_url, (void)0, url.GetStruct()); }
void CefFrameCToCpp::LoadString(const CefString& string_val, const CefString& url) {
  CEFBIND_CALL(load_string, (void)0, string_val.GetStruct(), url.GetStruct());
}
void CefFrameCToCpp::ExecuteJavaScript(const CefString& code, const CefString& script_url,
                                       int start_line) {
  CEFBIND_CALL(execute_java_script, (void)0, code.GetStruct(), script_url.GetStruct(), start_line);
}
bool CefFrameCToCpp::IsMain() { return CEFBIND_CALL(is_main, 0) != 0; }
bool CefFrameCToCpp::IsFocused() { return CEFBIND_CALL(is_focused, 0) != 0; }
CefString CefFrameCToCpp::GetName() { return TakeUserFree(CEFBIND_CALL(get_name, nullptr)); }
int64 CefFrameCToCpp::GetIdentifier() { return CEFBIND_CALL(get_identifier, 0); }
CefRefPtr<CefFrame> CefFrameCToCpp::GetParent() {
  return ToCpp<CefFrame>(CEFBIND_CALL(get_parent, nullptr));
}
CefString CefFrameCToCpp::GetURL() { return TakeUserFree(CEFBIND_CALL(get_url, nullptr)); }
CefRefPtr<CefBrowser> CefFrameCToCpp::GetBrowser() {
  return ToCpp<CefBrowser>(CEFBIND_CALL(get_browser, nullptr));
}
CefRefPtr<CefV8Context> CefFrameCToCpp::GetV8Context() {
  return ToCpp<CefV8Context>(CEFBIND_CALL(get_v8context, nullptr));
}

// ---- CefStringVisitor, ours.
namespace {
void CEF_CALLBACK SvVisit(cef_string_visitor_t* self, const cef_string_t* string) {
  CefStringVisitorCppToC::Get(self)->Visit(CefString(string));
}
}  // namespace

void CefStringVisitorCppToC::Fill(cef_string_visitor_t* s) { s->visit = &SvVisit; }

// ---- CefStringVisitor, theirs.
void CefStringVisitorCToCpp::Visit(const CefString& string) {
  CEFBIND_CALL(visit, (void)0, string.GetStruct());
}

}  // namespace cefbind
