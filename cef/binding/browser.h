// CefBrowser, CefBrowserHost, history entries and their visitor across the C interface.
#pragma once

#include "binding/translate.h"
#include "capi/browser.h"
#include "include/cef_browser.h"
#include "include/cef_navigation_entry.h"

namespace cefbind {

class CefBrowserCppToC : public CppToC<CefBrowserCppToC, CefBrowser, cef_browser_t> {
 public:
  static void Fill(cef_browser_t* s);
};

class CefBrowserCToCpp : public CToCpp<CefBrowserCToCpp, CefBrowser, cef_browser_t> {
 public:
  CefRefPtr<CefBrowserHost> GetHost() override;
  bool CanGoBack() override;
  void GoBack() override;
  bool CanGoForward() override;
  void GoForward() override;
  bool IsLoading() override;
  void Reload() override;
  void ReloadIgnoreCache() override;
  void StopLoad() override;
  int GetIdentifier() override;
  bool IsSame(CefRefPtr<CefBrowser> that) override;
  bool IsPopup() override;
  bool HasDocument() override;
  CefRefPtr<CefFrame> GetMainFrame() override;
  CefRefPtr<CefFrame> GetFocusedFrame() override;
  CefRefPtr<CefFrame> GetFrame(int64 identifier) override;
  CefRefPtr<CefFrame> GetFrame(const CefString& name) override;
  size_t GetFrameCount() override;
  bool SendProcessMessage(CefProcessId target_process, CefRefPtr<CefProcessMessage> message) override;
};

template <>
struct Traits<CefBrowser> {
  using CStruct = cef_browser_t;
  using CppToCType = CefBrowserCppToC;
  using CToCppType = CefBrowserCToCpp;
};

class CefBrowserHostCppToC : public CppToC<CefBrowserHostCppToC, CefBrowserHost, cef_browser_host_t> {
 public:
  static void Fill(cef_browser_host_t* s);
};

class CefBrowserHostCToCpp : public CToCpp<CefBrowserHostCToCpp, CefBrowserHost, cef_browser_host_t> {
 public:
  CefRefPtr<CefBrowser> GetBrowser() override;
  void CloseBrowser(bool force_close) override;
  bool TryCloseBrowser() override;
  void SetFocus(bool focus) override;
  CefWindowHandle GetWindowHandle() override;
  CefWindowHandle GetOpenerWindowHandle() override;
  bool HasView() override;
  CefRefPtr<CefClient> GetClient() override;
  CefRefPtr<CefRequestContext> GetRequestContext() override;
  double GetZoomLevel() override;
  void SetZoomLevel(double zoomLevel) override;
  void StartDownload(const CefString& url) override;
  void Print() override;
  void Find(int identifier, const CefString& searchText, bool forward, bool matchCase, bool findNext) override;
  void StopFinding(bool clearSelection) override;
  void ShowDevTools(const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client, const CefBrowserSettings& settings, const CefPoint& inspect_element_at) override;
  void CloseDevTools() override;
  bool HasDevTools() override;
  void GetNavigationEntries(CefRefPtr<CefNavigationEntryVisitor> visitor, bool current_only) override;
  void SetMouseCursorChangeDisabled(bool disabled) override;
  bool IsMouseCursorChangeDisabled() override;
  bool IsWindowRenderingDisabled() override;
  void WasResized() override;
  void WasHidden(bool hidden) override;
  void NotifyScreenInfoChanged() override;
  void Invalidate(PaintElementType type) override;
  void SendKeyEvent(const CefKeyEvent& event) override;
  void SendMouseClickEvent(const CefMouseEvent& event, MouseButtonType type, bool mouseUp, int clickCount) override;
  void SendMouseMoveEvent(const CefMouseEvent& event, bool mouseLeave) override;
  void SendMouseWheelEvent(const CefMouseEvent& event, int deltaX, int deltaY) override;
  void SendFocusEvent(bool setFocus) override;
  void SendCaptureLostEvent() override;
  void NotifyMoveOrResizeStarted() override;
};

template <>
struct Traits<CefBrowserHost> {
  using CStruct = cef_browser_host_t;
  using CppToCType = CefBrowserHostCppToC;
  using CToCppType = CefBrowserHostCToCpp;
};

class CefNavigationEntryVisitorCppToC : public CppToC<CefNavigationEntryVisitorCppToC, CefNavigationEntryVisitor, cef_navigation_entry_visitor_t> {
 public:
  static void Fill(cef_navigation_entry_visitor_t* s);
};

class CefNavigationEntryVisitorCToCpp : public CToCpp<CefNavigationEntryVisitorCToCpp, CefNavigationEntryVisitor, cef_navigation_entry_visitor_t> {
 public:
  bool Visit(CefRefPtr<CefNavigationEntry> entry, bool current, int index, int total) override;
};

template <>
struct Traits<CefNavigationEntryVisitor> {
  using CStruct = cef_navigation_entry_visitor_t;
  using CppToCType = CefNavigationEntryVisitorCppToC;
  using CToCppType = CefNavigationEntryVisitorCToCpp;
};

class CefNavigationEntryCppToC : public CppToC<CefNavigationEntryCppToC, CefNavigationEntry, cef_navigation_entry_t> {
 public:
  static void Fill(cef_navigation_entry_t* s);
};

class CefNavigationEntryCToCpp : public CToCpp<CefNavigationEntryCToCpp, CefNavigationEntry, cef_navigation_entry_t> {
 public:
  bool IsValid() override;
  CefString GetURL() override;
  CefString GetDisplayURL() override;
  CefString GetOriginalURL() override;
  CefString GetTitle() override;
  TransitionType GetTransitionType() override;
  bool HasPostData() override;
  int GetHttpStatusCode() override;
};

template <>
struct Traits<CefNavigationEntry> {
  using CStruct = cef_navigation_entry_t;
  using CppToCType = CefNavigationEntryCppToC;
  using CToCppType = CefNavigationEntryCToCpp;
};

}  // namespace cefbind
