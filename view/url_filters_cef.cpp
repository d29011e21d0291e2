#include "view/url_filters_cef.h"

namespace {

// Lends the calling task's collator with '*' as its wildcard, and gives it back as it was.
class WildcardCollator {
 public:
  WildcardCollator() : fCollator(nullptr), fSaved(0) {
    zorv::VIntlMgr* intl = zorv::VTask::GetCurrentIntlManager();
    fCollator = intl != nullptr ? intl->RetainCollator() : nullptr;
    if (fCollator == nullptr) return;
    fSaved = fCollator->GetWildChar();
    fCollator->SetWildChar('*');
  }
  ~WildcardCollator() {
    if (fCollator == nullptr) return;
    fCollator->SetWildChar(fSaved);
    fCollator->Release(nullptr);
  }
  WildcardCollator(const WildcardCollator&) = delete;
  WildcardCollator& operator=(const WildcardCollator&) = delete;

  const zorv::VCollator* Get() const { return fCollator; }

 private:
  zorv::VCollator* fCollator;
  zorv::UniChar fSaved;
};

}  // namespace

bool XWebURLFilters::IsURLFiltered(const zorv::VString& url, bool external) const {
  return external ? MatchURLFilters(url, fExternalPatterns, fExternalFlags)
                  : MatchURLFilters(url, fNavigationPatterns, fNavigationFlags);
}

bool MatchURLFilters(const zorv::VString& url, const URLPatternList& patterns,
                     const URLFilterFlagList& flags) {
  // An empty set catches nothing (tested first: the answer is the same, without a search).
  if (patterns.empty()) return false;
  static const zorv::VString kExempt("loadHTMLStringKzTemp");
  if (url.Find(kExempt, 1, false) >= 1) return false;

  WildcardCollator collator;
  // Every task has a collator; without one nothing could be matched.
  if (collator.Get() == nullptr) return false;

  zorv::VString text(url);
  static const zorv::VString kSlash("/");
  if (text.EndsWith(kSlash, false)) text.Remove(text.GetLength(), 1);

  bool allow = true;
  const size_t count = patterns.size() < flags.size() ? patterns.size() : flags.size();
  for (size_t i = 0; i < count; ++i) {
    const zorv::VString& pattern = patterns[i];
    if (collator.Get()->EqualString_Like(text.GetCPointer(), text.GetLength(),
                                         pattern.GetCPointer(), pattern.GetLength(), false))
      allow = flags[i];
  }
  return !allow;
}
