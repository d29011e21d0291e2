// Download items and their callbacks across the C interface. All three are the library's
// (library-implemented: our structures in front of them fill every member).
//
// Against this build:
// - IsCanceled is also true for an interrupted download (this build has no is_interrupted).
// - Our download item answers a zero time for get_start_time and get_end_time (the C++ API
//   has neither).
// - GetPercentComplete answers -1 ("unknown") when the member is missing.
#pragma once

#include "binding/translate.h"
#include "capi/download.h"
#include "include/cef_download_handler.h"
#include "include/cef_download_item.h"

namespace cefbind {

class CefDownloadItemCppToC : public CppToC<CefDownloadItemCppToC, CefDownloadItem, cef_download_item_t> {
 public:
  static void Fill(cef_download_item_t* s);
};

class CefDownloadItemCToCpp : public CToCpp<CefDownloadItemCToCpp, CefDownloadItem, cef_download_item_t> {
 public:
  bool IsValid() override;
  bool IsInProgress() override;
  bool IsComplete() override;
  bool IsCanceled() override;
  int64 GetCurrentSpeed() override;
  int GetPercentComplete() override;
  int64 GetTotalBytes() override;
  int64 GetReceivedBytes() override;
  CefString GetFullPath() override;
  uint32 GetId() override;
  CefString GetURL() override;
  CefString GetOriginalUrl() override;
  CefString GetSuggestedFileName() override;
  CefString GetContentDisposition() override;
  CefString GetMimeType() override;
};

template <>
struct Traits<CefDownloadItem> {
  using CStruct = cef_download_item_t;
  using CppToCType = CefDownloadItemCppToC;
  using CToCppType = CefDownloadItemCToCpp;
};

class CefBeforeDownloadCallbackCppToC : public CppToC<CefBeforeDownloadCallbackCppToC, CefBeforeDownloadCallback, cef_before_download_callback_t> {
 public:
  static void Fill(cef_before_download_callback_t* s);
};

class CefBeforeDownloadCallbackCToCpp : public CToCpp<CefBeforeDownloadCallbackCToCpp, CefBeforeDownloadCallback, cef_before_download_callback_t> {
 public:
  void Continue(const CefString& download_path, bool show_dialog) override;
};

template <>
struct Traits<CefBeforeDownloadCallback> {
  using CStruct = cef_before_download_callback_t;
  using CppToCType = CefBeforeDownloadCallbackCppToC;
  using CToCppType = CefBeforeDownloadCallbackCToCpp;
};

class CefDownloadItemCallbackCppToC : public CppToC<CefDownloadItemCallbackCppToC, CefDownloadItemCallback, cef_download_item_callback_t> {
 public:
  static void Fill(cef_download_item_callback_t* s);
};

class CefDownloadItemCallbackCToCpp : public CToCpp<CefDownloadItemCallbackCToCpp, CefDownloadItemCallback, cef_download_item_callback_t> {
 public:
  void Cancel() override;
  void Pause() override;
  void Resume() override;
};

template <>
struct Traits<CefDownloadItemCallback> {
  using CStruct = cef_download_item_callback_t;
  using CppToCType = CefDownloadItemCallbackCppToC;
  using CToCppType = CefDownloadItemCallbackCToCpp;
};

}  // namespace cefbind
