// Script runs of XWebViewCEF: every run is one "runJS" process message to the renderer of the
// view's browser (cef/wrapper/js_bridge_protocol.h); nothing runs in this process.
//
// - Async runs (mode "Async") get no answer; runs with a request id ("AsyncWithReturnValue")
//   are answered with "ResultJSAsync", which the client hands to the host's CefQueryHandler on
//   the main thread (renderer_messages.cpp, cef_message.cpp).
// - A synchronous run (mode "Sync") waits at most kSyncRunWaitMs for "ResultJSSync". The runs
//   of one web view take turns, first come first served, across tasks; each waits for the
//   runs ahead of it (as long as they can take: each its kSyncRunWaitMs and a margin; a run
//   not handed the turn by then returns with its result untouched) and then for its answer. A run started
//   on a thread where a run of the same view is already going (a listener called back during
//   a serving wait on the main task, or while that thread waits for its turn) returns at once
//   with its result untouched: it could only wait for itself.
// - After a run's first wait begins, only the client (held by a counted reference) is used:
//   on the main task the wait serves the thread's messages, and the host may dispose of the
//   view meanwhile.
#include <algorithm>
#include <iterator>
#include <vector>

#include "include/cef_browser.h"
#include "include/cef_process_message.h"
#include "wrapper/js_bridge_protocol.h"
#include "view/cef_client.h"
#include "view/cef_text.h"
#include "view/web_view_impl.h"

namespace {

// The bound of a synchronous run's wait for its answer.
const zorv::sLONG kSyncRunWaitMs = 5000;
// What a run that holds the view's turn takes beyond its wait, at the most (sending, the slot).
const zorv::sLONG kSyncRunMarginMs = 1000;

// One "runJS" message on the given browser; the result of the send is not looked at.
void SendRunJS(const CefRefPtr<CefBrowser>& browser, const CefString& mode,
               const CefString& script, const CefString& requestId) {
  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(js_bridge::kRunJS);
  if (message.get() == nullptr) return;
  CefRefPtr<CefListValue> args = message->GetArgumentList();
  if (args.get() == nullptr) return;
  args->SetString(js_bridge::kRunJSMode, mode);
  args->SetString(js_bridge::kRunJSScript, script);
  args->SetString(js_bridge::kRunJSRequestId, requestId);
  browser->SendProcessMessage(PID_RENDERER, message);
}

// The clients whose synchronous run is going on this thread (waiting for its turn or for its
// answer), innermost last.
thread_local std::vector<const CefKzClient*> tRunsOnThisThread;

class RunOnThisThread {
 public:
  explicit RunOnThisThread(const CefKzClient* client) : fClient(client) {
    tRunsOnThisThread.push_back(client);
  }
  ~RunOnThisThread() {
    auto it = std::find(tRunsOnThisThread.rbegin(), tRunsOnThisThread.rend(), fClient);
    if (it != tRunsOnThisThread.rend()) tRunsOnThisThread.erase(std::next(it).base());
  }
  static bool IsGoing(const CefKzClient* client) {
    return std::find(tRunsOnThisThread.begin(), tRunsOnThisThread.end(), client) !=
           tRunsOnThisThread.end();
  }

 private:
  const CefKzClient* fClient;
};

// Holds the view's turn for the scope, once it got it.
class SyncTurn {
 public:
  explicit SyncTurn(CefKzClient* client) : fClient(client), fHeld(client->TakeSyncTurn()) {}
  ~SyncTurn() {
    if (fHeld) fClient->GiveSyncTurn();
  }
  bool IsHeld() const { return fHeld; }

