#include "page_functions.h"

#include "include/cef_process_message.h"
#include "wrapper/js_bridge_protocol.h"

namespace childrunner {

namespace {

class GetContentFunction : public CefV8Handler {
 public:
  bool Execute(const CefString&, CefRefPtr<CefV8Value>, const CefV8ValueList&,
               CefRefPtr<CefV8Value>&, CefString&) override {
    CefRefPtr<CefV8Context> context = CefV8Context::GetCurrentContext();
    if (context) SendToBrowser(context->GetBrowser(), js_bridge::kGetContent);
    return true;
  }

 private:
  IMPLEMENT_REFCOUNTING(GetContentFunction);
};

}  // namespace

void SendToBrowser(const CefRefPtr<CefBrowser>& browser, const wchar_t* name,
                   const std::vector<std::wstring>& args) {
  if (!browser) return;
  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(name);
  if (!message) return;
  CefRefPtr<CefListValue> list = message->GetArgumentList();
  for (size_t i = 0; i < args.size(); ++i) list->SetString(i, args[i]);
  browser->SendProcessMessage(PID_BROWSER, message);
}

void InstallGetContent(const CefRefPtr<CefV8Context>& context) {
  CefRefPtr<CefV8Value> window = context ? context->GetGlobal() : nullptr;
  if (!window) return;
  CefRefPtr<CefV8Value> fn =
      CefV8Value::CreateFunction(js_bridge::kPageGetContent, new GetContentFunction());
  if (fn) {
    window->SetValue(js_bridge::kPageGetContent, fn,
                     static_cast<CefV8Value::PropertyAttribute>(
                         V8_PROPERTY_ATTRIBUTE_READONLY | V8_PROPERTY_ATTRIBUTE_DONTENUM |
                         V8_PROPERTY_ATTRIBUTE_DONTDELETE));
  }
}

void DispatchWindowEvent(const CefRefPtr<CefV8Context>& context, const wchar_t* name) {
  // document.createEvent / initEvent / window.dispatchEvent, called through the script values:
  // no script text is compiled.
  CefRefPtr<CefV8Value> window = context->GetGlobal();
  if (!window) return;
  CefRefPtr<CefV8Value> document = window->GetValue(L"document");
  CefRefPtr<CefV8Value> create = document ? document->GetValue(L"createEvent") : nullptr;
  CefRefPtr<CefV8Value> dispatch = window->GetValue(L"dispatchEvent");
  if (!create || !create->IsFunction() || !dispatch || !dispatch->IsFunction()) return;
  CefRefPtr<CefV8Value> event =
      create->ExecuteFunctionWithContext(context, document, {CefV8Value::CreateString(L"Event")});
  CefRefPtr<CefV8Value> init = event ? event->GetValue(L"initEvent") : nullptr;
  if (!init || !init->IsFunction()) return;
  init->ExecuteFunctionWithContext(
      context, event,
      {CefV8Value::CreateString(name), CefV8Value::CreateBool(false),
       CefV8Value::CreateBool(false)});
  dispatch->ExecuteFunctionWithContext(context, window, {event});
}

}  // namespace childrunner
