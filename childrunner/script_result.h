// Running a "runJS" script and the result text of its value.
#pragma once

#include <string>

#include "include/cef_v8.h"

namespace childrunner {

// Runs `script` as a global script in `context` and gives the result text that "ResultJSSync"
// and "ResultJSAsync" carry: the JSON text of the script's value, made by the page's own
// JSON.stringify; "undefined" for undefined and for any value that JSON cannot write (a
// function, a cyclic object); "" when the script threw or there is no usable context. An
// empty script gives "undefined", as eval of empty code does.
std::wstring ScriptResultText(const CefRefPtr<CefV8Context>& context, const CefString& script);

}  // namespace childrunner
