// A bare embedder of CEF 3.2454, without the component: one browser in a window of its own on
// the page the component's benchmark uses, three entries of history, and the two requests asked
// of CEF directly — the main frame's source (a string visitor) and the navigation entries (an
// entry visitor) — on the UI thread and from another thread. Prints one line per figure,
// "<name> <median microseconds>", for history_source_bench, which starts it.
//
// Its loop is the smallest one that does the job: CefDoMessageLoopWork, then the thread's
// messages, waking at least every 5 ms.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "tests/renderer/real_engine.h"

namespace {

using bench::Clock;
using bench::Micros;

class BareApp : public CefApp {
 public:
  // The same switches as the component's start-up.
  void OnBeforeCommandLineProcessing(const CefString&, CefRefPtr<CefCommandLine> line) override {
    for (const char* name : {"disable-gpu", "disable-gpu-compositing", "enable-begin-frame-scheduling",
                             "disable-gpu-shader-disk-cache"}) {
      if (!line->HasSwitch(name)) line->AppendSwitch(name);
    }
  }

 private:
  IMPLEMENT_REFCOUNTING(BareApp);
};

class BareClient : public CefClient, public CefLifeSpanHandler {
 public:
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override { fBrowser = browser; }
  bool DoClose(CefRefPtr<CefBrowser>) override { return true; }
  void OnBeforeClose(CefRefPtr<CefBrowser>) override {
    fBrowser = nullptr;
    fClosed = true;
  }
  CefRefPtr<CefBrowser> fBrowser;
  bool fClosed = false;

 private:
  IMPLEMENT_REFCOUNTING(BareClient);
};

// Signals a Win32 event at the (first) visit.
class SourceVisitor : public CefStringVisitor {
 public:
  SourceVisitor() : fDone(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~SourceVisitor() override { CloseHandle(fDone); }
  void Visit(const CefString& text) override {
    fLength = text.length();
    SetEvent(fDone);
  }
  HANDLE fDone;
  size_t fLength = 0;

 private:
  IMPLEMENT_REFCOUNTING(SourceVisitor);
};

class EntriesVisitor : public CefNavigationEntryVisitor {
 public:
  EntriesVisitor() : fDone(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~EntriesVisitor() override { CloseHandle(fDone); }
  bool Visit(CefRefPtr<CefNavigationEntry> entry, bool, int index, int total) override {
    fEntries.push_back(entry->GetURL().ToString() + " " + entry->GetTitle().ToString());
    if (index == total - 1) SetEvent(fDone);
    return true;
  }
  HANDLE fDone;
  std::vector<std::string> fEntries;

 private:
  IMPLEMENT_REFCOUNTING(EntriesVisitor);
};

long long Median(const std::vector<long long>& v) { return bench::Median(v, -1LL); }

bool Signalled(HANDLE event) { return WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }

// One request from another thread, waited for at most 1000 ms there while this (the UI) thread
// runs CEF's work; the microseconds the other thread waited.
template <class Ask>
long long FromOtherThread(Ask ask) {
  std::atomic<bool> done{false};
  std::atomic<long long> micros{-1};
  std::thread worker([&] {
    Clock::time_point start = Clock::now();
    HANDLE event = ask();
    if (WaitForSingleObject(event, 1000) == WAIT_OBJECT_0) micros = Micros(start);
    done = true;
  });
  real_test::PumpUntil([&] { return done.load(); }, 5000);
  worker.join();
  return micros.load();
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 40;
  std::string why;
  if (!real_test::StartEngine(new BareApp(), &why)) {
    std::fprintf(stderr, "bare embedder: %s\n", why.c_str());
    return 2;
  }
  HWND window = real_test::CreateHostWindow(640, 480);
  CefRefPtr<BareClient> client = new BareClient();
  CefWindowInfo info;
  RECT rect;
  GetClientRect(window, &rect);
  info.SetAsChild(window, rect);
  CefBrowserSettings settings;
  // The benchmark's pages (history_source_bench writes them into the same folder), one entry
  // of history each: the first as the browser's own, then the others.
  const int pages = argc - 2;
  if (pages < 1) return 2;
  CefBrowserHost::CreateBrowser(info, client.get(), CefString(argv[2]), settings, nullptr);
  bool ok = real_test::PumpUntil([&] { return client->fBrowser.get() != nullptr; }, 20000);
  auto entryCount = [&] {
    CefRefPtr<EntriesVisitor> count = new EntriesVisitor();
    client->fBrowser->GetHost()->GetNavigationEntries(count.get(), false);
    return static_cast<int>(count->fEntries.size());
  };
  for (int i = 0; ok && i < pages; ++i) {
    if (i > 0) client->fBrowser->GetMainFrame()->LoadURL(argv[i + 2]);
    ok = real_test::PumpUntil([&] { return !client->fBrowser->IsLoading() && entryCount() == i + 1; },
                              20000);
  }
  if (!ok) {
    std::fprintf(stderr, "bare embedder: the browser or its pages did not come\n");
    return 3;
  }
  CefRefPtr<CefBrowser> browser = client->fBrowser;
  CefRefPtr<CefBrowserHost> host = browser->GetHost();

  std::vector<long long> sourceUI, sourceOther, historyUI, historyOther;
  size_t sourceLength = 0, entries = 0;
  for (int r = 0; r < rounds; ++r) {
    CefRefPtr<SourceVisitor> sv = new SourceVisitor();
    Clock::time_point start = Clock::now();
    browser->GetMainFrame()->GetSource(sv.get());
    if (real_test::PumpUntil([&] { return Signalled(sv->fDone); }, 1000)) sourceUI.push_back(Micros(start));
    sourceLength = sv->fLength;

    CefRefPtr<EntriesVisitor> ev = new EntriesVisitor();
    start = Clock::now();
    host->GetNavigationEntries(ev.get(), false);
    if (Signalled(ev->fDone)) historyUI.push_back(Micros(start));
    entries = ev->fEntries.size();

    CefRefPtr<SourceVisitor> sv2 = new SourceVisitor();
    long long m = FromOtherThread([&] {
      browser->GetMainFrame()->GetSource(sv2.get());
      return sv2->fDone;
    });
    if (m >= 0) sourceOther.push_back(m);

    CefRefPtr<EntriesVisitor> ev2 = new EntriesVisitor();
    m = FromOtherThread([&] {
      host->GetNavigationEntries(ev2.get(), false);
      return ev2->fDone;
    });
    if (m >= 0) historyOther.push_back(m);
  }
  std::printf("source_ui %lld\nsource_other %lld\nhistory_ui %lld\nhistory_other %lld\n",
              Median(sourceUI), Median(sourceOther), Median(historyUI), Median(historyOther));
  std::printf("answered %zu %zu %zu %zu of %d; source %zu characters, %zu entries\n", sourceUI.size(),
              sourceOther.size(), historyUI.size(), historyOther.size(), rounds, sourceLength, entries);
  std::fflush(stdout);

  host = nullptr;
  browser = nullptr;
  DestroyWindow(window);
  real_test::PumpUntil([&] { return client->fClosed; }, 10000);
  client = nullptr;
  real_test::StopEngine();
  return 0;
}
