// CefBrowser, CefBrowserHost, history entries and their visitor across the C interface, and
// CefBrowserHost::CreateBrowser over the bound library.
//
// The browser, its host and the history entries are the library's (library-implemented: our
// structures in front of them fill every member); the navigation-entry visitor is the
// embedder's (client-implemented).
//
// Against this build:
// - CefBrowserHost::CreateBrowser passes no request context: this project has only the
//   global one, and the library always receives null, whatever the caller gives.
// - TryCloseBrowser: this build has no such member and reports no close state. It starts
//   close_browser(false) and answers false ("the close is pending") on every call; the end of
//   the close is seen only through OnBeforeClose. When DoClose returns false the library posts
//   WM_CLOSE to the top-level window, which the caller must then let through instead of asking
//   TryCloseBrowser again.
// - HasView: false (this build has no views framework).
// - HasDevTools: false (no such member; the library does not say whether its developer tools
//   are open).
// - GetRequestContext: null (only the global context exists, and it has no C++ form here).
// - GetZoomLevel answers 0 off the UI thread (the library's own rule).
// - Our host's members that the C++ API lacks answer neutrally: set_window_visibility and the
//   three macOS text-input members (still in the structure on Windows), run_file_dialog,
//   print_to_pdf, replace_misspelling, add_word_to_dictionary, the windowless frame rate (0)
//   and the drag-target and drag-source members do nothing, and release the counted
//   structures they receive (the file dialog and PDF callbacks, the drag data).
// - Our browser's get_frame_identifiers writes none (count 0) and get_frame_names adds none.
// - Our navigation entries answer a zero time for get_completion_time.
// - A visitor whose visit member is missing stops the visit (false).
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