 private:
  CefKzClient* fClient;
  bool fHeld;
};

void RunSync(const CefRefPtr<CefKzClient>& client, const CefString& script,
             zorv::VJSONValue* result) {
  if (RunOnThisThread::IsGoing(client.get())) return;
  RunOnThisThread mark(client.get());
  SyncTurn turn(client.get());
  if (!turn.IsHeld()) return;

  // The browser may have closed, or the view detached, while this run waited for its turn.
  CefRefPtr<CefBrowser> browser = client->GetBrowser();
  if (browser.get() == nullptr || client->GetOwner() == nullptr) return;

  // The slot: the caller's result first, then the event, which only this run holds.
  zorv::VSyncEvent* event = new zorv::VSyncEvent();
  client->ArmSyncSlot(result, event);
  SendRunJS(browser, js_bridge::kModeSync, script, CefString());
  // Whether the answer or the time-out ended the wait is not looked at.
  event->Lock(kSyncRunWaitMs);
  // The result first, then the event: from here on nothing reaches either.
  client->DisarmSyncSlot();
  event->Release();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The view's turn and the slot.

bool CefKzClient::TakeSyncTurn() {
  zorv::VSyncEvent* wait = nullptr;
  zorv::sLONG bound = 0;
  {
    zorv::VCriticalSectionLocker lock(fSyncLock);
    if (!fSyncTurnTaken) {
      fSyncTurnTaken = true;
      return true;
    }
    // As long as the runs ahead (the one holding the turn and those waiting) can take.
    bound = static_cast<zorv::sLONG>(fSyncTurnQueue.size() + 1) * (kSyncRunWaitMs + kSyncRunMarginMs);
    wait = new zorv::VSyncEvent();
    fSyncTurnQueue.push_back(wait);
  }
  // Handed over by the run ahead when it ends. On the main task the wait serves the thread, so
  // the run ahead can get its answer meanwhile.
  bool got = wait->Lock(bound);
  if (!got) {
    // Not handed over in time (the run ahead is held up outside its own wait): give up, unless
    // the turn came at this very moment.
    zorv::VCriticalSectionLocker lock(fSyncLock);
    auto it = std::find(fSyncTurnQueue.begin(), fSyncTurnQueue.end(), wait);
    if (it != fSyncTurnQueue.end())
      fSyncTurnQueue.erase(it);
    else
      got = true;
  }
  wait->Release();
  return got;
}

void CefKzClient::GiveSyncTurn() {
  zorv::VSyncEvent* next = nullptr;
  {
    zorv::VCriticalSectionLocker lock(fSyncLock);
    if (fSyncTurnQueue.empty()) {
      fSyncTurnTaken = false;
      return;
    }
    // The turn passes straight to the first waiting run; the event is held here until it has
    // been signalled, since the waiter releases it as soon as it wakes.
    next = fSyncTurnQueue.front();
    fSyncTurnQueue.pop_front();
    next->Retain();
  }
  next->Unlock();
  next->Release();
}

void CefKzClient::ArmSyncSlot(zorv::VJSONValue* target, zorv::VSyncEvent* event) {
  zorv::VCriticalSectionLocker lock(fSyncLock);
  ++fSyncSerial;
  fSyncAnswered = false;
  fSyncContentPending = false;
  fSyncResult = target;
  fSyncEvent = event;
}

void CefKzClient::DisarmSyncSlot() {
  zorv::VCriticalSectionLocker lock(fSyncLock);
  fSyncResult = nullptr;
  fSyncEvent = nullptr;
  fSyncAnswered = false;
  fSyncContentPending = false;
}

// ---------------------------------------------------------------------------------------------
// The six operations.

void XWebViewCEF::SendRunJSMessage(const zorv::VString& mode, const zorv::VString& script,
                                   const zorv::VString& requestId) {
  CefRefPtr<CefBrowser> browser = GetBrowser();
  if (browser.get() == nullptr) return;
  SendRunJS(browser, ToCefString(mode), ToCefString(script), ToCefString(requestId));
}

void XWebViewCEF::BuildFunctionCallScript(zorv::VString& out, const zorv::VString& name,
                                          const std::vector<zorv::VJSONValue>& args) {
  out = name;
  out.AppendUniChar(L'(');
  for (size_t i = 0; i < args.size(); ++i) {
    if (i != 0) out.AppendUniChar(L',');
    zorv::VString text;
    args[i].Stringify(text, zorv::kJSON_COMPACT);
    out.AppendString(text);
  }
  out.AppendUniChar(L')');
}

void XWebViewCEF::RunJavaScriptAsync(const zorv::VString& script) {
  SendRunJSMessage(zorv::VString(js_bridge::kModeAsync), script, zorv::VString());
}

void XWebViewCEF::RunJavaScriptWithResult(const zorv::VString& requestId,
                                          const zorv::VString& script) {
  SendRunJSMessage(zorv::VString(js_bridge::kModeAsyncWithReturnValue), script, requestId);
}

void XWebViewCEF::CallFunctionAsync(const zorv::VString& name,
                                    const std::vector<zorv::VJSONValue>& args) {
  zorv::VString script;
  BuildFunctionCallScript(script, name, args);
  SendRunJSMessage(zorv::VString(js_bridge::kModeAsync), script, zorv::VString());
}

void XWebViewCEF::CallFunctionWithResult(const zorv::VString& requestId,
                                         const zorv::VString& name,
                                         const std::vector<zorv::VJSONValue>& args) {
  zorv::VString script;
  BuildFunctionCallScript(script, name, args);
  SendRunJSMessage(zorv::VString(js_bridge::kModeAsyncWithReturnValue), script, requestId);
}

void XWebViewCEF::RunJavaScriptSync(const zorv::VString& script, zorv::VJSONValue* result) {
  // No browser: at once, nothing sent, the result untouched.
  CefRefPtr<CefKzClient> client = GetClient();
  if (client.get() == nullptr || client->GetBrowser().get() == nullptr) return;
  RunSync(client, ToCefString(script), result);
}

void XWebViewCEF::CallFunctionSync(const zorv::VString& name,
                                   const std::vector<zorv::VJSONValue>& args,
                                   zorv::VJSONValue* result) {
  zorv::VString script;
  BuildFunctionCallScript(script, name, args);
  IWebViewImpl* self = this;
  self->RunJavaScriptSync(script, result);
}
