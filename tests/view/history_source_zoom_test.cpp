// History snapshots, page source and zoom steps: the selections and their early end, the bounded
// waits and their late answers (which must not touch what the caller was given), and the calls
// made on the main task (CEF's UI thread) under both of the toolbox's waits there.
#include "tests/view/view_requests.h"

#include <atomic>
#include <chrono>

#include "component/url_history.h"
#include "view/history_source_zoom.h"

using namespace view_test;

namespace {

using Clock = std::chrono::steady_clock;

long ElapsedMs(Clock::time_point since) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// Runs body on a worker task while the main task is served.
template <class F>
void OnWorker(F body) {
  EXPECT_TRUE(RunOnWorkerTask(body, 10000));
}

// The main task's wait for the scope of a test.
class MainTaskWait {
 public:
  explicit MainTaskWait(bool serving) : fBefore(zorv::VSyncEvent::GetServingWaitOnMainTask()) {
    zorv::VSyncEvent::SetServingWaitOnMainTask(serving);
  }
  ~MainTaskWait() { zorv::VSyncEvent::SetServingWaitOnMainTask(fBefore); }

 private:
  bool fBefore;
};

// Uses of released toolbox objects, counted instead of ending the process.
std::atomic<long> sDeadUses{0};
void CountDeadUse(const void*, const char*) { ++sDeadUses; }

class DeadUseWatch {
 public:
  DeadUseWatch() : fPrevious(zorv::VInstrument::SetDeadUseHandler(&CountDeadUse)) { sDeadUses = 0; }
  ~DeadUseWatch() { zorv::VInstrument::SetDeadUseHandler(fPrevious); }

 private:
  zorv::DeadUseHandler fPrevious;
};

// A list as "url title" lines, then released (the caller's reference).
std::vector<std::string> TakeLines(IURLHistoryList* list) {
  std::vector<std::string> out;
  if (list == nullptr) return {"<no list>"};
  for (int n = 1; n <= list->GetCount(); ++n) {
    IURLHistoryElement* e = list->GetNthElement(n);
    zorv::VURL url;
    zorv::VString title;
    e->GetURL(url);
    e->GetTitle(title);
    out.push_back(Narrow(url.GetAbsoluteURL()) + " " + Narrow(title));
  }
  list->Release();
  return out;
}

const std::string kA = "http://a.test/ Page A";
const std::string kB = "http://b.test/ Page B";
const std::string kC = "http://c.test/ Page C";

enum class Op { kBack, kForward, kFull };

void Fetch(XWebViewCEF* impl, Op op, bool include, IURLHistoryList** out) {
  switch (op) {
    case Op::kBack: impl->GetBackHistory(out, include); break;
    case Op::kForward: impl->GetForwardHistory(out, include); break;
    case Op::kFull: impl->GetFullHistory(out); break;
  }
}

const char* OpName(Op op) { return op == Op::kBack ? "back" : op == Op::kForward ? "forward" : "full"; }

std::vector<cefsim::Entry> Visits(const char* name, int id, size_t mark) {
  std::vector<cefsim::Entry> out;
  for (cefsim::Entry& e : Runtime::Sim().Journal(mark))
    if (e.kind == "callback" && e.name == name && e.browser == id) out.push_back(std::move(e));
  return out;
}

double Zoom(int id) { return Runtime::Sim().Browser(id).value("zoom", -99.0); }

class HistorySourceZoomTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Runtime::Sim().SetPage("http://a.test/", {{"title", "Page A"}, {"html", "<p>a</p>"}});
    Runtime::Sim().SetPage("http://b.test/", {{"title", "Page B"}, {"html", "<p>b</p>"}});
    Runtime::Sim().SetPage("http://c.test/", {{"title", "Page C"}, {"html", "<p id=\"c\">c</p>"}});
  }
  void TearDown() override {
    EXPECT_TRUE(WaitForAllClosed());
    EXPECT_EQ(CountLive(), (LiveCounts{0, 0, 0, 0, 0}));
    // Every visitor and task went with CEF's last reference.
    EXPECT_EQ(CefKzNavigationEntryVisitor::GetLiveCount(), 0);
    EXPECT_EQ(CefKzStringVisitor::GetLiveCount(), 0);
    EXPECT_EQ(CefKzChangeZoomTask::GetLiveCount(), 0);
  }

  static void Go(TestView& v, const char* url) {
    v.Impl()->LoadURL(zorv::VURL(zorv::VString(url), true));
    ASSERT_TRUE(v.WaitForURL(url));
  }

  // Three navigations, then one step back: A, B (current), C.
  static int OpenABC(TestView& v) {
    const int id = v.WaitForBrowser();
    EXPECT_GT(id, 0);
    Go(v, "http://a.test/");
    Go(v, "http://b.test/");
    Go(v, "http://c.test/");
    v.Impl()->GoBack();
    EXPECT_TRUE(v.WaitForURL("http://b.test/"));
    EXPECT_EQ(Runtime::Sim().Browser(id)["history"].value("current", -1), 1);
    return id;
  }

  HostWindow fHost;
};

}  // namespace

