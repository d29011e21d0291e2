/*
 * Replaces one of the two URL filter sets as a whole, so that an index names the same filter in
 * the pattern list and in the flag list.
 */
#include "component/url_filters.h"

namespace {

void ReplaceSet(URLPatternList& patterns, URLFilterFlagList& flags,
                const URLPatternList& newPatterns, const URLFilterFlagList& newFlags) {
  // Two patterns with one flag leave the set empty; two empty arguments have equal sizes, so
  // copying them clears the set as well.
  if (newPatterns.size() == newFlags.size()) {
    patterns = newPatterns;
    flags = newFlags;
  } else {
    patterns.clear();
    flags.clear();
  }
}

}  // namespace

VWebURLFilters::VWebURLFilters() = default;

VWebURLFilters::~VWebURLFilters() = default;

void VWebURLFilters::SetNavigationFilters(const URLPatternList& patterns,
                                          const URLFilterFlagList& flags) {
  ReplaceSet(fNavigationPatterns, fNavigationFlags, patterns, flags);
}

void VWebURLFilters::SetExternalFilters(const URLPatternList& patterns,
                                        const URLFilterFlagList& flags) {
  ReplaceSet(fExternalPatterns, fExternalFlags, patterns, flags);
}
