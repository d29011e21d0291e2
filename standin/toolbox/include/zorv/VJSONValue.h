// zorv toolbox: VJSONValue, a JSON value (backed by nlohmann-json inside the toolbox).
//
// Documented choices:
// - A new value is undefined. Kinds: 0 null, 1 bool, 2 number, 3 string, 4 array, 5 object,
//   7 undefined (6 is not used).
// - ParseFromString(text, flag) parses a whole JSON text (any kind at the top level; surrounding
//   white space allowed). On success the value is replaced and VE_OK returned. On failure the
//   value is made undefined and VE_JSON_PARSE_ERROR returned. The text "undefined" parses to
//   undefined (with VE_OK), so that Stringify and ParseFromString round-trip every value. The
//   flag is not used.
// - Stringify(out, options) gives the compact JSON text (no white space; strings quoted and
//   escaped, non-ASCII characters kept as they are). Undefined gives the text "undefined".
//   Option bit 1 (kJSON_COMPACT) is the default layout; option bit 2 (kJSON_PRETTY) indents by
//   two spaces. Numbers that are whole and within 2^53 are written without a fraction.
// - Undefined inside an array is stored as null, inside an object the property is left out
//   (as JavaScript's JSON.stringify does).
// - GetString gives the string of a string value and the empty text for every other kind.
#ifndef ZORV_VJSONVALUE_H
#define ZORV_VJSONVALUE_H

#include "zorv/VString.h"

namespace zorv {

enum JSONType {
  JSON_null = 0,
  JSON_bool = 1,
  JSON_number = 2,
  JSON_string = 3,
  JSON_array = 4,
  JSON_object = 5,
  JSON_undefined = 7
};

const long kJSON_COMPACT = 1;
const long kJSON_PRETTY = 2;

class ZORV_API VJSONValue : public VObject {
 public:
  VJSONValue();                               // undefined
  explicit VJSONValue(JSONType inType);       // null, false, 0, "", [], {} or undefined
  explicit VJSONValue(const VString& inString);
  explicit VJSONValue(const char* inASCII);
  explicit VJSONValue(double inNumber);
  explicit VJSONValue(int inNumber);
  explicit VJSONValue(bool inBool);
  VJSONValue(const VJSONValue& other);
  VJSONValue(VJSONValue&& other) noexcept;
  ~VJSONValue() override;
  VJSONValue& operator=(const VJSONValue& other);
  VJSONValue& operator=(VJSONValue&& other) noexcept;

  JSONType GetType() const;
  bool IsUndefined() const { return GetType() == JSON_undefined; }
  bool IsNull() const { return GetType() == JSON_null; }
  bool IsString() const { return GetType() == JSON_string; }

  VError ParseFromString(const VString& inText, bool inFlag = false);
  VError Stringify(VString& outText, long inOptions = kJSON_COMPACT) const;

  // Reading.
  VString GetString() const;
  bool GetString(VString& outString) const;   // false (out emptied) when not a string
  double GetNumber() const;                   // 0 when not a number
  bool GetBool() const;                       // false when not a bool
  VIndex GetCount() const;                    // elements of an array, properties of an object
  VJSONValue GetElement(VIndex inIndex) const;           // 0-based; undefined outside
  VJSONValue GetProperty(const VString& inName) const;   // undefined when absent
  bool HasProperty(const VString& inName) const;
  bool operator==(const VJSONValue& other) const;
  bool operator!=(const VJSONValue& other) const { return !(*this == other); }

  // Writing.
  void SetUndefined();
  void SetNull();
  void SetBool(bool inBool);
  void SetNumber(double inNumber);
  void SetString(const VString& inString);
  void SetArray();                            // empty array
  void SetObject();                           // empty object
  // Makes the value an array first when it is not one.
  void PushBack(const VJSONValue& inElement);
  // Makes the value an object first when it is not one.
  void SetProperty(const VString& inName, const VJSONValue& inValue);

  void DebugDump(VString& ioText) const override;

 private:
  void* fImpl;  // the toolbox's JSON document; null means undefined
};

}  // namespace zorv

#endif
