// The history snapshot and the filter sets: 1-based reads, references, release order and the
// count rule of a filter set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/url_filters.h"
#include "component/url_history.h"
#include "tests/core/recording_web_view_impl.h"

namespace {

zorv::VURL MakeURL(const char* text) { return zorv::VURL(zorv::VString(text), true); }

// Holds plain string copies, so a comparison does not depend on the element staying alive.
struct Entry {
  std::string url, title;
};

// The getters fill objects owned by the caller and the reference count is not touched. The element
// must not be null.
Entry Read(IURLHistoryElement* element) {
  zorv::VURL url;
  zorv::VString title;
  element->GetURL(url);
  element->GetTitle(title);
  return {URLText(url), ToUTF8(title)};
}

TEST(URLHistoryList, NewListIsEmptyWithOneReference) {
  VURLHistoryList* list = new VURLHistoryList();
  EXPECT_EQ(list->GetCount(), 0);
  // With no elements even the first valid position, 1, is outside the range.
  EXPECT_EQ(list->GetNthElement(1), nullptr);
  EXPECT_EQ(list->GetNthElement(0), nullptr);
  EXPECT_EQ(static_cast<IURLHistoryList*>(list)->GetRefCount(), 1);
  // Release returns the count that remains. Zero means the list is gone, so the pointer must not
  // be used after this.
  EXPECT_EQ(static_cast<IURLHistoryList*>(list)->Release(nullptr), 0);
}

TEST(URLHistoryList, ReadsAreOneBasedAndOutsideGiveNull) {
  // Taken before the list exists, so the comparison at the end covers the list and both elements.
  long objectsBefore = zorv::VInstrument::GetLiveCount(zorv::kLIVE_REFCOUNTABLE);
  IURLHistoryList* list = new VURLHistoryList();
  list->AddElement(MakeURL("http://one.test/a"), zorv::VString("One"));
  list->AddElement(MakeURL("http://two.test/b"), zorv::VString("Two"));
  ASSERT_EQ(list->GetCount(), 2);

  // Valid positions run from 1 to the count, both included. With two elements, 3 is the first
  // position past the end, while 0 and -1 lie below the start; the last three rows expect null.
  struct Case {
    int n;
    bool present;
    Entry expected;
  } cases[] = {
      {1, true, {"http://one.test/a", "One"}},
      {2, true, {"http://two.test/b", "Two"}},
      {0, false, {}},
      {-1, false, {}},
      {3, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    IURLHistoryElement* element = list->GetNthElement(c.n);
    // Has to stop the test on a mismatch, because Read would otherwise go through a null element.
    ASSERT_EQ(element != nullptr, c.present);
    if (!c.present) continue;
    Entry e = Read(element);
    EXPECT_EQ(e.url, c.expected.url);
    EXPECT_EQ(e.title, c.expected.title);
  }
  list->Release(nullptr);
  EXPECT_EQ(zorv::VInstrument::GetLiveCount(zorv::kLIVE_REFCOUNTABLE), objectsBefore);
}

TEST(URLHistoryList, GetNthElementAddsNoReferenceAndARetainedElementOutlivesTheList) {
  long countedBefore = zorv::VInstrument::GetLiveCount(zorv::kLIVE_REFCOUNTABLE);
  IURLHistoryList* list = new VURLHistoryList();
  list->AddElement(MakeURL("http://keep.test/"), zorv::VString("Keep"));
  list->AddElement(MakeURL("http://drop.test/"), zorv::VString("Drop"));
  IURLHistoryElement* kept = list->GetNthElement(1);
  // The single reference is the list's own. A caller that wants the element to outlive the list
  // has to retain it.
  EXPECT_EQ(kept->GetRefCount(), 1);
  EXPECT_EQ(list->GetNthElement(1)->GetRefCount(), 1);  // a second read adds nothing either

  // Must come before the list is released. The kept element goes from 1 to 2 and falls back to 1
  // when the list drops its reference, while the other goes from 1 to 0 and disappears.
  kept->Retain(nullptr);
  list->Release(nullptr);
  // The list and the element nobody kept are gone; the retained one lives on.
  EXPECT_EQ(zorv::VInstrument::GetLiveCount(zorv::kLIVE_REFCOUNTABLE), countedBefore + 1);
  EXPECT_EQ(kept->GetRefCount(), 1);
  EXPECT_EQ(Read(kept).url, "http://keep.test/");
  kept->Release(nullptr);
  EXPECT_EQ(zorv::VInstrument::GetLiveCount(zorv::kLIVE_REFCOUNTABLE), countedBefore);
}

// Elements that note when their last reference goes, to see the order of the list's releases.
std::vector<std::string> gReleased;

class NotingElement : public VURLHistoryElement {
 public:
  explicit NotingElement(const char* title) { SetTitle(zorv::VString(title)); }

 protected:
  // Notes the title before calling the base handler, since the object must not be read once that
  // handler has disposed of it.
  void DoOnRefCountZero() override {
    zorv::VString title;
    GetTitle(title);
    gReleased.push_back(ToUTF8(title));
    VURLHistoryElement::DoOnRefCountZero();
  }
};

// AddElement takes a URL and a title, so it cannot put a noting element in. Adopt pushes one
// straight into the list's storage without retaining it, which hands the creation reference over
// to the list.
class NotingList : public VURLHistoryList {
 public:
  void Adopt(VURLHistoryElement* element) { fElements.push_back(element); }
};

TEST(URLHistoryList, ReleasesItsElementsFromLastToFirst) {
  // The log is global, so entries left from an earlier run would spoil the comparison.
  gReleased.clear();
  NotingList* list = new NotingList();
  for (const char* title : {"first", "second", "third"}) list->Adopt(new NotingElement(title));
  // The list held the only reference to each element, so dropping them one by one writes the
  // titles in release order.
  static_cast<IURLHistoryList*>(list)->Release(nullptr);
  EXPECT_EQ(gReleased, (std::vector<std::string>{"third", "second", "first"}));
}

TEST(URLHistoryElement, CopiesItsURLAndTitleOut) {
  VURLHistoryElement* element = new VURLHistoryElement();
  EXPECT_EQ(Read(element).url, "");
  EXPECT_EQ(Read(element).title, "");
  // Mixed case shows what parsing changes: the scheme and host come back in lower case, while the
  // path, query and fragment keep their spelling.
  zorv::VURL source = MakeURL("HTTP://Host.Test/Path?q#f");
  element->SetURL(source);
  element->SetTitle(zorv::VString("T"));
  source.FromString(zorv::VString("http://changed.test/"), true);  // the element holds a copy
  EXPECT_EQ(Read(element).url, "http://host.test/Path?q#f");
  EXPECT_EQ(Read(element).title, "T");
  static_cast<IURLHistoryElement*>(element)->Release(nullptr);
}

// Filter sets.

URLPatternList Patterns(std::initializer_list<const char*> texts) {
  URLPatternList out;
  for (const char* t : texts) out.push_back(zorv::VString(t));
  return out;
}

// Plain strings let the test framework compare the lists and print them when they differ.
std::vector<std::string> Texts(const URLPatternList& patterns) {
  std::vector<std::string> out;
  for (const zorv::VString& p : patterns) out.push_back(ToUTF8(p));
  return out;
}

TEST(WebURLFilters, NewSetsAreEmpty) {
  VWebURLFilters filters;
  EXPECT_TRUE(filters.GetNavigationPatterns().empty());
  EXPECT_TRUE(filters.GetNavigationFlags().empty());
  EXPECT_TRUE(filters.GetExternalPatterns().empty());
  EXPECT_TRUE(filters.GetExternalFlags().empty());
}

// A set call keeps equal-length lists whole and empties the set otherwise; the other set is
// never touched. Each case starts from both sets holding two entries.
TEST(WebURLFilters, CountRuleReplacesOrEmptiesOneSetOnly) {
  // Uneven lists are not cut to the shorter length: three patterns with two flags leave zero
  // entries, not two. Two empty lists have equal counts, so they also end with an empty set.
  struct Case {
    const char* name;
    bool navigation;  // which set the call replaces
    URLPatternList patterns;
    URLFilterFlagList flags;
    std::vector<std::string> expectedPatterns;
    URLFilterFlagList expectedFlags;
  } cases[] = {
      {"equal counts", true, Patterns({"a", "b", "c"}), {true, false, true}, {"a", "b", "c"},
       {true, false, true}},
      {"more patterns", true, Patterns({"a", "b", "c"}), {true, false}, {}, {}},
      {"more flags", true, Patterns({"a"}), {true, false}, {}, {}},
      {"both empty", true, {}, {}, {}, {}},
      {"external equal", false, Patterns({"x"}), {false}, {"x"}, {false}},
      {"external mismatch", false, Patterns({"x", "y"}), {false}, {}, {}},
      {"external both empty", false, {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VWebURLFilters filters;
    // The two starting sets differ in their texts and in the order of their flags, so a call that
    // wrote to the wrong set, or mixed the two, would show.
    filters.SetNavigationFilters(Patterns({"nav1", "nav2"}), {true, false});
    filters.SetExternalFilters(Patterns({"ext1", "ext2"}), {false, true});
    if (c.navigation)
      filters.SetNavigationFilters(c.patterns, c.flags);
    else
      filters.SetExternalFilters(c.patterns, c.flags);

    const URLPatternList& changed =
        c.navigation ? filters.GetNavigationPatterns() : filters.GetExternalPatterns();
    const URLFilterFlagList& changedFlags =
        c.navigation ? filters.GetNavigationFlags() : filters.GetExternalFlags();
    EXPECT_EQ(Texts(changed), c.expectedPatterns);
    EXPECT_EQ(changedFlags, c.expectedFlags);
    // Checks the set the call did not name; it must still hold both of its starting entries, even
    // when the call emptied the other one.
    if (c.navigation) {
      EXPECT_EQ(Texts(filters.GetExternalPatterns()), (std::vector<std::string>{"ext1", "ext2"}));
      EXPECT_EQ(filters.GetExternalFlags(), (URLFilterFlagList{false, true}));
    } else {
      EXPECT_EQ(Texts(filters.GetNavigationPatterns()), (std::vector<std::string>{"nav1", "nav2"}));
      EXPECT_EQ(filters.GetNavigationFlags(), (URLFilterFlagList{true, false}));
    }
  }
}

}  // namespace
