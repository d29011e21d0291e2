// The matching of URLs against a filter set, and which URLs may reach the system browser.
// No browser starts in this process: only the toolbox and the browser view's own functions.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/system_browser.h"
#include "view/url_filters_cef.h"
#include "zorv/zorv.h"

namespace {

class ToolboxEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_TRUE(zorv::VToolbox::Init(GetModuleHandleW(nullptr))); }
};
const bool kToolbox = (::testing::AddGlobalTestEnvironment(new ToolboxEnvironment), true);

std::string Narrow(const zorv::VString& text) {
  std::string out;
  for (zorv::VIndex i = 1; i <= text.GetLength(); ++i) {
    const wchar_t c = text.GetUniChar(i);
    out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  }
  return out;
}

struct Set {
  URLPatternList patterns;
  URLFilterFlagList flags;
};

Set Make(std::initializer_list<std::pair<const wchar_t*, bool>> entries) {
  Set s;
  for (const auto& e : entries) {
    s.patterns.push_back(zorv::VString(e.first));
    s.flags.push_back(e.second);
  }
  return s;
}

zorv::VCollator* Collator() { return zorv::VTask::GetCurrentIntlManager()->GetCollator(); }

struct MatchCase {
  const char* what;
  Set set;
  const wchar_t* url;
  bool filtered;
};

// The matching table: each row a set, a URL and whether the set catches it. Every row runs with
// the collator's wildcard set to '?' beforehand: the match uses '*' all the same (a '?' in a
// pattern is then an ordinary character) and '?' is back afterwards.
TEST(MatchURLFilters, DecidesByTheLastMatchingPattern) {
  const Set kAllThenWord = Make({{L"*", true}, {L"*ads*", false}});
  const Set kWordThenAll = Make({{L"*ads*", false}, {L"*", true}});
  const MatchCase cases[] = {
      {"empty set", Set{}, L"http://a.test/", false},
      {"empty set, empty URL", Set{}, L"", false},
      {"no pattern matches: passes", Make({{L"http://b.test/*", false}}), L"http://a.test/x", false},
      {"the whole URL must match", Make({{L"a.test", false}}), L"http://a.test", false},
      {"exact pattern", Make({{L"http://a.test/page", false}}), L"http://a.test/page", true},
      // One trailing '/' of the URL is dropped, the pattern is used as stored.
      {"URL '/' dropped, pattern without it", Make({{L"http://a.test", false}}), L"http://a.test/", true},
      {"URL '/' dropped, pattern with it", Make({{L"http://a.test/", false}}), L"http://a.test/", false},
      {"only one '/' dropped", Make({{L"http://a.test/", false}}), L"http://a.test//", true},
      {"only one '/' dropped, short pattern", Make({{L"http://a.test", false}}), L"http://a.test//", false},
      {"a lone '/' URL", Make({{L"", false}}), L"/", true},
      // The lone wildcard first and last.
      {"all, then word: the word is caught", kAllThenWord, L"http://x.test/ads/1", true},
      {"all, then word: others pass", kAllThenWord, L"http://x.test/news", false},
      {"word, then all: the lone wildcard decides", kWordThenAll, L"http://x.test/ads/1", false},
      {"word, then all: others pass", kWordThenAll, L"http://x.test/news", false},
      {"word between wildcards at the very start", Make({{L"*ads*", false}}), L"ads", true},
      {"part of the word only", Make({{L"*ads*", false}}), L"http://x.test/ad/s", false},
      {"a later allow wins", Make({{L"*a.test*", false}, {L"*a.test/ok*", true}}), L"http://a.test/ok/1", false},
      {"the earlier block stands", Make({{L"*a.test*", false}, {L"*a.test/ok*", true}}), L"http://a.test/no", true},
      {"a later block wins", Make({{L"*a.test/ok*", true}, {L"*a.test*", false}}), L"http://a.test/ok/1", true},
      {"allow flags alone never catch", Make({{L"*", true}, {L"*a*", true}}), L"http://a.test/", false},
      // Case, as the collator compares without diacritical: case does not count, accents do.
      {"case does not count", Make({{L"HTTP://A.TEST/*", false}}), L"http://a.test/Page", true},
      {"accents count", Make({{L"*caf\u00e9*", false}}), L"http://a.test/cafe", false},
      {"accent matched", Make({{L"*CAF\u00c9*", false}}), L"http://a.test/caf\u00e9", true},
      // The exemption word, anywhere and in any case (the toolbox's Find without diacritical).
      {"exempt in the query", Make({{L"*", false}}), L"https://blocked.test/?loadHTMLStringKzTemp", false},
      {"exempt at the start", Make({{L"*", false}}), L"loadHTMLStringKzTemp://x", false},
      {"exempt in the host", Make({{L"*", false}}), L"http://loadhtmlstringkztemp.test/", false},
      {"exempt in capitals", Make({{L"*", false}}), L"http://a.test/LOADHTMLSTRINGKZTEMP", false},
      {"exempt from an exact pattern", Make({{L"http://a.test/loadHTMLStringKzTemp", false}}),
       L"http://a.test/loadHTMLStringKzTemp", false},
      {"a part of the word is no exemption", Make({{L"*", false}}), L"http://a.test/loadHTMLStringKzTem", true},
      // Odd patterns.
      {"empty pattern matches only the empty URL", Make({{L"", false}}), L"http://a.test/", false},
      {"empty pattern, empty URL", Make({{L"", false}}), L"", true},
      {"only wildcards", Make({{L"***", false}}), L"http://a.test/", true},
      {"the old wildcard is an ordinary unit", Make({{L"http://a.test/?", false}}), L"http://a.test/x", false},
      {"the old wildcard matched as itself", Make({{L"http://a.test/?", false}}), L"http://a.test/?", true},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.what);
    Collator()->SetWildChar('?');
    EXPECT_EQ(MatchURLFilters(zorv::VString(c.url), c.set.patterns, c.set.flags), c.filtered)
        << Narrow(zorv::VString(c.url));
    EXPECT_EQ(Collator()->GetWildChar(), L'?') << "the collator's wildcard was not put back";
  }
  Collator()->SetWildChar('*');
}

