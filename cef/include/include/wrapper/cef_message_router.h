// The browser side of the message router: page script calls the configured query function
// (default "cefQuery") and receives success or failure; the cancel function (default
// "cefQueryCancel") cancels a request. The renderer side lives in the renderer process.
//
// This router is part of the wrapper library (compiled into the embedding module) and is
// built on the public API only: process messages named after the functions plus "Msg", and
// CefPostTask for answers given off the UI thread.
//
// Threads: every method of the router runs on the UI thread; Callback::Success and Failure may
// be called on any thread (the answer is carried to the UI thread). Handlers are asked in list
// order until one takes the query; AddHandler(h, true) puts h at the front of the list, false
// at the end. A query that no handler takes fails with -1 "The query has been canceled".
// RemoveHandler cancels that handler's pending queries (OnQueryCanceled, and the page gets the
// same failure); OnBeforeClose, OnRenderProcessTerminated and OnBeforeBrowse of the main frame
// cancel the browser's pending queries without an answer to the page. Answers to a query that
// has ended are ignored.
//
// Messages (renderer -> browser):
//   <query>Msg [int frame id low 32 bits, int high 32 bits, bool is main frame, int context id,
//               int request id, string request, bool persistent]
//   <cancel>Msg [int context id, int request id (0: every request of the context)]
// Messages (browser -> renderer):
//   <query>Msg [int context id, int request id, bool true, string response]
//   <query>Msg [int context id, int request id, bool false, int error code, string message]
#pragma once

#include "include/cef_base.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_process_message.h"

struct CefMessageRouterConfig {
  CefMessageRouterConfig() : js_query_function("cefQuery"), js_cancel_function("cefQueryCancel") {}
  CefString js_query_function;
  CefString js_cancel_function;
};

class CefMessageRouterBrowserSide : public virtual CefBaseRefCounted {
 public:
  class Callback : public virtual CefBaseRefCounted {
   public:
    virtual void Success(const CefString& response) = 0;
    virtual void Failure(int error_code, const CefString& error_message) = 0;
  };

  class Handler {
   public:
    typedef CefMessageRouterBrowserSide::Callback Callback;

    virtual bool OnQuery(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int64 query_id,
                         const CefString& request, bool persistent, CefRefPtr<Callback> callback) {
      (void)browser; (void)frame; (void)query_id; (void)request; (void)persistent; (void)callback;
      return false;
    }
    virtual void OnQueryCanceled(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int64 query_id) {
      (void)browser; (void)frame; (void)query_id;
    }
    virtual ~Handler() {}
  };

  // Null when a function name is empty or both names are the same.
  static CefRefPtr<CefMessageRouterBrowserSide> Create(const CefMessageRouterConfig& config);

  virtual bool AddHandler(Handler* handler, bool first) = 0;
  virtual bool RemoveHandler(Handler* handler) = 0;
  // Cancels pending queries (null browser: all browsers; null handler: all handlers); the page
  // gets the failure -1.
  virtual void CancelPending(CefRefPtr<CefBrowser> browser, Handler* handler) = 0;
  virtual int GetPendingCount(CefRefPtr<CefBrowser> browser, Handler* handler) = 0;
  virtual void OnBeforeClose(CefRefPtr<CefBrowser> browser) = 0;
  virtual void OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser) = 0;
  virtual void OnBeforeBrowse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame) = 0;
  virtual bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId source_process,
                                        CefRefPtr<CefProcessMessage> message) = 0;
};
