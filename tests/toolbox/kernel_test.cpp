// Kernel services: VMemory, VInterlocked, VCriticalSection, IRefCountable, VObject allocation,
// XWinStackCrawl.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "toolbox_env.h"

using namespace zorv;

namespace {

// Checks the low-level services directly, without running the application's message loop. Tests
// that allocate take a LiveCounts snapshot first and expect an empty difference text at the end,
// so a leak is printed as a failure. The threaded tests hammer one shared plain variable from four
// threads and compare the final total, where a lost update would show. One lock is locked and
// unlocked while statics are still being built; the result is kept in a constant that a later test
// reads.
TEST(VMemoryTest, NewPtrFillsTheBlockAndKeepsItsTag) {
  tbtest::LiveCounts before;
  uint8_t* p = static_cast<uint8_t*>(VMemory::NewPtr(52, 'comp'));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 52; ++i) ASSERT_EQ(p[i], kNEWPTR_FILL) << "byte " << i;
  EXPECT_EQ(VMemory::GetPtrSize(p), 52u);
  EXPECT_EQ(VMemory::GetPtrTag(p), static_cast<OsType>('comp'));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
  // Without this check the final empty difference could also come from a counter that never
  // notices blocks.
  EXPECT_NE(before.Differences(), "") << "a live block is counted";
  VMemory::DisposePtr(p);
  VMemory::DisposePtr(nullptr);
  EXPECT_EQ(before.Differences(), "");
  // The cast comes before the shift because shifting a 32-bit int by 50 is undefined. The request
  // is 2^50 bytes, and failure must arrive as null, not as an exception.
  EXPECT_EQ(VMemory::NewPtr(static_cast<VSize>(1) << 50, 'huge'), nullptr);
}

TEST(VObjectTest, AllocationGivesNullOnFailure) {
  // The operator is called by name, so no constructor runs on the result.
  EXPECT_EQ(VObject::operator new(static_cast<size_t>(-1) / 2), nullptr);
}

TEST(VInterlockedTest, ReturnsTheNewValueAndIsAtomic) {
  sLONG v = 1;
  EXPECT_EQ(VInterlocked::Increment(&v), 2);
  EXPECT_EQ(VInterlocked::Decrement(&v), 1);
  EXPECT_EQ(VInterlocked::Decrement(&v), 0);
  long lv = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&lv]() {
      for (int i = 0; i < 20000; ++i) VInterlocked::Increment(&lv);
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(lv, 80000);
}

// Built and used at static-initialisation time, before the toolbox starts, as a component's
// process-wide map lock is.
VCriticalSection gStaticLock;
const bool gStaticLockUsable = []() {
  // One thread takes the lock twice, which works only if it is recursive; the two Unlocks below
  // balance the two acquisitions.
  bool usable = !VToolbox::IsInitialized() && gStaticLock.Lock() && gStaticLock.TryToLock();
  gStaticLock.Unlock();
  gStaticLock.Unlock();
  return usable;
}();

TEST(VCriticalSectionTest, WorksFromStaticInitialisationWithoutTheToolbox) {
  EXPECT_TRUE(gStaticLockUsable);
  gStaticLock.Lock();
  bool otherGotIt = true;
  // The attempt needs a second thread: the owner itself would get a recursive lock again.
  std::thread([&otherGotIt]() {
    otherGotIt = gStaticLock.TryToLock();
    if (otherGotIt) gStaticLock.Unlock();
  }).join();
  EXPECT_FALSE(otherGotIt) << "held by this thread";
  gStaticLock.Unlock();
}

TEST(VCriticalSectionTest, ExcludesOtherThreadsAndIsRecursive) {
  VCriticalSection cs;
  long counter = 0;
  bool overlap = false;
  long inside = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&]() {
      for (int i = 0; i < 2000; ++i) {
        VCriticalSectionLocker lock(cs);
        // Both inside and counter are plain longs guarded only by cs, so a value other than 1 here
        // means two threads are in the section together.
        if (++inside != 1) overlap = true;
        ++counter;
        --inside;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_FALSE(overlap);
  EXPECT_EQ(counter, 8000);
  cs.Lock();
  EXPECT_TRUE(cs.TryToLock());
  cs.Unlock();
  cs.Unlock();
}

class Counted : public VObject, public IRefCountable {
 public:
  // The flag is written by the destructor, so it must outlive the object.
  explicit Counted(bool* ioDeleted) : fDeleted(ioDeleted) {}
  ~Counted() override { *fDeleted = true; }

 private:
  bool* fDeleted;
};

TEST(IRefCountableTest, OneReferenceAtCreationAndTheLastReleaseDeletes) {
  tbtest::LiveCounts before;
  bool deleted = false;
  Counted* c = new Counted(&deleted);
  EXPECT_EQ(c->GetRefCount(), 1);
  EXPECT_EQ(c->Retain(nullptr), 2);
  EXPECT_EQ(c->Release(nullptr), 1);
  EXPECT_FALSE(deleted);
  EXPECT_EQ(c->Release(), 0);
  EXPECT_TRUE(deleted);
  EXPECT_EQ(before.Differences(), "");
}

TEST(IRefCountableTest, CountingIsAtomicAcrossThreads) {
  bool deleted = false;
  Counted* c = new Counted(&deleted);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([c]() {
      // The creator's own reference keeps the count at 1 or more throughout, so no Release in the
      // loop can delete the object.
      for (int i = 0; i < 10000; ++i) {
        c->Retain();
        c->Release();
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(c->GetRefCount(), 1);
  c->Release();
  EXPECT_TRUE(deleted);
}

TEST(XWinStackCrawlTest, RegisterUserRecordsTheModule) {
  HMODULE self = GetModuleHandleW(nullptr);
  long before = XWinStackCrawl::GetUserCount();
  XWinStackCrawl::RegisterUser(self);
  EXPECT_EQ(XWinStackCrawl::GetUserCount(), before + 1);
  // Positions count from one: the newest user sits at before + 1, and before + 2 is already past
  // the end.
  EXPECT_EQ(XWinStackCrawl::GetNthUser(before + 1), self);
  EXPECT_TRUE(XWinStackCrawl::IsUser(self));
  EXPECT_EQ(XWinStackCrawl::GetNthUser(before + 2), nullptr);
}

TEST(VProcessTest, AppInstanceIsTheExecutables) {
  EXPECT_EQ(VProcess::sWIN_AppInstance, GetModuleHandleW(nullptr));
}

}  // namespace
