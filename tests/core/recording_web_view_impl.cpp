/*
 * Stands in for a browser behind the view and turns each operation into a text record that a test
 * can compare. An operation first passes its record to Record, which appends it to the object's
 * own list, then to the optional journal, and then runs the optional callback; only after that
 * does it answer or store its arguments. Bool answers come from a table looked up by operation
 * name, while URLs, titles and filter lists are fixed values marked as coming from here. Setters
 * do not feed the matching getters, except for the listener. A live-object counter lets tests
 * check that disposal reached this object.
 */
#include "tests/core/recording_web_view_impl.h"

#include <algorithm>

// Asks for the length with a null buffer, then converts into a buffer one byte longer and cuts the
// string to the length the second call returns, so the spare byte does not remain in the text. The
// extra byte also means that an empty text still has a real first element for &out[0].
std::string ToUTF8(const zorv::VString& text) {
  std::string out(text.ToUTF8(nullptr, 0) + 1, '\0');
  out.resize(text.ToUTF8(&out[0], out.size()));
  return out;
}

std::string URLText(const zorv::VURL& url) { return ToUTF8(url.GetAbsoluteURL()); }

namespace {

std::string Flag(bool on) { return on ? "1" : "0"; }

// Patterns first, flags second: three patterns with two flags give "3,2". The lengths are not
// compared here, so an uneven pair shows up in the record.
std::string Counts(const URLPatternList& patterns, const URLFilterFlagList& flags) {
  return std::to_string(patterns.size()) + "," + std::to_string(flags.size());
}

}  // namespace

// Shared by all objects of the class across tests, so compare it with a value read beforehand.
int RecordingWebViewImpl::sLiveCount = 0;

RecordingWebViewImpl::RecordingWebViewImpl() { ++sLiveCount; }

RecordingWebViewImpl::~RecordingWebViewImpl() {
  --sLiveCount;
  // This goes only to the journal, because the object's own list of calls dies with it. The
  // journal must therefore still exist when the object is deleted.
  if (journal != nullptr) journal->push_back("destroyed");
}

// Plain text comparison from the first character, not a match of whole names: the prefix
// "SetOption1" also finds "SetOption102(1)". An empty prefix returns the full list, and the order
// of the calls is kept.
std::vector<std::string> RecordingWebViewImpl::CallsStartingWith(const std::string& prefix) const {
  std::vector<std::string> out;
  std::copy_if(calls.begin(), calls.end(), std::back_inserter(out),
               [&](const std::string& c) { return c.compare(0, prefix.size(), prefix) == 0; });
  return out;
}

// Uses find and not operator[], so asking for an unlisted name adds no entry to the table. Callers
// record first and ask afterwards, so a callback that changes the table during the record still
// affects the answer to that same call.
bool RecordingWebViewImpl::Answer(const std::string& name) {
  auto it = boolAnswers.find(name);
  return it == boolAnswers.end() ? defaultAnswer : it->second;
}

