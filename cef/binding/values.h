// CefListValue and CefProcessMessage across the C interface. The library makes them (the
// embedder gets theirs); the simulated engine hands out its own.
//
// Against this build: list indices are `int` in C (the C++ API's size_t indices are cast);
// nested values (binary, dictionary, list, CefValue) are not part of the C++ API, so the C
// members for them answer null or false here.
#pragma once

#include "binding/translate.h"
#include "capi/values.h"
#include "include/cef_process_message.h"
#include "include/cef_values.h"

namespace cefbind {

class CefListValueCppToC : public CppToC<CefListValueCppToC, CefListValue, cef_list_value_t> {
 public:
  static void Fill(cef_list_value_t* s);
};

class CefListValueCToCpp : public CToCpp<CefListValueCToCpp, CefListValue, cef_list_value_t> {
 public:
  bool IsValid() override;
  bool IsOwned() override;
  bool IsReadOnly() override;
  bool IsSame(CefRefPtr<CefListValue> that) override;
  bool IsEqual(CefRefPtr<CefListValue> that) override;
  CefRefPtr<CefListValue> Copy() override;
  bool SetSize(size_t size) override;
  size_t GetSize() override;
  bool Clear() override;
  bool Remove(size_t index) override;
  CefValueType GetType(size_t index) override;
  bool GetBool(size_t index) override;
  int GetInt(size_t index) override;
  double GetDouble(size_t index) override;
  CefString GetString(size_t index) override;
  bool SetNull(size_t index) override;
  bool SetBool(size_t index, bool value) override;
  bool SetInt(size_t index, int value) override;
  bool SetDouble(size_t index, double value) override;
  bool SetString(size_t index, const CefString& value) override;
};

template <>
struct Traits<CefListValue> {
  using CStruct = cef_list_value_t;
  using CppToCType = CefListValueCppToC;
  using CToCppType = CefListValueCToCpp;
};

class CefProcessMessageCppToC
    : public CppToC<CefProcessMessageCppToC, CefProcessMessage, cef_process_message_t> {
 public:
  static void Fill(cef_process_message_t* s);
};

class CefProcessMessageCToCpp
    : public CToCpp<CefProcessMessageCToCpp, CefProcessMessage, cef_process_message_t> {
 public:
  bool IsValid() override;
  bool IsReadOnly() override;
  CefRefPtr<CefProcessMessage> Copy() override;
  CefString GetName() override;
  CefRefPtr<CefListValue> GetArgumentList() override;
};

template <>
struct Traits<CefProcessMessage> {
  using CStruct = cef_process_message_t;
  using CppToCType = CefProcessMessageCppToC;
  using CToCppType = CefProcessMessageCToCpp;
};

}  // namespace cefbind
