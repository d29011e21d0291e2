// VJSONValue on nlohmann-json. A null implementation pointer is the undefined value.
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "zorv/VJSONValue.h"

namespace zorv {
namespace {

typedef nlohmann::json Json;

inline Json* J(void* p) { return static_cast<Json*>(p); }

std::string ToUTF8(const VString& s) {
  std::string out;
  VSize n = s.ToUTF8(nullptr, 0);
  out.resize(n + 1);
  s.ToUTF8(&out[0], n + 1);
  out.resize(n);
  return out;
}

VString FromUTF8(const std::string& s) {
  VString v;
  v.FromUTF8(s.data(), s.size());
  return v;
}

Json NumberJson(double d) {
  if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) <= 9007199254740992.0)
    return Json(static_cast<int64_t>(d));
  return Json(d);
}

bool IsBlank(const std::string& s, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i)
    if (s[i] != ' ' && s[i] != '\t' && s[i] != '\r' && s[i] != '\n') return false;
  return true;
}

}  // namespace

VJSONValue::VJSONValue() : fImpl(nullptr) { VInstrument::CountLive(kLIVE_JSON, +1); }

VJSONValue::VJSONValue(JSONType inType) : VJSONValue() {
  switch (inType) {
    case JSON_null: SetNull(); break;
    case JSON_bool: SetBool(false); break;
    case JSON_number: SetNumber(0); break;
    case JSON_string: SetString(VString()); break;
    case JSON_array: SetArray(); break;
    case JSON_object: SetObject(); break;
    default: break;
  }
}

VJSONValue::VJSONValue(const VString& inString) : VJSONValue() { SetString(inString); }
VJSONValue::VJSONValue(const char* inASCII) : VJSONValue() { SetString(VString(inASCII)); }
VJSONValue::VJSONValue(double inNumber) : VJSONValue() { SetNumber(inNumber); }
VJSONValue::VJSONValue(int inNumber) : VJSONValue() { SetNumber(inNumber); }
VJSONValue::VJSONValue(bool inBool) : VJSONValue() { SetBool(inBool); }

VJSONValue::VJSONValue(const VJSONValue& other) : VObject(other), fImpl(nullptr) {
  VInstrument::CountLive(kLIVE_JSON, +1);
  other.CheckAlive("VJSONValue copy");
  if (other.fImpl) fImpl = new (std::nothrow) Json(*J(other.fImpl));
}

VJSONValue::VJSONValue(VJSONValue&& other) noexcept : VObject(other), fImpl(other.fImpl) {
  VInstrument::CountLive(kLIVE_JSON, +1);
  other.CheckAlive("VJSONValue move");
  other.fImpl = nullptr;
}

VJSONValue::~VJSONValue() {
  CheckAlive("VJSONValue::~VJSONValue");
  delete J(fImpl);
  fImpl = nullptr;
  VInstrument::CountLive(kLIVE_JSON, -1);
}

VJSONValue& VJSONValue::operator=(const VJSONValue& other) {
  CheckAlive("VJSONValue assign");
  other.CheckAlive("VJSONValue assign");
  if (this != &other) {
    Json* copy = other.fImpl ? new (std::nothrow) Json(*J(other.fImpl)) : nullptr;
    delete J(fImpl);
    fImpl = copy;
  }
  return *this;
}

VJSONValue& VJSONValue::operator=(VJSONValue&& other) noexcept {
  CheckAlive("VJSONValue move assign");
  other.CheckAlive("VJSONValue move assign");
  if (this != &other) {
    delete J(fImpl);
    fImpl = other.fImpl;
    other.fImpl = nullptr;
  }
  return *this;
}

JSONType VJSONValue::GetType() const {
  if (!CheckAlive("VJSONValue::GetType") || fImpl == nullptr) return JSON_undefined;
  const Json& j = *J(fImpl);
  switch (j.type()) {
    case Json::value_t::null: return JSON_null;
    case Json::value_t::boolean: return JSON_bool;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return JSON_number;
    case Json::value_t::string: return JSON_string;
    case Json::value_t::array: return JSON_array;
    case Json::value_t::object: return JSON_object;
    default: return JSON_undefined;
  }
}

VError VJSONValue::ParseFromString(const VString& inText, bool) {
  CheckAlive("VJSONValue::ParseFromString");
  std::string text = ToUTF8(inText);
  size_t b = text.find_first_not_of(" \t\r\n");
  if (b != std::string::npos && text.compare(b, 9, "undefined") == 0 && IsBlank(text, b + 9, text.size())) {
    SetUndefined();
    return VE_OK;
  }
  Json parsed = Json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    SetUndefined();
    return VE_JSON_PARSE_ERROR;
  }
  Json* j = new (std::nothrow) Json(std::move(parsed));
  if (j == nullptr) {
    SetUndefined();
    return VE_MEMORY_FULL;
  }
  delete J(fImpl);
  fImpl = j;
  return VE_OK;
}

