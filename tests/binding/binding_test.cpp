// The binding's two directions and its counting rules, against a peer module written by hand
// on the C side (peer.cpp), so that references are counted on both sides of each crossing.
#include <windows.h>

#include <atomic>
#include <string>

#include <gtest/gtest.h>

#include "binding/library.h"
#include "binding/strings.h"
#include "binding/task.h"
#include "binding/values.h"
#include "peer.h"

namespace {

std::wstring HostFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring p(path);
  return p.substr(0, p.find_last_of(L'\\') + 1);
}

HMODULE Peer() {
  static HMODULE peer =
      LoadLibraryExW((HostFolder() + L"binding_peer.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  return peer;
}

template <class F>
F PeerFn(const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(Peer(), name)));
}
long PeerLive(const char* kind) { return PeerFn<PeerLiveFn>("peer_live")(kind); }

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

// ---- Before any library is bound (runs first: the binding is process-wide).

TEST(Unbound, EveryCallIsANoOpAndReleasesWhatItWasGiven) {
  ASSERT_EQ(cefbind::Library(), nullptr);
  std::atomic<int> alive{0};
  {
    CefRefPtr<CountingTask> task(new CountingTask(&alive));
    EXPECT_FALSE(CefPostTask(TID_UI, task));
    EXPECT_FALSE(CefPostDelayedTask(TID_IO, task, 10));
    EXPECT_FALSE(CefCurrentlyOn(TID_UI));
    EXPECT_TRUE(task->HasOneRef());  // nothing kept it
  }
  EXPECT_EQ(alive.load(), 0);
  EXPECT_EQ(CefListValue::Create(), nullptr);
  EXPECT_EQ(CefProcessMessage::Create("x"), nullptr);
  EXPECT_EQ(cefbind::ToUserFree(CefString(L"x")), nullptr);
  EXPECT_EQ(cefbind::LiveCppToC(), 0);
}

TEST(Unbound, AModuleWithoutTheFunctionsOrOfAnotherBuildBindsNothing) {
  std::string why;
  EXPECT_FALSE(cefbind::BindLibrary(GetModuleHandleW(L"kernel32.dll"), cefbind::VersionCheck::kNone, &why));
  EXPECT_NE(why.find("lacks cef_execute_process"), std::string::npos) << why;
  ASSERT_NE(Peer(), nullptr);
  EXPECT_FALSE(cefbind::BindLibrary(Peer(), cefbind::VersionCheck::kCheck, &why));
  EXPECT_NE(why.find("API hash peer"), std::string::npos) << why;
  EXPECT_NE(why.find(cefbind::kBuiltFor.api_hash_platform), std::string::npos) << why;
  EXPECT_EQ(cefbind::Library(), nullptr);
}

// ---- Bound to the peer.

class Bound : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string why;
    ASSERT_TRUE(cefbind::BindLibrary(Peer(), cefbind::VersionCheck::kNone, &why)) << why;
  }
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