// The wildcard is put back for each set, also when matching several in a row, and the sets are
// chosen by the flag: the external set for true, the navigation set for false.
TEST(MatchURLFilters, FilterObjectPicksTheSetAndRestoresTheWildcard) {
  XWebURLFilters filters;
  Set navigation = Make({{L"*blocked*", false}});
  Set external = Make({{L"*outside*", false}});
  filters.SetNavigationFilters(navigation.patterns, navigation.flags);
  filters.SetExternalFilters(external.patterns, external.flags);
  Collator()->SetWildChar('#');
  EXPECT_TRUE(filters.IsURLFiltered(zorv::VString("http://a.test/blocked"), false));
  EXPECT_FALSE(filters.IsURLFiltered(zorv::VString("http://a.test/blocked"), true));
  EXPECT_FALSE(filters.IsURLFiltered(zorv::VString("http://a.test/outside"), false));
  EXPECT_TRUE(filters.IsURLFiltered(zorv::VString("http://a.test/outside"), true));
  EXPECT_EQ(Collator()->GetWildChar(), L'#');
  Collator()->SetWildChar('*');
}

// ---------------------------------------------------------------------------------------------
// The system browser.

std::vector<std::wstring>* sLaunched = nullptr;
void Record(const wchar_t* url) { sLaunched->push_back(url); }

// Only http, https and mailto URLs reach the launcher, in any letter case, and exactly as given;
// a file URL, a UNC-like path, custom protocols, an empty and a relative URL never do.
TEST(SystemBrowser, OnlyWebAndMailURLsAreLaunched) {
  struct Case {
    const wchar_t* url;
    bool launched;
  } cases[] = {
      {L"http://a.test/page?q=1", true},
      {L"https://a.test/", true},
      {L"mailto:someone@a.test", true},
      {L"HTTP://A.TEST/", true},
      {L"HtTpS://a.test/", true},
      {L"MailTo:someone@a.test", true},
      {L"file:///C:/Windows/System32/calc.exe", false},
      {L"FILE:///C:/x.exe", false},
      {L"File://server/share/x.exe", false},
      {L"\\\\server\\share\\x.exe", false},
      {L"//server/share/x.exe", false},
      {L"C:\\Windows\\System32\\calc.exe", false},
      {L"ms-settings:display", false},
      {L"search-ms:query=x", false},
      {L"foo:bar", false},
      {L"myapp://open?x=1", false},
      {L"https-x://a.test/", false},
      {L"javascript:alert(1)", false},
      {L"", false},
      {L"relative/page.html", false},
      {L"mailto", false},
      {L" http://a.test/", false},
      {L"\x01http://a.test/", false},
  };
  std::vector<std::wstring> launched;
  sLaunched = &launched;
  SystemBrowserLauncher previous = SetSystemBrowserLauncher(&Record);
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(zorv::VString(c.url)));
    launched.clear();
    EXPECT_EQ(IsURLForSystemBrowser(zorv::VString(c.url)), c.launched);
    EXPECT_EQ(OpenURLInSystemBrowser(CefString(c.url)), c.launched);
    if (c.launched) {
      ASSERT_EQ(launched.size(), 1u);
      EXPECT_EQ(launched[0], c.url);
    } else {
      EXPECT_TRUE(launched.empty());
    }
  }
  SetSystemBrowserLauncher(previous);
  sLaunched = nullptr;
}

}  // namespace
