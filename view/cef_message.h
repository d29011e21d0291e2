// Work for the host's main thread: page queries for the host's CefQueryHandler and the results
// of asynchronous script runs with a request id.
//
// A VCefMessage is toolbox-counted: a new one holds one reference, its creator's. Delivery
// (PostToMainThread) runs it at once when the calling task is the main task; from any other
// thread it takes one reference for the queue and queues it to the main thread as an
// asynchronous procedure call (QueueUserAPC on the main-thread handle of the primary plug-in),
// which runs it and releases that reference when the main thread next waits alertably. With
// no primary plug-in, no handle, or a queue that refuses it, the message is released and not
// run. Either way the creator releases its own reference after PostToMainThread returns.
#pragma once

#include <windows.h>

#include "include/wrapper/cef_message_router.h"
#include "zorv/zorv.h"

class CefQueryHandler;

class VCefMessage : public zorv::IRefCountable {
 public:
  VCefMessage();
  ~VCefMessage() override;

  // Runs the message; main thread only.
  virtual void Execute();

  // Delivers the message to the host's main thread (see above). Not virtual.
  void PostToMainThread();

  // Live messages in this module, for leak checks.
  static long GetLiveCount();
};

// A page query of a browser without a client, for CefQueryHandler::HandleQuery; its answer goes
// back through the router's callback.
class VMessage_CefQuery : public VCefMessage {
 public:
  VMessage_CefQuery(int32_t browserId, int32_t frameId, const zorv::VString& request,
                    CefRefPtr<CefMessageRouterBrowserSide::Callback> callback);
  ~VMessage_CefQuery() override;

  void Execute() override;

 private:
  int32_t fBrowserId;
  int32_t fFrameId;
  zorv::VString fRequest;
  CefRefPtr<CefMessageRouterBrowserSide::Callback> fCallback;
};

// The answer of a script run with a request id, for CefQueryHandler::HandleJSResult.
class VMessage_GetJSResult : public VCefMessage {
 public:
  VMessage_GetJSResult(int32_t browserId, const zorv::VString& requestId,
                       const zorv::VString& result);
  ~VMessage_GetJSResult() override;

  void Execute() override;

 private:
  int32_t fBrowserId;
  zorv::VString fRequestId;
  zorv::VString fResult;
};

// The routine queued to the main thread: runs the message, then releases the queue's
// reference. A null message does nothing.
void CALLBACK RunCefMessageAPC(ULONG_PTR message);

// The host's query handler as the primary plug-in holds it now, or null.
CefQueryHandler* CurrentQueryHandler();

// A script's result as the renderer sends it, into a value: "undefined" makes it undefined,
// any other text is parsed as JSON (the parser's error is not looked at).
void ReadScriptResult(const zorv::VString& text, zorv::VJSONValue* value);

// The error of a host-route query while the host has no CefQueryHandler.
const int kNoCefQueryHandlerCode = -1;
extern const char kNoCefQueryHandlerText[];
