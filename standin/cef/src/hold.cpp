// Holding one thread inside a chosen call or callback, for tests of races that need the other
// side to act at a known point ("holdCall", "waitHeld", "releaseCall"; engine.h).
#include "engine.h"

namespace sim {

namespace {

struct HoldState {
  std::mutex m;
  std::condition_variable cv;
  bool armed = false;
  bool holding = false;
  bool released = false;
  std::string name;
  std::string thread;
  int browser = 0;
  int64 limit_ms = 10000;
  int64 seq = -1;
};

HoldState& Hold() {
  static HoldState* h = new HoldState();  // never destroyed: a held thread may outlive statics
  return *h;
}

// Read on every journal record: only an armed hold takes the lock.
std::atomic<bool> g_armed{false};

}  // namespace

bool ArmHold(const std::string& name, const std::string& thread, int browser, int64 limit_ms) {
  HoldState& h = Hold();
  std::lock_guard<std::mutex> l(h.m);
  if (h.armed || h.holding) return false;
  h.armed = true;
  h.released = false;
  h.name = name;
  h.thread = thread;
  h.browser = browser;
  h.limit_ms = limit_ms > 0 ? limit_ms : 10000;
  h.seq = -1;
  g_armed = true;
  return true;
}

json WaitHeld(int64 timeout_ms) {
  HoldState& h = Hold();
  std::unique_lock<std::mutex> l(h.m);
  const bool held = h.cv.wait_for(l, std::chrono::milliseconds(timeout_ms > 0 ? timeout_ms : 0),
                                  [&] { return h.holding; });
  return json{{"held", held}, {"name", h.name}, {"thread", h.thread}, {"seq", h.seq}};
}

bool ReleaseHold() {
  HoldState& h = Hold();
  std::lock_guard<std::mutex> l(h.m);
  const bool had = h.armed || h.holding;
  h.armed = false;
  g_armed = false;
  h.released = true;
  h.cv.notify_all();
  return had;
}

void MaybeHold(const std::string& name, int browser, int64 seq) {
  if (!g_armed.load()) return;
  HoldState& h = Hold();
  std::unique_lock<std::mutex> l(h.m);
  if (!h.armed || h.name != name || (h.browser != 0 && h.browser != browser) ||
      ThreadName() != h.thread)
    return;
  h.armed = false;
  g_armed = false;
  h.holding = true;
  h.seq = seq;
  const std::string held = h.name;
  const int64 limit = h.limit_ms;
  h.cv.notify_all();
  const bool released =
      h.cv.wait_for(l, std::chrono::milliseconds(limit), [&] { return h.released; });
  h.holding = false;
  h.cv.notify_all();
  l.unlock();
  Journal("note", "callReleased", browser, {{"name", held}, {"seq", seq}});
  if (!released) Violation("the hold of " + held + " was never released");
}

}  // namespace sim
