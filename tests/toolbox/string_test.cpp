// VString: 1-based positions, clamped removal, comparisons, buffer writing.
#include <gtest/gtest.h>

#include "toolbox_env.h"

using namespace zorv;
using tbtest::S;
using tbtest::W;

namespace {

// Pins down the string class mostly through tables of input and expected result, each walked by
// one loop that prints the failing case. Positions count from one and 0 stands for nowhere, both
// for results and for arguments out of range. The later tests cover the raw side: appending by
// count, writing through the buffer followed by Validate, refused capacities and UTF-8 conversion.
// A refused or out-of-range request must leave the content as it was.
struct RemoveCase {
  const wchar_t* text;
  VIndex pos, len;
  const wchar_t* expected;
};

TEST(VStringTest, RemoveCountsFromOneAndStopsAtTheEnd) {
  const RemoveCase cases[] = {
      {L"file:///C:/web/page.html", 9, 3, L"file:///web/page.html"},  // the three units after "file:///"
      {L"file:///a", 9, 3, L"file:///"},                               // fewer than three follow the prefix
      {L"file:///", 9, 3, L"file:///"},                                // none follows
      {L"http://a/b/", 11, 1, L"http://a/b"},                          // Remove(GetLength(), 1): the last unit
      {L"abc", 1, 1, L"bc"},
      {L"abc", 2, 10, L"a"},                                           // past the end: only what is there
      {L"abc", 3, 5, L"ab"},
      {L"abc", 4, 1, L"abc"},                                          // pos beyond the length
      {L"abc", 0, 2, L"abc"},                                          // pos 0 is outside
      {L"abc", 2, 0, L"abc"},
      {L"abc", 2, -1, L"abc"},
      {L"", 1, 1, L""},
  };
  for (const RemoveCase& c : cases) {
    VString s(c.text);
    s.Remove(c.pos, c.len);
    EXPECT_EQ(W(s), c.expected) << "Remove(" << c.pos << ", " << c.len << ") on " << testing::PrintToString(std::wstring(c.text));
    // Removal has to move the terminator along with the text, since callers pass the pointer on as
    // a C string.
    EXPECT_EQ(s.GetCPointer()[s.GetLength()], 0) << "still terminated";
  }
}

struct FindCase {
  const wchar_t* text;
  const wchar_t* what;
  VIndex start;
  bool diacritical;
  VIndex expected;
};

TEST(VStringTest, FindGivesOneBasedPositionsOrZero) {
  // The result counts from the beginning of the text, not from start: "abcabc" searched from 2
  // gives 4. From 5 only "bc" is left, so the answer is 0. An empty search text is never found.
  const FindCase cases[] = {
      {L"<p>loadHTMLStringKzTemp</p>", L"loadHTMLStringKzTemp", 1, false, 4},
      {L"loadHTMLStringKzTemp", L"loadHTMLStringKzTemp", 1, false, 1},
      {L"about:blank", L"loadHTMLStringKzTemp", 1, false, 0},
      {L"abcabc", L"abc", 2, false, 4},
      {L"abcabc", L"abc", 5, false, 0},
      {L"abc", L"", 1, false, 0},
      {L"", L"a", 1, false, 0},
      {L"xLOADhtml", L"loadHTML", 1, false, 2},   // without case when the flag is false
      {L"xLOADhtml", L"loadHTML", 1, true, 0},    // code units when true
      {L"ab", L"abc", 1, false, 0},
  };
  for (const FindCase& c : cases)
    EXPECT_EQ(S(c.text).Find(S(c.what), c.start, c.diacritical), c.expected)
        << testing::PrintToString(std::wstring(c.what)) << " in " << testing::PrintToString(std::wstring(c.text));
}

TEST(VStringTest, GetUniCharIsOneBasedAndZeroOutside) {
  VString s(L"cv");
  EXPECT_EQ(s.GetUniChar(1), L'c');
  EXPECT_EQ(s.GetUniChar(2), L'v');
  EXPECT_EQ(s.GetUniChar(0), 0);
  EXPECT_EQ(s.GetUniChar(3), 0);
  EXPECT_EQ(VString().GetUniChar(1), 0);
}

// An empty affix counts as both prefix and suffix, unlike Find, which gives 0 for empty text. With
// the flag false, case is ignored too: "ABC" begins with "ab", but not when the flag is true.
TEST(VStringTest, PrefixAndSuffixTests) {
  struct Case {
    const wchar_t* text;
    const wchar_t* affix;
    bool diacritical;
    bool begins, ends;
  } cases[] = {
      {L"Chrome_WidgetWin_0", L"Chrome_WidgetWin", false, true, false},
      {L"Chrome_Widget", L"Chrome_WidgetWin", false, false, false},   // shorter than the prefix
      {L"http://a/", L"/", false, false, true},
      {L"/", L"/", false, true, true},
      {L"abc", L"", false, true, true},
      {L"ABC", L"ab", false, true, false},
      {L"ABC", L"ab", true, false, false},
      {L"xBC", L"bc", false, false, true},
      {L"xBC", L"bc", true, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(S(c.text).BeginsWith(S(c.affix), c.diacritical), c.begins) << W(S(c.text)).size();
    EXPECT_EQ(S(c.text).EndsWith(S(c.affix), c.diacritical), c.ends);
  }
}

// Order follows the code unit values: 'A' (0x41) comes before 'a' (0x61), and U+00E9 after 'e'
// (0x65). When one text is the start of the other, the shorter one is smaller.
TEST(VStringTest, RawComparisonsAreCodeUnitExact) {
  struct Case {
    const wchar_t* a;
    const wchar_t* b;
    CompareResult expected;
  } cases[] = {
      {L"undefined", L"undefined", CR_EQUAL},
      {L"http://a/b", L"http://a/b/", CR_SMALLER},   // a trailing '/' differs
      {L"http://A/b", L"http://a/b", CR_SMALLER},    // case differs
      {L"b", L"a", CR_BIGGER},
      {L"", L"", CR_EQUAL},
      {L"", L"a", CR_SMALLER},
      {L"\u00e9", L"e", CR_BIGGER},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(S(c.a).CompareToStringRaw(S(c.b)), c.expected);
    EXPECT_EQ(S(c.a).EqualToStringRaw(S(c.b)), c.expected == CR_EQUAL);
  }
}

TEST(VStringTest, ConstructionFromNullAndAscii) {
  // The casts choose the overload; a bare nullptr would fit both pointer types.
  EXPECT_TRUE(VString(static_cast<const UniChar*>(nullptr)).IsEmpty());
  EXPECT_TRUE(VString(static_cast<const char*>(nullptr)).IsEmpty());
  // With a null pointer the given length of 5 has to be ignored.
  EXPECT_TRUE(VString(static_cast<const UniChar*>(nullptr), 5).IsEmpty());
  EXPECT_EQ(W(VString("Surf Pane")), L"Surf Pane");
  EXPECT_EQ(W(VString(L"abcdef", 3)), L"abc");
  EXPECT_EQ(VString::UniCStringLength(nullptr), 0);
  EXPECT_EQ(VString::UniCStringLength(L"abcd"), 4);
  // Even an empty string hands out a readable pointer, one that leads to a terminator.
  EXPECT_NE(VString().GetCPointer(), nullptr);
  EXPECT_EQ(VString().GetCPointer()[0], 0);
}

TEST(VStringTest, AppendingUnitsAndStrings) {
  VString s("f");
  s.AppendUniChar(L'(');
  // The count decides, not the terminator: the first five units are 1,"a" and xyz is left out.
  s.AppendUniChars(L"1,\"a\"xyz", 5);
  s.AppendUniChars(L"zzz", 0);
  s.AppendUniChars(nullptr, 3);
  s.AppendUniChar(L')');
  EXPECT_EQ(W(s), L"f(1,\"a\")");
  VString path(L"C:\\a");
  path.AppendUniChar(L';');
  // Source and destination are the same string, so the append must still read the old five units
  // if its buffer moves while growing to ten.
  path.AppendString(path);  // appending itself
  EXPECT_EQ(W(path), L"C:\\a;C:\\a;");
}

TEST(VStringTest, WritingThroughTheBufferThenValidate) {
  // The PATH read of the runtime: size with terminator, then the length without it.
  DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0);
  ASSERT_GT(size, 0u);
  VString path;
  UniChar* buf = path.GetCPointerForWrite(static_cast<VIndex>(size));
  ASSERT_NE(buf, nullptr);
  DWORD len = GetEnvironmentVariableW(L"PATH", buf, size);
  // Writing through the pointer does not tell the string its new length; Validate does. On success
  // the API returns the length without the terminator, hence size - 1 below.
  EXPECT_TRUE(path.Validate(static_cast<VIndex>(len)));
  EXPECT_EQ(path.GetLength(), static_cast<VIndex>(size - 1));
  EXPECT_EQ(path.GetCPointer()[path.GetLength()], 0);

  VString keep(L"abc");
  UniChar* b = keep.GetCPointerForWrite(10);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b[0], L'a') << "the content is kept";
  // This overwrites the old terminator at index 3; Validate(4) then makes the new unit part of the
  // string.
  b[3] = L'd';
  EXPECT_TRUE(keep.Validate(4));
  EXPECT_EQ(W(keep), L"abcd");
  EXPECT_FALSE(keep.Validate(-1));
  EXPECT_EQ(keep.GetCPointerForWrite(-1), nullptr);
}

