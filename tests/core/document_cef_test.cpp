// The web-area document end to end: made by the area plug-in after CEF started, its view (with
// its real browser implementation) placed in a host window and finalized, driven through the
// document, then released. Runs in a process of its own (CEF starts once per process).
#include <gtest/gtest.h>

#include <string>

#include "component/web_area_document.h"
#include "tests/view/view_harness.h"
#include "zorv/zorv.h"

namespace {

using view_test::HostWindow;
using view_test::PumpUntil;
using view_test::Runtime;
using zorv::VString;
using zorv::VURL;

URLPatternList Patterns(std::initializer_list<const char*> texts) {
  URLPatternList out;
  for (const char* t : texts) out.push_back(VString(t));
  return out;
}

// Everything a document leaves behind once released and its browser closed.
struct Leftovers {
  long objects, frames, impls;
  int childWindows;
  bool operator==(const Leftovers& o) const {
    return objects == o.objects && frames == o.frames && impls == o.impls &&
           childWindows == o.childWindows;
  }
};

Leftovers Count() {
  return {zorv::VInstrument::GetLiveCount(zorv::kLIVE_OBJECT),
          zorv::VInstrument::GetLiveCount(zorv::kLIVE_FRAME), XWebViewCEF::GetLiveCount(),
          view_test::CountWindowsOfClass(L"CEF_childView")};
}

std::ostream& operator<<(std::ostream& out, const Leftovers& l) {
  return out << "{objects " << l.objects << ", frames " << l.frames << ", impls " << l.impls
             << ", child windows " << l.childWindows << "}";
}

// One document driven from creation to release in a host window.
void DriveOneDocument(HostWindow& host) {
  Leftovers before = Count();
  CSurfpaneCEF* document = Runtime::Plugin()->CreateAreaDocument();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->GetComponentType(), 0x77656232u);

  ASSERT_TRUE(document->CreateView());
  document->SetOption(1, true);
  document->SetOption(3, true);
  document->SetOption(100, true);   // also turns 102 on
  document->SetOption(104, true);
  document->SetOption(105, false);
  document->SetNavigationFilters(Patterns({"*blocked*", "*a*", "*b*"}), {false, true});
  document->SetExternalFilters(Patterns({"*external*"}), {false});
  EXPECT_FALSE(document->LoadURL(VURL(VString("http://early.test/"), true)));
  EXPECT_TRUE(document->GetOption(100));
  EXPECT_TRUE(document->GetOption(102));

  // The host places the view and finalizes it through the toolbox.
  VWebView* view = static_cast<VWebView*>(static_cast<zorv::CAreaDocument*>(document)->GetView());
  view->SetParent(host.Content());
  view->FinalizeInit();
  EXPECT_EQ(view_test::CountWindowsOfClass(L"CEF_childView"), before.childWindows + 1);
  // The browser comes later, from CEF's work on the host's loop: until then there is none.
  EXPECT_EQ(document->GetBrowserIdentifier(), -1);

  // The CEF implementation's constant answers come back through the ids, whatever was set.
  EXPECT_FALSE(document->GetOption(1));
  EXPECT_FALSE(document->GetOption(3));
  EXPECT_TRUE(document->GetOption(2));
  EXPECT_TRUE(document->GetOption(102));
  EXPECT_TRUE(document->GetOption(104));
  EXPECT_FALSE(document->GetOption(105));
  EXPECT_TRUE(document->GetOption(103));

  // The navigation set was emptied by its mismatched counts before it was handed over; the
  // external set arrived whole. The browser view answers both (over lists that held something).
  URLPatternList patterns = Patterns({"unanswered"});
  URLFilterFlagList flags = {true};
  document->GetNavigationFilters(patterns, flags);
  EXPECT_TRUE(patterns.empty()) << "the browser view did not answer";
  EXPECT_TRUE(flags.empty());
  patterns = Patterns({"unanswered", "too"});
  flags = {true, true};
  document->GetExternalFilters(patterns, flags);
  ASSERT_EQ(patterns.size(), 1u);
  EXPECT_TRUE(patterns[0] == VString("*external*"));
  EXPECT_EQ(flags, URLFilterFlagList{false});

  // Options set once the view is initialised: the stored ones read back as set, the constant
  // ones keep their constants.
  document->SetOption(101, false);
  document->SetOption(104, false);
  document->SetOption(105, true);
  document->SetOption(2, false);
  document->SetOption(102, false);
  EXPECT_FALSE(document->GetOption(101));
  EXPECT_FALSE(document->GetOption(104));
  EXPECT_TRUE(document->GetOption(105));
  EXPECT_TRUE(document->GetOption(2));
  EXPECT_TRUE(document->GetOption(102));
  EXPECT_FALSE(view->GetDropEnabled());

  ASSERT_TRUE(PumpUntil([&] { return document->GetBrowserIdentifier() != -1; }));
  EXPECT_TRUE(document->LoadURL(VURL(VString("about:blank"), true)));

  document->Release();
  EXPECT_TRUE(view_test::WaitForAllClosed());
  Leftovers after = Count();
  EXPECT_EQ(after.impls, before.impls);
  EXPECT_EQ(after.frames, before.frames);
  EXPECT_EQ(after.childWindows, before.childWindows);
}

// The first browser of the process also makes process-wide objects that stay; a second document
// driven the same way must leave nothing at all behind.
TEST(DocumentWithBrowser, OptionsAndFiltersSetBeforeFinalizeReachTheBrowserView) {
  HostWindow host;
  DriveOneDocument(host);
  Leftovers steady = Count();
  DriveOneDocument(host);
  EXPECT_EQ(Count(), steady);
}

TEST(DocumentWithBrowser, AViewNeverFinalizedMakesNoWindowAndGoesWithTheDocument) {
  HostWindow host;
  Leftovers before = Count();
  CSurfpaneCEF* document = Runtime::Plugin()->CreateAreaDocument();
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(document->CreateView());
  static_cast<zorv::CAreaDocument*>(document)->GetView()->SetParent(host.Content());
  EXPECT_EQ(document->GetBrowserIdentifier(), -1);
  EXPECT_EQ(view_test::CountWindowsOfClass(L"CEF_childView"), before.childWindows);
  document->Release();
  EXPECT_EQ(Count(), before);
}

}  // namespace
