// The process messages between a web view's browser (the component) and its renderer (the
// browser subprocess ChildRunner.exe, or the simulated engine's renderer), and the message
// router's own messages. Both renderers follow this header exactly; the browser side is
// view/ (script runs, bridge permission) and the router (wrapper/cef_message_router.*).
//
// Every argument is a string unless said otherwise; a missing argument reads as "". Names are
// compared exactly (case-sensitive).
//
// Browser -> renderer
//   "runJS"            [0 mode, 1 script text, 2 request id ("" for "Sync" and "Async")]
//                      Runs the script in the main frame's current context, as a global
//                      script (an indirect eval), with the eval and JSON.stringify that the
//                      context had when it was made: what the page later does to them does
//                      not change a run. Runs are answered in the order they came.
//                      mode "Sync":                 answered with "ResultJSSync".
//                      mode "AsyncWithReturnValue": answered with "ResultJSAsync".
//                      mode "Async":                not answered.
//                      any other mode:              not run, not answered.
//   "jsBridgeEnabled"  []  The page of this browser may use the bridge (the answer to
//                      "isJsBridgeEnabled"); the renderer then sets `window.jsBridgeEnabled`
//                      to true in the main frame's current context and dispatches the window
//                      event "jsBridgeEnabled" there (a plain Event: no bubbling, not
//                      cancelable), the flag already set when listeners run.
//
// Renderer -> browser
//   "ResultJSSync"     [0 result text]
//   "ResultJSAsync"    [0 result text, 1 request id as it came]
//                      Result text: the JSON text of the script's value, the exact text
//                      "undefined" for undefined (and for values JSON cannot write: functions,
//                      cyclic objects), "" when the script threw or there was no context. An
//                      empty script gives "undefined".
//   "GetContent"       []  Sent by the renderer when page script calls
//                      `window.JSBridgeKz_getContent()` (main frame only; it returns
//                      undefined): the browser side answers a waiting synchronous run with the
//                      main frame's source.
//   "isJsBridgeEnabled" []  Sent once for every new script context of the main frame, when the
//                      context is made and before any script of it runs, so before its page
//                      can run a query. Sub-frames do not ask.
//
// The message router (page functions named by the router's configuration; this component
// uses "JSBridgeKz_query" and "JSBridgeKz_cancel"):
//   page:  <query>({request: string, persistent: bool, onSuccess: fn(response),
//                   onFailure: fn(error_code, error_message)}) -> request id (number), or
//                   throws when the argument is not such an object (members other than
//                   request are optional; an undefined member counts as absent);
//          <cancel>(request id) cancels that request of this context: true when it was
//                   pending, false otherwise; throws unless given one integer.
//          Both are on the window object of every context (main frame and sub-frames),
//          read-only, not enumerable, not deletable. Answers run onSuccess / onFailure in the
//          request's own context, from a task posted to the render thread.
//   renderer -> browser
//     <query>Msg   [int frame id low 32 bits, int frame id high 32 bits, bool is main frame,
//                   int context id, int request id, string request, bool persistent]
//     <cancel>Msg  [int context id, int request id (0: every request of the context)]
//   browser -> renderer
//     <query>Msg   [int context id, int request id, bool true, string response]
//     <query>Msg   [int context id, int request id, bool false, int error code,
//                   string error message]
//   A non-persistent request ends with its first answer; a persistent one with a failure or a
//   cancel. Answers for a request or context that has ended are dropped. A context that is
//   released (a new document, a closed frame) cancels its pending requests with one <cancel>Msg
//   [context id, 0]. Context ids are the renderer's own numbering of live script contexts
//   (from 1); request ids count from 1 in each renderer process.
#pragma once

namespace js_bridge {

// Process message names.
inline constexpr const wchar_t kRunJS[] = L"runJS";
inline constexpr const wchar_t kJsBridgeEnabled[] = L"jsBridgeEnabled";
inline constexpr const wchar_t kResultJSSync[] = L"ResultJSSync";
inline constexpr const wchar_t kResultJSAsync[] = L"ResultJSAsync";
inline constexpr const wchar_t kGetContent[] = L"GetContent";
inline constexpr const wchar_t kIsJsBridgeEnabled[] = L"isJsBridgeEnabled";

// "runJS" modes.
inline constexpr const wchar_t kModeSync[] = L"Sync";
inline constexpr const wchar_t kModeAsync[] = L"Async";
inline constexpr const wchar_t kModeAsyncWithReturnValue[] = L"AsyncWithReturnValue";

// Argument positions.
inline constexpr int kRunJSMode = 0;
inline constexpr int kRunJSScript = 1;
inline constexpr int kRunJSRequestId = 2;
inline constexpr int kResultText = 0;
inline constexpr int kResultRequestId = 1;

// Result text of an undefined value.
inline constexpr const wchar_t kUndefined[] = L"undefined";

// The page's names.
inline constexpr const wchar_t kPageEnabledFlag[] = L"jsBridgeEnabled";
inline constexpr const wchar_t kPageEnabledEvent[] = L"jsBridgeEnabled";
inline constexpr const wchar_t kPageGetContent[] = L"JSBridgeKz_getContent";

// The component's router functions.
inline constexpr const wchar_t kQueryFunction[] = L"JSBridgeKz_query";
inline constexpr const wchar_t kCancelFunction[] = L"JSBridgeKz_cancel";
// Router messages are named after the functions with this suffix.
inline constexpr const wchar_t kRouterMessageSuffix[] = L"Msg";

// Router argument positions.
namespace query {
inline constexpr int kFrameIdLow = 0;
inline constexpr int kFrameIdHigh = 1;
inline constexpr int kIsMainFrame = 2;
inline constexpr int kContextId = 3;
inline constexpr int kRequestId = 4;
inline constexpr int kRequest = 5;
inline constexpr int kPersistent = 6;
}  // namespace query
namespace cancel {
inline constexpr int kContextId = 0;
inline constexpr int kRequestId = 1;
}  // namespace cancel
namespace answer {
inline constexpr int kContextId = 0;
inline constexpr int kRequestId = 1;
inline constexpr int kIsSuccess = 2;
inline constexpr int kResponse = 3;    // success
inline constexpr int kErrorCode = 3;   // failure
inline constexpr int kErrorMessage = 4;
}  // namespace answer

}  // namespace js_bridge
