/*
 * Presents an embedded browser as a toolbox view: view hooks, focus changes, edit commands and
 * page operations end in calls on fImpl, which the constructor gets from a replaceable factory.
 * Page operations are gated by IsReady and until then do nothing or give a neutral answer. Options
 * and filter sets are also stored in the view, so they can be set early; DoFinalizeInit attaches
 * the implementation and replays them, whereas loads and scripts are not kept. DoPrepareDispose
 * detaches the implementation and the destructor deletes it. Frames and the super focusable may
 * point at this view to restore the focus, and ForgetFocusRestore withdraws those pointers.
 */
#include "component/web_view.h"

#include "include/surfpane_document.h"

namespace {

// The two functions belong together: browserIdentifier is handed an implementation that create of
// the same pair has made. There is no lock around this variable.
WebViewImplFactory gImplFactory = {CreateWebViewImpl, GetWebViewImplBrowserIdentifier};

// Every implementation is a toolbox object: it goes through that base's virtual destructor.
void DeleteImpl(IWebViewImpl* impl) {
  // The cast crosses from the interface to the VObject base of the same object. What a factory
  // creates therefore has to derive from zorv::VObject; for anything else the cast gives null, and
  // deleting null does nothing.
  if (impl != nullptr) delete dynamic_cast<zorv::VObject*>(impl);
}

}  // namespace

// Affects only views constructed afterwards, since each view copies the factory into fFactory. The
// previous pair is returned so that the caller can put it back.
WebViewImplFactory VWebView::SetImplFactory(const WebViewImplFactory& factory) {
  WebViewImplFactory previous = gImplFactory;
  gImplFactory = factory;
  return previous;
}

VWebView::VWebView()
    : zorv::VView(static_cast<const zorv::VRect*>(nullptr)),
      fImpl(nullptr),
      fOption2(true),
      fOption1(true),
      fOption3(true),
      fContextMenuEnabled(true),
      fInspectorEnabled(false),
      fOption102(false),
      fDropEnabled(true),
      fUnlistedOption(true),
      fNewWindowsInSystemBrowser(false),
      fExternalURLsInSystemBrowser(true),
      fFactory(gImplFactory) {
  // The implementation is made last, when all the members above have their values. It receives a
  // view whose constructor is still running, so create may keep the pointer but cannot count on an
  // initialised view; the attaching follows in DoFinalizeInit.
  fImpl = fFactory.create(this);
}

VWebView::~VWebView() {
  // Repeated here for a view that is deleted without having gone through DoPrepareDispose;
  // otherwise a frame could later give the focus to a deleted view.
  ForgetFocusRestore();
  DeleteImpl(fImpl);
  fImpl = nullptr;
}

// Can be called repeatedly, and has to run while the view still has its parent, because the climb
// starts there. Each holder is cleared only if it names this view, so a sibling's claim on the
// focus survives.
void VWebView::ForgetFocusRestore() {
  // Converted once to the interface type, so that the comparisons below are between pointers of
  // the same type.
  zorv::IFocusable* self = this;
  for (zorv::VFrame* frame = GetParent(); frame != nullptr; frame = frame->GetParent()) {
    if (frame->GetFocusOnRestore() == self) frame->SetFocusOnRestore(nullptr);
  }
  // Looked at separately, since the super focusable is set independently of the parent and need
  // not be among the frames just climbed.
  zorv::IFocusable* super = GetSuperFocusable();
  if (super != nullptr && super->GetFocusOnRestore() == self) super->SetFocusOnRestore(nullptr);
}

// Toolbox view hooks.

void VWebView::DoSizeChangedBy(double dw, double dh) {
  // ResizeBy takes the shift first and the growth second: 10 wider and 5 higher becomes (0, 0, 10,
  // 5), while a move by 3 and 4 in DoPositionChangedBy becomes (3, 4, 0, 0).
  if (IsReady()) fImpl->ResizeBy(0, 0, dw, dh);
}

void VWebView::DoPositionChangedBy(double dx, double dy) {
  if (IsReady()) fImpl->ResizeBy(dx, dy, 0, 0);
}

void VWebView::DoParentCoordsChangedBy(double dx, double dy, double dw, double dh,
                                       unsigned char flags) {
  zorv::VView::DoParentCoordsChangedBy(dx, dy, dw, dh, flags);
  // Runs after the toolbox has taken in the new coordinates. This hook and DoParentHwndChanged ask
  // only for an implementation, not for a ready view, so they also reach it before initialisation
  // is complete.
  if (fImpl != nullptr) fImpl->InvalidateContent();
}

