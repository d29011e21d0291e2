// The host's handler object: one for the whole process, installed through the area plug-in's
// SetCefQueryHandler (surfpane_plugin.h). It receives the results of asynchronous script runs
// that carry a request id (RunJavaScriptWithResult, CallFunctionWithResult), and answers the
// page queries of browsers that have no web view of their own (a page query of a web view goes
// to that view's listener, never here). Both operations are called on the host's main thread,
// inside the main task's loop; a result that arrives while no handler is set is dropped. The
// slot order is binding. The component never retains or deletes the handler: keep it alive
// while it is set.
#pragma once

#include "zorv/zorv.h"

class CefQueryHandler {
 public:
  // 0. A page query. result starts undefined, errorCode 0, errorText empty: the handler fills
  //    result (a string reaches the page as it is, any other value as its JSON text), or sets a
  //    nonzero errorCode and an errorText, which fail the query.
  virtual void HandleQuery(int browserId, int frameId, const zorv::VJSONValue& request,
                           zorv::VJSONValue& result, int& errorCode, zorv::VString& errorText) = 0;
  // 1. The result of an asynchronous script run, under the browser's identifier
  //    (GetBrowserIdentifier) and the request id the host gave it; undefined when the script
  //    gave no value.
  virtual void HandleJSResult(int browserId, const zorv::VString& requestId,
                              const zorv::VJSONValue& result) = 0;

 protected:
  ~CefQueryHandler() = default;
};
