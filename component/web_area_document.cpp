/*
 * Passes the host's calls for one web area to the VWebView that the document owns, and supplies a
 * fallback while there is none. fView is the only state: CreateView fills it and the destructor
 * disposes of it, while DetachView merely takes the view out of its frame. Commands and setters
 * that arrive before CreateView are dropped, not queued, so the host has to create the view before
 * it sets options, filters or a listener. From then on the view itself stores options and filters
 * that come before it is ready.
 */
#include "component/web_area_document.h"

namespace {

// What a preference reads while the document has no view yet: the view's defaults.
bool DefaultOption(long id) {
  // Has to agree with the initial values in VWebView's constructor, where the inspector, option
  // 102 and new windows in the system browser start false and the others true. Otherwise a
  // preference would change its reading the moment CreateView runs. Unknown ids read true, as they
  // do in GetOption once there is a view.
  switch (id) {
    case kOptionInspectorEnabled:
    case kOptionOption102:
    case kOptionNewWindowsInSystemBrowser:
      return false;
    default:
      return true;
  }
}

// Only null is checked, so a non-null argument has to point at five or more readable pointer-sized
// words. The word is returned as it stands, without following it.
void* FifthWord(void* hostObject) {
  // The host's object carries the value in its fifth pointer-sized word (bytes 32 to 39).
  return hostObject != nullptr ? static_cast<void* const*>(hostObject)[4] : nullptr;
}

void Put(bool* out, bool value) {
  // Lets the host pass null for a state it does not ask for.
  if (out != nullptr) *out = value;
}

}  // namespace

VSurfpaneCEF::VSurfpaneCEF() : fView(nullptr) {}

VSurfpaneCEF::~VSurfpaneCEF() {
  if (fView != nullptr) {
    // The preparation works on a live view, so it has to come before the delete. A view that was
    // created but never initialised skips it and is deleted directly.
    if (fView->IsInitialized()) fView->PrepareDispose();
    delete fView;
    fView = nullptr;
  }
}

// zorv::CAreaDocument.

void* VSurfpaneCEF::Reserved7(void* hostObject) { return FifthWord(hostObject); }

void* VSurfpaneCEF::Reserved8(void* hostObject) { return FifthWord(hostObject); }

intptr_t VSurfpaneCEF::Reserved9() { return 0; }

void VSurfpaneCEF::Reserved10() {}

void VSurfpaneCEF::Reserved11() {}

bool VSurfpaneCEF::Reserved12() { return true; }

void VSurfpaneCEF::DetachView() {
  if (fView == nullptr) return;
  // Out of its frame, the view is found by no frame that restores the focus to it.
  fView->ForgetFocusRestore();
  // Has to come after ForgetFocusRestore, which finds the frames by climbing from the view's
  // parent. With the parent already cleared it would find none, and the old frames would keep
  // their pointer to the view. The document still owns the view afterwards, so it can be given a
  // new parent.
  fView->SetParent(nullptr);
}

VWebView* VSurfpaneCEF::GetView() { return fView; }

void VSurfpaneCEF::Reserved15() {}

intptr_t VSurfpaneCEF::Reserved16() { return 0; }

// The parameters run copy, undo, redo, cut, paste, but the reads below run undo, redo, copy,
// paste, cut. As all seven are bool pointers, the compiler will not notice two that are swapped,
// so match them by name when changing either side. Without a view every requested state is written
// as false.
void VSurfpaneCEF::GetEditCommandStates(bool* canCopy, bool* canUndo, bool* canRedo, bool* canCut,
                                        bool* canPaste, bool* canDeleteSelection,
                                        bool* canSelectAll) {
  // Read in this order, each answer written at once.
  Put(canUndo, fView != nullptr && fView->CanUndo());
  Put(canRedo, fView != nullptr && fView->CanRedo());
  Put(canCopy, fView != nullptr && fView->CanCopy());
  Put(canPaste, fView != nullptr && fView->CanPaste());
  Put(canCut, fView != nullptr && fView->CanCut());
  Put(canDeleteSelection, fView != nullptr && fView->CanDeleteSelection());
  Put(canSelectAll, fView != nullptr && fView->CanSelectAll());
}

// Undo and Redo return the view's own answer, so false can mean that there was no view or that the
// view declined.
bool VSurfpaneCEF::Undo() { return fView != nullptr && fView->DoUndo(); }

bool VSurfpaneCEF::Redo() { return fView != nullptr && fView->DoRedo(); }

// Cut, Copy, Paste, SelectAll and Clear return true even without a view, so the result does not
// tell whether anything was done. The null scrap is fine because VWebView ignores that argument.
bool VSurfpaneCEF::Cut() {
  if (fView != nullptr) fView->DoCut(nullptr);
  return true;
}

bool VSurfpaneCEF::Copy() {
  if (fView != nullptr) fView->DoCopy(nullptr);
  return true;
}

