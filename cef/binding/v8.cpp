#include "binding/v8.h"

#include <vector>

#include "binding/browser.h"
#include "binding/frame.h"
#include "binding/library.h"
#include "binding/strings.h"
#include "binding/untranslated.h"

namespace cefbind {

namespace {

// A vector of values across a call: every element carries one reference, which the callee
// owns (CEF's own translation does the same).
CefV8ValueList TakeValues(size_t count, cef_v8value_t* const* values) {
  CefV8ValueList list;
  list.reserve(count);
  for (size_t i = 0; i < count; ++i) list.push_back(ToCpp<CefV8Value>(values[i]));
  return list;
}

class HandedValues {
 public:
  explicit HandedValues(const CefV8ValueList& values) {
    structs_.reserve(values.size());
    for (const CefRefPtr<CefV8Value>& v : values) structs_.push_back(ToC(v));
  }
  size_t count() const { return structs_.size(); }
  cef_v8value_t* const* data() const { return structs_.empty() ? nullptr : structs_.data(); }

 private:
  std::vector<cef_v8value_t*> structs_;
};

}  // namespace

// ---- CefV8Context, ours (the simulated engine's contexts, or a test's).
namespace {
using Cx = cef_v8context_t;
CefV8Context* Ctx(Cx* self) { return CefV8ContextCppToC::Get(self); }

cef_task_runner_t* CEF_CALLBACK CxGetTaskRunner(Cx*) { return nullptr; }
int CEF_CALLBACK CxIsValid(Cx* self) { return Ctx(self)->IsValid(); }
cef_browser_t* CEF_CALLBACK CxGetBrowser(Cx* self) { return ToC(Ctx(self)->GetBrowser()); }
cef_frame_t* CEF_CALLBACK CxGetFrame(Cx* self) { return ToC(Ctx(self)->GetFrame()); }
cef_v8value_t* CEF_CALLBACK CxGetGlobal(Cx* self) { return ToC(Ctx(self)->GetGlobal()); }
int CEF_CALLBACK CxEnter(Cx* self) { return Ctx(self)->Enter(); }
int CEF_CALLBACK CxExit(Cx* self) { return Ctx(self)->Exit(); }
int CEF_CALLBACK CxIsSame(Cx* self, Cx* that) {
  return Ctx(self)->IsSame(ToCpp<CefV8Context>(that));
}
int CEF_CALLBACK CxEval(Cx* self, const cef_string_t* code, cef_v8value_t** retval,
                        cef_v8exception_t** exception) {
  CalleeInOut<CefV8Value> value(retval);
  CalleeInOut<CefV8Exception> thrown(exception);
  const bool ok = Ctx(self)->Eval(CefString(code), value.value(), thrown.value());
  value.WriteBack();
  thrown.WriteBack();
  return ok;
}
}  // namespace

void CefV8ContextCppToC::Fill(Cx* s) {
  s->get_task_runner = &CxGetTaskRunner;
  s->is_valid = &CxIsValid;
  s->get_browser = &CxGetBrowser;
  s->get_frame = &CxGetFrame;
  s->get_global = &CxGetGlobal;
  s->enter = &CxEnter;
  s->exit = &CxExit;
  s->is_same = &CxIsSame;
  s->eval = &CxEval;
}

// ---- CefV8Context, theirs.
bool CefV8ContextCToCpp::IsValid() { return CEFBIND_CALL(is_valid, 0) != 0; }
CefRefPtr<CefBrowser> CefV8ContextCToCpp::GetBrowser() {
  return ToCpp<CefBrowser>(CEFBIND_CALL(get_browser, nullptr));
}
CefRefPtr<CefFrame> CefV8ContextCToCpp::GetFrame() {
  return ToCpp<CefFrame>(CEFBIND_CALL(get_frame, nullptr));
}
CefRefPtr<CefV8Value> CefV8ContextCToCpp::GetGlobal() {
  return ToCpp<CefV8Value>(CEFBIND_CALL(get_global, nullptr));
}
bool CefV8ContextCToCpp::Enter() { return CEFBIND_CALL(enter, 0) != 0; }
bool CefV8ContextCToCpp::Exit() { return CEFBIND_CALL(exit, 0) != 0; }
bool CefV8ContextCToCpp::IsSame(CefRefPtr<CefV8Context> that) {
  if (!Has(&Cx::is_same)) return false;
  return GetStruct()->is_same(GetStruct(), ToC(that)) != 0;
}
bool CefV8ContextCToCpp::Eval(const CefString& code, CefRefPtr<CefV8Value>& retval,
                              CefRefPtr<CefV8Exception>& exception) {
  if (!Has(&Cx::eval)) return false;
  CallerInOut<CefV8Value> value(retval);
  CallerInOut<CefV8Exception> thrown(exception);
  const int ok = GetStruct()->eval(GetStruct(), code.GetStruct(), value.slot(), thrown.slot());
  value.Read();
  thrown.Read();
  return ok != 0;
}

// ---- CefV8Handler, ours (functions made for page script).
namespace {
using H = cef_v8handler_t;
int CEF_CALLBACK HExecute(H* self, const cef_string_t* name, cef_v8value_t* object,
                          size_t arguments_count, cef_v8value_t* const* arguments,
                          cef_v8value_t** retval, cef_string_t* exception) {
  CefRefPtr<CefV8Value> thisObject = ToCpp<CefV8Value>(object);
  CefV8ValueList args = TakeValues(arguments_count, arguments);
  CalleeInOut<CefV8Value> value(retval);
  CefString thrown;
  const bool handled = CefV8HandlerCppToC::Get(self)->Execute(CefString(name), thisObject, args,
                                                              value.value(), thrown);
  value.WriteBack();
  if (exception != nullptr && !thrown.empty()) SetLibraryString(thrown, exception);
  return handled;
}
}  // namespace

void CefV8HandlerCppToC::Fill(H* s) { s->execute = &HExecute; }

// ---- CefV8Handler, theirs (the simulated engine calls the page's native functions).
bool CefV8HandlerCToCpp::Execute(const CefString& name, CefRefPtr<CefV8Value> object,
                                 const CefV8ValueList& arguments, CefRefPtr<CefV8Value>& retval,
                                 CefString& exception) {
  if (!Has(&H::execute)) return false;
  HandedValues args(arguments);
  CallerInOut<CefV8Value> value(retval);
  CefString thrown;
  const int handled = GetStruct()->execute(GetStruct(), name.GetStruct(), ToC(object),
                                           args.count(), args.data(), value.slot(),
                                           thrown.GetWritableStruct());
  value.Read();
  exception = thrown;
  return handled != 0;
}

// ---- CefV8Exception, ours.
namespace {
using X = cef_v8exception_t;
CefV8Exception* Ex(X* self) { return CefV8ExceptionCppToC::Get(self); }
cef_string_userfree_t CEF_CALLBACK XGetMessage(X* self) { return ToUserFree(Ex(self)->GetMessage()); }
cef_string_userfree_t CEF_CALLBACK XGetSourceLine(X* self) {
  return ToUserFree(Ex(self)->GetSourceLine());
}
cef_string_userfree_t CEF_CALLBACK XGetScriptResourceName(X* self) {
  return ToUserFree(Ex(self)->GetScriptResourceName());
}
int CEF_CALLBACK XGetLineNumber(X* self) { return Ex(self)->GetLineNumber(); }
int CEF_CALLBACK XGetStartPosition(X* self) { return Ex(self)->GetStartPosition(); }
int CEF_CALLBACK XGetEndPosition(X* self) { return Ex(self)->GetEndPosition(); }
int CEF_CALLBACK XGetStartColumn(X* self) { return Ex(self)->GetStartColumn(); }
int CEF_CALLBACK XGetEndColumn(X* self) { return Ex(self)->GetEndColumn(); }
}  // namespace

void CefV8ExceptionCppToC::Fill(X* s) {
  s->get_message = &XGetMessage;
  s->get_source_line = &XGetSourceLine;
  s->get_script_resource_name = &XGetScriptResourceName;
  s->get_line_number = &XGetLineNumber;
  s->get_start_position = &XGetStartPosition;
  s->get_end_position = &XGetEndPosition;
  s->get_start_column = &XGetStartColumn;
  s->get_end_column = &XGetEndColumn;
}

// ---- CefV8Exception, theirs.
CefString CefV8ExceptionCToCpp::GetMessage() { return TakeUserFree(CEFBIND_CALL(get_message, nullptr)); }
CefString CefV8ExceptionCToCpp::GetSourceLine() {
  return TakeUserFree(CEFBIND_CALL(get_source_line, nullptr));
}
CefString CefV8ExceptionCToCpp::GetScriptResourceName() {
  return TakeUserFree(CEFBIND_CALL(get_script_resource_name, nullptr));
}
int CefV8ExceptionCToCpp::GetLineNumber() { return CEFBIND_CALL(get_line_number, 0); }
int CefV8ExceptionCToCpp::GetStartPosition() { return CEFBIND_CALL(get_start_position, 0); }
int CefV8ExceptionCToCpp::GetEndPosition() { return CEFBIND_CALL(get_end_position, 0); }
int CefV8ExceptionCToCpp::GetStartColumn() { return CEFBIND_CALL(get_start_column, 0); }
int CefV8ExceptionCToCpp::GetEndColumn() { return CEFBIND_CALL(get_end_column, 0); }

// ---- CefV8Value, ours.
namespace {
using V = cef_v8value_t;
CefV8Value* Val(V* self) { return CefV8ValueCppToC::Get(self); }

int CEF_CALLBACK VIsValid(V* self) { return Val(self)->IsValid(); }
int CEF_CALLBACK VIsUndefined(V* self) { return Val(self)->IsUndefined(); }
int CEF_CALLBACK VIsNull(V* self) { return Val(self)->IsNull(); }
int CEF_CALLBACK VIsBool(V* self) { return Val(self)->IsBool(); }
int CEF_CALLBACK VIsInt(V* self) { return Val(self)->IsInt(); }
int CEF_CALLBACK VIsUInt(V* self) { return Val(self)->IsUInt(); }
int CEF_CALLBACK VIsDouble(V* self) { return Val(self)->IsDouble(); }
int CEF_CALLBACK VIsDate(V* self) { return Val(self)->IsDate(); }
int CEF_CALLBACK VIsString(V* self) { return Val(self)->IsString(); }
int CEF_CALLBACK VIsObject(V* self) { return Val(self)->IsObject(); }
int CEF_CALLBACK VIsArray(V* self) { return Val(self)->IsArray(); }
int CEF_CALLBACK VIsFunction(V* self) { return Val(self)->IsFunction(); }
int CEF_CALLBACK VIsSame(V* self, V* that) { return Val(self)->IsSame(ToCpp<CefV8Value>(that)); }
int CEF_CALLBACK VGetBoolValue(V* self) { return Val(self)->GetBoolValue(); }
int32 CEF_CALLBACK VGetIntValue(V* self) { return Val(self)->GetIntValue(); }
uint32 CEF_CALLBACK VGetUIntValue(V* self) { return Val(self)->GetUIntValue(); }
double CEF_CALLBACK VGetDoubleValue(V* self) { return Val(self)->GetDoubleValue(); }
cef_time_t CEF_CALLBACK VGetDateValue(V*) { return cef_time_t{}; }
cef_string_userfree_t CEF_CALLBACK VGetStringValue(V* self) {
  return ToUserFree(Val(self)->GetStringValue());
}
int CEF_CALLBACK VIsUserCreated(V*) { return 0; }
int CEF_CALLBACK VHasException(V* self) { return Val(self)->HasException(); }
cef_v8exception_t* CEF_CALLBACK VGetException(V* self) { return ToC(Val(self)->GetException()); }
int CEF_CALLBACK VClearException(V* self) { return Val(self)->ClearException(); }
int CEF_CALLBACK VWillRethrowExceptions(V*) { return 0; }
int CEF_CALLBACK VSetRethrowExceptions(V*, int) { return 0; }
int CEF_CALLBACK VHasValueByKey(V* self, const cef_string_t* key) {
  return Val(self)->HasValue(CefString(key));
}
int CEF_CALLBACK VHasValueByIndex(V* self, int index) { return Val(self)->HasValue(index); }
int CEF_CALLBACK VDeleteValueByKey(V*, const cef_string_t*) { return 0; }
int CEF_CALLBACK VDeleteValueByIndex(V*, int) { return 0; }
V* CEF_CALLBACK VGetValueByKey(V* self, const cef_string_t* key) {
  return ToC(Val(self)->GetValue(CefString(key)));
}
V* CEF_CALLBACK VGetValueByIndex(V* self, int index) { return ToC(Val(self)->GetValue(index)); }
int CEF_CALLBACK VSetValueByKey(V* self, const cef_string_t* key, V* value,
                                cef_v8_propertyattribute_t attribute) {
  return Val(self)->SetValue(CefString(key), ToCpp<CefV8Value>(value), attribute);
}
int CEF_CALLBACK VSetValueByIndex(V* self, int index, V* value) {
  return Val(self)->SetValue(index, ToCpp<CefV8Value>(value));
}
int CEF_CALLBACK VSetValueByAccessor(V*, const cef_string_t*, cef_v8_accesscontrol_t,
                                     cef_v8_propertyattribute_t) {
  return 0;
}
int CEF_CALLBACK VGetKeys(V* self, cef_string_list_t keys) {
  std::vector<CefString> names;
  if (!Val(self)->GetKeys(names)) return 0;
  AppendStringList(keys, names);
  return 1;
}
int CEF_CALLBACK VSetUserData(V*, cef_base_t* user_data) {
  ReleaseUntranslated(user_data);
  return 0;
}
cef_base_t* CEF_CALLBACK VGetUserData(V*) { return nullptr; }
int CEF_CALLBACK VGetExternallyAllocatedMemory(V*) { return 0; }
int CEF_CALLBACK VAdjustExternallyAllocatedMemory(V*, int) { return 0; }
int CEF_CALLBACK VGetArrayLength(V* self) { return Val(self)->GetArrayLength(); }
cef_string_userfree_t CEF_CALLBACK VGetFunctionName(V* self) {
  return ToUserFree(Val(self)->GetFunctionName());
}
cef_v8handler_t* CEF_CALLBACK VGetFunctionHandler(V*) { return nullptr; }
V* CEF_CALLBACK VExecuteFunction(V* self, V* object, size_t arguments_count,
                                 V* const* arguments) {
  return ToC(Val(self)->ExecuteFunction(ToCpp<CefV8Value>(object),
                                         TakeValues(arguments_count, arguments)));
}
V* CEF_CALLBACK VExecuteFunctionWithContext(V* self, cef_v8context_t* context, V* object,
                                            size_t arguments_count, V* const* arguments) {
  return ToC(Val(self)->ExecuteFunctionWithContext(ToCpp<CefV8Context>(context),
                                                    ToCpp<CefV8Value>(object),
                                                    TakeValues(arguments_count, arguments)));
}
}  // namespace

void CefV8ValueCppToC::Fill(V* s) {
  s->is_valid = &VIsValid;
  s->is_undefined = &VIsUndefined;
  s->is_null = &VIsNull;
  s->is_bool = &VIsBool;
  s->is_int = &VIsInt;
  s->is_uint = &VIsUInt;
  s->is_double = &VIsDouble;
  s->is_date = &VIsDate;
  s->is_string = &VIsString;
  s->is_object = &VIsObject;
  s->is_array = &VIsArray;
  s->is_function = &VIsFunction;
  s->is_same = &VIsSame;
  s->get_bool_value = &VGetBoolValue;
  s->get_int_value = &VGetIntValue;
  s->get_uint_value = &VGetUIntValue;
  s->get_double_value = &VGetDoubleValue;
  s->get_date_value = &VGetDateValue;
  s->get_string_value = &VGetStringValue;
  s->is_user_created = &VIsUserCreated;
  s->has_exception = &VHasException;
  s->get_exception = &VGetException;
  s->clear_exception = &VClearException;
  s->will_rethrow_exceptions = &VWillRethrowExceptions;
  s->set_rethrow_exceptions = &VSetRethrowExceptions;
  s->has_value_bykey = &VHasValueByKey;
  s->has_value_byindex = &VHasValueByIndex;
  s->delete_value_bykey = &VDeleteValueByKey;
  s->delete_value_byindex = &VDeleteValueByIndex;
  s->get_value_bykey = &VGetValueByKey;
  s->get_value_byindex = &VGetValueByIndex;
  s->set_value_bykey = &VSetValueByKey;
  s->set_value_byindex = &VSetValueByIndex;
  s->set_value_byaccessor = &VSetValueByAccessor;
  s->get_keys = &VGetKeys;
  s->set_user_data = &VSetUserData;
  s->get_user_data = &VGetUserData;
  s->get_externally_allocated_memory = &VGetExternallyAllocatedMemory;
  s->adjust_externally_allocated_memory = &VAdjustExternallyAllocatedMemory;
  s->get_array_length = &VGetArrayLength;
  s->get_function_name = &VGetFunctionName;
  s->get_function_handler = &VGetFunctionHandler;
  s->execute_function = &VExecuteFunction;
  s->execute_function_with_context = &VExecuteFunctionWithContext;
}

// ---- CefV8Value, theirs.
bool CefV8ValueCToCpp::IsValid() { return CEFBIND_CALL(is_valid, 0) != 0; }
bool CefV8ValueCToCpp::IsUndefined() { return CEFBIND_CALL(is_undefined, 0) != 0; }
bool CefV8ValueCToCpp::IsNull() { return CEFBIND_CALL(is_null, 0) != 0; }
bool CefV8ValueCToCpp::IsBool() { return CEFBIND_CALL(is_bool, 0) != 0; }
bool CefV8ValueCToCpp::IsInt() { return CEFBIND_CALL(is_int, 0) != 0; }
bool CefV8ValueCToCpp::IsUInt() { return CEFBIND_CALL(is_uint, 0) != 0; }
bool CefV8ValueCToCpp::IsDouble() { return CEFBIND_CALL(is_double, 0) != 0; }
bool CefV8ValueCToCpp::IsDate() { return CEFBIND_CALL(is_date, 0) != 0; }
bool CefV8ValueCToCpp::IsString() { return CEFBIND_CALL(is_string, 0) != 0; }
bool CefV8ValueCToCpp::IsObject() { return CEFBIND_CALL(is_object, 0) != 0; }
bool CefV8ValueCToCpp::IsArray() { return CEFBIND_CALL(is_array, 0) != 0; }
bool CefV8ValueCToCpp::IsFunction() { return CEFBIND_CALL(is_function, 0) != 0; }
bool CefV8ValueCToCpp::IsSame(CefRefPtr<CefV8Value> that) {
  if (!Has(&V::is_same)) return false;
  return GetStruct()->is_same(GetStruct(), ToC(that)) != 0;
}
bool CefV8ValueCToCpp::GetBoolValue() { return CEFBIND_CALL(get_bool_value, 0) != 0; }
int32 CefV8ValueCToCpp::GetIntValue() { return CEFBIND_CALL(get_int_value, 0); }
uint32 CefV8ValueCToCpp::GetUIntValue() { return CEFBIND_CALL(get_uint_value, 0u); }
double CefV8ValueCToCpp::GetDoubleValue() { return CEFBIND_CALL(get_double_value, 0.0); }
CefString CefV8ValueCToCpp::GetStringValue() {
  return TakeUserFree(CEFBIND_CALL(get_string_value, nullptr));
}
bool CefV8ValueCToCpp::HasException() { return CEFBIND_CALL(has_exception, 0) != 0; }
CefRefPtr<CefV8Exception> CefV8ValueCToCpp::GetException() {
  return ToCpp<CefV8Exception>(CEFBIND_CALL(get_exception, nullptr));
}
bool CefV8ValueCToCpp::ClearException() { return CEFBIND_CALL(clear_exception, 0) != 0; }
bool CefV8ValueCToCpp::HasValue(const CefString& key) {
  return CEFBIND_CALL(has_value_bykey, 0, key.GetStruct()) != 0;
}
bool CefV8ValueCToCpp::HasValue(int index) { return CEFBIND_CALL(has_value_byindex, 0, index) != 0; }
CefRefPtr<CefV8Value> CefV8ValueCToCpp::GetValue(const CefString& key) {
  return ToCpp<CefV8Value>(CEFBIND_CALL(get_value_bykey, nullptr, key.GetStruct()));
}
CefRefPtr<CefV8Value> CefV8ValueCToCpp::GetValue(int index) {
  return ToCpp<CefV8Value>(CEFBIND_CALL(get_value_byindex, nullptr, index));
}
bool CefV8ValueCToCpp::SetValue(const CefString& key, CefRefPtr<CefV8Value> value,
                                PropertyAttribute attribute) {
  if (!Has(&V::set_value_bykey)) return false;
  return GetStruct()->set_value_bykey(GetStruct(), key.GetStruct(), ToC(value), attribute) != 0;
}
bool CefV8ValueCToCpp::SetValue(int index, CefRefPtr<CefV8Value> value) {
  if (!Has(&V::set_value_byindex)) return false;
  return GetStruct()->set_value_byindex(GetStruct(), index, ToC(value)) != 0;
}
bool CefV8ValueCToCpp::GetKeys(std::vector<CefString>& keys) {
  keys.clear();
  if (!Has(&V::get_keys)) return false;
  cef_string_list_t list = NewStringList({});
  if (list == nullptr) return false;
  const int ok = GetStruct()->get_keys(GetStruct(), list);
  keys = ReadStringList(list);
  FreeStringList(list);
  return ok != 0;
}
int CefV8ValueCToCpp::GetArrayLength() { return CEFBIND_CALL(get_array_length, 0); }
CefString CefV8ValueCToCpp::GetFunctionName() {
  return TakeUserFree(CEFBIND_CALL(get_function_name, nullptr));
}
CefRefPtr<CefV8Value> CefV8ValueCToCpp::ExecuteFunction(CefRefPtr<CefV8Value> object,
                                                        const CefV8ValueList& arguments) {
  if (!Has(&V::execute_function)) return nullptr;
  HandedValues args(arguments);
  return ToCpp<CefV8Value>(
      GetStruct()->execute_function(GetStruct(), ToC(object), args.count(), args.data()));
}
CefRefPtr<CefV8Value> CefV8ValueCToCpp::ExecuteFunctionWithContext(
    CefRefPtr<CefV8Context> context, CefRefPtr<CefV8Value> object,
    const CefV8ValueList& arguments) {
  if (!Has(&V::execute_function_with_context)) return nullptr;
  HandedValues args(arguments);
  return ToCpp<CefV8Value>(GetStruct()->execute_function_with_context(
      GetStruct(), ToC(context), ToC(object), args.count(), args.data()));
}

}  // namespace cefbind

