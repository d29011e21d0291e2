// A browser implementation that records every call the view makes on it, in order, with the
// arguments that matter, and answers from values the test sets.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "view/web_view_impl_interface.h"
#include "zorv/zorv.h"

std::string ToUTF8(const zorv::VString& text);
std::string URLText(const zorv::VURL& url);

class RecordingWebViewImpl : public zorv::VObject, public IWebViewImpl {
 public:
  RecordingWebViewImpl();
  ~RecordingWebViewImpl() override;

  // The calls made so far ("Name" or "Name(args)"), oldest first.
  std::vector<std::string> calls;
  // Answers of the bool operations by name; an operation not listed answers defaultAnswer.
  std::map<std::string, bool> boolAnswers;
  bool defaultAnswer = true;
  // What the history operations store in *out (null: out is left unchanged).
  IURLHistoryList* historyToHand = nullptr;
  // What GetBrowserIdentifier of the implementing object answers.
  int browserIdentifier = 77;
  // When set, every call is also appended here, and "destroyed" at deletion; it outlives the
  // object.
  std::vector<std::string>* journal = nullptr;
  // When set, called with each call's record as the call begins (before it answers), so a test
  // can look at the view's state at that moment.
  std::function<void(const std::string&)> onCall;
  // The view given to AttachToView.
  VWebView* attachedView = nullptr;
  IWebViewListener* listener = nullptr;
  URLPatternList navigationPatterns, externalPatterns;
  URLFilterFlagList navigationFlags, externalFlags;

  void Clear() { calls.clear(); }
  // The recorded calls whose name begins with prefix.
  std::vector<std::string> CallsStartingWith(const std::string& prefix) const;

  // Objects of this class alive now.
  static int sLiveCount;

  void* Reserved0() override;
  void LoadURL(const zorv::VURL& url) override;
  zorv::VURL* GetURL() override;
  zorv::VString* GetTitle() override;
  void GoBack() override;
  void GoForward() override;
  bool CanGoBack() override;
  bool CanGoForward() override;
  void Reload() override;
  void ReloadIgnoringCache() override;
  void StopLoading() override;
  bool IsLoading() override;
  void SetNavigationFilters(const URLPatternList& patterns, const URLFilterFlagList& allow) override;
  void GetNavigationFilters(URLPatternList& patterns, URLFilterFlagList& allow) override;
  void SetExternalFilters(const URLPatternList& patterns, const URLFilterFlagList& allow) override;
  void GetExternalFilters(URLPatternList& patterns, URLFilterFlagList& allow) override;
  void AllowURLOnce(const zorv::VURL& url) override;
  void GetLastLoadError(zorv::VURL& url, zorv::VString& text, int* code) override;
  zorv::VURL* GetLastFilteredURL() override;
  void LoadHTMLString(const zorv::VString& html, const zorv::VString& baseURL) override;
  zorv::VString* GetPageSource() override;
  void Reserved21() override;
  void Reserved22() override;
  void ZoomIn() override;
  void ZoomOut() override;
  void Reserved25() override;
  void SetOption2(bool on) override;
  void SetOption1(bool on) override;
  void SetOption3(bool on) override;
  void SetContextMenuEnabled(bool on) override;
  void SetInspectorEnabled(bool on) override;
  void SetOption102(bool on) override;
  void SetDropEnabled(bool on) override;
  void SetUnlistedOption(bool on) override;
  bool GetUnlistedOption() override;
  bool GetOption2() override;
  bool GetOption1() override;
  bool GetOption3() override;
  bool IsContextMenuEnabled() override;
  bool IsInspectorEnabled() override;
  bool GetOption102() override;
  void ShowBrowserWindow(bool show) override;
  bool IsBrowserWindowVisible() override;
  void RunJavaScriptAsync(const zorv::VString& script) override;
  void RunJavaScriptWithResult(const zorv::VString& requestId, const zorv::VString& script) override;
  void CallFunctionAsync(const zorv::VString& name, const std::vector<zorv::VJSONValue>& args) override;
  void CallFunctionWithResult(const zorv::VString& requestId, const zorv::VString& name,
                              const std::vector<zorv::VJSONValue>& args) override;
  void RunJavaScriptSync(const zorv::VString& script, zorv::VJSONValue* result) override;
  void CallFunctionSync(const zorv::VString& name, const std::vector<zorv::VJSONValue>& args,
                        zorv::VJSONValue* result) override;
  void GetForwardHistory(IURLHistoryList** out, bool includeCurrent) override;
  void GetBackHistory(IURLHistoryList** out, bool includeCurrent) override;
  void GetFullHistory(IURLHistoryList** out) override;
  void SetListener(IWebViewListener* l) override;
  IWebViewListener* GetListener() override;
  void Reserved54() override;
  void AttachToView(VWebView* view) override;
  void DetachFromView() override;
  void SendMouseEvent(const zorv::VMouseEvent& event, zorv::VPointOf<float>& where) override;
  void SendMouseUpEvent(const zorv::VMouseEvent& event, zorv::VPointOf<float>& where) override;
  bool SendKeyEvent(const zorv::VKeyEvent& event) override;
  void SetParentView(const zorv::VViewRef& parent) override;
  void ResizeBy(double dx, double dy, double dw, double dh) override;
  void InvalidateContent() override;
  void Activate() override;
  void Show() override;
  void Hide() override;
  void PutOnDuty() override;
  void UnfocusBrowser() override;
  bool Reserved68() override;
  void FocusBrowser() override;
  bool CanUndo() override;
  bool CanRedo() override;
  bool CanCopy() override;
  bool CanPaste() override;
  bool CanCut() override;
  bool CanDeleteSelection() override;
  bool CanSelectAll() override;
  bool Undo() override;
  bool Redo() override;
  void Copy() override;
  void Paste() override;
  void Cut() override;
  void DeleteSelection() override;
  void SelectAll() override;

 private:
  void Record(const std::string& call) {
    calls.push_back(call);
    if (journal != nullptr) journal->push_back(call);
    if (onCall) onCall(call);
  }
  bool Answer(const std::string& name);
};
