// VSurfpaneCEF: the web-area document, the host's handle on one web area.
//
// The area plug-in makes one for each web area the host asks for. The document owns the area's
// GUI view (a VWebView, made by CreateView) and passes nearly every operation to it unchanged;
// it adds the component plumbing, the mapping of preference ids and history flags onto the
// view, the seven edit states in one call, and fixed answers for the host operations it has no
// use for. Without a view, every operation answers as a view that is not initialised would, and
// what would need the view's cache is ignored (setters) or leaves its outputs unchanged.
//
// The document takes no lock and carries no work to another task.
#pragma once

#include <cstdint>
#include <vector>

#include "component/component_library.h"
#include "component/toolbox_component/VComponentImp.h"
#include "component/web_view.h"
#include "include/surfpane_document.h"
#include "zorv/zorv.h"

// The component's template between the toolbox base and the document: two operations on the
// VObject side, empty and never called.
template <class T>
class VSurfpaneImp : public zorv::VComponentImp<T> {
 public:
  virtual void Reserved4() {}
  virtual void Reserved5() {}
};

class VSurfpaneCEF : public VSurfpaneImp<CSurfpaneCEF> {
 public:
  // Count 1, no view.
  VSurfpaneCEF();
  // Disposes of the view: prepare-dispose when it is initialised, then its deletion.
  ~VSurfpaneCEF() override;

  // zorv::CAreaDocument, slots 7-26.
  void* Reserved7(void* hostObject) override;
  void* Reserved8(void* hostObject) override;
  intptr_t Reserved9() override;
  void Reserved10() override;
  void Reserved11() override;
  bool Reserved12() override;
  void DetachView() override;
  VWebView* GetView() override;
  void Reserved15() override;
  intptr_t Reserved16() override;
  void GetEditCommandStates(bool* canCopy, bool* canUndo, bool* canRedo, bool* canCut,
                            bool* canPaste, bool* canDeleteSelection,
                            bool* canSelectAll) override;
  bool Undo() override;
  bool Redo() override;
  bool Cut() override;
  bool Copy() override;
  bool Paste() override;
  bool SelectAll() override;
  bool Clear() override;
  void Reserved25() override;
  bool Reserved26() override;

  // CSurfpaneBase, slots 27-68.
  bool CreateView() override;
  void* Reserved0() override;
  void Reserved54() override;
  bool LoadURL(const zorv::VURL& url) override;
  zorv::VURL* GetURL() override;
  zorv::VString* GetTitle() override;
  void LoadHTMLString(const zorv::VString& html, const zorv::VString& baseURL) override;
  zorv::VString* GetPageSource() override;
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
  zorv::VURL* GetLastFilteredURL() override;
  void Reserved21() override;
  void Reserved22() override;
  void ShowBrowserWindow(bool show) override;
  bool IsBrowserWindowVisible() override;
  void ZoomIn() override;
  void ZoomOut() override;
  void GetLastLoadError(zorv::VURL& url, zorv::VString& text, int* code) override;
  void RunJavaScriptAsync(const zorv::VString& script) override;
  void RunJavaScriptWithResult(const zorv::VString& requestId, const zorv::VString& script) override;
  void CallFunctionAsync(const zorv::VString& name, const std::vector<zorv::VJSONValue>& args) override;
  void CallFunctionWithResult(const zorv::VString& requestId, const zorv::VString& name,
                              const std::vector<zorv::VJSONValue>& args) override;
  void RunJavaScriptSync(const zorv::VString& script, zorv::VJSONValue* result) override;
  void CallFunctionSync(const zorv::VString& name, const std::vector<zorv::VJSONValue>& args,
                        zorv::VJSONValue* result) override;
  void SetOption(long id, bool value) override;
  bool GetOption(long id) override;
  void GetHistory(IURLHistoryList** out, unsigned long flags) override;
  void SetListener(IWebViewListener* listener) override;
  IWebViewListener* GetListener() override;
  bool Reserved68() override;
  int GetBrowserIdentifier() override;

 private:
  VWebView* fView;  // owned; null until CreateView
};