void* RecordingWebViewImpl::Reserved0() {
  Record("Reserved0");
  return this;  // not null, so that a forwarded call shows
}
void RecordingWebViewImpl::LoadURL(const zorv::VURL& url) { Record("LoadURL(" + URLText(url) + ")"); }
// Makes a new object at each call and keeps no pointer to it, so the receiver has to delete it.
// The same holds for the title, the page source and the last filtered URL.
zorv::VURL* RecordingWebViewImpl::GetURL() {
  Record("GetURL");
  return new zorv::VURL(zorv::VString("http://impl.test/url"), true);
}
zorv::VString* RecordingWebViewImpl::GetTitle() {
  Record("GetTitle");
  return new zorv::VString("impl title");
}
void RecordingWebViewImpl::GoBack() { Record("GoBack"); }
void RecordingWebViewImpl::GoForward() { Record("GoForward"); }
bool RecordingWebViewImpl::CanGoBack() { Record("CanGoBack"); return Answer("CanGoBack"); }
bool RecordingWebViewImpl::CanGoForward() { Record("CanGoForward"); return Answer("CanGoForward"); }
void RecordingWebViewImpl::Reload() { Record("Reload"); }
void RecordingWebViewImpl::ReloadIgnoringCache() { Record("ReloadIgnoringCache"); }
void RecordingWebViewImpl::StopLoading() { Record("StopLoading"); }
bool RecordingWebViewImpl::IsLoading() { Record("IsLoading"); return Answer("IsLoading"); }
// The record shows only the counts. The lists are copied into members so that a test can look at
// their contents after the caller's own lists are gone; they are stored as they arrive, even when
// the lengths differ.
void RecordingWebViewImpl::SetNavigationFilters(const URLPatternList& patterns,
                                                const URLFilterFlagList& allow) {
  Record("SetNavigationFilters(" + Counts(patterns, allow) + ")");
  navigationPatterns = patterns;
  navigationFlags = allow;
}
// Ignores what the setter stored and hands out one fixed entry. A reader that gets "impl-nav" with
// false knows the answer came from here and not from lists kept in the view.
void RecordingWebViewImpl::GetNavigationFilters(URLPatternList& patterns, URLFilterFlagList& allow) {
  Record("GetNavigationFilters");
  patterns = {zorv::VString("impl-nav")};
  allow = {false};
}
void RecordingWebViewImpl::SetExternalFilters(const URLPatternList& patterns,
                                              const URLFilterFlagList& allow) {
  Record("SetExternalFilters(" + Counts(patterns, allow) + ")");
  externalPatterns = patterns;
  externalFlags = allow;
}
// Differs from the navigation answer in both text and flag, so swapped sets show in either list.
void RecordingWebViewImpl::GetExternalFilters(URLPatternList& patterns, URLFilterFlagList& allow) {
  Record("GetExternalFilters");
  patterns = {zorv::VString("impl-ext")};
  allow = {true};
}
void RecordingWebViewImpl::AllowURLOnce(const zorv::VURL& url) {
  Record("AllowURLOnce(" + URLText(url) + ")");
}
// Overwrites the URL and the text at each call; only the code pointer may be null, and then the
// code is left out.
void RecordingWebViewImpl::GetLastLoadError(zorv::VURL& url, zorv::VString& text, int* code) {
  Record("GetLastLoadError");
  url.FromString(zorv::VString("http://impl.test/error"), true);
  text = "impl error";
  if (code != nullptr) *code = -105;
}
zorv::VURL* RecordingWebViewImpl::GetLastFilteredURL() {
  Record("GetLastFilteredURL");
  return new zorv::VURL(zorv::VString("http://impl.test/filtered"), true);
}
// Both strings are recorded in full and joined by a comma that is not escaped, so a comma inside
// the HTML looks like the separator.
void RecordingWebViewImpl::LoadHTMLString(const zorv::VString& html, const zorv::VString& baseURL) {
  Record("LoadHTMLString(" + ToUTF8(html) + "," + ToUTF8(baseURL) + ")");
}
zorv::VString* RecordingWebViewImpl::GetPageSource() {
  Record("GetPageSource");
  return new zorv::VString("<p>impl</p>");
}
void RecordingWebViewImpl::Reserved21() { Record("Reserved21"); }
void RecordingWebViewImpl::Reserved22() { Record("Reserved22"); }
void RecordingWebViewImpl::ZoomIn() { Record("ZoomIn"); }
void RecordingWebViewImpl::ZoomOut() { Record("ZoomOut"); }
void RecordingWebViewImpl::Reserved25() { Record("Reserved25"); }
// The option setters only leave a record. The matching getter still answers from the table, so a
// test that needs a value read back must set it there.
void RecordingWebViewImpl::SetOption2(bool on) { Record("SetOption2(" + Flag(on) + ")"); }
void RecordingWebViewImpl::SetOption1(bool on) { Record("SetOption1(" + Flag(on) + ")"); }
void RecordingWebViewImpl::SetOption3(bool on) { Record("SetOption3(" + Flag(on) + ")"); }
void RecordingWebViewImpl::SetContextMenuEnabled(bool on) {
  Record("SetContextMenuEnabled(" + Flag(on) + ")");
}
void RecordingWebViewImpl::SetInspectorEnabled(bool on) {
  Record("SetInspectorEnabled(" + Flag(on) + ")");
}
void RecordingWebViewImpl::SetOption102(bool on) { Record("SetOption102(" + Flag(on) + ")"); }
void RecordingWebViewImpl::SetDropEnabled(bool on) { Record("SetDropEnabled(" + Flag(on) + ")"); }
void RecordingWebViewImpl::SetUnlistedOption(bool on) {
  Record("SetUnlistedOption(" + Flag(on) + ")");
}
bool RecordingWebViewImpl::GetUnlistedOption() { Record("GetUnlistedOption"); return Answer("GetUnlistedOption"); }
bool RecordingWebViewImpl::GetOption2() { Record("GetOption2"); return Answer("GetOption2"); }
bool RecordingWebViewImpl::GetOption1() { Record("GetOption1"); return Answer("GetOption1"); }
bool RecordingWebViewImpl::GetOption3() { Record("GetOption3"); return Answer("GetOption3"); }
bool RecordingWebViewImpl::IsContextMenuEnabled() {
  Record("IsContextMenuEnabled");
  return Answer("IsContextMenuEnabled");
}
bool RecordingWebViewImpl::IsInspectorEnabled() {
  Record("IsInspectorEnabled");
  return Answer("IsInspectorEnabled");
}
bool RecordingWebViewImpl::GetOption102() { Record("GetOption102"); return Answer("GetOption102"); }
// Keeps no visibility state: after ShowBrowserWindow(false), IsBrowserWindowVisible still answers
// true unless the table or the default says otherwise.
void RecordingWebViewImpl::ShowBrowserWindow(bool show) {
  Record("ShowBrowserWindow(" + Flag(show) + ")");
}
bool RecordingWebViewImpl::IsBrowserWindowVisible() {
  Record("IsBrowserWindowVisible");
  return Answer("IsBrowserWindowVisible");
}
void RecordingWebViewImpl::RunJavaScriptAsync(const zorv::VString& script) {
  Record("RunJavaScriptAsync(" + ToUTF8(script) + ")");
}
void RecordingWebViewImpl::RunJavaScriptWithResult(const zorv::VString& requestId,
                                                   const zorv::VString& script) {
  Record("RunJavaScriptWithResult(" + ToUTF8(requestId) + "," + ToUTF8(script) + ")");
}
// Only the number of arguments is recorded, not their values: a call of f with two arguments reads
// "CallFunctionAsync(f,2)".
void RecordingWebViewImpl::CallFunctionAsync(const zorv::VString& name,
                                             const std::vector<zorv::VJSONValue>& args) {
  Record("CallFunctionAsync(" + ToUTF8(name) + "," + std::to_string(args.size()) + ")");
}
void RecordingWebViewImpl::CallFunctionWithResult(const zorv::VString& requestId,
                                                  const zorv::VString& name,
                                                  const std::vector<zorv::VJSONValue>& args) {
  Record("CallFunctionWithResult(" + ToUTF8(requestId) + "," + ToUTF8(name) + "," +
         std::to_string(args.size()) + ")");
}
// The call is recorded even when the result pointer is null; otherwise the result becomes the
// string "sync", which shows that the answer came from here.
void RecordingWebViewImpl::RunJavaScriptSync(const zorv::VString& script, zorv::VJSONValue* result) {
  Record("RunJavaScriptSync(" + ToUTF8(script) + ")");
  if (result != nullptr) result->SetString(zorv::VString("sync"));
}
void RecordingWebViewImpl::CallFunctionSync(const zorv::VString& name,
                                            const std::vector<zorv::VJSONValue>& args,
                                            zorv::VJSONValue* result) {
  Record("CallFunctionSync(" + ToUTF8(name) + "," + std::to_string(args.size()) + ")");
  if (result != nullptr) result->SetString(zorv::VString("sync"));
}
// Stores the pointer as it is, without adding a reference or reading through it. That lets a test
// hand out a made-up address and compare it, but a real list needs its references managed by the
// test.
void RecordingWebViewImpl::GetForwardHistory(IURLHistoryList** out, bool includeCurrent) {
  Record("GetForwardHistory(" + Flag(includeCurrent) + ")");
  if (historyToHand != nullptr) *out = historyToHand;
}
void RecordingWebViewImpl::GetBackHistory(IURLHistoryList** out, bool includeCurrent) {
  Record("GetBackHistory(" + Flag(includeCurrent) + ")");
  if (historyToHand != nullptr) *out = historyToHand;
}
void RecordingWebViewImpl::GetFullHistory(IURLHistoryList** out) {
  Record("GetFullHistory");
  if (historyToHand != nullptr) *out = historyToHand;
}
// Holds the listener without owning it. The record is made before the member changes, so a
// callback that looks at the member during this call still sees the previous listener.
void RecordingWebViewImpl::SetListener(IWebViewListener* l) {
  Record(l != nullptr ? "SetListener(listener)" : "SetListener(null)");
  listener = l;
}
IWebViewListener* RecordingWebViewImpl::GetListener() {
  Record("GetListener");
  return listener;
}
void RecordingWebViewImpl::Reserved54() { Record("Reserved54"); }
// The view pointer is kept after DetachFromView, which only records, so it tells which view was
// attached last and not whether one is attached now.
void RecordingWebViewImpl::AttachToView(VWebView* view) {
  Record("AttachToView");
  attachedView = view;
}
void RecordingWebViewImpl::DetachFromView() { Record("DetachFromView"); }
// Coordinates are cut toward zero, which keeps float formatting out of the record: 10.9 becomes 10
// and -0.5 becomes 0. The point itself is not changed.
void RecordingWebViewImpl::SendMouseEvent(const zorv::VMouseEvent&, zorv::VPointOf<float>& where) {
  Record("SendMouseEvent(" + std::to_string(static_cast<int>(where.x)) + "," +
         std::to_string(static_cast<int>(where.y)) + ")");
}
void RecordingWebViewImpl::SendMouseUpEvent(const zorv::VMouseEvent&, zorv::VPointOf<float>& where) {
  Record("SendMouseUpEvent(" + std::to_string(static_cast<int>(where.x)) + "," +
         std::to_string(static_cast<int>(where.y)) + ")");
}
bool RecordingWebViewImpl::SendKeyEvent(const zorv::VKeyEvent&) {
  Record("SendKeyEvent");
  return Answer("SendKeyEvent");
}
void RecordingWebViewImpl::SetParentView(const zorv::VViewRef&) { Record("SetParentView"); }
// Uses the same cut as the mouse records, so a change smaller than one in either direction is
// recorded as 0.
void RecordingWebViewImpl::ResizeBy(double dx, double dy, double dw, double dh) {
  auto n = [](double v) { return std::to_string(static_cast<int>(v)); };
  Record("ResizeBy(" + n(dx) + "," + n(dy) + "," + n(dw) + "," + n(dh) + ")");
}
void RecordingWebViewImpl::InvalidateContent() { Record("InvalidateContent"); }
void RecordingWebViewImpl::Activate() { Record("Activate"); }
void RecordingWebViewImpl::Show() { Record("Show"); }
void RecordingWebViewImpl::Hide() { Record("Hide"); }
void RecordingWebViewImpl::PutOnDuty() { Record("PutOnDuty"); }
void RecordingWebViewImpl::UnfocusBrowser() { Record("UnfocusBrowser"); }
bool RecordingWebViewImpl::Reserved68() { Record("Reserved68"); return Answer("Reserved68"); }
void RecordingWebViewImpl::FocusBrowser() { Record("FocusBrowser"); }
bool RecordingWebViewImpl::CanUndo() { Record("CanUndo"); return Answer("CanUndo"); }
bool RecordingWebViewImpl::CanRedo() { Record("CanRedo"); return Answer("CanRedo"); }
bool RecordingWebViewImpl::CanCopy() { Record("CanCopy"); return Answer("CanCopy"); }
bool RecordingWebViewImpl::CanPaste() { Record("CanPaste"); return Answer("CanPaste"); }
bool RecordingWebViewImpl::CanCut() { Record("CanCut"); return Answer("CanCut"); }
bool RecordingWebViewImpl::CanDeleteSelection() {
  Record("CanDeleteSelection");
  return Answer("CanDeleteSelection");
}
bool RecordingWebViewImpl::CanSelectAll() { Record("CanSelectAll"); return Answer("CanSelectAll"); }
bool RecordingWebViewImpl::Undo() { Record("Undo"); return Answer("Undo"); }
bool RecordingWebViewImpl::Redo() { Record("Redo"); return Answer("Redo"); }
// The commands without a return value ignore the answer table. The true that the document gives
// for Cut, Copy, Paste, SelectAll and Clear is therefore its own.
void RecordingWebViewImpl::Copy() { Record("Copy"); }
void RecordingWebViewImpl::Paste() { Record("Paste"); }
void RecordingWebViewImpl::Cut() { Record("Cut"); }
// The document's Clear arrives under this name. The Clear of this class is something else: it
// empties the recorded calls.
void RecordingWebViewImpl::DeleteSelection() { Record("DeleteSelection"); }
void RecordingWebViewImpl::SelectAll() { Record("SelectAll"); }
