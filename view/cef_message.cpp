#include "view/cef_message.h"

#include <atomic>

#include "component/area_plugin.h"
#include "include/query_handler.h"
#include "view/cef_text.h"
#include "wrapper/js_bridge_protocol.h"

const char kNoCefQueryHandlerText[] = "No CefQueryHandler installed";

namespace {

std::atomic<long> sLiveMessages{0};

}  // namespace

CefQueryHandler* CurrentQueryHandler() {
  VSurfpaneComponentCEF* primary = VSurfpaneComponentCEF::GetPrimary();
  return primary != nullptr ? primary->GetCefQueryHandler() : nullptr;
}

void ReadScriptResult(const zorv::VString& text, zorv::VJSONValue* value) {
  if (text.CompareToStringRaw(zorv::VString(js_bridge::kUndefined)) == zorv::CR_EQUAL)
    value->SetUndefined();
  else
    value->ParseFromString(text, false);
}

VCefMessage::VCefMessage() { ++sLiveMessages; }
VCefMessage::~VCefMessage() { --sLiveMessages; }

void VCefMessage::Execute() {}

long VCefMessage::GetLiveCount() { return sLiveMessages.load(); }

void VCefMessage::PostToMainThread() {
  // 1. On the main task: at once, with no reference of its own.
  zorv::VTaskMgr* tasks = zorv::VTaskMgr::sInstance;
  if (tasks != nullptr && zorv::VTask::GetCurrent() == tasks->GetMainTask()) {
    Execute();
    return;
  }
  // 2. The queue's reference, given back by the routine once the message ran.
  Retain(nullptr);
  VSurfpaneComponentCEF* primary = VSurfpaneComponentCEF::GetPrimary();
  HANDLE mainThread = primary != nullptr ? primary->GetMainThreadHandle() : nullptr;
  if (mainThread != nullptr &&
      QueueUserAPC(&RunCefMessageAPC, mainThread, reinterpret_cast<ULONG_PTR>(this)) != 0)
    return;
  // 3. Not queued: not run.
  Release(nullptr);
}

void CALLBACK RunCefMessageAPC(ULONG_PTR param) {
  VCefMessage* message = reinterpret_cast<VCefMessage*>(param);
  if (message == nullptr) return;
  message->Execute();
  message->Release(nullptr);
}

// ---------------------------------------------------------------------------------------------

VMessage_CefQuery::VMessage_CefQuery(int32_t browserId, int32_t frameId,
                                     const zorv::VString& request,
                                     CefRefPtr<CefMessageRouterBrowserSide::Callback> callback)
    : fBrowserId(browserId), fFrameId(frameId), fRequest(request), fCallback(callback) {}

VMessage_CefQuery::~VMessage_CefQuery() {}

void VMessage_CefQuery::Execute() {
  // 1.
  zorv::VString answer;
  zorv::VString errorText;
  int errorCode = 0;
  // 2.
  CefQueryHandler* handler = CurrentQueryHandler();
  if (handler == nullptr) {
    errorCode = kNoCefQueryHandlerCode;
    errorText = kNoCefQueryHandlerText;
  } else {
    // 3. The parser's error is not looked at: the handler gets what it leaves.
    zorv::VJSONValue request;
    request.ParseFromString(fRequest, false);
    zorv::VJSONValue result;
    handler->HandleQuery(fBrowserId, fFrameId, request, result, errorCode, errorText);
    // 4. A string answers with its own text, anything else with its JSON text.
    if (errorCode == 0) {
      if (result.GetType() == zorv::JSON_string)
        answer = result.GetString();
      else
        result.Stringify(answer, zorv::kJSON_COMPACT);
    }
  }
  // 5.
  if (fCallback.get() == nullptr) return;
  if (errorCode != 0)
    fCallback->Failure(errorCode, ToCefString(errorText));
  else
    fCallback->Success(ToCefString(answer));
}

// ---------------------------------------------------------------------------------------------

VMessage_GetJSResult::VMessage_GetJSResult(int32_t browserId, const zorv::VString& requestId,
                                           const zorv::VString& result)
    : fBrowserId(browserId), fRequestId(requestId), fResult(result) {}

VMessage_GetJSResult::~VMessage_GetJSResult() {}

void VMessage_GetJSResult::Execute() {
  // 1. No handler: the result is dropped.
  CefQueryHandler* handler = CurrentQueryHandler();
  if (handler == nullptr) return;
  // 2. Empty or "undefined" stays undefined.
  zorv::VJSONValue value;
  if (!fResult.IsEmpty()) ReadScriptResult(fResult, &value);
  // 3.
  handler->HandleJSResult(fBrowserId, fRequestId, value);
}