// ---- The C++ API's static functions, over the bound library (renderer process only: null or
// false elsewhere, and while no library is bound).
namespace {
template <class F, class... A>
CefRefPtr<CefV8Value> MakeValue(F cefbind::LibraryFunctions::*fn, A... args) {
  const cefbind::LibraryFunctions* lib = cefbind::Library();
  if (lib == nullptr || lib->*fn == nullptr) return nullptr;
  return cefbind::ToCpp<CefV8Value>((lib->*fn)(args...));
}
template <class F>
CefRefPtr<CefV8Context> MakeContext(F cefbind::LibraryFunctions::*fn) {
  const cefbind::LibraryFunctions* lib = cefbind::Library();
  if (lib == nullptr || lib->*fn == nullptr) return nullptr;
  return cefbind::ToCpp<CefV8Context>((lib->*fn)());
}
}  // namespace

CefRefPtr<CefV8Context> CefV8Context::GetCurrentContext() {
  return MakeContext(&cefbind::LibraryFunctions::cef_v8context_get_current_context);
}
CefRefPtr<CefV8Context> CefV8Context::GetEnteredContext() {
  return MakeContext(&cefbind::LibraryFunctions::cef_v8context_get_entered_context);
}
bool CefV8Context::InContext() {
  const cefbind::LibraryFunctions* lib = cefbind::Library();
  return lib != nullptr && lib->cef_v8context_in_context != nullptr &&
         lib->cef_v8context_in_context() != 0;
}