void VWebView::DoParentHwndChanged(zorv::VViewRef parent) {
  if (fImpl != nullptr) fImpl->SetParentView(parent);
}

void VWebView::DoFinalizeInit() {
  zorv::VView::DoFinalizeInit();
  if (fImpl != nullptr) {
    // Attaching comes before the replay, so that the options and filters meet an implementation
    // that already knows its view.
    fImpl->AttachToView(this);
    // The stored options, through the view's own setters (couplings included), in this order.
    SetOption2(fOption2);
    SetOption1(fOption1);
    SetOption3(fOption3);
    SetContextMenuEnabled(fContextMenuEnabled);
    // The stored pair replays consistently because the inspector is never stored as on with option
    // 102 off. With both on, this call passes on option 102 and then the inspector, and the next
    // line only repeats option 102. With the inspector off and option 102 on, this call leaves
    // option 102 alone and the next line switches it on.
    SetInspectorEnabled(fInspectorEnabled);
    SetOption102(fOption102);
    SetDropEnabled(fDropEnabled);
    SetNewWindowsInSystemBrowser(fNewWindowsInSystemBrowser);
    SetExternalURLsInSystemBrowser(fExternalURLsInSystemBrowser);
    SetUnlistedOption(fUnlistedOption);
    // Handed over directly, since fFilters already holds these lists; the view's own setter would
    // only copy them onto themselves first.
    fImpl->SetNavigationFilters(fFilters.GetNavigationPatterns(), fFilters.GetNavigationFlags());
    fImpl->SetExternalFilters(fFilters.GetExternalPatterns(), fFilters.GetExternalFlags());
  }
  // Focus goes back to the web view when a system view holding it gets the focus back.
  if (auto* system = dynamic_cast<zorv::VSystemView*>(GetParentHwndFrame()))
    system->SetFocusOnRestore(this);
}

void VWebView::DoPrepareDispose() {
  zorv::VView::DoPrepareDispose();
  // Only detached here. The object stays until the destructor, so fImpl remains non-null and the
  // operations that test just for null still reach it.
  if (fImpl != nullptr) fImpl->DetachFromView();
  ForgetFocusRestore();
}

void VWebView::DoActivate() {
  if (IsReady()) fImpl->Activate();
}

void VWebView::DoShow() {
  if (IsReady()) fImpl->Show();
}

void VWebView::DoHide() {
  if (IsReady()) fImpl->Hide();
}

void VWebView::DoMouseDown(const zorv::VMouseEvent& event, zorv::VPointOf<float>& where) {
  if (IsReady()) fImpl->SendMouseEvent(event, where);
}

void VWebView::DoMouseUp(const zorv::VMouseEvent& event, zorv::VPointOf<float>& where) {
  if (IsReady()) fImpl->SendMouseUpEvent(event, where);
}

// New virtual operations.

int VWebView::Reserved134() { return 0; }

bool VWebView::Reserved68() { return IsReady() ? fImpl->Reserved68() : false; }

int VWebView::GetBrowserIdentifier() {
  // Uses the view's own copy of the factory, so the implementation is read by the partner of the
  // function that made it, even if SetImplFactory has been called since.
  return IsReady() ? fFactory.browserIdentifier(fImpl) : -1;
}

void VWebView::Reserved137() {}

// zorv::IFocusable.

void VWebView::SetSuperFocusable(zorv::IFocusable* super) {
  // The change is judged by reading the getter before and after the base call, not by the
  // argument, so what counts is what the base really stored. If it is the same object, no focus
  // pointer is touched.
  zorv::IFocusable* before = GetSuperFocusable();
  zorv::VView::SetSuperFocusable(super);
  zorv::IFocusable* after = GetSuperFocusable();
  if (after == before) return;
  // The one left behind no longer restores the focus to this view.
  if (before != nullptr && before->GetFocusOnRestore() == static_cast<zorv::IFocusable*>(this))
    before->SetFocusOnRestore(nullptr);
  // The new holder is overwritten without a test, so the view that joined last is the one that
  // gets the focus back. With a null super focusable only the withdrawal above takes place.
  if (after != nullptr) after->SetFocusOnRestore(this);
}

