/*
 * Carries list values and process messages across the C interface in both directions. For objects
 * of ours, static functions stored in a structure by Fill recover the C++ object from `self`, call
 * it and translate the result. For the library's objects, the CToCpp methods call through the
 * structure's function pointers and give a neutral answer when a member is missing. ToC and ToCpp
 * move counted references over the border, and ToUserFree and TakeUserFree do the same for
 * returned strings. The two Create functions at the end start from the bound library and return
 * null when there is none.
 */
#include "binding/values.h"

#include "binding/library.h"
#include "binding/strings.h"

namespace cefbind {

// ---- CefListValue, ours.
namespace {
using L = cef_list_value_t;
// `self` carries no reference, so the plain pointer is enough for the length of a call and nothing
// is released afterwards.
CefListValue* Self(L* self) { return CefListValueCppToC::Get(self); }
// Folds every negative index into the largest size_t, which lies past the end of any list: -1 and
// -5 both become 0xFFFFFFFFFFFFFFFF on x86-64. Range checking is left to the list itself.
size_t Index(int index) { return index < 0 ? static_cast<size_t>(-1) : static_cast<size_t>(index); }

int CEF_CALLBACK LvIsValid(L* self) { return Self(self)->IsValid(); }
int CEF_CALLBACK LvIsOwned(L* self) { return Self(self)->IsOwned(); }
int CEF_CALLBACK LvIsReadOnly(L* self) { return Self(self)->IsReadOnly(); }
// `that` arrives with a reference this side owns; handing it to ToCpp passes that reference on, so
// there is no release here. LvIsEqual works alike.
int CEF_CALLBACK LvIsSame(L* self, L* that) {
  return Self(self)->IsSame(ToCpp<CefListValue>(that));
}
int CEF_CALLBACK LvIsEqual(L* self, L* that) {
  return Self(self)->IsEqual(ToCpp<CefListValue>(that));
}
// The returned structure carries one reference, which the caller owns.
L* CEF_CALLBACK LvCopy(L* self) { return ToC(Self(self)->Copy()); }
int CEF_CALLBACK LvSetSize(L* self, size_t size) { return Self(self)->SetSize(size); }
size_t CEF_CALLBACK LvGetSize(L* self) { return Self(self)->GetSize(); }
int CEF_CALLBACK LvClear(L* self) { return Self(self)->Clear(); }
int CEF_CALLBACK LvRemove(L* self, int index) { return Self(self)->Remove(Index(index)); }
cef_value_type_t CEF_CALLBACK LvGetType(L* self, int index) {
  return Self(self)->GetType(Index(index));
}
// The member is filled in although it has no value to give: a caller that tests it with IsPresent
// finds it and gets null. The binary, dictionary and list getters below do the same.
cef_value_t* CEF_CALLBACK LvGetValue(L*, int) { return nullptr; }
int CEF_CALLBACK LvGetBool(L* self, int index) { return Self(self)->GetBool(Index(index)); }
int CEF_CALLBACK LvGetInt(L* self, int index) { return Self(self)->GetInt(Index(index)); }
double CEF_CALLBACK LvGetDouble(L* self, int index) { return Self(self)->GetDouble(Index(index)); }
cef_string_userfree_t CEF_CALLBACK LvGetString(L* self, int index) {
  // The result becomes the caller's, who frees it with the library's function, so it can't point
  // into the list's own storage.
  return ToUserFree(Self(self)->GetString(Index(index)));
}
cef_binary_value_t* CEF_CALLBACK LvGetBinary(L*, int) { return nullptr; }
cef_dictionary_value_t* CEF_CALLBACK LvGetDictionary(L*, int) { return nullptr; }
L* CEF_CALLBACK LvGetList(L*, int) { return nullptr; }
// Stands in for the four setters of nested values, one instantiation per pointer type because the
// members' signatures differ. Refusing still means consuming: the callee owns the argument
// whatever it answers, so returning 0 without the release would leak one reference per call.
template <class V>
int CEF_CALLBACK LvSetRefused(L*, int, V* value) {
  // The value came with a reference.
  if (value != nullptr) {
    // The cast works because every counted structure begins with cef_base_t, and it needs no full
    // declaration of V.
    cef_base_t* base = reinterpret_cast<cef_base_t*>(value);
    base->release(base);
  }
  return 0;
}
int CEF_CALLBACK LvSetNull(L* self, int index) { return Self(self)->SetNull(Index(index)); }
int CEF_CALLBACK LvSetBool(L* self, int index, int value) {
  // C passes booleans as int, so any nonzero value counts as true; 2 sets true.
  return Self(self)->SetBool(Index(index), value != 0);
}
int CEF_CALLBACK LvSetInt(L* self, int index, int value) {
  return Self(self)->SetInt(Index(index), value);
}
int CEF_CALLBACK LvSetDouble(L* self, int index, double value) {
  return Self(self)->SetDouble(Index(index), value);
}
int CEF_CALLBACK LvSetString(L* self, int index, const cef_string_t* value) {
  return Self(self)->SetString(Index(index), CefString(value));
}
}  // namespace

void CefListValueCppToC::Fill(L* s) {
  s->is_valid = &LvIsValid;
  s->is_owned = &LvIsOwned;
  s->is_read_only = &LvIsReadOnly;
  s->is_same = &LvIsSame;
  s->is_equal = &LvIsEqual;
  s->copy = &LvCopy;
  s->set_size = &LvSetSize;
  s->get_size = &LvGetSize;
  s->clear = &LvClear;
  s->remove = &LvRemove;
  s->get_type = &LvGetType;
  s->get_value = &LvGetValue;
  s->get_bool = &LvGetBool;
  s->get_int = &LvGetInt;
  s->get_double = &LvGetDouble;
  s->get_string = &LvGetString;
  s->get_binary = &LvGetBinary;
  s->get_dictionary = &LvGetDictionary;
  s->get_list = &LvGetList;
  s->set_value = &LvSetRefused<cef_value_t>;
  s->set_null = &LvSetNull;
  s->set_bool = &LvSetBool;
  s->set_int = &LvSetInt;
  s->set_double = &LvSetDouble;
  s->set_string = &LvSetString;
  s->set_binary = &LvSetRefused<cef_binary_value_t>;
  s->set_dictionary = &LvSetRefused<cef_dictionary_value_t>;
  s->set_list = &LvSetRefused<L>;
}

// ---- CefListValue, theirs.
namespace {
// The counterpart of Index for calls into the library. Without the test, 4294967296 would be cut
// to 0 and reach the first element; here it becomes -1. If the other side is one of our
// structures, Index turns that -1 into the largest size_t, so the index stays out of range all the
// way.
int CIndex(size_t index) { return index > 0x7FFFFFFF ? -1 : static_cast<int>(index); }
}  // namespace

bool CefListValueCToCpp::IsValid() { return CEFBIND_CALL(is_valid, 0) != 0; }
bool CefListValueCToCpp::IsOwned() { return CEFBIND_CALL(is_owned, 0) != 0; }
// The fallback is 1, unlike its neighbours: a list that can't tell is taken as read-only.
bool CefListValueCToCpp::IsReadOnly() { return CEFBIND_CALL(is_read_only, 1) != 0; }
bool CefListValueCToCpp::IsSame(CefRefPtr<CefListValue> that) {
  // Tested before ToC(that) runs, because ToC produces a reference meant for the callee; with no
  // function to call, nobody would release it.
  if (!Has(&L::is_same)) return false;
  return GetStruct()->is_same(GetStruct(), ToC(that)) != 0;
}
bool CefListValueCToCpp::IsEqual(CefRefPtr<CefListValue> that) {
  if (!Has(&L::is_equal)) return false;
  return GetStruct()->is_equal(GetStruct(), ToC(that)) != 0;
}
CefRefPtr<CefListValue> CefListValueCToCpp::Copy() {
  return ToCpp<CefListValue>(CEFBIND_CALL(copy, nullptr));
}
bool CefListValueCToCpp::SetSize(size_t size) { return CEFBIND_CALL(set_size, 0, size) != 0; }
// A missing member reads as an empty list, so loops over the size do nothing.
size_t CefListValueCToCpp::GetSize() { return CEFBIND_CALL(get_size, 0); }
bool CefListValueCToCpp::Clear() { return CEFBIND_CALL(clear, 0) != 0; }
bool CefListValueCToCpp::Remove(size_t index) { return CEFBIND_CALL(remove, 0, CIndex(index)) != 0; }
CefValueType CefListValueCToCpp::GetType(size_t index) {
  return CEFBIND_CALL(get_type, VTYPE_INVALID, CIndex(index));
}
bool CefListValueCToCpp::GetBool(size_t index) { return CEFBIND_CALL(get_bool, 0, CIndex(index)) != 0; }
int CefListValueCToCpp::GetInt(size_t index) { return CEFBIND_CALL(get_int, 0, CIndex(index)); }
double CefListValueCToCpp::GetDouble(size_t index) {
  return CEFBIND_CALL(get_double, 0.0, CIndex(index));
}
CefString CefListValueCToCpp::GetString(size_t index) {
  // The string returned by the library belongs to this side, and TakeUserFree takes it over;
  // reading it without that would leak it.
  return TakeUserFree(CEFBIND_CALL(get_string, nullptr, CIndex(index)));
}
bool CefListValueCToCpp::SetNull(size_t index) { return CEFBIND_CALL(set_null, 0, CIndex(index)) != 0; }
bool CefListValueCToCpp::SetBool(size_t index, bool value) {
  return CEFBIND_CALL(set_bool, 0, CIndex(index), value ? 1 : 0) != 0;
}
bool CefListValueCToCpp::SetInt(size_t index, int value) {
  return CEFBIND_CALL(set_int, 0, CIndex(index), value) != 0;
}
bool CefListValueCToCpp::SetDouble(size_t index, double value) {
  return CEFBIND_CALL(set_double, 0, CIndex(index), value) != 0;
}
bool CefListValueCToCpp::SetString(size_t index, const CefString& value) {
  // The string is only lent for the call, so ownership doesn't change, unlike the counted
  // structures passed above.
  return CEFBIND_CALL(set_string, 0, CIndex(index), value.GetStruct()) != 0;
}

// ---- CefProcessMessage, ours.
namespace {
using M = cef_process_message_t;
CefProcessMessage* Msg(M* self) { return CefProcessMessageCppToC::Get(self); }
int CEF_CALLBACK PmIsValid(M* self) { return Msg(self)->IsValid(); }
int CEF_CALLBACK PmIsReadOnly(M* self) { return Msg(self)->IsReadOnly(); }
M* CEF_CALLBACK PmCopy(M* self) { return ToC(Msg(self)->Copy()); }
cef_string_userfree_t CEF_CALLBACK PmGetName(M* self) { return ToUserFree(Msg(self)->GetName()); }
cef_list_value_t* CEF_CALLBACK PmGetArgumentList(M* self) {
  // The list goes out as a structure of its own with one reference for the caller, separate from
  // the message's count.
  return ToC(Msg(self)->GetArgumentList());
}
}  // namespace

void CefProcessMessageCppToC::Fill(M* s) {
  s->is_valid = &PmIsValid;
  s->is_read_only = &PmIsReadOnly;
  s->copy = &PmCopy;
  s->get_name = &PmGetName;
  s->get_argument_list = &PmGetArgumentList;
}

// ---- CefProcessMessage, theirs.
bool CefProcessMessageCToCpp::IsValid() { return CEFBIND_CALL(is_valid, 0) != 0; }
// As with lists, a missing member means read-only.
bool CefProcessMessageCToCpp::IsReadOnly() { return CEFBIND_CALL(is_read_only, 1) != 0; }
CefRefPtr<CefProcessMessage> CefProcessMessageCToCpp::Copy() {
  return ToCpp<CefProcessMessage>(CEFBIND_CALL(copy, nullptr));
}
CefString CefProcessMessageCToCpp::GetName() { return TakeUserFree(CEFBIND_CALL(get_name, nullptr)); }
CefRefPtr<CefListValue> CefProcessMessageCToCpp::GetArgumentList() {
  return ToCpp<CefListValue>(CEFBIND_CALL(get_argument_list, nullptr));
}

}  // namespace cefbind

// The C++ API's creators, over the bound library.

CefRefPtr<CefListValue> CefListValue::Create() {
  const cefbind::LibraryFunctions* lib = cefbind::Library();
  // Callers must be ready for null: no list can be made until a library is bound.
  if (lib == nullptr) return nullptr;
  return cefbind::ToCpp<CefListValue>(lib->cef_list_value_create());
}

CefRefPtr<CefProcessMessage> CefProcessMessage::Create(const CefString& name) {
  const cefbind::LibraryFunctions* lib = cefbind::Library();
  if (lib == nullptr) return nullptr;
  // `name` is borrowed by the library during the call, while the returned message brings one
  // reference that ToCpp takes over.
  return cefbind::ToCpp<CefProcessMessage>(lib->cef_process_message_create(name.GetStruct()));
}
