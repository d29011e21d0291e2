// Page source and history snapshots through the component beside the same requests made to CEF
// directly by a bare embedder of ours (bare_embedder.cpp, a process of its own), on the real
// engine: the same page, three entries of history, each request asked on the main task (CEF's
// UI thread) and from another task. Prints the medians and the ratios component / bare; asserts
// only that every request was answered.
//
// What the figures mean: on the UI thread the bare embedder pumps CEF every few milliseconds,
// the component's request waits in the toolbox's serving wait, whose passes of CEF's work come
// from the message pump's timer (this build of CEF asks for no work: a pass at least every
// 33 ms). From another task both sides wait on an event while the UI thread runs CEF's work.
#include "tests/view/view_requests.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>

#include "bench/bench_support.h"

using namespace view_test;

namespace {

using bench::Clock;
using bench::Micros;

const int kRounds = 40;

long long Median(const std::vector<long long>& v) { return bench::Median(v, -1LL); }

std::string WritePage(const char* name, const char* title) {
  return WritePageFile(name, std::string("<html><head><title>") + title + "</title></head><body><h1>" +
                                 title + "</h1><p>" + std::string(2000, 'x') +
                                 "</p><input id=\"field\"></body></html>");
}

// Runs the bare embedder on the same pages; its figures by name. Its output goes to ours too.
std::map<std::string, long long> RunBareEmbedder(const std::vector<std::string>& urls) {
  std::wstring arguments = std::to_wstring(kRounds);
  for (const std::string& u : urls) arguments += L" " + CefString(u).ToWString();
  const std::string text = bench::RunBesideAndRead(L"bench_bare_embedder.exe", arguments);
  std::printf("%s", text.c_str());
  std::map<std::string, long long> out;
  // The figures are the lines "<name> <number>".
  std::istringstream lines(text);
  for (std::string l; std::getline(lines, l);) {
    std::istringstream words(l);
    std::string name, rest;
    long long value = 0;
    if ((words >> name >> value) && !(words >> rest)) out[name] = value;
  }
  return out;
}

}  // namespace

TEST(HistorySourceBench, ComponentBesideBareEmbedder) {
  ASSERT_FALSE(Runtime::OnStandIn()) << "this benchmark is for the real engine";
  const std::vector<std::string> urls = {WritePage("bench_a.html", "Page A"),
                                         WritePage("bench_b.html", "Page B"),
                                         WritePage("bench_c.html", "Page C")};
  std::map<std::string, long long> bare = RunBareEmbedder(urls);
  ASSERT_EQ(bare.size(), 4u) << "the bare embedder gave no figures";

  HostWindow host;
  ShowWindow(host.Hwnd(), SW_SHOWNOACTIVATE);
  TestView v(host);
  ASSERT_GT(v.WaitForBrowser(20000), 0);
  const char* titles[] = {"Page A", "Page B", "Page C"};
  for (int i = 0; i < 3; ++i) {
    v.Impl()->LoadURL(zorv::VURL(zorv::VString(urls[i].c_str()), true));
    ASSERT_TRUE(PumpUntil([&] { return !v.Impl()->IsLoading() && PageTitle(v.Impl()) == titles[i]; }, 20000));
  }

  std::vector<long long> sourceUI, sourceOther, historyUI, historyOther;
  int entries = 0;
  size_t sourceLength = 0;
  for (int r = 0; r < kRounds; ++r) {
    Clock::time_point start = Clock::now();
    zorv::VString* source = v.Impl()->GetPageSource();
    const long long m = Micros(start);
    if (source != nullptr && source->GetLength() > 0) sourceUI.push_back(m);
    if (source != nullptr) sourceLength = static_cast<size_t>(source->GetLength());
    delete source;

    IURLHistoryList* list = nullptr;
    start = Clock::now();
    v.Impl()->GetFullHistory(&list);
    const long long h = Micros(start);
    if (list != nullptr) {
      entries = list->GetCount();
      if (entries == 3) historyUI.push_back(h);
      list->Release();
    }

    EXPECT_TRUE(RunOnWorkerTask([&] {
      Clock::time_point s = Clock::now();
      zorv::VString* text = v.Impl()->GetPageSource();
      const long long t = Micros(s);
      if (text != nullptr && text->GetLength() > 0) sourceOther.push_back(t);
      delete text;
      IURLHistoryList* l = nullptr;
      s = Clock::now();
      v.Impl()->GetFullHistory(&l);
      const long long u = Micros(s);
      if (l != nullptr) {
        if (l->GetCount() == 3) historyOther.push_back(u);
        l->Release();
      }
    }, 60000));
  }
  EXPECT_EQ(sourceUI.size(), static_cast<size_t>(kRounds));
  EXPECT_EQ(sourceOther.size(), static_cast<size_t>(kRounds));
  EXPECT_EQ(historyUI.size(), static_cast<size_t>(kRounds));
  EXPECT_EQ(historyOther.size(), static_cast<size_t>(kRounds));

  struct Row {
    const char* name;
    const char* what;
    long long component;
  };
  const Row rows[] = {
      {"source_ui", "page source, main task (UI thread)", Median(sourceUI)},
      {"source_other", "page source, another task", Median(sourceOther)},
      {"history_ui", "history snapshot, main task (UI thread)", Median(historyUI)},
      {"history_other", "history snapshot, another task", Median(historyOther)},
  };
  std::printf("\n%d rounds; source %zu characters, %d entries; medians in microseconds\n", kRounds,
              sourceLength, entries);
  std::printf("%-42s %12s %12s %8s\n", "request", "component", "bare", "ratio");
  for (const Row& r : rows) {
    const long long b = bare.count(r.name) ? bare[r.name] : -1;
    std::printf("%-42s %12lld %12lld %8.2f\n", r.what, r.component, b,
                b > 0 ? static_cast<double>(r.component) / static_cast<double>(b) : 0.0);
  }
  std::fflush(stdout);
  v.Dispose();
  EXPECT_TRUE(WaitForAllClosed(10000));
}
