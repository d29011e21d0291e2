// The page's queries through the JavaScript bridge ("JSBridgeKz_query", cancelled with
// "JSBridgeKz_cancel"): the two handlers that a browser's message router asks, in this order,
// and the answer channel of the listener route.
// - CefKzJSBridgeQueryHandler, the listener route: a query of a browser that has its
//   CefKzClient goes to the web view's listener (CefKzClient::ForwardJSBridgeQuery) with a
//   CefKzCallbackWrapper to answer through. The listener hears only the queries of a browser
//   whose page it let use the bridge: while its last answer to "isJsBridgeEnabled" for that
//   browser was no (or it was never asked), a query fails at once with kJSBridgeNotEnabledCode
//   and kJSBridgeNotEnabledText. Without a listener the query stays unanswered.
// - CefKzMessageRouterBrowserSideHandler, the host route: a query of a browser without a
//   client goes to the host's CefQueryHandler on the main thread (VMessage_CefQuery). Made
//   only when the host had installed a CefQueryHandler when the browser was created.
// CefKzClient makes both in OnAfterCreated and removes and deletes them in OnBeforeClose. They
// are called on CEF's UI thread and have no fields. Cancellations are not passed on.
#pragma once

#include "include/web_view_listener.h"
#include "include/wrapper/cef_message_router.h"

class CefKzJSBridgeQueryHandler : public CefMessageRouterBrowserSide::Handler {
 public:
  CefKzJSBridgeQueryHandler();
  ~CefKzJSBridgeQueryHandler() override;

  // Takes every query of a browser whose client is a CefKzClient; false (the next handler is
  // asked) for a browser without a client.
  bool OnQuery(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int64 query_id,
               const CefString& request, bool persistent,
               CefRefPtr<CefMessageRouterBrowserSide::Callback> callback) override;
  void OnQueryCanceled(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                       int64 query_id) override;

  // Live handler objects (both kinds), for leak checks.
  static long GetLiveCount();
};

class CefKzMessageRouterBrowserSideHandler : public CefMessageRouterBrowserSide::Handler {
 public:
  CefKzMessageRouterBrowserSideHandler();
  ~CefKzMessageRouterBrowserSideHandler() override;

  // Takes every query it is asked: the host's handler answers it on the main thread.
  bool OnQuery(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int64 query_id,
               const CefString& request, bool persistent,
               CefRefPtr<CefMessageRouterBrowserSide::Callback> callback) override;
  void OnQueryCanceled(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                       int64 query_id) override;
};

// The answer channel of one listener-route query. The host may hold it, and call Respond from
// any task, for as long as it likes: the channel is never freed (it has no operation to give
// it back). It holds the router's callback only while an answer can still reach the page:
// until its query, unless persistent, has been answered, and until its browser closes; after
// that Respond does nothing, and what is left is a small shell that holds nothing.
class CefKzCallbackWrapper : public IWebViewJSBridgeCallback {
 public:
  CefKzCallbackWrapper(CefRefPtr<CefMessageRouterBrowserSide::Callback> callback, int browserId,
                       bool persistent);

  // Undefined fails the query (code 0, empty message); any other value succeeds with its JSON
  // text. On the calling task; the router carries the answer to CEF's UI thread.
  void Respond(const zorv::VJSONValue& answer) override;

  // The browser closed: every channel of it lets go of its callback.
  static void ForgetBrowser(int browserId);
  // Channels that still hold a callback, for leak checks.
  static long GetHoldingCount();

 private:
  ~CefKzCallbackWrapper() = default;  // never called: the host may hold the channel for good

  CefRefPtr<CefMessageRouterBrowserSide::Callback> fCallback;  // guarded by the channels' lock
  int fBrowserId;
  bool fPersistent;
};

// The failure of a listener-route query while the page may not use the bridge.
const int kJSBridgeNotEnabledCode = -2;
extern const char kJSBridgeNotEnabledText[];