bool VWebView::DoKeyDown(const zorv::VKeyEvent& event) {
  return IsReady() ? fImpl->SendKeyEvent(event) : false;
}

// The edit commands ignore the toolbox scrap and leave the transfer to the implementation. They
// return true even when the view is not ready; DoUndo and DoRedo return the implementation's
// answer instead.
bool VWebView::DoCut(zorv::VScrap*) {
  if (IsReady()) fImpl->Cut();
  return true;
}

bool VWebView::DoCopy(zorv::VScrap*) {
  if (IsReady()) fImpl->Copy();
  return true;
}

bool VWebView::DoPaste(zorv::VScrap*) {
  if (IsReady()) fImpl->Paste();
  return true;
}

bool VWebView::DoClear(zorv::VScrap*) {
  if (IsReady()) fImpl->DeleteSelection();
  return true;
}

bool VWebView::DoSelectAll(zorv::VScrap*) {
  if (IsReady()) fImpl->SelectAll();
  return true;
}

bool VWebView::DoUndo() { return IsReady() ? fImpl->Undo() : false; }

bool VWebView::DoRedo() { return IsReady() ? fImpl->Redo() : false; }

void VWebView::DoFocus() {
  if (IsReady()) fImpl->FocusBrowser();
  // Runs even when the view is not ready, so the toolbox focus moves here although there is no
  // browser yet to receive it.
  DoTakeFocus();
}

void VWebView::DoPutOnDuty() {
  if (IsReady()) fImpl->PutOnDuty();
}

void VWebView::DoPutOffDuty() {
  // The toolbox's own handling runs first and in every case; only the browser's loss of focus
  // depends on the view being ready.
  zorv::VView::DoPutOffDuty();
  if (IsReady()) fImpl->UnfocusBrowser();
}

// zorv::IDropable.

bool VWebView::DoCanAcceptDrag(zorv::IDragSource*, const zorv::VPointOf<float>&) { return true; }

void VWebView::DoReceiveDrag(zorv::IDragSource*, const zorv::VPointOf<float>&) {}

// Forwarding operations.

void* VWebView::Reserved0() { return IsReady() ? fImpl->Reserved0() : nullptr; }

bool VWebView::LoadURL(const zorv::VURL& url) {
  if (!IsReady()) return false;
  // True tells only that the URL was handed over, not that the page loaded. A URL given too early
  // is not stored, so the caller has to repeat it once the view is initialised.
  fImpl->LoadURL(url);
  return true;
}

zorv::VURL* VWebView::GetURL() { return IsReady() ? fImpl->GetURL() : nullptr; }

zorv::VString* VWebView::GetTitle() { return IsReady() ? fImpl->GetTitle() : nullptr; }

void VWebView::GoBack() {
  if (IsReady()) fImpl->GoBack();
}

void VWebView::GoForward() {
  if (IsReady()) fImpl->GoForward();
}

bool VWebView::CanGoBack() { return IsReady() ? fImpl->CanGoBack() : false; }

bool VWebView::CanGoForward() { return IsReady() ? fImpl->CanGoForward() : false; }

void VWebView::Reload() {
  if (IsReady()) fImpl->Reload();
}

void VWebView::ReloadIgnoringCache() {
  if (IsReady()) fImpl->ReloadIgnoringCache();
}

void VWebView::StopLoading() {
  if (IsReady()) fImpl->StopLoading();
}

bool VWebView::IsLoading() { return IsReady() ? fImpl->IsLoading() : false; }

void VWebView::AllowURLOnce(const zorv::VURL& url) {
  if (IsReady()) fImpl->AllowURLOnce(url);
}

void VWebView::GetLastLoadError(zorv::VURL& url, zorv::VString& text, int* code) {
  // When the view is not ready, none of the three outputs is written.
  if (IsReady()) fImpl->GetLastLoadError(url, text, code);
}

zorv::VURL* VWebView::GetLastFilteredURL() {
  return IsReady() ? fImpl->GetLastFilteredURL() : nullptr;
}

void VWebView::LoadHTMLString(const zorv::VString& html, const zorv::VString& baseURL) {
  if (IsReady()) fImpl->LoadHTMLString(html, baseURL);
}

zorv::VString* VWebView::GetPageSource() { return IsReady() ? fImpl->GetPageSource() : nullptr; }

void VWebView::Reserved21() {
  if (IsReady()) fImpl->Reserved21();
}

