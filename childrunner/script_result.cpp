#include "script_result.h"

#include "wrapper/js_bridge_protocol.h"

namespace childrunner {

namespace {

std::wstring JsonText(const CefRefPtr<CefV8Context>& context, const CefRefPtr<CefV8Value>& value) {
  if (!value || value->IsUndefined()) return js_bridge::kUndefined;
  CefRefPtr<CefV8Value> global = context->GetGlobal();
  CefRefPtr<CefV8Value> json = global ? global->GetValue(L"JSON") : nullptr;
  CefRefPtr<CefV8Value> stringify = json ? json->GetValue(L"stringify") : nullptr;
  if (!stringify || !stringify->IsFunction()) return js_bridge::kUndefined;
  CefRefPtr<CefV8Value> text = stringify->ExecuteFunctionWithContext(context, json, {value});
  if (!text || !text->IsString()) {
    stringify->ClearException();  // a cyclic object throws: nothing JSON can write
    return js_bridge::kUndefined;
  }
  return text->GetStringValue().ToWString();
}

}  // namespace

std::wstring ScriptResultText(const CefRefPtr<CefV8Context>& context, const CefString& script) {
  if (!context || !context->IsValid()) return std::wstring();
  // The library refuses empty code (false, no exception).
  if (script.empty()) return js_bridge::kUndefined;
  // Values are read inside the context (a process message comes outside of any).
  if (!context->Enter()) return std::wstring();
  CefRefPtr<CefV8Value> value;
  CefRefPtr<CefV8Exception> exception;
  const std::wstring text =
      context->Eval(script, value, exception) ? JsonText(context, value) : std::wstring();
  context->Exit();
  return text;
}

}  // namespace childrunner
