#include "tests/navigation/nav_support.h"

namespace nav_test {

std::vector<DWORD> CallbackThreads(const std::string& name, size_t mark) {
  std::vector<DWORD> out;
  for (const cefsim::Entry& e : view_test::Runtime::Sim().Journal(mark))
    if (e.kind == "callback" && e.name == name) out.push_back(e.thread_id);
  return out;
}

std::vector<std::string> BrowseDecisions(int browser, size_t mark) {
  std::vector<std::string> out;
  // Browser 0 matches every browser; an entry without a url still counts, giving " -> true" for a
  // cancelled one.
  for (const cefsim::Entry& e : view_test::Runtime::Sim().Journal(mark))
    if (e.kind == "callback" && e.name == "OnBeforeBrowse" && (browser == 0 || e.browser == browser))
      out.push_back(e.args.value("url", "") + " -> " + e.result);
  return out;
}

}  // namespace nav_test
