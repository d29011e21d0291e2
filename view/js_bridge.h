// The two handlers that a browser's message router asks about a page query
// ("JSBridgeKz_query"), in this order:
// - CefKzJSBridgeQueryHandler, the listener route: queries of a browser that has its
//   CefKzClient go to the web view's listener;
// - CefKzMessageRouterBrowserSideHandler, the host route: queries of a browser without a client
//   go to the host's CefQueryHandler on the main thread. Made only when the host had installed
//   a CefQueryHandler when the browser was created.
// CefKzClient makes both in OnAfterCreated and removes and deletes them in OnBeforeClose. They
// are called on CEF's UI thread and have no fields.
#pragma once

#include "include/wrapper/cef_message_router.h"

class CefKzJSBridgeQueryHandler : public CefMessageRouterBrowserSide::Handler {
 public:
  CefKzJSBridgeQueryHandler();
  ~CefKzJSBridgeQueryHandler() override;

  // Does not take the query yet (false): until the bridge hands queries to the listener, the
  // router offers the query to the next handler, and a query nobody takes fails.
  bool OnQuery(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int64 query_id,
               const CefString& request, bool persistent,
               CefRefPtr<CefMessageRouterBrowserSide::Callback> callback) override;
  // Cancellations are not passed on.
  void OnQueryCanceled(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                       int64 query_id) override;

  // Live handler objects (both kinds), for leak checks.
  static long GetLiveCount();
};

class CefKzMessageRouterBrowserSideHandler : public CefMessageRouterBrowserSide::Handler {
 public:
  CefKzMessageRouterBrowserSideHandler();
  ~CefKzMessageRouterBrowserSideHandler() override;

  // Does not take the query yet (false): the host route hands it to the host's handler once the
  // main-thread delivery is in place.
  bool OnQuery(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int64 query_id,
               const CefString& request, bool persistent,
               CefRefPtr<CefMessageRouterBrowserSide::Callback> callback) override;
  void OnQueryCanceled(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                       int64 query_id) override;
};
