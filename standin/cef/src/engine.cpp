// Engine core: journal, threads and queues, start-up, the message-loop pass and shut-down.
#include "engine.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "binding/translate.h"
#include "browser.h"
#include "objects.h"

namespace sim {

// ---- live counts ----
namespace {
// The mutexes and containers behind these accessors are created on first use and not deleted, so
// objects destroyed late in the process, after static destructors have begun, can still lower
// their count.
std::mutex& LiveMutex() { static std::mutex* m = new std::mutex(); return *m; }
std::map<std::string, int>& LiveMap() { static auto* m = new std::map<std::string, int>(); return *m; }
}  // namespace
// The index operator inserts a kind at 0 the first time it is seen, so kinds need no registration.
// LiveTag pairs this with LiveDec through its constructor and destructor.
void LiveInc(const char* kind) { std::lock_guard<std::mutex> l(LiveMutex()); ++LiveMap()[kind]; }
void LiveDec(const char* kind) { std::lock_guard<std::mutex> l(LiveMutex()); --LiveMap()[kind]; }
json LiveCounts() {
  std::lock_guard<std::mutex> l(LiveMutex());
  json j = json::object();
  // Kinds whose count is back at 0 stay in the map but are left out here, so an empty object means
  // nothing counted is alive. Shutdown relies on that when it turns the remaining entries into
  // violations.
  for (auto& kv : LiveMap())
    if (kv.second != 0) j[kv.first] = kv.second;
  return j;
}

Engine& E() {
  static Engine* e = new Engine();  // never destroyed: usable until the process ends
  return *e;
}

// The set's nodes do not move when others are inserted, so a returned pointer stays valid. Asking
// twice for the same text gives the same pointer and stores it once.
const char* KeepText(const std::string& text) {
  static std::mutex* m = new std::mutex();
  static std::set<std::string>* kept = new std::set<std::string>();
  std::lock_guard<std::mutex> l(*m);
  return kept->insert(text).first->c_str();
}

// ---- threads ----
namespace {
// Stays null on threads that have not called SetThreadRole. Such a thread is reported as "other"
// unless its id is that of the UI thread.
thread_local const char* t_role = nullptr;
}
void SetThreadRole(const char* role) { t_role = role; }
// The UI thread is known by its id, which Initialize records, and not by a role. Until then the id
// is 0 and no thread counts as UI.
bool OnUI() { return E().ui_thread != 0 && GetCurrentThreadId() == E().ui_thread; }
// Compares the text and not the pointer, because the role may come from a different literal with
// the same content.
bool OnIO() { return t_role && std::string(t_role) == "IO"; }
std::string ThreadName() {
  if (OnUI()) return "UI";
  if (t_role) return t_role;
  return "other";
}

// ---- journal ----
namespace {
// One journal entry. The arguments are kept as dumped JSON text, so later changes to the caller's
// values cannot alter a record. The result may be filled in later by JournalResult.
struct Rec {
  int64 seq;
  int64 time_us;
  unsigned long tid;
  std::string thread, kind, name;
  int browser;
  std::string args, result;
};
// This mutex guards the records, the violations and g_seq_base. It is not recursive, so Journal
// and Violation must not be called while it is held.
std::mutex& JMutex() { static std::mutex* m = new std::mutex(); return *m; }
std::vector<Rec>& JRecs() { static auto* v = new std::vector<Rec>(); return *v; }
std::vector<std::string>& JViolations() { static auto* v = new std::vector<std::string>(); return *v; }
// A record's index is its seq minus this base. The base grows when records are dropped or cleared,
// so sequence numbers keep rising and are not reused.
int64 g_seq_base = 0;  // seq of JRecs()[0]
const Clock::time_point g_t0 = Clock::now();
std::atomic<bool> g_after_shutdown{false};

// The free functions that report their own misuse after shut-down.
bool ReportsOwnMisuse(const std::string& name) {
  // Calls named here are left out of Journal's general check, since they make their own check.
  // Without the exclusion one misuse could be listed twice.
  return name == "CefInitialize" || name == "CefShutdown" || name == "CefDoMessageLoopWork" ||
         name == "CefPostTask" || name == "CefBrowserHost::CreateBrowser";
}
}  // namespace

// Appends a record and returns its seq, which the caller passes to JournalResult once the outcome
// is known. The record is made before the call acts, so refused calls show up too.
int64 Journal(const char* kind, const std::string& name, int browser, const json& args, const std::string& result) {
  Rec r;
  r.time_us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - g_t0).count();
  r.tid = GetCurrentThreadId();
  r.thread = ThreadName();
  r.kind = kind;
  r.name = name;
  r.browser = browser;
  // Null arguments are stored as an empty object. With the replace handler, invalid UTF-8 is
  // substituted; the default handler would throw out of the journal.
  r.args = args.is_null() ? "{}" : args.dump(-1, ' ', false, json::error_handler_t::replace);
  r.result = result;
  int64 seq;
  {
    std::lock_guard<std::mutex> l(JMutex());
    // A long-running host (the demo) would grow the journal without end: past the limit the
    // oldest half is dropped. Test processes stay far below it.
    const size_t kLimit = 200000;
    if (JRecs().size() >= kLimit) {
      // With 200000 records and base 0, the oldest 100000 go and the base becomes 100000. The next
      // record sits at index 100000 and gets seq 200000, just as if nothing had been dropped.
      const size_t drop = kLimit / 2;
      JRecs().erase(JRecs().begin(), JRecs().begin() + static_cast<std::ptrdiff_t>(drop));
      g_seq_base += static_cast<int64>(drop);
    }
    r.seq = g_seq_base + static_cast<int64>(JRecs().size());
    JRecs().push_back(r);
    seq = r.seq;
  }
  // Any call into the library once CefShutdown has finished is a use after shut-down: the
  // call itself does nothing (its browser and frames are gone).
  if (g_after_shutdown.load() && std::strcmp(kind, "call") == 0 && !ReportsOwnMisuse(name))
    Violation(name + " after CefShutdown");
  // Runs after the journal lock is released: this thread may be held here for a while, and the
  // others must still be able to write records. The record is already visible by then.
  MaybeHold(name, browser, seq);
  return seq;
}

