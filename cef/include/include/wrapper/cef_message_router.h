// The message router: page script calls the configured query function (default "cefQuery")
// and receives success or failure; the cancel function (default "cefQueryCancel") cancels a
// request. The browser side (CefMessageRouterBrowserSide) answers queries in the browser
// process; the renderer side (CefMessageRouterRendererSide) puts the two functions on the
// window object of every script context of the renderer process and carries queries, cancels
// and answers between the page and the browser side.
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
#include "include/cef_v8.h"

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

// The renderer side, in the renderer process (the browser subprocess). Every method runs on the
// render thread, called from the application's CefRenderProcessHandler of the same name.
//
// Page functions (installed read-only, not enumerable and not deletable on the window object of
// each new context):
//   <query>({request: string, persistent: bool (default false), onSuccess: function(response),
//            onFailure: function(error_code, error_message)})
//       sends the request to the browser and returns its request id (a number above 0); throws
//       when the argument is not such an object (a member that is undefined counts as absent).
//   <cancel>(request id)
//       cancels that pending request of the calling context: true when one was pending (the
//       browser side then hears the cancel), false otherwise; throws unless given one integer.
// Answers from the browser reach onSuccess or onFailure of the request, in its own context,
// from a task posted to the render thread (never inside OnProcessMessageReceived). A
// non-persistent request ends with its first answer, a persistent one with a failure or a
// cancel; answers for a request or a context that has ended are dropped. A context released
// cancels its pending requests (one cancel message for the context).
//
// Ids: context ids number the live script contexts of the renderer process from 1, in the
// order they were created; request ids count from 1 for the renderer process.
class CefMessageRouterRendererSide : public virtual CefBaseRefCounted {
 public:
  // Null when a function name is empty or both names are the same.
  static CefRefPtr<CefMessageRouterRendererSide> Create(const CefMessageRouterConfig& config);

  virtual void OnContextCreated(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                CefRefPtr<CefV8Context> context) = 0;
  virtual void OnContextReleased(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                                 CefRefPtr<CefV8Context> context) = 0;
  // True for the router's own messages (answers from the browser side).
  virtual bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser, CefProcessId source_process,
                                        CefRefPtr<CefProcessMessage> message) = 0;
};