bool VSurfpaneCEF::Paste() {
  if (fView != nullptr) fView->DoPaste(nullptr);
  return true;
}

bool VSurfpaneCEF::SelectAll() {
  if (fView != nullptr) fView->DoSelectAll(nullptr);
  return true;
}

bool VSurfpaneCEF::Clear() {
  if (fView != nullptr) fView->DoClear(nullptr);
  return true;
}

void VSurfpaneCEF::Reserved25() {}

bool VSurfpaneCEF::Reserved26() { return false; }

// CSurfpaneBase.

bool VSurfpaneCEF::CreateView() {
  // A repeated call keeps the existing view, with its options and page, and returns true again.
  if (fView == nullptr) fView = new VWebView();
  return fView != nullptr;
}

void* VSurfpaneCEF::Reserved0() { return fView != nullptr ? fView->Reserved0() : nullptr; }

void VSurfpaneCEF::Reserved54() {
  if (fView != nullptr) fView->Reserved54();
}

// False means that there is no view or that the view is not ready; in both cases the URL is not
// remembered, and the host has to ask again later.
bool VSurfpaneCEF::LoadURL(const zorv::VURL& url) { return fView != nullptr && fView->LoadURL(url); }

zorv::VURL* VSurfpaneCEF::GetURL() { return fView != nullptr ? fView->GetURL() : nullptr; }

zorv::VString* VSurfpaneCEF::GetTitle() { return fView != nullptr ? fView->GetTitle() : nullptr; }

void VSurfpaneCEF::LoadHTMLString(const zorv::VString& html, const zorv::VString& baseURL) {
  if (fView != nullptr) fView->LoadHTMLString(html, baseURL);
}

zorv::VString* VSurfpaneCEF::GetPageSource() {
  return fView != nullptr ? fView->GetPageSource() : nullptr;
}

void VSurfpaneCEF::GoBack() {
  if (fView != nullptr) fView->GoBack();
}

void VSurfpaneCEF::GoForward() {
  if (fView != nullptr) fView->GoForward();
}

bool VSurfpaneCEF::CanGoBack() { return fView != nullptr && fView->CanGoBack(); }

bool VSurfpaneCEF::CanGoForward() { return fView != nullptr && fView->CanGoForward(); }

void VSurfpaneCEF::Reload() {
  if (fView != nullptr) fView->Reload();
}

void VSurfpaneCEF::ReloadIgnoringCache() {
  if (fView != nullptr) fView->ReloadIgnoringCache();
}

void VSurfpaneCEF::StopLoading() {
  if (fView != nullptr) fView->StopLoading();
}

bool VSurfpaneCEF::IsLoading() { return fView != nullptr && fView->IsLoading(); }

void VSurfpaneCEF::SetNavigationFilters(const URLPatternList& patterns,
                                        const URLFilterFlagList& allow) {
  // Without a view the lists are lost. With one that is not yet ready they are stored there and
  // handed to the browser side during initialisation.
  if (fView != nullptr) fView->SetNavigationFilters(patterns, allow);
}

void VSurfpaneCEF::GetNavigationFilters(URLPatternList& patterns, URLFilterFlagList& allow) {
  // Without a view both lists keep what the caller had in them, so a caller that needs to tell the
  // cases apart should pass empty lists.
  if (fView != nullptr) fView->GetNavigationFilters(patterns, allow);
}

void VSurfpaneCEF::SetExternalFilters(const URLPatternList& patterns,
                                      const URLFilterFlagList& allow) {
  if (fView != nullptr) fView->SetExternalFilters(patterns, allow);
}

void VSurfpaneCEF::GetExternalFilters(URLPatternList& patterns, URLFilterFlagList& allow) {
  if (fView != nullptr) fView->GetExternalFilters(patterns, allow);
}

void VSurfpaneCEF::AllowURLOnce(const zorv::VURL& url) {
  if (fView != nullptr) fView->AllowURLOnce(url);
}

zorv::VURL* VSurfpaneCEF::GetLastFilteredURL() {
  return fView != nullptr ? fView->GetLastFilteredURL() : nullptr;
}

void VSurfpaneCEF::Reserved21() {
  if (fView != nullptr) fView->Reserved21();
}

void VSurfpaneCEF::Reserved22() {
  if (fView != nullptr) fView->Reserved22();
}

void VSurfpaneCEF::ShowBrowserWindow(bool show) {
  if (fView != nullptr) fView->ShowBrowserWindow(show);
}

bool VSurfpaneCEF::IsBrowserWindowVisible() {
  return fView != nullptr && fView->IsBrowserWindowVisible();
}

void VSurfpaneCEF::ZoomIn() {
  if (fView != nullptr) fView->ZoomIn();
}

void VSurfpaneCEF::ZoomOut() {
  if (fView != nullptr) fView->ZoomOut();
}

void VSurfpaneCEF::GetLastLoadError(zorv::VURL& url, zorv::VString& text, int* code) {
  if (fView != nullptr) fView->GetLastLoadError(url, text, code);
}