// The three selections with and without the current entry, with the current entry in the
// middle and then last, asked from a host task: each visit runs on CEF's UI thread.
TEST_F(HistorySourceZoomTest, HistorySelections) {
  TestView v(fHost);
  const int id = OpenABC(v);
  struct Case {
    Op op;
    bool include;
    std::vector<std::string> expected;
  };
  auto run = [&](const Case& c) {
    SCOPED_TRACE(std::string(OpName(c.op)) + (c.include ? " with current" : ""));
    const size_t mark = JournalMark();
    IURLHistoryList* list = nullptr;
    OnWorker([&] { Fetch(v.Impl(), c.op, c.include, &list); });
    EXPECT_EQ(TakeLines(list), c.expected);
    std::vector<cefsim::Entry> visits = Visits("CefNavigationEntryVisitor::Visit", id, mark);
    ASSERT_FALSE(visits.empty());
    for (const cefsim::Entry& e : visits) EXPECT_EQ(e.thread, "UI");
    EXPECT_EQ(Calls("CefBrowserHost::GetNavigationEntries", id, mark).at(0).args.value("current_only", true),
              false);
  };
  const Case middle[] = {{Op::kBack, false, {kA}},         {Op::kBack, true, {kA, kB}},
                         {Op::kForward, false, {kC}},      {Op::kForward, true, {kB, kC}},
                         {Op::kFull, false, {kA, kB, kC}}};
  for (const Case& c : middle) run(c);

  v.Impl()->GoForward();
  ASSERT_TRUE(v.WaitForURL("http://c.test/"));
  const Case last[] = {{Op::kBack, false, {kA, kB}},   {Op::kBack, true, {kA, kB, kC}},
                       {Op::kForward, false, {}},      {Op::kForward, true, {kC}},
                       {Op::kFull, false, {kA, kB, kC}}};
  for (const Case& c : last) run(c);
  v.Dispose();
}

// The back selection ends at the current entry: CEF is told to stop there and the caller
// returns at once, although the rest of the visit would come much later.
TEST_F(HistorySourceZoomTest, BackHistoryStopsAtTheCurrentEntry) {
  TestView v(fHost);
  const int id = OpenABC(v);
  // The stand-in visits A and B in one pass and would visit C five seconds later.
  Runtime::Sim().Cmd("historyVisit", {{"id", id}, {"split", 2}, {"delay", 5000}});
  const size_t mark = JournalMark();
  IURLHistoryList* list = nullptr;
  long elapsed = -1;
  OnWorker([&] {
    Clock::time_point start = Clock::now();
    v.Impl()->GetBackHistory(&list, false);
    elapsed = ElapsedMs(start);
  });
  EXPECT_EQ(TakeLines(list), std::vector<std::string>{kA});
  EXPECT_LT(elapsed, 500);
  std::vector<cefsim::Entry> visits = Visits("CefNavigationEntryVisitor::Visit", id, mark);
  ASSERT_EQ(visits.size(), 2u);
  EXPECT_EQ(visits[1].args.value("index", -1), 1);
  EXPECT_EQ(visits[1].result, "false");
  Runtime::Sim().Cmd("historyVisit", {{"id", id}});
  v.Dispose();
}

// One entry, the current one: back and forward give it only with the current entry, and every
// request is answered at that entry instead of at the time-out.
TEST_F(HistorySourceZoomTest, OneEntry) {
  TestView v(fHost);
  ASSERT_GT(v.WaitForBrowser(), 0);
  Go(v, "http://a.test/");
  struct Case {
    Op op;
    bool include;
    std::vector<std::string> expected;
  };
  const Case cases[] = {{Op::kBack, false, {}},     {Op::kBack, true, {kA}}, {Op::kForward, false, {}},
                        {Op::kForward, true, {kA}}, {Op::kFull, false, {kA}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(OpName(c.op)) + (c.include ? " with current" : ""));
    IURLHistoryList* list = nullptr;
    long elapsed = -1;
    OnWorker([&] {
      Clock::time_point start = Clock::now();
      Fetch(v.Impl(), c.op, c.include, &list);
      elapsed = ElapsedMs(start);
    });
    EXPECT_EQ(TakeLines(list), c.expected);
    EXPECT_LT(elapsed, 500);
  }
  v.Dispose();
}