CefRefPtr<CefV8Value> CefV8Value::CreateUndefined() {
  return MakeValue(&cefbind::LibraryFunctions::cef_v8value_create_undefined);
}
CefRefPtr<CefV8Value> CefV8Value::CreateNull() {
  return MakeValue(&cefbind::LibraryFunctions::cef_v8value_create_null);
}
CefRefPtr<CefV8Value> CefV8Value::CreateBool(bool value) {
  return MakeValue(&cefbind::LibraryFunctions::cef_v8value_create_bool, value ? 1 : 0);
}
CefRefPtr<CefV8Value> CefV8Value::CreateInt(int32 value) {
  return MakeValue(&cefbind::LibraryFunctions::cef_v8value_create_int, value);
}
CefRefPtr<CefV8Value> CefV8Value::CreateUInt(uint32 value) {
  return MakeValue(&cefbind::LibraryFunctions::cef_v8value_create_uint, value);
}
CefRefPtr<CefV8Value> CefV8Value::CreateDouble(double value) {
  return MakeValue(&cefbind::LibraryFunctions::cef_v8value_create_double, value);
}
CefRefPtr<CefV8Value> CefV8Value::CreateString(const CefString& value) {
  return MakeValue(&cefbind::LibraryFunctions::cef_v8value_create_string, value.GetStruct());
}
CefRefPtr<CefV8Value> CefV8Value::CreateObject() {
  return MakeValue(&cefbind::LibraryFunctions::cef_v8value_create_object,
                   static_cast<cef_v8accessor_t*>(nullptr));
}
CefRefPtr<CefV8Value> CefV8Value::CreateArray(int length) {
  return MakeValue(&cefbind::LibraryFunctions::cef_v8value_create_array, length);
}
CefRefPtr<CefV8Value> CefV8Value::CreateFunction(const CefString& name,
                                                 CefRefPtr<CefV8Handler> handler) {
  const cefbind::LibraryFunctions* lib = cefbind::Library();
  if (lib == nullptr || lib->cef_v8value_create_function == nullptr || !handler) return nullptr;
  return cefbind::ToCpp<CefV8Value>(
      lib->cef_v8value_create_function(name.GetStruct(), cefbind::ToC(handler)));
}
