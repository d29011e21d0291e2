// The binding's two directions and its counting rules for tasks and value lists, against a
// peer module written by hand on the C side (peer*.cpp), so that references are counted on
// both sides of each crossing. The peer is bound once for the whole process (peer_bound.cpp).
#include <windows.h>

#include <atomic>
#include <string>

#include <gtest/gtest.h>

#include "binding/library.h"
#include "binding/strings.h"
#include "binding/task.h"
#include "binding/values.h"
#include "peer_support.h"

namespace {

using namespace binding_test;

// A task of ours that counts its runs and its own life.
class CountingTask : public CefTask {
 public:
  explicit CountingTask(std::atomic<int>* alive) : alive_(alive) { ++*alive_; }
  ~CountingTask() override { --*alive_; }
  void Execute() override { ++runs; }
  int runs = 0;

 private:
  std::atomic<int>* alive_;
  IMPLEMENT_REFCOUNTING(CountingTask);
};

// A list value of ours (the simulated engine's side), for the round trip.
class OurList : public CefListValue {
 public:
  bool IsValid() override { return true; }
  bool IsOwned() override { return false; }
  bool IsReadOnly() override { return false; }
  bool IsSame(CefRefPtr<CefListValue> that) override { return that.get() == this; }
  bool IsEqual(CefRefPtr<CefListValue> that) override { return IsSame(that); }
  CefRefPtr<CefListValue> Copy() override { return new OurList(); }
  bool SetSize(size_t) override { return true; }
  size_t GetSize() override { return 0; }
  bool Clear() override { return true; }
  bool Remove(size_t) override { return false; }
  CefValueType GetType(size_t) override { return VTYPE_NULL; }
  bool GetBool(size_t) override { return false; }
  int GetInt(size_t) override { return 0; }
  double GetDouble(size_t) override { return 0; }
  CefString GetString(size_t) override { return CefString(L"ours"); }
  bool SetNull(size_t) override { return true; }
  bool SetBool(size_t, bool) override { return true; }
  bool SetInt(size_t, int) override { return true; }
  bool SetDouble(size_t, double) override { return true; }
  bool SetString(size_t, const CefString&) override { return true; }
  IMPLEMENT_REFCOUNTING(OurList);
};

// ---- Bound to the peer.

// Every test ends with nothing left alive on either side.
class Bound : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(cefbind::LiveCppToC(), 0);
    EXPECT_EQ(cefbind::LiveCToCpp(), 0);
    EXPECT_EQ(PeerLive("list"), 0);
    EXPECT_EQ(PeerLive("string"), 0);
  }
};

TEST_F(Bound, APostedTaskIsHeldByThePeerRunOnceAndReleasedAfterItRan) {
  std::atomic<int> alive{0};
  CefRefPtr<CountingTask> task(new CountingTask(&alive));
  ASSERT_TRUE(CefPostTask(TID_UI, task));
  EXPECT_EQ(cefbind::CefTaskCppToC::Live(), 1);
  EXPECT_FALSE(task->HasOneRef());  // the structure holds one
  EXPECT_EQ(PeerFn<PeerHeldTaskIsOnlyRefFn>("peer_held_task_is_only_ref")(), 1);
  EXPECT_EQ(PeerFn<PeerRunTasksFn>("peer_run_tasks")(), 1);
  EXPECT_EQ(task->runs, 1);
  EXPECT_TRUE(task->HasOneRef());
  task = nullptr;
  EXPECT_EQ(alive.load(), 0);
}

TEST_F(Bound, ATaskDroppedUnrunIsReleasedWithoutRunning) {
  std::atomic<int> alive{0};
  CountingTask* raw = new CountingTask(&alive);
  ASSERT_TRUE(CefPostDelayedTask(TID_IO, raw, 5));  // the caller keeps no reference
  EXPECT_EQ(alive.load(), 1);
  EXPECT_EQ(PeerFn<PeerDropTasksFn>("peer_drop_tasks")(), 1);
  EXPECT_EQ(alive.load(), 0);
}

TEST_F(Bound, TheirListCrossesIntoOneWrapperAndStringsAreFreedByTheirAllocator) {
  CefRefPtr<CefListValue> list = CefListValue::Create();
  ASSERT_TRUE(list);
  EXPECT_EQ(PeerLive("list"), 1);
  EXPECT_EQ(cefbind::CefListValueCToCpp::Live(), 1);
  EXPECT_TRUE(list->SetString(0, CefString(L"\u4E2D\u20AC text")));
  EXPECT_TRUE(list->SetInt(2, -7));
  EXPECT_EQ(list->GetSize(), 3u);
  EXPECT_EQ(list->GetType(1), VTYPE_NULL);
  EXPECT_EQ(list->GetString(0).ToWString(), L"\u4E2D\u20AC text");
  EXPECT_EQ(list->GetInt(2), -7);
  EXPECT_EQ(PeerLive("string"), 0);  // the userfree result was freed by the peer's function
  // Handing the wrapper back gives the peer its own structure, with a reference it releases.
  EXPECT_TRUE(list->IsSame(list));
  EXPECT_EQ(PeerLive("list"), 1);
  list = nullptr;
  EXPECT_EQ(PeerLive("list"), 0);
}

TEST_F(Bound, OursGoesOutAndComesBackAsTheSameObject) {
  CefRefPtr<CefListValue> ours(new OurList());
  cef_list_value_t* s = cefbind::ToC(ours);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(cefbind::CefListValueCppToC::IsOurs(s));
  EXPECT_EQ(cefbind::CefListValueCppToC::Live(), 1);
  // The peer calls is_same(s, s) with a reference for the argument: the thunk unwraps it to
  // our object, so our IsSame sees itself.
  EXPECT_EQ(PeerFn<PeerListIsSameItselfFn>("peer_list_is_same_itself")(s), 1);
  cef_string_userfree_t text = s->get_string(s, 0);
  EXPECT_EQ(cefbind::TakeUserFree(text).ToWString(), L"ours");
  CefRefPtr<CefListValue> back = cefbind::ToCpp<CefListValue>(s);  // takes over our structure's reference
  EXPECT_EQ(back.get(), ours.get());
  EXPECT_EQ(cefbind::CefListValueCppToC::Live(), 0);
  EXPECT_EQ(cefbind::CefListValueCToCpp::Live(), 0);
}

TEST_F(Bound, MembersPastTheStructureSizeAreMissingAndGiveTheDefault) {
  CefRefPtr<CefListValue> shortList =
      cefbind::ToCpp<CefListValue>(PeerFn<PeerShortListFn>("peer_short_list")());
  ASSERT_TRUE(shortList);
  EXPECT_TRUE(shortList->SetInt(0, 4));     // before the size: present
  EXPECT_FALSE(shortList->SetString(1, "x"));  // past it: not called
  EXPECT_EQ(shortList->GetSize(), 1u);
}

}  // namespace
