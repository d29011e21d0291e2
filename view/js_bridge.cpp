#include "view/js_bridge.h"

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "view/cef_client.h"
#include "view/cef_message.h"
#include "view/cef_text.h"
#include "view/owner_calls.h"
#include "view/web_view_impl.h"

const char kJSBridgeNotEnabledText[] = "JS bridge not enabled for this page";

namespace {

std::atomic<long> sLiveHandlers{0};

// The answer channels that still hold a router callback, by browser, under one lock (made once,
// never destroyed: a host may answer from any task at any time, also while the module's
// statics go away).
struct Channels {
  std::mutex lock;
  std::map<int, std::set<CefKzCallbackWrapper*>> holding;
};
Channels& TheChannels() {
  static Channels* channels = new Channels();
  return *channels;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The listener route.

CefKzJSBridgeQueryHandler::CefKzJSBridgeQueryHandler() { ++sLiveHandlers; }
CefKzJSBridgeQueryHandler::~CefKzJSBridgeQueryHandler() { --sLiveHandlers; }

bool CefKzJSBridgeQueryHandler::OnQuery(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                        int64 query_id, const CefString& request,
                                        bool persistent,
                                        CefRefPtr<CefMessageRouterBrowserSide::Callback> callback) {
  if (browser.get() == nullptr) return false;
  CefRefPtr<CefBrowserHost> host = browser->GetHost();
  CefRefPtr<CefClient> client = host.get() != nullptr ? host->GetClient() : nullptr;
  // No client (or one that is not ours): the next handler is asked.
  CefKzClient* ours = dynamic_cast<CefKzClient*>(client.get());
  if (ours == nullptr) return false;
  ours->ForwardJSBridgeQuery(browser, frame, query_id, request, persistent, callback);
  return true;
}

void CefKzJSBridgeQueryHandler::OnQueryCanceled(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>,
                                                int64) {}

long CefKzJSBridgeQueryHandler::GetLiveCount() { return sLiveHandlers.load(); }

void CefKzClient::ForwardJSBridgeQuery(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame>,
                                       int64, const CefString& request, bool persistent,
                                       CefRefPtr<CefMessageRouterBrowserSide::Callback> callback) {
  // No view or no listener: the query stays unanswered. The call counts as in flight, so that
  // a host task replacing the listener meanwhile waits until it has returned.
  OwnerCall call(this);
  IWebViewListener* listener = call.Listener();
  if (listener == nullptr) return;
  // The page may use the bridge only while the listener's last answer for it was yes.
  if (!IsJSBridgeGranted(browser->GetIdentifier())) {
    if (callback.get() != nullptr)
      callback->Failure(kJSBridgeNotEnabledCode, CefString(kJSBridgeNotEnabledText));
    return;
  }
  // The parser's error is not looked at. The channel stays with the host; the request value
  // goes when the call returns.
  zorv::VJSONValue value;
  value.ParseFromString(ToVString(request), false);
  CefKzCallbackWrapper* channel =
      new CefKzCallbackWrapper(callback, browser->GetIdentifier(), persistent);
  listener->OnJSBridgeQuery(value, channel);
}

void CefKzClient::ForgetScriptState(CefRefPtr<CefBrowser> browser, bool isViewBrowser) {
  const int id = browser.get() != nullptr ? browser->GetIdentifier() : -1;
  {
    zorv::VCriticalSectionLocker lock(fStateLock);
    fBridgeGranted.erase(id);
  }
  CefKzCallbackWrapper::ForgetBrowser(id);
  if (!isViewBrowser) return;
  // A run waiting for the view's browser can get no answer any more: it returns now, its
  // result untouched.
  zorv::VCriticalSectionLocker lock(fSyncLock);
  if (fSyncEvent != nullptr && !fSyncAnswered) {
    fSyncAnswered = true;
    fSyncEvent->Unlock();
  }
}

// ---------------------------------------------------------------------------------------------
// The host route.

CefKzMessageRouterBrowserSideHandler::CefKzMessageRouterBrowserSideHandler() { ++sLiveHandlers; }
CefKzMessageRouterBrowserSideHandler::~CefKzMessageRouterBrowserSideHandler() { --sLiveHandlers; }

bool CefKzMessageRouterBrowserSideHandler::OnQuery(
    CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int64, const CefString& request,
    bool, CefRefPtr<CefMessageRouterBrowserSide::Callback> callback) {
  const int32_t browserId = browser.get() != nullptr ? browser->GetIdentifier() : 0;
  // The low 32 bits of the frame's identifier, as a signed number.
  const int32_t frameId =
      frame.get() != nullptr
          ? static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64>(frame->GetIdentifier())))
          : 0;
  VMessage_CefQuery* message = new VMessage_CefQuery(browserId, frameId, ToVString(request), callback);
  message->PostToMainThread();
  message->Release(nullptr);
  return true;
}

void CefKzMessageRouterBrowserSideHandler::OnQueryCanceled(CefRefPtr<CefBrowser>,
                                                           CefRefPtr<CefFrame>, int64) {}

// ---------------------------------------------------------------------------------------------
// The answer channel.

CefKzCallbackWrapper::CefKzCallbackWrapper(
    CefRefPtr<CefMessageRouterBrowserSide::Callback> callback, int browserId, bool persistent)
    : fCallback(callback), fBrowserId(browserId), fPersistent(persistent) {
  if (fCallback.get() == nullptr) return;
  Channels& channels = TheChannels();
  std::lock_guard<std::mutex> hold(channels.lock);
  channels.holding[fBrowserId].insert(this);
}

void CefKzCallbackWrapper::Respond(const zorv::VJSONValue& answer) {
  const bool failure = answer.GetType() == zorv::JSON_undefined;
  CefRefPtr<CefMessageRouterBrowserSide::Callback> callback;
  {
    Channels& channels = TheChannels();
    std::lock_guard<std::mutex> hold(channels.lock);
    callback = fCallback;
    // The query ends with this answer (a persistent one only with a failure): the channel lets
    // go of the callback; this call still answers through its own reference.
    if (callback.get() != nullptr && (!fPersistent || failure)) {
      fCallback = nullptr;
      auto it = channels.holding.find(fBrowserId);
      if (it != channels.holding.end()) {
        it->second.erase(this);
        if (it->second.empty()) channels.holding.erase(it);
      }
    }
  }
  // Answered before, or the browser closed: nothing reaches the page.
  if (callback.get() == nullptr) return;
  if (failure) {
    callback->Failure(0, CefString());
    return;
  }
  zorv::VString text;
  answer.Stringify(text, zorv::kJSON_COMPACT);
  callback->Success(ToCefString(text));
}

void CefKzCallbackWrapper::ForgetBrowser(int browserId) {
  std::vector<CefRefPtr<CefMessageRouterBrowserSide::Callback>> released;
  {
    Channels& channels = TheChannels();
    std::lock_guard<std::mutex> hold(channels.lock);
    auto it = channels.holding.find(browserId);
    if (it == channels.holding.end()) return;
    for (CefKzCallbackWrapper* channel : it->second) {
      released.push_back(channel->fCallback);
      channel->fCallback = nullptr;
    }
    channels.holding.erase(it);
  }
  // The callbacks go here, out of the lock.
}

long CefKzCallbackWrapper::GetHoldingCount() {
  Channels& channels = TheChannels();
  std::lock_guard<std::mutex> hold(channels.lock);
  long count = 0;
  for (const auto& browser : channels.holding) count += static_cast<long>(browser.second.size());
  return count;
}
