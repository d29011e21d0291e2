// URL filter lists as they cross between the document, the GUI view and the browser view.
#pragma once

#include <vector>

#include "zorv/zorv.h"

// One filter set is a list of URL patterns with a parallel list of flags: the flag at index i
// belongs to the pattern at index i and tells whether a URL that this pattern decides passes
// (true) or is caught (false). The last matching pattern decides; a URL no pattern matches passes.
using URLPatternList = std::vector<zorv::VString>;
using URLFilterFlagList = std::vector<bool>;
