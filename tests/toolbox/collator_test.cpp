// VCollator: whole-text wildcard matching, the case rule, the per-task wildcard.
#include <gtest/gtest.h>

#include "toolbox_env.h"

using namespace zorv;
using tbtest::S;

namespace {

// Checks how the collator matches a text against a wildcard pattern, first over a table of pairs
// with '*' and then with another wildcard unit. Both tests retain the collator of the current
// task's manager. Its wildcard setting stays in that collator after a test ends, so each test puts
// the setting back before it releases its reference. The helper measures both strings and hands
// over explicit lengths; by default it asks for the comparison that ignores case.
bool Like(VCollator* c, const wchar_t* text, const wchar_t* pattern, bool diacritical = false) {
  return c->EqualString_Like(text, VString::UniCStringLength(text), pattern, VString::UniCStringLength(pattern),
                             diacritical);
}

TEST(VCollatorTest, WildcardStandsForAnyRunAndTheWholeTextMustMatch) {
  VCollator* c = VTask::GetCurrentIntlManager()->RetainCollator();
  ASSERT_NE(c, nullptr);
  // The patterns below are written for '*', so the test sets it itself and keeps the earlier value
  // to restore at the end.
  UniChar saved = c->GetWildChar();
  c->SetWildChar(L'*');
  struct Case {
    const wchar_t* text;
    const wchar_t* pattern;
    bool match;
  } cases[] = {
      {L"http://any/thing", L"*", true},
      {L"", L"*", true},
      {L"", L"", true},
      {L"a", L"", false},
      {L"http://x/word/y", L"*word*", true},
      {L"http://x/wor/y", L"*word*", false},
      {L"word", L"*word*", true},                      // empty runs
      {L"http://a/b", L"http://a/b", true},
      {L"http://a/b/c", L"http://a/b", false},         // the whole text
      {L"xhttp://a/b", L"http://a/b", false},
      {L"http://a.example.com/x", L"http://*.example.com/*", true},
      {L"http://example.com/x", L"http://*.example.com/*", false},
      {L"aXbXc", L"a*b*c", true},
      {L"abcbc", L"a*bc", true},                       // needs backtracking
      {L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", L"*a*a*a*a*a*a*b", true},
      {L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", L"*a*a*a*a*a*a*b", false},
      {L"HTTP://A/B", L"http://a/*", true},            // case does not count with false
      {L"http://\u00e9/", L"http://e/", false},        // diacritics count
  };
  // Two rows need more than a first fit. In "abcbc" like "a*bc" the star has to take "bc" so that
  // the last "bc" ends the text. The row of a's without a b must fail however the stars divide the
  // run.
  for (const auto& k : cases)
    EXPECT_EQ(Like(c, k.text, k.pattern), k.match)
        << testing::PrintToString(std::wstring(k.text)) << " like " << testing::PrintToString(std::wstring(k.pattern));
  EXPECT_FALSE(Like(c, L"HTTP://A/B", L"http://a/*", true)) << "code units with true";
  // A null text of length 0 counts as an empty text, which a lone wildcard matches.
  EXPECT_TRUE(c->EqualString_Like(nullptr, 0, L"*", 1, false));
  c->SetWildChar(saved);
  c->Release();
}

TEST(VCollatorTest, WildcardIsReadAndSetPerTask) {
  VCollator* c = VTask::GetCurrentIntlManager()->RetainCollator();
  EXPECT_EQ(c->GetWildChar(), L'*') << "default wildcard";
  c->SetWildChar(L'@');
  EXPECT_TRUE(Like(c, L"abc", L"a@"));
  EXPECT_FALSE(Like(c, L"abc", L"a*"));
  EXPECT_TRUE(Like(c, L"a*", L"a*")) << "a '*' is an ordinary unit now";
  // Another task has a collator of its own.
  VTask* worker = tbtest::App().StartTask("collator", false);
  ASSERT_NE(worker, nullptr);
  UniChar seen = 0;
  VCollator* other = nullptr;
  // The last argument makes the call wait for the worker, so the locals captured by reference are
  // filled before they are read.
  ASSERT_TRUE(host::HostApp::RunOnTask(worker, [&]() {
    other = VTask::GetCurrentIntlManager()->GetCollator();
    seen = other->GetWildChar();
  }, true));
  EXPECT_EQ(seen, L'*');
  EXPECT_NE(other, c);
  tbtest::App().EndTask(worker);
  // The main task's collator lives on, so a later reader of the default must find '*' again.
  c->SetWildChar(L'*');
  c->Release();
}

}  // namespace