// A seq whose record has been dropped or cleared gives a negative index and is ignored. With base
// 100000, seq 5 becomes -99995, so a slow call cannot overwrite a newer record.
void JournalResult(int64 seq, const std::string& result) {
  std::lock_guard<std::mutex> l(JMutex());
  int64 i = seq - g_seq_base;
  if (i >= 0 && i < static_cast<int64>(JRecs().size())) JRecs()[static_cast<size_t>(i)].result = result;
}

void Violation(const std::string& text) {
  // Journaled before the lock is taken, because Journal takes the same mutex. The kind is "note",
  // which the after-shut-down check in Journal ignores, so the two functions do not call each
  // other without end.
  Journal("note", "violation", 0, {{"text", text}});
  std::lock_guard<std::mutex> l(JMutex());
  JViolations().push_back(text + " [" + ThreadName() + "]");
}

size_t JournalCountImpl() { std::lock_guard<std::mutex> l(JMutex()); return JRecs().size(); }
// The index is a position in the records held now, not a seq. Past the end it returns false and
// leaves the outputs untouched. The fields are copied under the lock because a later append may
// move the records.
bool JournalAtImpl(size_t index, std::string* thread, std::string* kind, std::string* name, int* browser,
                   std::string* args, std::string* result, int64* seq, int64* time_us, unsigned long* tid) {
  std::lock_guard<std::mutex> l(JMutex());
  if (index >= JRecs().size()) return false;
  const Rec& r = JRecs()[index];
  *thread = r.thread;
  *kind = r.kind;
  *name = r.name;
  *browser = r.browser;
  *args = r.args;
  *result = r.result;
  *seq = r.seq;
  *time_us = r.time_us;
  *tid = r.tid;
  return true;
}
void ClearJournalImpl() {
  std::lock_guard<std::mutex> l(JMutex());
  // Moves the base past the cleared records, so a call still running at this moment cannot write
  // its result into a record made after the clearing. The list of violations is kept.
  g_seq_base += static_cast<int64>(JRecs().size());
  JRecs().clear();
}
std::vector<std::string> ViolationsImpl() { std::lock_guard<std::mutex> l(JMutex()); return JViolations(); }

// ---- activity ----
HANDLE ActivityEvent() {
  // A manual-reset event that starts unsignalled: once set it stays set for all waiters until
  // someone resets it.
  static HANDLE h = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return h;
}
void SignalActivity() { SetEvent(ActivityEvent()); }

namespace {
std::atomic<int64> g_in_flight{0};
}
void InFlightAdd(int64 n) {
  // fetch_add returns the old value, so n is added again to get the new one. Reaching 0 wakes
  // those who wait for idleness; going from 1 to 2 does not signal here.
  if (g_in_flight.fetch_add(n) + n == 0) SignalActivity();
}
int64 InFlight() { return g_in_flight.load(); }

// A task that throws (bad test input, or an exception out of a handler) is reported, not fatal.
void RunGuarded(const std::function<void()>& fn, const char* where) {
  try {
    // The exception must end here: leaving a worker's thread function it would terminate the
    // process, and in DoWork it would skip the rest of the batch and the lowering of the in-flight
    // count.
    fn();
  } catch (const std::exception& ex) {
    Violation(std::string("exception in a ") + where + " task: " + ex.what());
  } catch (...) {
    Violation(std::string("exception in a ") + where + " task");
  }
}

