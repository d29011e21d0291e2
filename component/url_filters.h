// The two URL filter sets of a web view: the navigation set (a URL it catches is blocked) and
// the external set (a URL it catches goes to the system browser). Each set is a list of
// patterns with a parallel list of flags, always of the same length.
#pragma once

#include "include/url_filter_types.h"
#include "zorv/zorv.h"

class VWebURLFilters : public zorv::VObject {
 public:
  // Both sets empty.
  VWebURLFilters();
  ~VWebURLFilters() override;

  // Replace one set: with as many flags as patterns both lists are copied; otherwise both lists
  // of that set are emptied and nothing of the arguments is kept. The other set is not touched.
  void SetNavigationFilters(const URLPatternList& patterns, const URLFilterFlagList& flags);
  void SetExternalFilters(const URLPatternList& patterns, const URLFilterFlagList& flags);

  const URLPatternList& GetNavigationPatterns() const { return fNavigationPatterns; }
  const URLFilterFlagList& GetNavigationFlags() const { return fNavigationFlags; }
  const URLPatternList& GetExternalPatterns() const { return fExternalPatterns; }
  const URLFilterFlagList& GetExternalFlags() const { return fExternalFlags; }

 protected:
  URLPatternList fNavigationPatterns;
  URLFilterFlagList fNavigationFlags;
  URLPatternList fExternalPatterns;
  URLFilterFlagList fExternalFlags;
};
