// Drag data across the C interface. The library's (library-implemented: our structure in
// front of drag data fills every member).
//
// Against this build:
// - This build has no drag image members; the C++ API here has none either.
// - Our drag data is read-only for the other side: the C++ API has no setters, so the set_*
//   members, reset_file_contents and add_file do nothing. get_file_contents writes nothing
//   and answers 0 (it releases the writer it receives); get_file_names adds none and answers
//   0.
#pragma once

#include "binding/translate.h"
#include "capi/drag.h"
#include "include/cef_drag_data.h"

namespace cefbind {

class CefDragDataCppToC : public CppToC<CefDragDataCppToC, CefDragData, cef_drag_data_t> {
 public:
  static void Fill(cef_drag_data_t* s);
};

class CefDragDataCToCpp : public CToCpp<CefDragDataCToCpp, CefDragData, cef_drag_data_t> {
 public:
  CefRefPtr<CefDragData> Clone() override;
  bool IsReadOnly() override;
  bool IsLink() override;
  bool IsFragment() override;
  bool IsFile() override;
  CefString GetLinkURL() override;
  CefString GetLinkTitle() override;
  CefString GetLinkMetadata() override;
  CefString GetFragmentText() override;
  CefString GetFragmentHtml() override;
  CefString GetFragmentBaseURL() override;
  CefString GetFileName() override;
};

template <>
struct Traits<CefDragData> {
  using CStruct = cef_drag_data_t;
  using CppToCType = CefDragDataCppToC;
  using CToCppType = CefDragDataCToCpp;
};

}  // namespace cefbind