// ---- Worker ----
Worker::Worker(const char* role, int browser_id) : role_(role), browser_id_(browser_id) {}
Worker::~Worker() { Stop(); }
// A second call on a running worker does nothing. Clearing stop_ lets a worker be started again
// after Stop. Tasks posted before the first Start are refused by Post.
void Worker::Start() {
  std::lock_guard<std::mutex> l(m_);
  if (started_) return;
  started_ = true;
  stop_ = false;
  thread_ = std::thread([this] { Run(); });
}
void Worker::Stop() {
  {
    // The lock covers only the flag. Holding it across the join would block Run, which needs the
    // same mutex to see stop_. From here on Post refuses new tasks.
    std::lock_guard<std::mutex> l(m_);
    if (!started_) return;
    stop_ = true;
  }
  cv_.notify_all();
  if (thread_.joinable()) {
    // A worker stopped from within one of its own tasks cannot join itself, so the thread is
    // detached. From another thread, Stop returns only after the running task has finished.
    if (thread_.get_id() == std::this_thread::get_id())
      thread_.detach();
    else
      thread_.join();
  }
  decltype(tasks_) dropped;
  {
    std::lock_guard<std::mutex> l(m_);
    // Tasks are swapped out and destroyed after the lock is released, because destroying what they
    // captured may run code that calls back into this worker.
    dropped.swap(tasks_);
    started_ = false;
  }
  const int64 n = static_cast<int64>(dropped.size());
  dropped.clear();
  // Lowered after the tasks are gone, so nobody sees idleness while their captured objects are
  // still being released. A task that was running is not in this number; Run lowers the count for
  // it.
  InFlightAdd(-n);
  SignalActivity();
}
// Returns false, with the count unchanged, when the worker is not running or is stopping. A
// negative delay counts as 0.
bool Worker::Post(std::function<void()> fn, int64 delay_ms) {
  {
    std::lock_guard<std::mutex> l(m_);
    if (!started_ || stop_) return false;
    // Counted before it can run: its own end lowers the count.
    InFlightAdd(1);
    // The key is due time, then a rising number, so the map's first entry is the next to run and
    // tasks due at the same instant keep the order of posting.
    tasks_.emplace(std::make_pair(Clock::now() + std::chrono::milliseconds(delay_ms > 0 ? delay_ms : 0), seq_++),
                   std::move(fn));
  }
  cv_.notify_all();
  SignalActivity();
  return true;
}
// Drops what is queued but does not interrupt a running task, and the worker goes on taking new
// ones.
void Worker::Clear() {
  decltype(tasks_) dropped;
  {
    std::lock_guard<std::mutex> l(m_);
    dropped.swap(tasks_);
  }
  const int64 n = static_cast<int64>(dropped.size());
  dropped.clear();
  InFlightAdd(-n);
  SignalActivity();
}
void Worker::Hold(bool on) {
  {
    std::lock_guard<std::mutex> l(m_);
    held_ = on;
    // Steps left from an earlier hold, or made while not held, are discarded so that a new hold
    // starts with nothing released.
    steps_ = 0;
  }
  cv_.notify_all();
}
bool Worker::Step() {
  {
    std::lock_guard<std::mutex> l(m_);
    // A step is granted only if the first task is already due; otherwise it would be kept and let
    // a later task through unasked. False tells the caller there was nothing to release.
    if (tasks_.empty() || tasks_.begin()->first.first > Clock::now()) return false;
    ++steps_;
  }
  cv_.notify_all();
  return true;
}
void Worker::Run() {
  SetThreadRole(role_);
  thread_id_ = GetCurrentThreadId();
  (void)browser_id_;
  std::unique_lock<std::mutex> l(m_);
  for (;;) {
    // Tested first after each wake-up, so a stop takes effect before the next task, even with due
    // tasks queued. Stop then drops those.
    if (stop_) break;
    if (tasks_.empty() || (held_ && steps_ == 0)) {
      cv_.wait(l);
      continue;
    }
    auto it = tasks_.begin();
    if (it->first.first > Clock::now()) {
      // A notification ends this wait early. The loop then looks at the first entry again, so a
      // newly posted task with an earlier due time is not kept waiting behind this one.
      cv_.wait_until(l, it->first.first);
      continue;
    }
    // The task leaves the queue before the lock is released, so a Clear meanwhile cannot drop it
    // too. It runs unlocked, because it may post to this same worker.
    std::function<void()> fn = std::move(it->second);
    tasks_.erase(it);
    if (held_) --steps_;
    l.unlock();
    RunGuarded(fn, role_);
    // Destroys the captured objects now, outside the lock and while the task still counts as in
    // flight.
    fn = nullptr;
    // Lowered only now that the task (and what it held) is done; what it posted counts already.
    InFlightAdd(-1);
    l.lock();
    SignalActivity();
  }
}

// ---- UI queue ----
namespace {
// Background tasks run like the others but are left out of the in-flight count, so they do not
// keep the engine from being idle.
struct UITask {
  std::function<void()> fn;
  bool background;
};
std::mutex& UIMutex() { static std::mutex* m = new std::mutex(); return *m; }
std::multimap<std::pair<Clock::time_point, uint64_t>, UITask>& UITasks() {
  static auto* q = new std::multimap<std::pair<Clock::time_point, uint64_t>, UITask>();
  return *q;
}
uint64_t g_ui_seq = 0;

// Call with UIMutex held. An overdue task gives 0 and not a negative number, which keeps -1 free
// to mean an empty queue. Fractions are cut, so 0.6 ms left also gives 0.
int64 MsUntilEarliestLocked() {
  auto& q = UITasks();
  if (q.empty()) return -1;
  auto d = std::chrono::duration_cast<std::chrono::milliseconds>(q.begin()->first.first - Clock::now()).count();
  return d < 0 ? 0 : d;
}

}  // namespace

// This build asks the embedder for no work: a task posted from any thread waits for the next
// pass the embedder makes (its pump's timer drives them).
void PostUI(std::function<void()> fn, int64 delay_ms, bool background) {
  {
    std::lock_guard<std::mutex> l(UIMutex());
    // Counted under the queue lock, so a pass cannot take the task and lower the count before it
    // was raised.
    if (!background) InFlightAdd(1);
    UITasks().emplace(std::make_pair(Clock::now() + std::chrono::milliseconds(delay_ms > 0 ? delay_ms : 0), g_ui_seq++),
                      UITask{std::move(fn), background});
  }
  SignalActivity();
}

bool PostIO(std::function<void()> fn, int64 delay_ms) {
  Engine& e = E();
  std::lock_guard<std::recursive_mutex> l(e.mu);
  // There is no IO worker before Initialize has made one, nor once Shutdown has taken it away. The
  // task is then refused and not queued.
  if (!e.io) return false;
  return e.io->Post(std::move(fn), delay_ms);
}

bool UIHasDueTask() {
  std::lock_guard<std::mutex> l(UIMutex());
  auto& q = UITasks();
  return !q.empty() && q.begin()->first.first <= Clock::now();
}
int64 UIMsUntilNextDue() {
  std::lock_guard<std::mutex> l(UIMutex());
  return MsUntilEarliestLocked();
}