void VSurfpaneCEF::RunJavaScriptAsync(const zorv::VString& script) {
  if (fView != nullptr) fView->RunJavaScriptAsync(script);
}

void VSurfpaneCEF::RunJavaScriptWithResult(const zorv::VString& requestId,
                                           const zorv::VString& script) {
  if (fView != nullptr) fView->RunJavaScriptWithResult(requestId, script);
}

void VSurfpaneCEF::CallFunctionAsync(const zorv::VString& name,
                                     const std::vector<zorv::VJSONValue>& args) {
  if (fView != nullptr) fView->CallFunctionAsync(name, args);
}

void VSurfpaneCEF::CallFunctionWithResult(const zorv::VString& requestId,
                                          const zorv::VString& name,
                                          const std::vector<zorv::VJSONValue>& args) {
  if (fView != nullptr) fView->CallFunctionWithResult(requestId, name, args);
}

void VSurfpaneCEF::RunJavaScriptSync(const zorv::VString& script, zorv::VJSONValue* result) {
  // The result is set to undefined when there is no view, so that the caller does not take an old
  // value in it for the script's answer.
  if (fView != nullptr)
    fView->RunJavaScriptSync(script, result);
  else if (result != nullptr)
    result->SetUndefined();
}

void VSurfpaneCEF::CallFunctionSync(const zorv::VString& name,
                                    const std::vector<zorv::VJSONValue>& args,
                                    zorv::VJSONValue* result) {
  if (fView != nullptr)
    fView->CallFunctionSync(name, args, result);
  else if (result != nullptr)
    result->SetUndefined();
}

void VSurfpaneCEF::SetOption(long id, bool value) {
  // Nothing is remembered without a view: switching the inspector on before CreateView has no
  // effect, and GetOption goes on reading false for it, before and after the view is made.
  if (fView == nullptr) return;
  switch (id) {
    case kOptionOption1: fView->SetOption1(value); break;
    case kOptionOption2: fView->SetOption2(value); break;
    case kOptionOption3: fView->SetOption3(value); break;
    case kOptionContextMenuEnabled: fView->SetContextMenuEnabled(value); break;
    // Touches a second option: switching the inspector on makes the view switch option 102 on too,
    // and switching option 102 off takes the inspector with it.
    case kOptionInspectorEnabled: fView->SetInspectorEnabled(value); break;
    case kOptionDropEnabled: fView->SetDropEnabled(value); break;
    case kOptionOption102: fView->SetOption102(value); break;
    case kOptionNewWindowsInSystemBrowser: fView->SetNewWindowsInSystemBrowser(value); break;
    case kOptionExternalURLsInSystemBrowser: fView->SetExternalURLsInSystemBrowser(value); break;
    default: break;  // 103 and every other id: ignored
  }
}

bool VSurfpaneCEF::GetOption(long id) {
  // Before CreateView the answer comes from the table of defaults, so the host can read
  // preferences at any time.
  if (fView == nullptr) return DefaultOption(id);
  switch (id) {
    case kOptionOption1: return fView->GetOption1();
    case kOptionOption2: return fView->GetOption2();
    case kOptionOption3: return fView->GetOption3();
    case kOptionContextMenuEnabled: return fView->IsContextMenuEnabled();
    case kOptionInspectorEnabled: return fView->IsInspectorEnabled();
    case kOptionDropEnabled: return fView->GetDropEnabled();
    case kOptionOption102: return fView->GetOption102();
    case kOptionNewWindowsInSystemBrowser: return fView->GetNewWindowsInSystemBrowser();
    case kOptionExternalURLsInSystemBrowser: return fView->GetExternalURLsInSystemBrowser();
    default: return true;  // 103 and every other id
  }
}

void VSurfpaneCEF::GetHistory(IURLHistoryList** out, unsigned long flags) {
  // Where unsigned long has 64 bits the cast keeps the low 32, so a history flag has to lie within
  // those. Without a view the caller's pointer is not written; it should be set to null before the
  // call.
  if (fView != nullptr) fView->GetHistory(out, static_cast<uint32_t>(flags));
}

void VSurfpaneCEF::SetListener(IWebViewListener* listener) {
  // A listener set before CreateView is dropped, and GetListener then returns null. The view need
  // not be ready, as it hands the listener straight to its implementation.
  if (fView != nullptr) fView->SetListener(listener);
}

IWebViewListener* VSurfpaneCEF::GetListener() {
  return fView != nullptr ? fView->GetListener() : nullptr;
}

bool VSurfpaneCEF::Reserved68() { return fView != nullptr && fView->Reserved68(); }

int VSurfpaneCEF::GetBrowserIdentifier() {
  // The view returns -1 as well while it is not ready, so the host has a single value to test for
  // "no browser yet".
  return fView != nullptr ? fView->GetBrowserIdentifier() : -1;
}