VError VJSONValue::Stringify(VString& outText, long inOptions) const {
  CheckAlive("VJSONValue::Stringify");
  if (fImpl == nullptr) {
    outText = "undefined";
    return VE_OK;
  }
  int indent = (inOptions & kJSON_PRETTY) ? 2 : -1;
  outText = FromUTF8(J(fImpl)->dump(indent, ' ', false, Json::error_handler_t::replace));
  return VE_OK;
}

VString VJSONValue::GetString() const {
  VString s;
  GetString(s);
  return s;
}

bool VJSONValue::GetString(VString& outString) const {
  if (GetType() != JSON_string) {
    outString.Clear();
    return false;
  }
  outString = FromUTF8(J(fImpl)->get_ref<const std::string&>());
  return true;
}

double VJSONValue::GetNumber() const {
  if (GetType() != JSON_number) return 0;
  return J(fImpl)->get<double>();
}

bool VJSONValue::GetBool() const {
  if (GetType() != JSON_bool) return false;
  return J(fImpl)->get<bool>();
}

VIndex VJSONValue::GetCount() const {
  JSONType t = GetType();
  if (t != JSON_array && t != JSON_object) return 0;
  return static_cast<VIndex>(J(fImpl)->size());
}

VJSONValue VJSONValue::GetElement(VIndex inIndex) const {
  VJSONValue r;
  if (GetType() != JSON_array || inIndex < 0 || static_cast<size_t>(inIndex) >= J(fImpl)->size()) return r;
  r.fImpl = new (std::nothrow) Json((*J(fImpl))[static_cast<size_t>(inIndex)]);
  return r;
}

VJSONValue VJSONValue::GetProperty(const VString& inName) const {
  VJSONValue r;
  if (GetType() != JSON_object) return r;
  auto it = J(fImpl)->find(ToUTF8(inName));
  if (it == J(fImpl)->end()) return r;
  r.fImpl = new (std::nothrow) Json(*it);
  return r;
}

bool VJSONValue::HasProperty(const VString& inName) const {
  if (GetType() != JSON_object) return false;
  return J(fImpl)->contains(ToUTF8(inName));
}

bool VJSONValue::operator==(const VJSONValue& other) const {
  CheckAlive("VJSONValue ==");
  other.CheckAlive("VJSONValue ==");
  if (fImpl == nullptr || other.fImpl == nullptr) return fImpl == other.fImpl;
  return *J(fImpl) == *J(other.fImpl);
}

void VJSONValue::SetUndefined() {
  CheckAlive("VJSONValue::SetUndefined");
  delete J(fImpl);
  fImpl = nullptr;
}

namespace {
void Replace(void*& impl, Json&& value) {
  Json* j = new (std::nothrow) Json(std::move(value));
  delete J(impl);
  impl = j;
}
}  // namespace

void VJSONValue::SetNull() { CheckAlive("VJSONValue::SetNull"); Replace(fImpl, Json(nullptr)); }
void VJSONValue::SetBool(bool inBool) { CheckAlive("VJSONValue::SetBool"); Replace(fImpl, Json(inBool)); }
void VJSONValue::SetNumber(double inNumber) { CheckAlive("VJSONValue::SetNumber"); Replace(fImpl, NumberJson(inNumber)); }
void VJSONValue::SetString(const VString& inString) { CheckAlive("VJSONValue::SetString"); Replace(fImpl, Json(ToUTF8(inString))); }
void VJSONValue::SetArray() { CheckAlive("VJSONValue::SetArray"); Replace(fImpl, Json::array()); }
void VJSONValue::SetObject() { CheckAlive("VJSONValue::SetObject"); Replace(fImpl, Json::object()); }

void VJSONValue::PushBack(const VJSONValue& inElement) {
  if (GetType() != JSON_array) SetArray();
  if (fImpl == nullptr) return;
  inElement.CheckAlive("VJSONValue::PushBack");
  J(fImpl)->push_back(inElement.fImpl ? *J(inElement.fImpl) : Json(nullptr));
}

void VJSONValue::SetProperty(const VString& inName, const VJSONValue& inValue) {
  if (GetType() != JSON_object) SetObject();
  if (fImpl == nullptr) return;
  inValue.CheckAlive("VJSONValue::SetProperty");
  std::string key = ToUTF8(inName);
  if (inValue.fImpl == nullptr) {
    J(fImpl)->erase(key);
  } else {
    (*J(fImpl))[key] = *J(inValue.fImpl);
  }
}

void VJSONValue::DebugDump(VString& ioText) const {
  VString s;
  Stringify(s, kJSON_COMPACT);
  ioText.AppendCString("VJSONValue ");
  ioText.AppendString(s);
}

}  // namespace zorv
