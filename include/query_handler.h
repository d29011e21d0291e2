// The host's handler object: one for the whole process, installed through the area plug-in.
// It answers page queries of browsers that have no client of their own and receives the results
// of asynchronous script runs that carry a request id. Both operations are called on the host's
// main thread. The slot order is binding. The component never retains or deletes the handler.
#pragma once

#include "zorv/zorv.h"

class CefQueryHandler {
 public:
  // 0. A page query. result starts undefined, errorCode 0, errorText empty: the handler fills
  //    result, or sets a nonzero errorCode and an errorText.
  virtual void HandleQuery(int browserId, int frameId, const zorv::VJSONValue& request,
                           zorv::VJSONValue& result, int& errorCode, zorv::VString& errorText) = 0;
  // 1. The result of an asynchronous script run, under the request id the host gave it.
  virtual void HandleJSResult(int browserId, const zorv::VString& requestId,
                              const zorv::VJSONValue& result) = 0;

 protected:
  ~CefQueryHandler() = default;
};
