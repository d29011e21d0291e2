// Script contexts, values, exceptions and native functions of the renderer process across the
// C interface, in both directions: the library's contexts, values and exceptions behind our
// wrappers (the browser subprocess), and ours behind structures (the simulated engine); the
// embedder's native functions (CefV8Handler) likewise.
//
// Ownership follows the library's own translation. Every value in an argument array (a handler's
// arguments, execute_function's) carries one reference that the callee owns. The in-out slots
// (eval's `retval` and `exception`, a handler's `retval`) go by translate.h's CallerInOut and
// CalleeInOut: what goes in carries one reference that the callee takes over, and the slot
// comes back changed (with one reference for the caller) or as it went in. A handler's
// `exception` text is written into the library's string with the library's allocator.
//
// Against this build: nothing of the C++ API is missing here. Members of 3.2454 that the C++
// API does not have give neutral answers in our structures: get_task_runner null; dates (zero
// time, never a date); user data, accessors, deleting members and externally allocated memory
// (0 or null; set_user_data releases what it is given); is_user_created 0; rethrowing (0);
// get_function_handler null.
#pragma once

#include "binding/translate.h"
#include "capi/v8.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_v8.h"

namespace cefbind {

class CefV8ContextCppToC : public CppToC<CefV8ContextCppToC, CefV8Context, cef_v8context_t> {
 public:
  static void Fill(cef_v8context_t* s);
};

class CefV8ContextCToCpp : public CToCpp<CefV8ContextCToCpp, CefV8Context, cef_v8context_t> {
 public:
  bool IsValid() override;
  CefRefPtr<CefBrowser> GetBrowser() override;
  CefRefPtr<CefFrame> GetFrame() override;
  CefRefPtr<CefV8Value> GetGlobal() override;
  bool Enter() override;
  bool Exit() override;
  bool IsSame(CefRefPtr<CefV8Context> that) override;
  bool Eval(const CefString& code, CefRefPtr<CefV8Value>& retval, CefRefPtr<CefV8Exception>& exception) override;
};

template <>
struct Traits<CefV8Context> {
  using CStruct = cef_v8context_t;
  using CppToCType = CefV8ContextCppToC;
  using CToCppType = CefV8ContextCToCpp;
};

class CefV8HandlerCppToC : public CppToC<CefV8HandlerCppToC, CefV8Handler, cef_v8handler_t> {
 public:
  static void Fill(cef_v8handler_t* s);
};

class CefV8HandlerCToCpp : public CToCpp<CefV8HandlerCToCpp, CefV8Handler, cef_v8handler_t> {
 public:
  bool Execute(const CefString& name, CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments, CefRefPtr<CefV8Value>& retval, CefString& exception) override;
};

template <>
struct Traits<CefV8Handler> {
  using CStruct = cef_v8handler_t;
  using CppToCType = CefV8HandlerCppToC;
  using CToCppType = CefV8HandlerCToCpp;
};

class CefV8ExceptionCppToC : public CppToC<CefV8ExceptionCppToC, CefV8Exception, cef_v8exception_t> {
 public:
  static void Fill(cef_v8exception_t* s);
};

class CefV8ExceptionCToCpp : public CToCpp<CefV8ExceptionCToCpp, CefV8Exception, cef_v8exception_t> {
 public:
  CefString GetMessage() override;
  CefString GetSourceLine() override;
  CefString GetScriptResourceName() override;
  int GetLineNumber() override;
  int GetStartPosition() override;
  int GetEndPosition() override;
  int GetStartColumn() override;
  int GetEndColumn() override;
};

template <>
struct Traits<CefV8Exception> {
  using CStruct = cef_v8exception_t;
  using CppToCType = CefV8ExceptionCppToC;
  using CToCppType = CefV8ExceptionCToCpp;
};

class CefV8ValueCppToC : public CppToC<CefV8ValueCppToC, CefV8Value, cef_v8value_t> {
 public:
  static void Fill(cef_v8value_t* s);
};

class CefV8ValueCToCpp : public CToCpp<CefV8ValueCToCpp, CefV8Value, cef_v8value_t> {
 public:
  bool IsValid() override;
  bool IsUndefined() override;
  bool IsNull() override;
  bool IsBool() override;
  bool IsInt() override;
  bool IsUInt() override;
  bool IsDouble() override;
  bool IsDate() override;
  bool IsString() override;
  bool IsObject() override;
  bool IsArray() override;
  bool IsFunction() override;
  bool IsSame(CefRefPtr<CefV8Value> that) override;
  bool GetBoolValue() override;
  int32 GetIntValue() override;
  uint32 GetUIntValue() override;
  double GetDoubleValue() override;
  CefString GetStringValue() override;
  bool HasException() override;
  CefRefPtr<CefV8Exception> GetException() override;
  bool ClearException() override;
  bool HasValue(const CefString& key) override;
  bool HasValue(int index) override;
  CefRefPtr<CefV8Value> GetValue(const CefString& key) override;
  CefRefPtr<CefV8Value> GetValue(int index) override;
  bool SetValue(const CefString& key, CefRefPtr<CefV8Value> value, PropertyAttribute attribute) override;
  bool SetValue(int index, CefRefPtr<CefV8Value> value) override;
  bool GetKeys(std::vector<CefString>& keys) override;
  int GetArrayLength() override;
  CefString GetFunctionName() override;
  CefRefPtr<CefV8Value> ExecuteFunction(CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments) override;
  CefRefPtr<CefV8Value> ExecuteFunctionWithContext(CefRefPtr<CefV8Context> context, CefRefPtr<CefV8Value> object, const CefV8ValueList& arguments) override;
};

template <>
struct Traits<CefV8Value> {
  using CStruct = cef_v8value_t;
  using CppToCType = CefV8ValueCppToC;
  using CToCppType = CefV8ValueCToCpp;
};

}  // namespace cefbind
