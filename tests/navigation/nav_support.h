// What the navigation and load-tracking tests on the stand-in share: the recording listener and
// small helpers over the view harness and the stand-in's journal.
#pragma once

#include <string>
#include <vector>

#include "tests/navigation/recording_listener.h"
#include "tests/view/view_harness.h"

namespace nav_test {

// The threads on which the stand-in made callbacks of this name since the mark.
std::vector<DWORD> CallbackThreads(const std::string& name, size_t mark);

// The results of OnBeforeBrowse since the mark, as "url -> true|false" (true: cancelled).
std::vector<std::string> BrowseDecisions(int browser, size_t mark);

}  // namespace nav_test
