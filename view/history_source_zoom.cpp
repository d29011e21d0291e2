// History, page source and zoom of the web view, and the visitors and the task that CEF calls
// back for them.
#include "view/history_source_zoom.h"

#include <atomic>

#include "component/url_history.h"
#include "include/cef_frame.h"
#include "view/cef_client.h"
#include "view/cef_text.h"
#include "view/web_view_impl.h"

namespace {

std::atomic<long> sLiveEntryVisitors{0};
std::atomic<long> sLiveStringVisitors{0};
std::atomic<long> sLiveZoomTasks{0};

// The caller's wait: at most timeout_ms, whether it ends by the signal or not.
bool WaitOn(zorv::VSyncEvent* event, int timeout_ms) {
  return event != nullptr && event->Lock(timeout_ms);
}

void Signal(zorv::VSyncEvent* event) {
  if (event != nullptr) event->Unlock();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CefKzNavigationEntryVisitor

CefKzNavigationEntryVisitor::CefKzNavigationEntryVisitor(IURLHistoryList* list, int32_t mode,
                                                         bool includeCurrent)
    : fList(list),
      fMode(mode),
      fIncludeCurrent(includeCurrent),
      fCurrentSeen(false),
      fEvent(new zorv::VSyncEvent()) {
  ++sLiveEntryVisitors;
}

CefKzNavigationEntryVisitor::~CefKzNavigationEntryVisitor() {
  if (fEvent != nullptr) fEvent->Release();
  --sLiveEntryVisitors;
}

long CefKzNavigationEntryVisitor::GetLiveCount() { return sLiveEntryVisitors.load(); }

bool CefKzNavigationEntryVisitor::Visit(CefRefPtr<CefNavigationEntry> entry, bool current,
                                        int index, int total) {
  zorv::VCriticalSectionLocker lock(fLock);
  // The caller's wait ended: its list is not ours to touch any more, and the rest is not needed.
  if (fList == nullptr) return false;

  if (current) fCurrentSeen = true;
  bool belongs;
  if (current) {
    belongs = fIncludeCurrent;
  } else if (fMode == kHistoryModeBack) {
    belongs = !fCurrentSeen;
  } else if (fMode == kHistoryModeForward) {
    belongs = fCurrentSeen;
  } else {
    belongs = true;
  }
  if (belongs && entry.get() != nullptr) {
    zorv::VURL url(ToVString(entry->GetURL()), true);
    zorv::VString title = ToVString(entry->GetTitle());
    fList->AddElement(url, title);
  }
  // The back selection is complete at the current entry: no need to visit the rest.
  if (fMode == kHistoryModeBack && current) {
    Signal(fEvent);
    return false;
  }
  if (index == total - 1) Signal(fEvent);
  return true;
}

bool CefKzNavigationEntryVisitor::Wait(int timeout_ms) { return WaitOn(fEvent, timeout_ms); }

void CefKzNavigationEntryVisitor::Abandon() {
  zorv::VCriticalSectionLocker lock(fLock);
  fList = nullptr;
}

// ---------------------------------------------------------------------------------------------
// CefKzStringVisitor

CefKzStringVisitor::CefKzStringVisitor(zorv::VString* target)
    : fTarget(target), fEvent(new zorv::VSyncEvent()) {
  ++sLiveStringVisitors;
}

CefKzStringVisitor::~CefKzStringVisitor() {
  if (fEvent != nullptr) fEvent->Release();
  --sLiveStringVisitors;
}

long CefKzStringVisitor::GetLiveCount() { return sLiveStringVisitors.load(); }

void CefKzStringVisitor::Visit(const CefString& string) {
  zorv::VCriticalSectionLocker lock(fLock);
  if (fTarget == nullptr) return;  // late: the caller has its text already
  const zorv::UniChar* text = string.c_str();
  if (text != nullptr) fTarget->AppendUniChars(text, zorv::VString::UniCStringLength(text));
  Signal(fEvent);
}

bool CefKzStringVisitor::Wait(int timeout_ms) { return WaitOn(fEvent, timeout_ms); }

void CefKzStringVisitor::Abandon() {
  zorv::VCriticalSectionLocker lock(fLock);
  fTarget = nullptr;
}

// ---------------------------------------------------------------------------------------------
// CefKzChangeZoomTask

CefKzChangeZoomTask::CefKzChangeZoomTask(CefRefPtr<CefKzClient> client, double delta)
    : fClient(client), fDelta(delta), fEvent(new zorv::VSyncEvent()) {
  ++sLiveZoomTasks;
}

CefKzChangeZoomTask::~CefKzChangeZoomTask() {
  if (fEvent != nullptr) fEvent->Release();
  --sLiveZoomTasks;
}

long CefKzChangeZoomTask::GetLiveCount() { return sLiveZoomTasks.load(); }

void CefKzChangeZoomTask::Execute() {
  CefRefPtr<CefBrowser> browser = fClient.get() != nullptr ? fClient->GetBrowser() : nullptr;
  CefRefPtr<CefBrowserHost> host = browser.get() != nullptr ? browser->GetHost() : nullptr;
  if (host.get() != nullptr) host->SetZoomLevel(host->GetZoomLevel() + fDelta);
  Signal(fEvent);
}

bool CefKzChangeZoomTask::Wait(int timeout_ms) { return WaitOn(fEvent, timeout_ms); }

// ---------------------------------------------------------------------------------------------
// XWebViewCEF: the six requests.

zorv::VString* XWebViewCEF::GetPageSource() {
  CefRefPtr<CefBrowser> browser = GetBrowser();
  if (browser.get() == nullptr) return nullptr;
  CefRefPtr<CefFrame> frame = browser->GetMainFrame();
  zorv::VString* result = new zorv::VString();
  if (frame.get() == nullptr) return result;
  CefRefPtr<CefKzStringVisitor> visitor = new CefKzStringVisitor(result);
  frame->GetSource(visitor.get());
  // Whether the wait ended by the answer or by the time-out is not looked at. (A wait that
  // serves the main task may run the host's code: nothing of this object is used after it.)
  visitor->Wait(kAnswerWaitMs);
  visitor->Abandon();
  return result;
}

void XWebViewCEF::ZoomIn() { ChangeZoomBy(+1.0); }
void XWebViewCEF::ZoomOut() { ChangeZoomBy(-1.0); }

void XWebViewCEF::ChangeZoomBy(double delta) {
  // Without a client (never attached) there is nothing to zoom.
  CefRefPtr<CefKzClient> client = GetClient();
  if (client.get() == nullptr) return;
  CefRefPtr<CefKzChangeZoomTask> task = new CefKzChangeZoomTask(client, delta);
  // On CEF's UI thread the step runs at once: a task posted there could run only after a wait
  // on this very thread.
  if (CefCurrentlyOn(TID_UI)) {
    task->Execute();
    return;
  }
  // A failed post: no wait, no change.
  if (CefPostTask(TID_UI, task.get())) task->Wait(kAnswerWaitMs);
}

void XWebViewCEF::GetBackHistory(IURLHistoryList** out, bool includeCurrent) {
  FetchHistory(out, kHistoryModeBack, includeCurrent);
}

void XWebViewCEF::GetForwardHistory(IURLHistoryList** out, bool includeCurrent) {
  FetchHistory(out, kHistoryModeForward, includeCurrent);
}

void XWebViewCEF::GetFullHistory(IURLHistoryList** out) { FetchHistory(out, kHistoryModeFull, true); }

void XWebViewCEF::FetchHistory(IURLHistoryList** out, int32_t mode, bool includeCurrent) {
  // Also called before attaching and after detaching: without a client or a browser the out
  // parameter keeps what the caller put there.
  if (out == nullptr) return;
  CefRefPtr<CefBrowser> browser = GetBrowser();
  CefRefPtr<CefBrowserHost> host = browser.get() != nullptr ? browser->GetHost() : nullptr;
  if (host.get() == nullptr) return;

  // Count 1, the caller's.
  VURLHistoryList* list = new VURLHistoryList();
  *out = list;
  CefRefPtr<CefKzNavigationEntryVisitor> visitor =
      new CefKzNavigationEntryVisitor(list, mode, includeCurrent);
  host->GetNavigationEntries(visitor.get(), false);
  // The list holds what was visited by the end of the wait; a visit of no entry signals nothing.
  visitor->Wait(kAnswerWaitMs);
  visitor->Abandon();
}