void VWebView::Reserved22() {
  if (IsReady()) fImpl->Reserved22();
}

void VWebView::ZoomIn() {
  if (IsReady()) fImpl->ZoomIn();
}

void VWebView::ZoomOut() {
  if (IsReady()) fImpl->ZoomOut();
}

void VWebView::ShowBrowserWindow(bool show) {
  if (IsReady()) fImpl->ShowBrowserWindow(show);
}

bool VWebView::IsBrowserWindowVisible() {
  return IsReady() ? fImpl->IsBrowserWindowVisible() : false;
}

void VWebView::RunJavaScriptAsync(const zorv::VString& script) {
  if (IsReady()) fImpl->RunJavaScriptAsync(script);
}

void VWebView::RunJavaScriptWithResult(const zorv::VString& requestId,
                                       const zorv::VString& script) {
  // When the view is not ready the request ends here: the script does not run, and this class
  // reports nothing for the requestId. A caller waiting for a result needs to know beforehand that
  // the view is ready.
  if (IsReady()) fImpl->RunJavaScriptWithResult(requestId, script);
}

void VWebView::CallFunctionAsync(const zorv::VString& name,
                                 const std::vector<zorv::VJSONValue>& args) {
  if (IsReady()) fImpl->CallFunctionAsync(name, args);
}

void VWebView::CallFunctionWithResult(const zorv::VString& requestId, const zorv::VString& name,
                                      const std::vector<zorv::VJSONValue>& args) {
  if (IsReady()) fImpl->CallFunctionWithResult(requestId, name, args);
}

void VWebView::RunJavaScriptSync(const zorv::VString& script, zorv::VJSONValue* result) {
  // The synchronous calls always leave a defined state behind: without a ready view a non-null
  // result becomes undefined instead of keeping its old value.
  if (IsReady())
    fImpl->RunJavaScriptSync(script, result);
  else if (result != nullptr)
    result->SetUndefined();
}

void VWebView::CallFunctionSync(const zorv::VString& name,
                                const std::vector<zorv::VJSONValue>& args,
                                zorv::VJSONValue* result) {
  if (IsReady())
    fImpl->CallFunctionSync(name, args, result);
  else if (result != nullptr)
    result->SetUndefined();
}

bool VWebView::CanUndo() { return IsReady() ? fImpl->CanUndo() : false; }

bool VWebView::CanRedo() { return IsReady() ? fImpl->CanRedo() : false; }

bool VWebView::CanCopy() { return IsReady() ? fImpl->CanCopy() : false; }

bool VWebView::CanPaste() { return IsReady() ? fImpl->CanPaste() : false; }

bool VWebView::CanCut() { return IsReady() ? fImpl->CanCut() : false; }

bool VWebView::CanDeleteSelection() { return IsReady() ? fImpl->CanDeleteSelection() : false; }

bool VWebView::CanSelectAll() { return IsReady() ? fImpl->CanSelectAll() : false; }

// Filter sets.

void VWebView::SetNavigationFilters(const URLPatternList& patterns,
                                    const URLFilterFlagList& flags) {
  // Stored first and in every state, since DoFinalizeInit reads this copy. The copy goes through
  // the length check of VWebURLFilters, while a ready implementation is given the caller's lists
  // as they came.
  fFilters.SetNavigationFilters(patterns, flags);
  if (IsReady()) fImpl->SetNavigationFilters(patterns, flags);
}

void VWebView::GetNavigationFilters(URLPatternList& patterns, URLFilterFlagList& flags) {
  // Once the view is ready the implementation's lists are the answer; the stored copy serves only
  // the time before that. The external set works the same way.
  if (IsReady()) {
    fImpl->GetNavigationFilters(patterns, flags);
  } else {
    patterns = fFilters.GetNavigationPatterns();
    flags = fFilters.GetNavigationFlags();
  }
}

void VWebView::SetExternalFilters(const URLPatternList& patterns,
                                  const URLFilterFlagList& flags) {
  fFilters.SetExternalFilters(patterns, flags);
  if (IsReady()) fImpl->SetExternalFilters(patterns, flags);
}

void VWebView::GetExternalFilters(URLPatternList& patterns, URLFilterFlagList& flags) {
  if (IsReady()) {
    fImpl->GetExternalFilters(patterns, flags);
  } else {
    patterns = fFilters.GetExternalPatterns();
    flags = fFilters.GetExternalFlags();
  }
}

