// Quarantine: a use of a released toolbox object is reported; live counts come back.
#include <gtest/gtest.h>

#include <atomic>

#include "toolbox_env.h"

using namespace zorv;

namespace {

// Swaps the instrumentation's dead-use handler for one that only counts, then misuses released
// objects on purpose and checks that the count rises. The fixture installs the handler in SetUp
// and puts the previous one back in TearDown. A separate death test leaves the default handler in
// place, and a last test checks that live counts return to their start. All of them skip
// themselves when the build has no instrumentation.
std::atomic<long> gReports(0);
std::atomic<const void*> gLast(nullptr);
// Unlike the default handler it returns, so one test can go through several bad uses in a row.
void Record(const void* object, const char*) {
  gReports.fetch_add(1);
  gLast.store(object);
}

class QuarantineTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!VInstrument::IsEnabled()) GTEST_SKIP() << "not an instrumented build";
    previous = VInstrument::SetDeadUseHandler(Record);
    gReports.store(0);
  }
  // GoogleTest calls TearDown even when SetUp skipped the test; previous is then still null.
  void TearDown() override { VInstrument::SetDeadUseHandler(previous); }
  DeadUseHandler previous = nullptr;
};

TEST_F(QuarantineTest, UseOfADeletedObjectIsReported) {
  struct Use {
    const char* name;
    // The lambdas capture nothing, which is what lets them convert to plain function pointers.
    void (*run)();
  } uses[] = {
      {"VString after delete", []() {
         VString* s = new VString("page source");
         delete s;
         (void)s->GetLength();
       }},
      {"VJSONValue after delete", []() {
         VJSONValue* v = new VJSONValue("x");
         delete v;
         (void)v->GetType();
       }},
      {"VURL after delete", []() {
         VURL* u = new VURL(VString("http://a/"), true);
         delete u;
         (void)u->IsEmpty();
       }},
      {"VSyncEvent after the last Release", []() {
         VSyncEvent* e = new VSyncEvent();
         e->Release();
         e->Unlock();
       }},
      {"Release after the last Release", []() {
         VSyncEvent* e = new VSyncEvent();
         e->Release();
         e->Release();
       }},
  };
  for (const Use& u : uses) {
    long before = gReports.load();
    // At least one report, because a single bad use may pass more than one check.
    u.run();
    EXPECT_GE(gReports.load(), before + 1) << u.name;
  }
  EXPECT_GE(VInstrument::GetQuarantinedCount(), 1);
}

TEST_F(QuarantineTest, LiveObjectsAreNotReported) {
  VString s("alive");
  VSyncEvent* e = new VSyncEvent();
  // The count goes 1, 2, 1, so this Release is not the last one and must stay silent.
  e->Retain();
  e->Release();
  (void)s.GetLength();
  e->Release();
  EXPECT_EQ(gReports.load(), 0);
}

// Without a handler of its own, a test that uses a released object ends its process with exit
// code 3 and a line on stderr, so the run fails loudly.
TEST(QuarantineDeathTest, DefaultHandlerEndsTheProcessLoudly) {
  if (!VInstrument::IsEnabled()) GTEST_SKIP() << "not an instrumented build";
  // The threadsafe style runs the statement in a freshly started process, not in a copy of this
  // one.
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_EXIT(
      {
        VSyncEvent* e = new VSyncEvent();
        e->Release();
        e->Unlock();
      },
      testing::ExitedWithCode(3), "use of a released object");
}

TEST(LiveCountTest, CountsComeBackToTheirStart) {
  if (!VInstrument::IsEnabled()) GTEST_SKIP() << "not an instrumented build";
  tbtest::LiveCounts before;
  long strings = VInstrument::GetLiveCount(kLIVE_STRING);
  {
    VString a("a");
    VString* b = new VString(a);
    VJSONValue j;
    j.ParseFromString(VString("[1]"), false);
    VURL u(VString("http://x/"), true);
    // a and its copy b account for the 2; the JSON value and the URL may hold strings of their
    // own, hence no exact number.
    EXPECT_GE(VInstrument::GetLiveCount(kLIVE_STRING), strings + 2);
    delete b;
  }
  EXPECT_EQ(before.Differences(), "");
}

}  // namespace
