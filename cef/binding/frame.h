// CefFrame and CefStringVisitor across the C interface. Frames are the library's
// (library-implemented: our structure in front of a frame fills every member); the string
// visitor is the embedder's (client-implemented).
//
// Against this build:
// - Our frame's visit_dom does nothing (the C++ API here has no DOM) and releases the visitor
//   it receives; get_v8context gives the frame's GetV8Context.
// - A string visitor whose visit member is missing receives nothing.
#pragma once

#include "binding/translate.h"
#include "capi/frame.h"
#include "include/cef_frame.h"
#include "include/cef_string_visitor.h"

namespace cefbind {

class CefFrameCppToC : public CppToC<CefFrameCppToC, CefFrame, cef_frame_t> {
 public:
  static void Fill(cef_frame_t* s);
};

class CefFrameCToCpp : public CToCpp<CefFrameCToCpp, CefFrame, cef_frame_t> {
 public:
  bool IsValid() override;
  void Undo() override;
  void Redo() override;
  void Cut() override;
  void Copy() override;
  void Paste() override;
  void Delete() override;
  void SelectAll() override;
  void ViewSource() override;
  void GetSource(CefRefPtr<CefStringVisitor> visitor) override;
  void GetText(CefRefPtr<CefStringVisitor> visitor) override;
  void LoadRequest(CefRefPtr<CefRequest> request) override;
  void LoadURL(const CefString& url) override;
  void LoadString(const CefString& string_val, const CefString& url) override;
  void ExecuteJavaScript(const CefString& code, const CefString& script_url, int start_line) override;
  bool IsMain() override;
  bool IsFocused() override;
  CefString GetName() override;
  int64 GetIdentifier() override;
  CefRefPtr<CefFrame> GetParent() override;
  CefString GetURL() override;
  CefRefPtr<CefBrowser> GetBrowser() override;
  CefRefPtr<CefV8Context> GetV8Context() override;
};

template <>
struct Traits<CefFrame> {
  using CStruct = cef_frame_t;
  using CppToCType = CefFrameCppToC;
  using CToCppType = CefFrameCToCpp;
};

class CefStringVisitorCppToC : public CppToC<CefStringVisitorCppToC, CefStringVisitor, cef_string_visitor_t> {
 public:
  static void Fill(cef_string_visitor_t* s);
};

class CefStringVisitorCToCpp : public CToCpp<CefStringVisitorCToCpp, CefStringVisitor, cef_string_visitor_t> {
 public:
  void Visit(const CefString& string) override;
};

template <>
struct Traits<CefStringVisitor> {
  using CStruct = cef_string_visitor_t;
  using CppToCType = CefStringVisitorCppToC;
  using CToCppType = CefStringVisitorCToCpp;
};

}  // namespace cefbind
