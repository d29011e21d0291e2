// VURL: absolute texts round-trip; scheme and host lowercased; empty and relative texts.
#include <gtest/gtest.h>

#include "toolbox_env.h"

using namespace zorv;
using tbtest::S;
using tbtest::W;

namespace {

TEST(VURLTest, AbsoluteTextsReadBackInAbsoluteForm) {
  struct Case {
    const wchar_t* text;
    const wchar_t* absolute;
  } cases[] = {
      {L"http://a/b", L"http://a/b"},
      {L"file:///web/page.html", L"file:///web/page.html"},
      {L"file:///C:/web/page.html", L"file:///C:/web/page.html"},
      {L"about:blank", L"about:blank"},
      {L"data:text/html,<p>Hi</p>", L"data:text/html,<p>Hi</p>"},
      {L"https://Example.COM:8080/Path?Q=1#Frag", L"https://example.com:8080/Path?Q=1#Frag"},
      {L"HTTP://user:Pw@Host/", L"http://user:Pw@host/"},
      {L"mailto:Someone@Example.com", L"mailto:Someone@Example.com"},
      {L"  http://a/b \r\n", L"http://a/b"},
      {L"", L""},
      {L"page.html", L"page.html"},
      {L"http://a/b c", L"http://a/b c"},        // lenient: nothing is rejected or escaped
      {L"http://a/%zz?<q>", L"http://a/%zz?<q>"},
      {L"http://[::1]:80/x", L"http://[::1]:80/x"},
  };
  for (const auto& c : cases) {
    VURL url(S(c.text), true);
    // Filled beforehand so that a call that leaves the output untouched fails, even in the row
    // that expects an empty text.
    VString out("junk");
    url.GetAbsoluteURL(out, true);
    EXPECT_EQ(W(out), c.absolute) << testing::PrintToString(std::wstring(c.text));
  }
}

TEST(VURLTest, PartsOfAnAbsoluteUrl) {
  // Each part comes back without its delimiters: the host loses user@ and :81, the query starts
  // after '?' and ends before '#'. The one string s is reused, so each getter has to replace what
  // the previous one wrote.
  VURL url(S(L"https://user@Example.com:81/a/b.html?x=1&y#top"), true);
  VString s;
  EXPECT_TRUE(url.IsValid());
  url.GetScheme(s);
  EXPECT_EQ(W(s), L"https");
  url.GetHost(s);
  EXPECT_EQ(W(s), L"example.com");
  url.GetPath(s);
  EXPECT_EQ(W(s), L"/a/b.html");
  url.GetQuery(s);
  EXPECT_EQ(W(s), L"x=1&y");
  url.GetFragment(s);
  EXPECT_EQ(W(s), L"top");
  EXPECT_FALSE(url.IsFileURL());
  EXPECT_TRUE(VURL(S(L"FILE:///x"), true).IsFileURL());
  // The address has colons of its own, so the port can't be found by cutting at the first colon.
  VURL v6(S(L"http://[::1]:80/x"), true);
  v6.GetHost(s);
  EXPECT_EQ(W(s), L"[::1]") << "a port after an IPv6 literal is not part of the host";
  VURL noPath(S(L"http://Host"), true);
  noPath.GetHost(s);
  EXPECT_EQ(W(s), L"host");
  noPath.GetPath(s);
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_EQ(W(noPath.GetAbsoluteURL()), L"http://host") << "no '/' is added";
}

TEST(VURLTest, EmptyAndRelativeTexts) {
  VURL empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_FALSE(empty.IsValid());
  EXPECT_TRUE(empty.GetAbsoluteURL().IsEmpty());
  // A leading '/' without a scheme makes the URL invalid, though not an error: the scheme simply
  // reads as empty.
  VURL rel(S(L"/only/a/path"), true);
  EXPECT_FALSE(rel.IsValid());
  VString s;
  rel.GetScheme(s);
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_FALSE(VURL(S(L"1http://x"), true).IsValid()) << "a scheme starts with a letter";
}

TEST(VURLTest, FromStringAndFromUrl) {
  VURL a(S(L"http://a/"), true);
  a.FromString(S(L"file:///web/page.html"), true);
  EXPECT_EQ(W(a.GetAbsoluteURL()), L"file:///web/page.html");
  VURL b;
  b.FromURL(a);
  EXPECT_EQ(W(b.GetAbsoluteURL()), L"file:///web/page.html");
  // Changing the source after FromURL is what shows that b has its own data.
  a.FromString(S(L""), true);
  EXPECT_EQ(W(b.GetAbsoluteURL()), L"file:///web/page.html") << "a copy, not a share";
  EXPECT_TRUE(a.IsEmpty());
}

}  // namespace
