// The host's event sink of one web view, and the answer channel of one page query.
//
// The host implements IWebViewListener and installs it through the document's SetListener,
// after CreateView (before it the call is dropped). The browser view calls it; the slot order
// below is binding, including the two reserved entries. The component never takes a reference
// on the listener and never deletes it: the host keeps it alive while it is installed, until
// SetListener(null) or the document's release.
//
// Threads: most calls come on the host's main thread (CEF's UI thread), inside the main task's
// loop; three come on CEF's IO thread, at the same time as main-thread calls of the same
// listener (each operation names its thread). Make the listener thread-safe. A call may come
// while the host is inside a document operation that waits on the main task (a synchronous
// script, page source, history, zoom): the toolbox's wait serves the main task meanwhile.
#pragma once

#include "zorv/zorv.h"

// The answer channel of one query that a page sent through the JavaScript bridge. Made by the
// browser view, handed to IWebViewListener::OnJSBridgeQuery; the host answers through it then or
// later, from any task. No base, no destructor in the table: the host never deletes it. It stays
// safe to call for as long as the host keeps it: once its query has been answered (a persistent
// one: once it was failed) or its browser has closed, Respond does nothing.
class IWebViewJSBridgeCallback {
 public:
  // Answers the page's query: an undefined value fails the query (code 0, empty message); any
  // other value succeeds with the value's JSON text (a string arrives with its quotes). Runs on
  // the calling task, also inside OnJSBridgeQuery.
  virtual void Respond(const zorv::VJSONValue& answer) = 0;

 protected:
  ~IWebViewJSBridgeCallback() = default;
};

class IWebViewListener {
 public:
  // 0. Before a resource whose URL begins "file:///" is loaded. changed starts false; setting it
  //    sends the request to url's absolute form instead. CEF's IO thread.
  virtual void OnBeforeFileURLLoad(zorv::VURL& url, bool& changed) = 0;
  // 1. The main frame started loading. Main thread.
  virtual void OnLoadStarted() = 0;
  // 2. The main frame finished loading, right after OnProgressChanged(1.0). Main thread.
  virtual void OnLoadFinished() = 0;
  // 3. Load progress from 0 to 1. Main thread for 0 and 1.0; CEF's IO thread for the rises.
  virtual void OnProgressChanged(double progress) = 0;
  // 4. A load error or an HTTP error status was recorded. The pointers address the client's
  //    stored copies and are valid during the call. Main thread (load errors) or CEF's IO thread
  //    (errors seen in resource responses).
  virtual void OnLoadFailed(const zorv::VURL* url, const zorv::VString* text, int code) = 0;
  // 5. A navigation was cancelled by the navigation filter set. Main thread.
  virtual void OnURLBlocked(const zorv::VURL& url) = 0;
  // 6. A navigation was cancelled by the external filter set (and handed to the system browser
  //    first when the view's preference says so). Main thread.
  virtual void OnExternalURL(const zorv::VURL& url) = 0;
  // 7. The page asked for a new window or tab, which is cancelled. The thread on which CEF asks
  //    about the popup or the open-from-tab.
  virtual void OnNewWindowRequested(const zorv::VURL& target) = 0;
  // 8. Never called; keeps the table's order.
  virtual void Reserved8() {}
  // 9. A mouse button went down in the page while the host view is enabled and not focused.
  //    Main thread.
  virtual void OnFocusRequested() = 0;
  // 10. Never called; keeps the table's order.
  virtual void Reserved10() {}
  // 11. The renderer asked whether the page may use the JavaScript bridge; true lets it. Asked
  //     for every new document of the web view's browser (and of a popup it opened), before
  //     the page can send a query. Main thread.
  virtual bool IsJSBridgeEnabled() = 0;
  // 12. The page sent a query through the JavaScript bridge ("JSBridgeKz_query"). request is the
  //     query's text parsed as JSON, valid only during the call: copy what you keep. callback
  //     stays valid and answers later; a query the listener never answers stays pending in the
  //     page. Main thread. Only the queries of a page whose last IsJSBridgeEnabled answered true
  //     come here: any other query fails at once, in the page's failure callback, with the error
  //     code -2 and the message "JS bridge not enabled for this page", and the listener does not
  //     hear of it.
  virtual void OnJSBridgeQuery(const zorv::VJSONValue& request,
                               IWebViewJSBridgeCallback* callback) = 0;

 protected:
  // Not part of the table: the component never deletes a listener.
  ~IWebViewListener() = default;
};
