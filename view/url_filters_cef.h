// XWebURLFilters: the CEF client's own filter object, embedded in CefKzClient. It is the web
// view's VWebURLFilters with nothing added: both sets start empty and are replaced as a whole.
//
// Matching (url_filters_cef.cpp). A URL is matched against one set's patterns in list order;
// the last pattern that matches decides with its flag (true: the URL passes, false: it is
// caught), and a URL that no pattern matches passes. A pattern matches when the collator of the
// calling task finds the whole URL like the whole pattern, '*' standing for any run of
// characters, without regard to case (the toolbox's rule of EqualString_Like); the collator's
// own wildcard is set to '*' for the match and put back afterwards. The URL loses one trailing
// '/' before it is matched; patterns are used as stored. A URL that contains
// "loadHTMLStringKzTemp" (found as the toolbox's Find finds it, without regard to case) is never
// caught: that marker names the base URLs of the host's own HTML texts.
#pragma once

#include "component/url_filters.h"

class XWebURLFilters : public VWebURLFilters {
 public:
  XWebURLFilters() = default;
  ~XWebURLFilters() override = default;

  // MatchURLFilters over the external set when external is true, else over the navigation set.
  bool IsURLFiltered(const zorv::VString& url, bool external) const;
};

// True when the set of patterns and flags catches the URL (see above).
bool MatchURLFilters(const zorv::VString& url, const URLPatternList& patterns,
                     const URLFilterFlagList& flags);
