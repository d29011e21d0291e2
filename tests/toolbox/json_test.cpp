// VJSONValue: undefined when made, kinds, parsing (and what a failed parse leaves), Stringify.
#include <gtest/gtest.h>

#include "toolbox_env.h"

using namespace zorv;
using tbtest::S;
using tbtest::W;

namespace {

// Checks what a JSON value holds when it is made, parsed, built up, copied or reset, mostly by
// turning it back into text. Parsing replaces the contents of an existing value, and a failed
// parse leaves it undefined. The numeric kinds are compared as plain integers in the first test,
// which fixes their values: 7 for undefined and 3 for a string.
TEST(VJSONValueTest, NewValueIsUndefinedKindSeven) {
  VJSONValue v;
  EXPECT_EQ(static_cast<int>(v.GetType()), 7);
  EXPECT_TRUE(v.IsUndefined());
  VString s;
  v.Stringify(s, 1);
  EXPECT_EQ(W(s), L"undefined");
  EXPECT_EQ(static_cast<int>(VJSONValue(S(L"x")).GetType()), 3);
}

TEST(VJSONValueTest, ParseAndStringifyTable) {
  struct Case {
    const wchar_t* text;
    JSONType type;
    const wchar_t* compact;
  } cases[] = {
      {L"\"quoted \\\"text\\\"\"", JSON_string, L"\"quoted \\\"text\\\"\""},
      {L"  42 ", JSON_number, L"42"},
      {L"-1.5", JSON_number, L"-1.5"},
      {L"true", JSON_bool, L"true"},
      {L"null", JSON_null, L"null"},
      {L"[1, \"a\", {\"k\": [true]}]", JSON_array, L"[1,\"a\",{\"k\":[true]}]"},
      {L"{\"b\":1,\"a\":2}", JSON_object, L"{\"a\":2,\"b\":1}"},
      {L"\"\u00e9\u20ac\"", JSON_string, L"\"\u00e9\u20ac\""},
      {L"\"line\\nbreak\"", JSON_string, L"\"line\\nbreak\""},
      {L"undefined", JSON_undefined, L"undefined"},
  };
  // The compact text is not always the input: blanks go, and object members come out sorted by
  // name, so b before a turns into a before b.
  for (const auto& c : cases) {
    VJSONValue v;
    EXPECT_EQ(v.ParseFromString(S(c.text), false), VE_OK) << testing::PrintToString(std::wstring(c.text));
    EXPECT_EQ(v.GetType(), c.type);
    VString out;
    EXPECT_EQ(v.Stringify(out, 1), VE_OK);
    EXPECT_EQ(W(out), c.compact);
    // The output is parsed again and compared as a value, which catches text that looks right but
    // no longer means the same.
    VJSONValue again;
    again.ParseFromString(out, false);
    EXPECT_TRUE(again == v) << "round trip of " << testing::PrintToString(std::wstring(c.compact));
  }
}

TEST(VJSONValueTest, FailedParseLeavesUndefinedAndAnError) {
  const wchar_t* bad[] = {L"", L"   ", L"{", L"[1,]", L"'single'", L"tru", L"1 2", L"{\"a\":1} x", L"undefinedx"};
  for (const wchar_t* text : bad) {
    // Starting from a string shows that the failed parse clears the old contents; a new value
    // would be undefined anyway.
    VJSONValue v(S(L"was a string"));
    EXPECT_EQ(v.ParseFromString(S(text), false), VE_JSON_PARSE_ERROR) << testing::PrintToString(std::wstring(text));
    EXPECT_TRUE(v.IsUndefined());
  }
}

TEST(VJSONValueTest, GetStringAndSetUndefined) {
  VJSONValue v;
  v.ParseFromString(S(L"\"Hello\""), false);
  EXPECT_EQ(W(v.GetString()), L"Hello");
  // Filled beforehand, so the checks show that a successful call replaces the text and that a
  // failed one empties it.
  VString out("x");
  EXPECT_TRUE(v.GetString(out));
  EXPECT_EQ(W(out), L"Hello");
  v.SetUndefined();
  EXPECT_TRUE(v.IsUndefined());
  EXPECT_FALSE(v.GetString(out));
  EXPECT_TRUE(out.IsEmpty());
  // A number is not converted: asking it for its string gives an empty one.
  EXPECT_TRUE(VJSONValue(3.0).GetString().IsEmpty());
}

TEST(VJSONValueTest, BuildingArraysAndObjects) {
  // It starts out undefined; the first value pushed turns it into an array.
  VJSONValue args;
  args.PushBack(VJSONValue(1));
  args.PushBack(VJSONValue("a"));
  args.PushBack(VJSONValue());  // undefined in an array: null
  VJSONValue obj;
  obj.SetProperty(S(L"list"), args);
  obj.SetProperty(S(L"gone"), VJSONValue());  // undefined property: left out
  obj.SetProperty(S(L"ok"), VJSONValue(true));
  VString out;
  obj.Stringify(out, 1);
  EXPECT_EQ(W(out), L"{\"list\":[1,\"a\",null],\"ok\":true}");
  // The undefined property was never stored, so only "list" and "ok" are counted.
  EXPECT_EQ(obj.GetCount(), 2);
  // Elements are counted from 0, so element 1 is the "a".
  EXPECT_EQ(obj.GetProperty(S(L"list")).GetElement(1).GetString().GetLength(), 1);
  EXPECT_TRUE(obj.GetProperty(S(L"none")).IsUndefined());
  // Reading past the end gives an undefined value, as reading an unknown property does.
  EXPECT_TRUE(args.GetElement(9).IsUndefined());
  VJSONValue pretty;
  pretty.ParseFromString(S(L"[1]"), false);
  pretty.Stringify(out, kJSON_PRETTY);
  EXPECT_EQ(W(out), L"[\n  1\n]");
}

TEST(VJSONValueTest, CopiesAreDeep) {
  VJSONValue a;
  a.ParseFromString(S(L"{\"k\":1}"), false);
  VJSONValue b(a);
  // Changing the copy must not reach the source, so the two values of k are read from both sides.
  b.SetProperty(S(L"k"), VJSONValue(2));
  EXPECT_EQ(a.GetProperty(S(L"k")).GetNumber(), 1);
  EXPECT_EQ(b.GetProperty(S(L"k")).GetNumber(), 2);
  // Both elements are copies of one value; resetting the first must leave the second as it was.
  std::vector<VJSONValue> list(2, a);
  list[0].SetUndefined();
  EXPECT_FALSE(list[1].IsUndefined());
}

}  // namespace
