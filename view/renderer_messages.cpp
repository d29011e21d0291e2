// CefKzClient's dispatch of the process messages that reach a browser of this client (the
// renderer's messages of cef/wrapper/js_bridge_protocol.h and the message router's), on CEF's
// UI thread.
//
// - Without an owner (the view detached) every message is ignored: false, the router not
//   asked.
// - The router first; then by name: "ResultJSAsync" goes to the host's CefQueryHandler on the
//   main thread; "ResultJSSync" answers the waiting synchronous run; "GetContent" answers it
//   with the main frame's source; "isJsBridgeEnabled" subclasses the render window, asks the
//   listener, records its answer as the browser's bridge grant and, on yes, answers
//   "jsBridgeEnabled" to the browser that asked.
// - The synchronous run's slot is only touched under its lock, and only while a run is in it:
//   an answer that comes once the run gave up writes into nothing and signals nothing. A run
//   takes the first answer that comes for it. Answers for a run come only from the view's own
//   browser (the one the run was sent to), not from a popup served by this client. Answers
//   carry no id: one that comes after its run gave up, while a later run waits, answers that
//   later run.
// - "GetContent" while a run with a result waits: the run's answer becomes the main frame's
//   source as a JSON string, fetched with a string visitor (the first text the engine hands
//   over), and a "ResultJSSync" that comes meanwhile for that run (the value of the script
//   that asked for the content) no longer answers it. Without a result the run is released at
//   once.
#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_process_message.h"
#include "include/cef_string_visitor.h"
#include "wrapper/js_bridge_protocol.h"
#include "view/cef_client.h"
#include "view/cef_message.h"
#include "view/cef_text.h"
#include "view/owner_calls.h"
#include "view/web_view_impl.h"

namespace {

// Argument index of a received message as a string; a missing one reads as "".
CefString StringArgument(const CefRefPtr<CefListValue>& args, size_t index) {
  if (args.get() == nullptr || index >= args->GetSize()) return CefString();
  if (args->GetType(index) != VTYPE_STRING) return CefString();
  return args->GetString(index);
}

// Carries the main frame's source back to the run that asked for it.
class SyncContentVisitor : public CefStringVisitor {
 public:
  SyncContentVisitor(CefRefPtr<CefKzClient> client, uint32_t serial)
      : fClient(client), fSerial(serial), fDone(false) {}
  void Visit(const CefString& source) override {
    if (fDone) return;
    fDone = true;
    fClient->DeliverSyncContent(fSerial, source);
  }

 private:
  CefRefPtr<CefKzClient> fClient;
  uint32_t fSerial;
  bool fDone;
  IMPLEMENT_REFCOUNTING(SyncContentVisitor);
};

}  // namespace

bool CefKzClient::OnProcessMessageReceived(CefRefPtr<CefBrowser> browser,
                                           CefProcessId source_process,
                                           CefRefPtr<CefProcessMessage> message) {
  // 1.
  if (GetOwner() == nullptr) return false;
  if (browser.get() == nullptr || message.get() == nullptr) return false;
  // 2.
  if (fRouter.get() != nullptr && fRouter->OnProcessMessageReceived(browser, source_process, message))
    return true;

  const CefString name = message->GetName();
  CefRefPtr<CefListValue> args = message->GetArgumentList();
  // 3.
  if (name == js_bridge::kResultJSAsync) {
    VMessage_GetJSResult* delivery = new VMessage_GetJSResult(
        browser->GetIdentifier(), ToVString(StringArgument(args, js_bridge::kResultRequestId)),
        ToVString(StringArgument(args, js_bridge::kResultText)));
    delivery->PostToMainThread();
    delivery->Release();
    return true;
  }
  // 4.
  if (name == js_bridge::kResultJSSync) {
    {
      zorv::VCriticalSectionLocker lock(fStateLock);
      if (!IsViewBrowserLocked(browser)) return true;
    }
    AnswerSyncRun(StringArgument(args, js_bridge::kResultText));
    return true;
  }
  // 5.
  if (name == js_bridge::kGetContent) {
    {
      zorv::VCriticalSectionLocker lock(fStateLock);
      if (!IsViewBrowserLocked(browser)) return true;
    }
    FetchContentForSyncRun(browser);
    return true;
  }
  // 6. Answered or not, the message counts as not handled.
  if (name == js_bridge::kIsJsBridgeEnabled) {
    AnswerJSBridgeCheck(browser);
    return false;
  }
  // 7.
  return false;
}

void CefKzClient::AnswerSyncRun(const CefString& text) {
  zorv::VCriticalSectionLocker lock(fSyncLock);
  // Idle, already answered, or waiting for the page's source: nothing changes.
  if (fSyncEvent == nullptr || fSyncAnswered || fSyncContentPending) return;
  if (fSyncResult != nullptr && !text.empty()) ReadScriptResult(ToVString(text), fSyncResult);
  fSyncAnswered = true;
  fSyncEvent->Unlock();
}

void CefKzClient::FetchContentForSyncRun(CefRefPtr<CefBrowser> browser) {
  uint32_t serial = 0;
  {
    zorv::VCriticalSectionLocker lock(fSyncLock);
    if (fSyncEvent == nullptr || fSyncAnswered || fSyncContentPending) return;
    if (fSyncResult == nullptr) {
      // Nowhere to put the source: the run is released at once.
      fSyncAnswered = true;
      fSyncEvent->Unlock();
      return;
    }
    fSyncContentPending = true;
    serial = fSyncSerial;
  }
  CefRefPtr<CefFrame> frame = browser->GetMainFrame();
  if (frame.get() == nullptr) return;  // no source will come: the run ends by its time-out
  frame->GetSource(new SyncContentVisitor(this, serial));
}

void CefKzClient::DeliverSyncContent(uint32_t serial, const CefString& source) {
  zorv::VCriticalSectionLocker lock(fSyncLock);
  // Only the run that asked, and only while it still waits.
  if (fSyncEvent == nullptr || fSyncSerial != serial || fSyncAnswered || !fSyncContentPending)
    return;
  fSyncResult->SetString(ToVString(source));
  fSyncAnswered = true;
  fSyncEvent->Unlock();
}

void CefKzClient::AnswerJSBridgeCheck(CefRefPtr<CefBrowser> browser) {
  // Whatever the answer will be.
  SubclassRenderWidget();

  // The listener may dispose of the view inside its answer: nothing of the owner is used after.
  // A host task that replaces the listener meanwhile waits until the call has returned.
  bool granted = false;
  {
    OwnerCall call(this);
    IWebViewListener* listener = call.Listener();
    granted = listener != nullptr && listener->IsJSBridgeEnabled();
  }
  {
    zorv::VCriticalSectionLocker lock(fStateLock);
    if (granted)
      fBridgeGranted.insert(browser->GetIdentifier());
    else
      fBridgeGranted.erase(browser->GetIdentifier());
  }
  if (!granted) return;
  // To the browser that asked (the view's own, or a popup served by this client).
  CefRefPtr<CefProcessMessage> answer = CefProcessMessage::Create(js_bridge::kJsBridgeEnabled);
  if (answer.get() != nullptr) browser->SendProcessMessage(PID_RENDERER, answer);
}

bool CefKzClient::IsJSBridgeGranted(int browser_id) const {
  zorv::VCriticalSectionLocker lock(fStateLock);
  return fBridgeGranted.count(browser_id) != 0;
}