TEST(VStringTest, CapacitiesBeyondTheLimitGiveNullAndChangeNothing) {
  const VIndex limit = VString::kMAX_LENGTH;
  VString s(L"abc");
  // One past the limit, the largest positive 32-bit int, and a negative value: sizes where adding
  // room for a terminator or multiplying by the unit size could go wrong.
  const VIndex tooLarge[] = {limit + 1, 0x7FFFFFFF, -5};
  for (VIndex capacity : tooLarge) {
    EXPECT_EQ(s.GetCPointerForWrite(capacity), nullptr) << capacity;
    EXPECT_EQ(W(s), L"abc") << capacity;
  }
  EXPECT_FALSE(s.Validate(limit)) << "longer than the buffer";
  // The source holds only three units, so the size check must come before any copying, or the copy
  // would read far beyond it.
  s.AppendUniChars(L"xyz", 0x7FFFFFFF);  // would pass the limit: nothing is appended
  EXPECT_EQ(W(s), L"abc");
  EXPECT_NE(s.GetCPointerForWrite(40000), nullptr) << "an ordinary capacity still works";
}

TEST(VStringTest, Utf8RoundTrip) {
  // Four characters needing 1, 2, 3 and 4 bytes in UTF-8, ten in all. The last is a surrogate pair
  // in UTF-16, so the string itself has five units.
  VString s(L"a\u00e9\u20ac\U0001F600");
  char buf[32];
  VSize n = s.ToUTF8(buf, sizeof buf);
  EXPECT_EQ(std::string(buf, n), "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
  VString back;
  back.FromUTF8(buf, n);
  EXPECT_TRUE(back.EqualToStringRaw(s));
  VString bad;
  // The byte ff never occurs in valid UTF-8; it becomes the replacement character U+FFFD and the
  // text before it is kept.
  bad.FromUTF8("a\xff", 2);
  EXPECT_EQ(W(bad), L"a\ufffd");
}

TEST(VStringTest, CopiesAreIndependent) {
  std::vector<VString> list;
  list.push_back(VString("x"));
  list.push_back(list[0]);
  // If the copies shared a buffer, this append would also change the first element.
  list[1].AppendUniChar(L'y');
  EXPECT_EQ(W(list[0]), L"x");
  EXPECT_EQ(W(list[1]), L"xy");
}

}  // namespace