// Without a client (not attached), without a browser (never made, or closed after detaching):
// the history leaves the caller's out parameter as it was, the page source is null and a zoom
// step changes nothing.
TEST_F(HistorySourceZoomTest, NoBrowser) {
  IURLHistoryList* const sentinel = reinterpret_cast<IURLHistoryList*>(uintptr_t{0x5EED});
  auto check = [&](TestView& v) {
    const size_t mark = JournalMark();
    for (Op op : {Op::kBack, Op::kForward, Op::kFull}) {
      for (bool include : {false, true}) {
        IURLHistoryList* out = sentinel;
        Fetch(v.Impl(), op, include, &out);
        EXPECT_EQ(out, sentinel) << OpName(op) << include;
      }
    }
    EXPECT_EQ(v.Impl()->GetPageSource(), nullptr);
    OnWorker([&] {
      v.Impl()->ZoomIn();
      v.Impl()->ZoomOut();
    });
    EXPECT_TRUE(Calls("CefBrowserHost::SetZoomLevel", -1, mark).empty());
    EXPECT_TRUE(Calls("CefBrowserHost::GetNavigationEntries", -1, mark).empty());
  };
  {
    SCOPED_TRACE("not attached");
    TestView v(fHost, false);
    check(v);
  }
  {
    SCOPED_TRACE("no browser yet");
    Runtime::Sim().Cmd("nextBrowser", {{"never", true}});
    TestView v(fHost);
    check(v);
  }
  {
    SCOPED_TRACE("closed");
    TestView v(fHost);
    ASSERT_GT(v.WaitForBrowser(), 0);
    v.Detach();
    ASSERT_TRUE(PumpUntil([&] { return v.Impl()->GetBrowserIdentifier() == -1; }));
    check(v);
    v.Delete();
  }
}

// Asked on the main task, CEF's UI thread: the visit comes inside the request, under either of
// the toolbox's waits. A visit that comes later is seen only by the serving wait; under the plain
// wait the request ends at the time-out with an empty list, and the late visit, which finds the
// caller gone, touches nothing the caller had (the list was released before it came).
TEST_F(HistorySourceZoomTest, HistoryOnTheMainTask) {
  TestView v(fHost);
  const int id = OpenABC(v);
  DeadUseWatch watch;
  struct Case {
    bool serving;
    int delay;
    std::vector<std::string> expected;
    bool timesOut;
  };
  const Case cases[] = {{true, 0, {kA, kB, kC}, false},
                        {false, 0, {kA, kB, kC}, false},
                        {true, 200, {kA, kB, kC}, false},
                        {false, 200, {}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.serving ? "serving" : "plain") + " wait, visit after " + std::to_string(c.delay));
    MainTaskWait wait(c.serving);
    Runtime::Sim().Cmd("historyVisit", {{"id", id}, {"delay", c.delay}});
    const size_t mark = JournalMark();
    const long timeOuts = zorv::VSyncEvent::GetTimeOutCount();
    IURLHistoryList* list = nullptr;
    Clock::time_point start = Clock::now();
    v.Impl()->GetFullHistory(&list);
    const long elapsed = ElapsedMs(start);
    EXPECT_EQ(TakeLines(list), c.expected);
    EXPECT_EQ(zorv::VSyncEvent::GetTimeOutCount() - timeOuts, c.timesOut ? 1 : 0);
    if (c.timesOut) {
      EXPECT_GE(elapsed, kAnswerWaitMs - 20);
      EXPECT_LT(elapsed, kAnswerWaitMs + 1500);
      // The late visit: stopped at its first entry, nothing written.
      ASSERT_TRUE(PumpUntil([&] { return !Visits("CefNavigationEntryVisitor::Visit", id, mark).empty(); }));
      std::vector<cefsim::Entry> late = Visits("CefNavigationEntryVisitor::Visit", id, mark);
      ASSERT_EQ(late.size(), 1u);
      EXPECT_EQ(late[0].result, "false");
    } else {
      EXPECT_LT(elapsed, 800);
    }
  }
  Runtime::Sim().Cmd("historyVisit", {{"id", id}});
  ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
  EXPECT_EQ(sDeadUses.load(), 0);
  v.Dispose();
}

