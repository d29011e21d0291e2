// Drag data across the C interface.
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