// Options.

void VWebView::SetOption1(bool on) {
  // The setters store the value before they test for readiness, so a value set early is there for
  // DoFinalizeInit to replay. The getters ask the implementation once it is ready and the stored
  // value until then.
  fOption1 = on;
  if (IsReady()) fImpl->SetOption1(on);
}

void VWebView::SetOption2(bool on) {
  fOption2 = on;
  if (IsReady()) fImpl->SetOption2(on);
}

void VWebView::SetOption3(bool on) {
  fOption3 = on;
  if (IsReady()) fImpl->SetOption3(on);
}

void VWebView::SetContextMenuEnabled(bool on) {
  fContextMenuEnabled = on;
  if (IsReady()) fImpl->SetContextMenuEnabled(on);
}

void VWebView::SetInspectorEnabled(bool on) {
  fInspectorEnabled = on;
  // Keeps the rule that the inspector is on only together with option 102. Option 102 reaches the
  // implementation before the inspector does, so the implementation does not see the inspector on
  // without it.
  if (on) SetOption102(true);
  if (IsReady()) fImpl->SetInspectorEnabled(on);
}

void VWebView::SetOption102(bool on) {
  bool inspectorWasOn = fInspectorEnabled;
  fOption102 = on;
  // The other half of the rule: with both on, switching option 102 off first stores and forwards
  // the inspector as off, and then forwards option 102 as off. The nested call passes false, which
  // skips the branch that would call back here, so the recursion ends after one step.
  if (!on && inspectorWasOn) SetInspectorEnabled(false);
  if (IsReady()) fImpl->SetOption102(on);
}

void VWebView::SetDropEnabled(bool on) {
  fDropEnabled = on;
  if (IsReady()) fImpl->SetDropEnabled(on);
}

void VWebView::SetUnlistedOption(bool on) {
  fUnlistedOption = on;
  if (IsReady()) fImpl->SetUnlistedOption(on);
}

bool VWebView::GetOption1() { return IsReady() ? fImpl->GetOption1() : fOption1; }

bool VWebView::GetOption2() { return IsReady() ? fImpl->GetOption2() : fOption2; }

bool VWebView::GetOption3() { return IsReady() ? fImpl->GetOption3() : fOption3; }

bool VWebView::IsContextMenuEnabled() {
  return IsReady() ? fImpl->IsContextMenuEnabled() : fContextMenuEnabled;
}

bool VWebView::IsInspectorEnabled() {
  return IsReady() ? fImpl->IsInspectorEnabled() : fInspectorEnabled;
}

bool VWebView::GetOption102() { return IsReady() ? fImpl->GetOption102() : fOption102; }

// This option and the next live only in the view and are not forwarded, so a change counts from
// the next time the stored value is read.
void VWebView::SetNewWindowsInSystemBrowser(bool on) { fNewWindowsInSystemBrowser = on; }

void VWebView::SetExternalURLsInSystemBrowser(bool on) { fExternalURLsInSystemBrowser = on; }

// Not tested for initialisation.

void VWebView::GetHistory(IURLHistoryList** out, uint32_t flags) {
  if (fImpl == nullptr) return;
  const bool includeCurrent = (flags & kHistoryIncludeCurrent) != 0;
  // The full history needs an exact match; with any further bit set the value falls through to the
  // tests below. There forward is tested before back, so a value with both bits that is not
  // kHistoryFull gives the forward list. With neither bit, for example kHistoryIncludeCurrent
  // alone, the out pointer is not written.
  if (flags == kHistoryFull)
    fImpl->GetFullHistory(out);
  else if (flags & kHistoryForward)
    fImpl->GetForwardHistory(out, includeCurrent);
  else if (flags & kHistoryBack)
    fImpl->GetBackHistory(out, includeCurrent);
}

void VWebView::SetListener(IWebViewListener* listener) {
  // The view keeps no copy, which is why DoFinalizeInit has no listener to replay: the
  // implementation exists from the constructor on and can hold it before the view is initialised.
  if (fImpl != nullptr) fImpl->SetListener(listener);
}

IWebViewListener* VWebView::GetListener() {
  return fImpl != nullptr ? fImpl->GetListener() : nullptr;
}

void VWebView::Reserved54() {
  if (fImpl != nullptr) fImpl->Reserved54();
}
