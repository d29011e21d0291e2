// The demo's option steps: the second document's web view gets options and URL filters before
// the host finalizes it, is placed in a native window of its own and finalized, gets some more,
// and every one is read back through the document; then the view is taken out of the window
// again.
#include <windows.h>

#include <string>

#include "demo.h"
#include "host_text.h"
#include "surfpane.h"

namespace host {

namespace {

CSurfpaneCEF* sOptionDocument = nullptr;
zorv::VView* sOptionView = nullptr;
zorv::VSystemView* sOptionArea = nullptr;  // the view's own native window

const long kIds[] = {1, 2, 3, 4, 100, 101, 102, 103, 104, 105};

// "id=1/0" for each id, in the order above.
std::string Options(CSurfpaneCEF* document) {
  std::string out;
  for (long id : kIds) {
    if (!out.empty()) out += " ";
    out += std::to_string(id) + "=" + (document->GetOption(id) ? "1" : "0");
  }
  return out;
}

// "[pattern:1, ...]" of one set as the document reads it back.
std::string Set(const URLPatternList& patterns, const URLFilterFlagList& flags) {
  std::string out = "[";
  for (size_t i = 0; i < patterns.size(); ++i) {
    if (i > 0) out += ", ";
    out += ToUTF8(patterns[i]) + ":" + (i < flags.size() ? (flags[i] ? "1" : "0") : "?");
  }
  return out + "]" + (patterns.size() == flags.size() ? "" : " (counts differ)");
}

std::string Filters(CSurfpaneCEF* document) {
  URLPatternList patterns;
  URLFilterFlagList flags;
  document->GetNavigationFilters(patterns, flags);
  std::string out = "navigation " + Set(patterns, flags);
  patterns.clear();
  flags.clear();
  document->GetExternalFilters(patterns, flags);
  return out + ", external " + Set(patterns, flags);
}

URLPatternList Patterns(std::initializer_list<const char*> texts) {
  URLPatternList out;
  for (const char* t : texts) out.push_back(zorv::VString(t));
  return out;
}

bool OptionsStep(DemoContext& c) {
  if (c.documents.size() < 2) return false;
  sOptionDocument = c.documents[1];
  CSurfpaneCEF* d = sOptionDocument;
  if (!d->CreateView()) return false;
  sOptionView = d->GetView();

  // Before the host finalizes the view: the view keeps what it is given.
  d->SetOption(4, false);
  d->SetOption(100, true);  // turns 102 on as well
  d->SetOption(101, false);
  d->SetOption(104, true);
  d->SetOption(105, false);
  d->SetOption(103, false);  // no such option: ignored
  d->SetNavigationFilters(Patterns({"*blocked.test*"}), {false});
  d->SetExternalFilters(Patterns({"*a.test*", "*b.test*"}), {true});  // counts differ: emptied
  const std::string before = Options(d);
  DemoSay("options before finalize: " + before);
  DemoSay("filters before finalize: " + Filters(d));
  const bool beforeOk = before == "1=1 2=1 3=1 4=0 100=1 101=0 102=1 103=1 104=1 105=0";

  sOptionArea = PlaceWebArea(c);
  if (sOptionArea == nullptr) return false;
  PlaceViewInWebArea(sOptionArea, sOptionView);
  const bool ready = c.app.PumpUntil([d] { return d->GetBrowserIdentifier() != -1; }, 5000);
  DemoSay("second web view placed and finalized: browser " +
          std::to_string(d->GetBrowserIdentifier()));

  // Initialised: the browser view answers, except for the flags the view itself keeps (101, 104,
  // 105); options 1 and 3 read off and 2 and 102 on, whatever was set.
  d->SetOption(101, true);
  d->SetOption(104, false);
  d->SetNavigationFilters(Patterns({"*one.test*", "*two.test*"}), {false, true});
  const std::string after = Options(d);
  DemoSay("options after finalize: " + after);
  DemoSay("filters after finalize (from the browser view): " + Filters(d));
  bool afterOk = true;
  for (const char* expected : {"1=0", "2=1", "3=0", "101=1", "102=1", "103=1", "104=0", "105=0"})
    afterOk = afterOk && (" " + after + " ").find(std::string(" ") + expected + " ") != std::string::npos;
  if (!beforeOk || !afterOk) DemoSay("  the options did not read back as set");
  return ready && beforeOk && afterOk;
}

bool CloseOptionsViewStep(DemoContext& c) {
  if (sOptionView == nullptr) return true;
  HWND child = FindWindowExW(sOptionArea->GetHwnd(), nullptr, L"CEF_childView", nullptr);
  c.app.RemoveView(sOptionView);
  const bool closed = child != nullptr && !IsWindow(child);
  DemoSay(std::string("second web view detached: browser windows ") + (closed ? "gone" : "still there"));
  sOptionView = nullptr;
  delete sOptionArea;
  sOptionArea = nullptr;
  return closed;
}

}  // namespace

std::vector<DemoStep> BuildOptionSteps() {
  return {
      {"options and filters", &OptionsStep},
      {"close second view", &CloseOptionsViewStep},
  };
}

}  // namespace host