// The page source from a host task: answered within the wait; withheld (the whole bound is
// waited out, then an empty text); and late (an empty text for the caller, who releases it, and
// the late text written nowhere).
TEST_F(HistorySourceZoomTest, PageSourceFromAHostTask) {
  TestView v(fHost);
  const int id = OpenABC(v);
  Go(v, "http://c.test/");
  DeadUseWatch watch;
  {
    SCOPED_TRACE("answered");
    const size_t mark = JournalMark();
    zorv::VString* source = nullptr;
    OnWorker([&] { source = v.Impl()->GetPageSource(); });
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(Narrow(*source), "<p id=\"c\">c</p>");
    delete source;
    std::vector<cefsim::Entry> visits = Visits("CefStringVisitor::Visit", id, mark);
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_EQ(visits[0].thread, "UI");
  }
  {
    SCOPED_TRACE("withheld");
    Runtime::Sim().Cmd("sourceVisit", {{"id", id}, {"never", true}});
    zorv::VString* source = nullptr;
    long elapsed = -1;
    OnWorker([&] {
      Clock::time_point start = Clock::now();
      source = v.Impl()->GetPageSource();
      elapsed = ElapsedMs(start);
    });
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetLength(), 0);
    EXPECT_GE(elapsed, kAnswerWaitMs - 20);
    EXPECT_LT(elapsed, kAnswerWaitMs + 1500);
    delete source;
  }
  {
    SCOPED_TRACE("late");
    Runtime::Sim().Cmd("sourceVisit", {{"id", id}, {"delay", 1500}});
    const size_t mark = JournalMark();
    zorv::VString* source = nullptr;
    OnWorker([&] { source = v.Impl()->GetPageSource(); });
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetLength(), 0);
    // Released before the text comes: the quarantine keeps it marked dead.
    delete source;
    ASSERT_TRUE(PumpUntil([&] { return !Visits("CefStringVisitor::Visit", id, mark).empty(); }));
    EXPECT_EQ(sDeadUses.load(), 0);
  }
  Runtime::Sim().Cmd("sourceVisit", {{"id", id}});
  // The withheld visitor is released when the browser closes.
  v.Dispose();
  EXPECT_TRUE(WaitForAllClosed());
  EXPECT_EQ(CefKzStringVisitor::GetLiveCount(), 0);
}

// The page source asked on the main task: the serving wait gets it; the plain wait ends at the
// time-out with an empty text, and the text that comes later is dropped.
TEST_F(HistorySourceZoomTest, PageSourceOnTheMainTask) {
  TestView v(fHost);
  ASSERT_GT(v.WaitForBrowser(), 0);
  const int id = v.Impl()->GetBrowserIdentifier();
  Go(v, "http://c.test/");
  DeadUseWatch watch;
  for (bool serving : {true, false}) {
    SCOPED_TRACE(serving ? "serving wait" : "plain wait");
    MainTaskWait wait(serving);
    const size_t mark = JournalMark();
    Clock::time_point start = Clock::now();
    zorv::VString* source = v.Impl()->GetPageSource();
    const long elapsed = ElapsedMs(start);
    ASSERT_NE(source, nullptr);
    if (serving) {
      EXPECT_EQ(Narrow(*source), "<p id=\"c\">c</p>");
      EXPECT_LT(elapsed, 800);
      delete source;
    } else {
      EXPECT_EQ(source->GetLength(), 0);
      EXPECT_GE(elapsed, kAnswerWaitMs - 20);
      EXPECT_LT(elapsed, kAnswerWaitMs + 1500);
      delete source;
      ASSERT_TRUE(PumpUntil([&] { return !Visits("CefStringVisitor::Visit", id, mark).empty(); }));
    }
  }
  EXPECT_EQ(sDeadUses.load(), 0);
  v.Dispose();
}

