// URL filter lists as they cross between the host, the document, the GUI view and the browser
// view (the document's SetNavigationFilters and SetExternalFilters, surfpane_document.h).
#pragma once

#include <vector>

#include "zorv/zorv.h"

// One filter set is a list of URL patterns with a parallel list of flags: the flag at index i
// belongs to the pattern at index i and tells whether a URL that this pattern decides passes
// (true) or is caught (false). The last matching pattern decides; a URL no pattern matches passes.
// A pattern is matched against the whole absolute URL, with '*' matching any run of characters
// and case not counting; the URL loses one trailing '/' before it is matched. A URL that contains
// "loadHTMLStringKzTemp" anywhere is never filtered: a page can escape both sets that way, so
// the filters are a navigation policy, not a security boundary.
using URLPatternList = std::vector<zorv::VString>;
using URLFilterFlagList = std::vector<bool>;