namespace {
// Keeps the UI thread inside a message loop of its own for the given time, as a modal dialog
// would. Windows messages are dispatched meanwhile, so the embedder's window procedures can run in
// the middle of a pass.
void RunNestedLoop(int ms) {
  Journal("note", "nestedLoopBegin", 0, {{"ms", ms}});
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    MSG msg;
    // The queue is emptied before waiting, because MsgWaitForMultipleObjects does not wake for
    // messages that were already there and seen.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) break;
    // Waits for the remainder and not the full time. With 50 ms asked for and 20 ms gone, it waits
    // at most 30, so a stream of messages cannot put off the end.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left), QS_ALLINPUT);
  }
  Journal("note", "nestedLoopEnd", 0, {{"ms", ms}});
}
}  // namespace

// One pass: journals the call, refuses it when it comes at the wrong time or on the wrong thread,
// acts out the requested delays, then runs the UI tasks that are due. Refused calls do not raise
// the pass count.
void DoWork(bool by_control) {
  Engine& e = E();
  Journal("call", "CefDoMessageLoopWork", 0, by_control ? json{{"by", "control"}} : json::object());
  if (!e.initialized) {
    Violation("CefDoMessageLoopWork before CefInitialize");
    return;
  }
  if (e.shut_down) {
    Violation("CefDoMessageLoopWork after CefShutdown");
    return;
  }
  if (!OnUI()) {
    Violation("CefDoMessageLoopWork off the UI thread");
    return;
  }
  ++e.passes;
  int nested, slow, stall;
  {
    std::lock_guard<std::recursive_mutex> l(e.mu);
    nested = e.nested_loop_next_pass_ms;
    // Nested loop and stall are for one pass and are cleared as they are read. A pass made from
    // inside the nested loop therefore does not start another. slow_pass_ms stays and applies to
    // later passes too.
    e.nested_loop_next_pass_ms = 0;
    slow = e.slow_pass_ms;
    stall = e.stall_next_pass_ms;
    e.stall_next_pass_ms = 0;
  }
  if (stall > 0) {
    Journal("note", "stallUI", 0, {{"ms", stall}});
    Sleep(static_cast<DWORD>(stall));  // the behaviour asked for: the UI thread stays busy
  }
  if (nested > 0) RunNestedLoop(nested);
  if (slow > 0) Sleep(static_cast<DWORD>(slow));
  // Run the tasks that were due when the pass began.
  std::vector<UITask> batch;
  {
    // The batch is taken under one lock. A task that a batch task posts, even with no delay, waits
    // for the next pass, so tasks that keep reposting themselves cannot trap the embedder in this
    // one.
    std::lock_guard<std::mutex> l(UIMutex());
    auto& q = UITasks();
    const auto now = Clock::now();
    const uint64_t last = g_ui_seq;
    for (auto it = q.begin(); it != q.end();) {
      if (it->first.first <= now && it->first.second < last) {
        batch.push_back(std::move(it->second));
        it = q.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Runs without the queue lock so that tasks can call PostUI. Tasks moved to the batch still
  // count as in flight, and each is destroyed before its count is lowered.
  for (UITask& t : batch) {
    RunGuarded(t.fn, "UI");
    t.fn = nullptr;
    if (!t.background) InFlightAdd(-1);
  }
  if (!batch.empty()) SignalActivity();
}

// Empties the UI queue without running it. The number handed back includes background tasks, the
// in-flight count does not: of three tasks with one in the background, count is 3 and 2 are
// subtracted.
void DropUITasks(int* count) {
  std::multimap<std::pair<Clock::time_point, uint64_t>, UITask> dropped;
  {
    std::lock_guard<std::mutex> l(UIMutex());
    dropped.swap(UITasks());
  }
  *count = static_cast<int>(dropped.size());
  int64 counted = 0;
  for (auto& kv : dropped) counted += kv.second.background ? 0 : 1;
  // Destroyed outside the queue lock, since releasing captured objects may post again.
  dropped.clear();
  InFlightAdd(-counted);
}

// ---- browser registry ----
CefRefPtr<BrowserImpl> FindBrowser(int id) {
  Engine& e = E();
  std::lock_guard<std::recursive_mutex> l(e.mu);
  auto it = e.browsers.find(id);
  return it == e.browsers.end() ? nullptr : it->second;
}
// A copy, so callers can loop over it without the engine lock while browsers are added or removed.
// Shutdown needs this when closing them.
std::vector<CefRefPtr<BrowserImpl>> AllBrowsers() {
  Engine& e = E();
  std::lock_guard<std::recursive_mutex> l(e.mu);
  std::vector<CefRefPtr<BrowserImpl>> v;
  for (auto& kv : e.browsers) v.push_back(kv.second);
  return v;
}

// ---- pages ----
std::string ErrorName(int code) {
  // Codes that are not in this table are reported as net::ERR_FAILED.
  static const std::map<int, const char*> names = {
      {-2, "ERR_FAILED"}, {-3, "ERR_ABORTED"}, {-6, "ERR_FILE_NOT_FOUND"}, {-7, "ERR_TIMED_OUT"},
      {-10, "ERR_ACCESS_DENIED"}, {-100, "ERR_CONNECTION_CLOSED"}, {-101, "ERR_CONNECTION_RESET"},
      {-102, "ERR_CONNECTION_REFUSED"}, {-105, "ERR_NAME_NOT_RESOLVED"},
      {-106, "ERR_INTERNET_DISCONNECTED"}, {-300, "ERR_INVALID_URL"}, {-302, "ERR_UNKNOWN_URL_SCHEME"},
      {-320, "ERR_INVALID_RESPONSE"}, {-324, "ERR_EMPTY_RESPONSE"}};
  auto it = names.find(code);
  return std::string("net::") + (it == names.end() ? "ERR_FAILED" : it->second);
}

namespace {
// Works character by character and keeps the length, so a position found in the lowered copy is
// valid in the original text. TitleOf and FileSubresources depend on that.
std::wstring Lower(std::wstring s) {
  for (auto& c : s) c = static_cast<wchar_t>(towlower(c));
  return s;
}
// The sub-resources of a real file's page: the src or href of its <link>, <script> and <img>
// tags, as URLs relative to the page's folder (absolute ones kept as they are). They load on IO
// like a scripted page's resources.
std::vector<Resource> FileSubresources(const std::wstring& page_url, const std::wstring& html) {
  // Results are grouped by tag kind: links first, then scripts, then images, each group in page
  // order. Only attributes in double quotes with a space before the name are found.
  std::vector<Resource> out;
  const std::wstring l = Lower(html);
  // Everything up to and including the last slash: a page index.html in the folder app gives a
  // base ending in "app/", to which relative references are appended.
  const std::wstring base = page_url.substr(0, page_url.find_last_of(L'/') + 1);
  for (const wchar_t* tag : {L"<link", L"<script", L"<img"}) {
    for (size_t at = l.find(tag); at != std::wstring::npos; at = l.find(tag, at + 1)) {
      const size_t end = l.find(L'>', at);
      // With no closing bracket after this tag there is none for later ones either, so the search
      // for this tag kind ends.
      if (end == std::wstring::npos) break;
      for (const wchar_t* attr : {L" src=\"", L" href=\""}) {
        const size_t a = l.find(attr, at);
        // A match beyond the closing bracket belongs to a later tag, which gets its own turn.
        if (a == std::wstring::npos || a > end) continue;
        const size_t from = a + wcslen(attr);
        const size_t to = l.find(L'"', from);
        // Skips a value that is unterminated, runs past the tag or is empty. An empty one would
        // otherwise resolve to the folder itself.
        if (to == std::wstring::npos || to > end || to == from) continue;
        std::wstring ref = html.substr(from, to - from);
        Resource r;
        r.url = ref.find(L"://") != std::wstring::npos || ref.compare(0, 5, L"data:") == 0 ? ref : base + ref;
        if (Lower(r.url).compare(0, 5, L"file:") == 0) r.status = 0;  // file URLs have no status
        out.push_back(r);
      }
    }
  }
  return out;
}
// Searches without regard to case but returns the title in its original spelling. For
// "<title>Hi</title>" a is 0 and b is 9, so 9 - 0 - 7 = 2 characters are taken from position 7. An
// empty title still counts as found.
std::wstring TitleOf(const std::wstring& html, bool* found) {
  std::wstring l = Lower(html);
  size_t a = l.find(L"<title>");
  size_t b = a == std::wstring::npos ? a : l.find(L"</title>", a);
  *found = a != std::wstring::npos && b != std::wstring::npos;
  return *found ? html.substr(a + 7, b - a - 7) : std::wstring();
}
// Overwrites the fields named in the description and leaves the others at their defaults. A value
// of the wrong type throws; LookupPage catches that and keeps the fields applied before it.
void ApplyPageDesc(Page* p, const json& s) {
  if (!s.is_object()) return;
  if (s.contains("status")) p->status = s["status"].get<int>();
  if (s.contains("statusText")) p->status_text = W(s["statusText"].get<std::string>());
  if (s.contains("error")) p->error = s["error"].get<int>();
  if (s.contains("errorText")) p->error_text = s["errorText"].get<std::string>();
  if (s.contains("html")) p->html = W(s["html"].get<std::string>());
  // Marks the title as given even when it is empty, so LookupPage does not look for one in the
  // HTML.
  if (s.contains("title")) { p->has_title = true; p->title = W(s["title"].get<std::string>()); }
  if (s.contains("frameName")) p->frame_name = W(s["frameName"].get<std::string>());
  if (s.contains("redirect")) p->redirect = W(s["redirect"].get<std::string>());
  if (s.contains("download")) p->download = s["download"].get<bool>();
  if (s.contains("mime")) p->mime = W(s["mime"].get<std::string>());
  if (s.contains("bridge")) p->bridge = s["bridge"].get<bool>();
  if (s.contains("concurrent")) p->concurrent = s["concurrent"].get<bool>();
  if (s.contains("delay")) p->delay_ms = s["delay"].get<int>();
  if (s.contains("resources"))
    for (auto& r : s["resources"]) {
      Resource res;
      res.url = W(r.value("url", ""));
      res.status = r.value("status", 200);
      res.error = r.value("error", 0);
      res.status_text = W(r.value("statusText", ""));
      p->resources.push_back(res);
    }
  if (s.contains("frames"))
    for (auto& f : s["frames"]) {
      SubframeDesc sf;
      sf.name = W(f.value("name", ""));
      sf.url = W(f.value("url", ""));
      p->frames.push_back(sf);
    }
  if (s.contains("onLoad")) p->on_load = s["onLoad"];
  if (s.contains("script")) p->script = s["script"];
}
int HexVal(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}
}  // namespace

// Port, path, query and fragment are cut off and case is ignored, so one host shares its zoom
// level across ports and across http and https.
std::wstring ZoomKey(const std::wstring& url) {
  const std::wstring lower = Lower(url);
  size_t start;
  if (lower.compare(0, 7, L"http://") == 0)
    start = 7;
  else if (lower.compare(0, 8, L"https://") == 0)
    start = 8;
  else
    return std::wstring();
  const size_t end = lower.find_first_of(L"/:?#", start);
  return lower.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
}

// Builds the page for a URL. A scripted page with exactly this URL wins, even over a file or
// about:blank. Otherwise a file URL is read from disk, about:blank and the empty URL give an empty
// page, and the rest get the default description.
Page LookupPage(const std::wstring& url) {
  Engine& e = E();
  Page p;
  json desc;
  bool known = false;
  {
    std::lock_guard<std::recursive_mutex> l(e.mu);
    auto it = e.pages.find(url);
    if (it != e.pages.end()) {
      // Copied so that the file reading and parsing below run without the engine lock.
      desc = it->second;
      known = true;
    } else {
      desc = e.default_page;
    }
  }
  const std::wstring lower = Lower(url);
  if (!known && lower.compare(0, 8, L"file:///") == 0) {
    // A real file: file:///C:/dir/name.html
    std::wstring path;
    std::wstring rest = url.substr(8);
    size_t q = rest.find_first_of(L"?#");
    if (q != std::wstring::npos) rest = rest.substr(0, q);
    for (size_t i = 0; i < rest.size(); ++i) {
      // Both characters after the percent sign must be hex digits, or the sign is kept as it is.
      // "%20" gives 2 * 16 + 0 = 32, a space; the index then skips the two digits.
      if (rest[i] == L'%' && i + 2 < rest.size() && HexVal(rest[i + 1]) >= 0 && HexVal(rest[i + 2]) >= 0) {
        path.push_back(static_cast<wchar_t>(HexVal(rest[i + 1]) * 16 + HexVal(rest[i + 2])));
        i += 2;
      } else {
        path.push_back(rest[i] == L'/' ? L'\\' : rest[i]);
      }
    }
    // As this build reports them: status 0 and no MIME type, found or not; a missing file fails
    // with ERR_FILE_NOT_FOUND.
    p.status = 0;
    p.status_text.clear();
    p.mime.clear();
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) {
      p.error = ERR_FILE_NOT_FOUND;
    } else {
      std::string data;
      char buf[4096];
      DWORD got = 0;
      while (ReadFile(f, buf, sizeof buf, &got, nullptr) && got > 0) data.append(buf, got);
      CloseHandle(f);
      p.html = W(data);
      p.resources = FileSubresources(url, p.html);
    }
  } else if (!known && (lower == L"about:blank" || lower.empty())) {
    p.html.clear();
  } else {
    // A URL nobody described gets an empty body, which the default description may replace. A
    // scripted page without HTML keeps its text empty.
    if (!known) p.html = L"<html><body></body></html>";
    try {
      ApplyPageDesc(&p, desc);
    } catch (const std::exception& ex) {
      Violation("bad page description for " + U8(url) + ": " + ex.what());
    }
  }
  if (!p.has_title) {
    bool found = false;
    std::wstring t = TitleOf(p.html, &found);
    if (found) {
      p.has_title = true;
      p.title = t;
    }
  }
  // A text from the description is kept; otherwise it is derived from the code, so a failed page
  // has an error text here.
  if (p.error != 0 && p.error_text.empty()) p.error_text = ErrorName(p.error);
  return p;
}

// ---- start-up and shut-down ----
namespace {
// An empty or missing path has no attributes and gives false, as in IsDir. Settings left blank
// therefore count as missing files in Initialize.
bool IsFile(const std::wstring& p) {
  DWORD a = GetFileAttributesW(p.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}
bool IsDir(const std::wstring& p) {
  DWORD a = GetFileAttributesW(p.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}
// Uses the stored length, so the text need not end in a zero. A null pointer gives an empty
// string.
std::wstring Str(const cef_string_t& c) { return c.str ? std::wstring(c.str, c.length) : std::wstring(); }
// The settings as the library receives them: the members of cef_settings_t, `size` as the
// embedder gave it. Nothing else of the embedder's settings object reaches the library.
json SettingsJson(const cef_settings_t& s) {
  auto str = [](const cef_string_t& c) { return U8(Str(c)); };
  return json{{"size", s.size},
              {"single_process", s.single_process},
              {"no_sandbox", s.no_sandbox},
              {"browser_subprocess_path", str(s.browser_subprocess_path)},
              {"multi_threaded_message_loop", s.multi_threaded_message_loop},
              {"windowless_rendering_enabled", s.windowless_rendering_enabled},
              {"command_line_args_disabled", s.command_line_args_disabled},
              {"cache_path", str(s.cache_path)},
              {"user_data_path", str(s.user_data_path)},
              {"persist_session_cookies", s.persist_session_cookies},
              {"user_agent", str(s.user_agent)},
              {"product_version", str(s.product_version)},
              {"locale", str(s.locale)},
              {"log_file", str(s.log_file)},
              {"log_severity", static_cast<int>(s.log_severity)},
              {"javascript_flags", str(s.javascript_flags)},
              {"resources_dir_path", str(s.resources_dir_path)},
              {"locales_dir_path", str(s.locales_dir_path)},
              {"pack_loading_disabled", s.pack_loading_disabled},
              {"remote_debugging_port", s.remote_debugging_port},
              {"uncaught_exception_stack_size", s.uncaught_exception_stack_size},
              {"context_safety_implementation", s.context_safety_implementation},
              {"ignore_certificate_errors", s.ignore_certificate_errors},
              {"background_color", s.background_color},
              {"accept_language_list", str(s.accept_language_list)}};
}
}  // namespace

// Start-up order matters: checks first, then the command line, then the engine state, the
// application's callbacks, the IO thread, and last the posted context notification. A failed start
// leaves shut_down set, so it cannot be retried.
bool Initialize(const cef_main_args_t* args, const cef_settings_t* settings, CefRefPtr<CefApp> application,
                void* sandbox) {
  Engine& e = E();
  json s = settings ? SettingsJson(*settings) : json::object();
  int64 seq = Journal("call", "CefInitialize", 0,
                      {{"instance", H(reinterpret_cast<HWND>(args ? args->instance : nullptr))},
                       {"settings", s},
                       {"application", application.get() != nullptr},
                       {"sandbox_info", sandbox != nullptr}});
  {
    std::lock_guard<std::recursive_mutex> l(e.mu);
    if (!e.self_bind_error.empty()) Violation("the library's binding is not bound to itself: " + e.self_bind_error);
    // Refuses a second start, and also a start after shut-down or after a failed attempt, since
    // those set shut_down.
    if (e.initialized || e.shut_down) {
      Violation("CefInitialize called a second time");
      JournalResult(seq, "false");
      return false;
    }
    e.settings = s;
    e.settings["instance"] = H(reinterpret_cast<HWND>(args ? args->instance : nullptr));
    if (e.fail_initialize) {
      JournalResult(seq, "false");
      e.shut_down = true;  // every later call is a no-op
      return false;
    }
  }
  const std::wstring sub = settings ? Str(settings->browser_subprocess_path) : L"";
  const std::wstring res = settings ? Str(settings->resources_dir_path) : L"";
  std::wstring loc = settings ? Str(settings->locales_dir_path) : L"";
  // Without a locales folder of its own, the embedder gets the "locales" folder below the
  // resources folder. If both are blank, the path stays empty and the check below fails.
  if (loc.empty() && !res.empty()) loc = res + L"\\locales";
  // Missing files stop the start only in strict mode. Otherwise start-up goes on and the result is
  // kept as renderer_available.
  const bool files_ok = IsFile(sub) && IsDir(res) && IsDir(loc);
  bool strict;
  {
    std::lock_guard<std::recursive_mutex> l(e.mu);
    strict = e.strict_files;
  }
  if (strict && !files_ok) {
    Journal("note", "initializeFailed", 0, {{"reason", "subprocess, resources or locales missing"}});
    JournalResult(seq, "false");
    std::lock_guard<std::recursive_mutex> l(e.mu);
    e.shut_down = true;
    return false;
  }
  RegisterWindowClasses();
  CefRefPtr<CommandLineImpl> cmd = new CommandLineImpl();
  if (!settings || !settings->command_line_args_disabled) cmd->InitFromProcess();
  std::vector<std::string> presets;
  {
    std::lock_guard<std::recursive_mutex> l(e.mu);
    presets = e.preset_switches;
  }
  for (auto& p : presets) {
    // Splits at the first equals sign, so "a=b=c" becomes switch a with value "b=c". An entry
    // without one is a plain switch.
    size_t eq = p.find('=');
    if (eq == std::string::npos)
      cmd->AppendSwitch(p);
    else
      cmd->AppendSwitchWithValue(p.substr(0, eq), p.substr(eq + 1));
  }
  {
    std::lock_guard<std::recursive_mutex> l(e.mu);
    e.app = application;
    e.command_line = cmd.get();
    e.renderer_available = files_ok;
    // Set before the application's callbacks, so that within them this thread is already
    // recognised as UI and calls that require an initialized library are accepted.
    e.ui_thread = GetCurrentThreadId();
    e.initialized = true;
  }
  if (application) {
    Callback("CefApp::OnBeforeCommandLineProcessing", 0, {{"process_type", ""}},
             [&] { application->OnBeforeCommandLineProcessing(CefString(), cmd.get()); });
    CefRefPtr<CefBrowserProcessHandler> h =
        Callback("CefApp::GetBrowserProcessHandler", 0, json::object(),
                 [&] { return application->GetBrowserProcessHandler(); });
    // The callback ran without the engine lock; it is taken only to store the handler.
    std::lock_guard<std::recursive_mutex> l(e.mu);
    e.handler = h;
  }
  {
    std::lock_guard<std::recursive_mutex> l(e.mu);
    // Read after the application's callback, so switches added there are included.
    e.settings["commandLine"] = cmd->SwitchList();
    e.io.reset(new Worker("IO", 0));
    // IO starts after the callbacks above. An IO task posted from within them is refused, as there
    // is no worker yet.
    e.io->Start();
  }
  Journal("note", "commandLine", 0, {{"switches", cmd->SwitchList()}});
  // OnContextInitialized is not called from here but in a later pass, after the embedder has its
  // return value. The handler is looked up when the task runs and is called without the engine
  // lock.
  PostUI([] {
    Engine& en = E();
    CefRefPtr<CefBrowserProcessHandler> h;
    {
      std::lock_guard<std::recursive_mutex> l(en.mu);
      h = en.handler;
    }
    if (h) Callback("OnContextInitialized", 0, json::object(), [&] { h->OnContextInitialized(); });
  });
  JournalResult(seq, "true");
  return true;
}

void DropUITasks(int* count);

// Order matters here: refuse new tasks, close browsers, stop IO, drop the UI queue, release the
// embedder's objects, then count what is left. A call at the wrong time or off the UI thread is
// reported and changes nothing.
void Shutdown() {
  Engine& e = E();
  Journal("call", "CefShutdown", 0, json::object());
  {
    std::lock_guard<std::recursive_mutex> l(e.mu);
    if (!e.initialized) {
      Violation(e.shut_down ? "CefShutdown called again" : "CefShutdown before CefInitialize");
      return;
    }
  }
  if (!OnUI()) {
    Violation("CefShutdown off the UI thread");
    return;
  }
  {
    std::lock_guard<std::recursive_mutex> l(e.mu);
    // From here PostTask refuses new tasks, while the library still counts as initialized for the
    // closing work below.
    e.shutting_down = true;
  }
  // Close whatever is still open (developer tools and popups included).
  json open = json::array();
  // Recorded before anything is closed, so the list shows what the embedder left open.
  for (auto& b : AllBrowsers()) open.push_back(b->id());
  e.state_extra["openAtShutdown"] = open;
  if (!open.empty()) Journal("note", "browsersOpenAtShutdown", 0, {{"ids", open}});
  const int being_made = BrowsersBeingMadeInLiveWindows();
  e.state_extra["beingMadeAtShutdown"] = being_made;
  if (being_made > 0) Violation("CefShutdown while a browser is still being made in a live window");
  for (auto& b : AllBrowsers()) b->CloseForShutdown();
  // Stop the threads; pending work is dropped.
  {
    std::unique_ptr<Worker> io;
    {
      std::lock_guard<std::recursive_mutex> l(e.mu);
      // Taken out under the lock, so PostIO finds no worker from now on. Stop runs after the lock
      // is released: it joins the thread, and a running IO task may need the engine lock to
      // finish.
      io = std::move(e.io);
    }
    if (io) io->Stop();
  }
  int dropped = 0;
  // Comes after IO has stopped, because a last IO task could still post to the UI queue.
  DropUITasks(&dropped);
  e.state_extra["droppedUITasks"] = dropped;
  // Release the embedder's handler and application (its own counts say whether they go), then
  // the library's command line.
  CefRefPtr<CefBrowserProcessHandler> h;
  CefRefPtr<CefApp> app;
  CefRefPtr<CefCommandLine> cmd;
  {
    std::lock_guard<std::recursive_mutex> l(e.mu);
    e.shut_down = true;
    e.initialized = false;
    // Set before the references below are released, so library calls made by the destructors of
    // the handler or application already count as use after shut-down.
    g_after_shutdown = true;
    // References are moved to locals under the lock and released outside it, since the last
    // release runs the embedder's destructors. The list built below names what was held, not what
    // was really destroyed.
    h.swap(e.handler);
    app.swap(e.app);
    cmd.swap(e.command_line);
  }
  json releases = json::array();
  if (h) releases.push_back("browserProcessHandler");
  h = nullptr;
  if (app) releases.push_back("application");
  app = nullptr;
  cmd = nullptr;
  e.state_extra["shutdownReleases"] = releases;
  // Counted after the releases above, so what remains is held by someone else. Two survivors of
  // one kind give one violation ending in "x2".
  json live = LiveCounts();
  // Structures of the embedder that this library still holds: none may outlive shut-down.
  if (const long held = cefbind::LiveCToCpp()) live["embedder objects"] = held;
  e.state_extra["liveAtShutdown"] = live;
  for (auto& kv : live.items())
    Violation("still alive after CefShutdown: " + kv.key() + " x" + std::to_string(kv.value().get<int>()));
  Journal("note", "shutdownDone", 0, {{"releases", releases}, {"live", live}});
}

bool CallAllowed(const char* what) {
  Engine& e = E();
  std::lock_guard<std::recursive_mutex> l(e.mu);
  // Tested before initialized, which is also false after shut-down; the other order would report
  // the wrong reason.
  if (e.shut_down) {
    Violation(std::string(what) + " after CefShutdown");
    return false;
  }
  if (!e.initialized) {
    Violation(std::string(what) + " before CefInitialize");
    return false;
  }
  return true;
}

// ---- tasks ----
bool PostTask(int thread_id, CefRefPtr<CefTask> task, int64 delay_ms) {
  int64 seq = Journal("call", "CefPostTask", 0, {{"thread", thread_id}, {"delay_ms", delay_ms}});
  if (!task || !CallAllowed("CefPostTask")) {
    JournalResult(seq, "false");
    return false;
  }
  Engine& e = E();
  bool fails;
  {
    std::lock_guard<std::recursive_mutex> l(e.mu);
    fails = e.post_task_fails || e.shutting_down;
  }
  if (fails || (thread_id != TID_UI && thread_id != TID_IO)) {
    JournalResult(seq, "false");
    return false;
  }
  // The copy of the reference keeps the task alive until it has run or its queue is dropped.
  auto run = [task, thread_id]() {
    Callback("CefTask::Execute", 0, {{"thread", thread_id}}, [&] { task->Execute(); });
  };
  // Posting to the UI queue cannot be refused, so only the IO branch changes this.
  bool ok = true;
  if (thread_id == TID_UI)
    PostUI(run, delay_ms);
  else
    ok = PostIO(run, delay_ms);
  JournalResult(seq, B(ok));
  return ok;
}

// A plain query: it writes no journal record and no violation. Outside the time between start-up
// and shut-down it answers false, even on the UI thread.
bool CurrentlyOn(int thread_id) {
  Engine& e = E();
  std::lock_guard<std::recursive_mutex> l(e.mu);
  if (!e.initialized || e.shut_down) return false;
  if (thread_id == TID_UI) return OnUI();
  if (thread_id == TID_IO) return OnIO();
  return false;
}

}  // namespace sim
