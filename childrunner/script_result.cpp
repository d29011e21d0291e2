#include "script_result.h"

#include "wrapper/js_bridge_protocol.h"

namespace childrunner {

namespace {

bool IsFunction(const CefRefPtr<CefV8Value>& v) { return v && v->IsFunction(); }

std::wstring JsonText(const CefRefPtr<CefV8Context>& context, const ScriptFunctions& functions,
                      const CefRefPtr<CefV8Value>& value) {
  if (value->IsUndefined() || !IsFunction(functions.stringify)) return js_bridge::kUndefined;
  CefRefPtr<CefV8Value> text =
      functions.stringify->ExecuteFunctionWithContext(context, functions.json, {value});
  if (functions.stringify->HasException()) functions.stringify->ClearException();  // cyclic
  if (!text || !text->IsString()) return js_bridge::kUndefined;  // nothing JSON can write
  return text->GetStringValue().ToWString();
}

}  // namespace

ScriptFunctions TakeScriptFunctions(const CefRefPtr<CefV8Context>& context) {
  ScriptFunctions f;
  CefRefPtr<CefV8Value> global = context ? context->GetGlobal() : nullptr;
  if (!global) return f;
  f.eval = global->GetValue(L"eval");
  f.json = global->GetValue(L"JSON");
  if (f.json && f.json->IsObject()) f.stringify = f.json->GetValue(L"stringify");
  return f;
}

std::wstring ScriptResultText(const CefRefPtr<CefV8Context>& context,
                              const ScriptFunctions& functions, const CefString& script) {
  if (!context || !context->IsValid() || !IsFunction(functions.eval)) return std::wstring();
  // Values are made and read inside the context (a process message comes outside of any).
  if (!context->Enter()) return std::wstring();
  CefRefPtr<CefV8Value> value = functions.eval->ExecuteFunctionWithContext(
      context, nullptr, {CefV8Value::CreateString(script)});
  std::wstring text;
  if (functions.eval->HasException()) {
    functions.eval->ClearException();  // it threw: ""
  } else if (value) {
    text = JsonText(context, functions, value);
  }
  context->Exit();
  return text;
}

}  // namespace childrunner
