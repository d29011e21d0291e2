// Running a "runJS" script and the result text of its value.
#pragma once

#include <string>

#include "include/cef_v8.h"

namespace childrunner {

// The functions a run uses, of one context: the global eval, the JSON object and its
// stringify. Taken when the context is made, before any script of its page runs, they stay
// the engine's own whatever the page later does to `window.eval` or `JSON`.
struct ScriptFunctions {
  CefRefPtr<CefV8Value> eval;
  CefRefPtr<CefV8Value> json;
  CefRefPtr<CefV8Value> stringify;
};

// The context's functions as they are now. The context must be entered.
ScriptFunctions TakeScriptFunctions(const CefRefPtr<CefV8Context>& context);

// Runs `script` as a global script in `context` (an indirect call of its eval) and gives the
// result text that "ResultJSSync" and "ResultJSAsync" carry: the JSON text of the script's
// value, made by the engine's JSON.stringify; "undefined" for undefined and for any value
// that JSON cannot write (a function, a cyclic object); "" when the script threw or there is
// no usable context.
std::wstring ScriptResultText(const CefRefPtr<CefV8Context>& context,
                              const ScriptFunctions& functions, const CefString& script);

}  // namespace childrunner