// Zoom steps from a host task: each returns once CEF's UI thread applied it; two steps in from
// the default level give 2.0, one out then 1.0. The level is read and set on the UI thread.
TEST_F(HistorySourceZoomTest, ZoomFromAHostTask) {
  TestView v(fHost);
  ASSERT_GT(v.WaitForBrowser(), 0);
  const int id = v.Impl()->GetBrowserIdentifier();
  Go(v, "http://a.test/");
  ASSERT_EQ(Zoom(id), 0.0);
  const size_t mark = JournalMark();
  std::vector<double> seen;
  OnWorker([&] {
    v.Impl()->ZoomIn();
    seen.push_back(Zoom(id));
    v.Impl()->ZoomIn();
    seen.push_back(Zoom(id));
    v.Impl()->ZoomOut();
    seen.push_back(Zoom(id));
  });
  EXPECT_EQ(seen, (std::vector<double>{1.0, 2.0, 1.0}));
  std::vector<cefsim::Entry> sets = Calls("CefBrowserHost::SetZoomLevel", id, mark);
  ASSERT_EQ(sets.size(), 3u);
  for (const cefsim::Entry& e : sets) EXPECT_EQ(e.thread, "UI");
  for (const cefsim::Entry& e : Calls("CefBrowserHost::GetZoomLevel", id, mark)) EXPECT_EQ(e.thread, "UI");
  Runtime::Sim().Cmd("presetZoom", {{"id", id}, {"level", 0.0}});
  v.Dispose();
}

// A zoom step on the main task runs at once, under either wait: no post, no pass of CEF's work,
// no time-out; the level is changed when the call returns.
TEST_F(HistorySourceZoomTest, ZoomOnTheMainTaskRunsAtOnce) {
  TestView v(fHost);
  ASSERT_GT(v.WaitForBrowser(), 0);
  const int id = v.Impl()->GetBrowserIdentifier();
  Go(v, "http://a.test/");
  ASSERT_EQ(Zoom(id), 0.0);
  for (bool serving : {true, false}) {
    SCOPED_TRACE(serving ? "serving wait" : "plain wait");
    MainTaskWait wait(serving);
    const long timeOuts = zorv::VSyncEvent::GetTimeOutCount();
    const int passes = Runtime::Sim().State().value("passes", -1);
    Clock::time_point start = Clock::now();
    v.Impl()->ZoomIn();
    v.Impl()->ZoomIn();
    const double afterIn = Zoom(id);
    v.Impl()->ZoomOut();
    const long elapsed = ElapsedMs(start);
    EXPECT_EQ(afterIn, 2.0);
    EXPECT_EQ(Zoom(id), 1.0);
    EXPECT_EQ(Runtime::Sim().State().value("passes", -2), passes);
    EXPECT_EQ(zorv::VSyncEvent::GetTimeOutCount(), timeOuts);
    EXPECT_LT(elapsed, 500);
    Runtime::Sim().Cmd("presetZoom", {{"id", id}, {"level", 0.0}});
  }
  v.Dispose();
}

// A zoom task that finds no browser signals at once; a post that fails is not waited for.
TEST_F(HistorySourceZoomTest, ZoomWithoutBrowserOrPost) {
  {
    SCOPED_TRACE("no browser");
    Runtime::Sim().Cmd("nextBrowser", {{"never", true}});
    TestView v(fHost);
    const size_t mark = JournalMark();
    long elapsed = -1;
    OnWorker([&] {
      Clock::time_point start = Clock::now();
      v.Impl()->ZoomIn();
      elapsed = ElapsedMs(start);
    });
    EXPECT_LT(elapsed, 500);
    EXPECT_TRUE(Calls("CefBrowserHost::SetZoomLevel", -1, mark).empty());
  }
  {
    SCOPED_TRACE("post fails");
    TestView v(fHost);
    ASSERT_GT(v.WaitForBrowser(), 0);
    const int id = v.Impl()->GetBrowserIdentifier();
    Go(v, "http://a.test/");
    const long timeOuts = zorv::VSyncEvent::GetTimeOutCount();
    Runtime::Sim().Cmd("postTaskFails", {{"on", true}});
    long elapsed = -1;
    OnWorker([&] {
      Clock::time_point start = Clock::now();
      v.Impl()->ZoomIn();
      elapsed = ElapsedMs(start);
    });
    Runtime::Sim().Cmd("postTaskFails", {{"on", false}});
    EXPECT_LT(elapsed, 500);
    EXPECT_EQ(zorv::VSyncEvent::GetTimeOutCount(), timeOuts);
    ASSERT_TRUE(Runtime::Sim().RunUntilIdle());
    EXPECT_EQ(Zoom(id), 0.0);
    v.Dispose();
  }
}
