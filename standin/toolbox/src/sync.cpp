// VCriticalSection, VInterlocked, VMemory and VSyncEvent.
#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "task_private.h"
#include "zorv/VCriticalSection.h"
#include "zorv/VMemory.h"
#include "zorv/VSyncEvent.h"
#include "zorv/VTask.h"

namespace zorv {

VCriticalSection::VCriticalSection() { InitializeCriticalSection(&fSection); }
VCriticalSection::~VCriticalSection() { DeleteCriticalSection(&fSection); }
// The section is recursive: the owning thread may lock again without blocking, and each successful
// Lock or TryToLock needs its own Unlock on that thread.
bool VCriticalSection::Lock() {
  EnterCriticalSection(&fSection);
  return true;
}
bool VCriticalSection::TryToLock() { return TryEnterCriticalSection(&fSection) != 0; }
bool VCriticalSection::Unlock() {
  LeaveCriticalSection(&fSection);
  return true;
}

static_assert(sizeof(sLONG) == sizeof(LONG), "LONG is 32-bit");

// Increment and Decrement return the new value, Exchange the value that was there before.
sLONG VInterlocked::Increment(sLONG* ioValue) { return InterlockedIncrement(reinterpret_cast<volatile LONG*>(ioValue)); }
sLONG VInterlocked::Decrement(sLONG* ioValue) { return InterlockedDecrement(reinterpret_cast<volatile LONG*>(ioValue)); }
long VInterlocked::Increment(long* ioValue) { return InterlockedIncrement(reinterpret_cast<volatile LONG*>(ioValue)); }
long VInterlocked::Decrement(long* ioValue) { return InterlockedDecrement(reinterpret_cast<volatile LONG*>(ioValue)); }
sLONG VInterlocked::Exchange(sLONG* ioValue, sLONG inNewValue) {
  return InterlockedExchange(reinterpret_cast<volatile LONG*>(ioValue), inNewValue);
}

// ---------------------------------------------------------------------------------------------
// VMemory: a 16-byte header before each block keeps its size and tag.

namespace {
struct BlockHeader {
  VSize fSize;
  OsType fTag;
  uint32_t fMagic;
};
// malloc's alignment carries over to the caller's block only if the header's size is a multiple of
// it, so a new field must not change the size.
static_assert(sizeof(BlockHeader) == 16, "header keeps 16-byte alignment");
const uint32_t kBLOCK_MAGIC = 0x4B4C4250;  // 'PBLK'
const BlockHeader* HeaderOf(const void* block) { return static_cast<const BlockHeader*>(block) - 1; }
}  // namespace

void* VMemory::NewPtr(VSize inSize, OsType inTag) {
  // The limit also keeps the addition of the header size below from wrapping.
  if (inSize > (static_cast<VSize>(1) << 40)) return nullptr;
  // A request for 0 bytes still gets a block of its own, with a recorded size of 0.
  BlockHeader* h = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + (inSize ? inSize : 1)));
  if (h == nullptr) return nullptr;
  h->fSize = inSize;
  h->fTag = inTag;
  h->fMagic = kBLOCK_MAGIC;
  std::memset(h + 1, kNEWPTR_FILL, inSize);
  VInstrument::CountLive(kLIVE_MEMORYBLOCK, +1);
  return h + 1;
}

void VMemory::DisposePtr(void* inBlock) {
  if (inBlock == nullptr) return;
  BlockHeader* h = static_cast<BlockHeader*>(inBlock) - 1;
  // The pointer must come from NewPtr. A header without the mark is reported and the block is left
  // alone; the mark is wiped before the free so that it does not outlive the block.
  if (h->fMagic != kBLOCK_MAGIC) {
    VInstrument::ReportDeadUse(inBlock, "VMemory::DisposePtr");
    return;
  }
  h->fMagic = 0;
  VInstrument::CountLive(kLIVE_MEMORYBLOCK, -1);
  std::free(h);
}

VSize VMemory::GetPtrSize(const void* inBlock) { return inBlock ? HeaderOf(inBlock)->fSize : 0; }
OsType VMemory::GetPtrTag(const void* inBlock) { return inBlock ? HeaderOf(inBlock)->fTag : 0; }

// ---------------------------------------------------------------------------------------------

namespace {
std::atomic<bool> gServingOnMain(true);
std::atomic<long> gTimeOuts(0);
}  // namespace

// Manual reset and initially unsignalled: after Unlock every waiter passes, and later Lock calls
// too, until Reset is called.
VSyncEvent::VSyncEvent() : fEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  VInstrument::CountLive(kLIVE_SYNCEVENT, +1);
}

VSyncEvent::~VSyncEvent() {
  CheckAlive("VSyncEvent::~VSyncEvent");
  if (fEvent) CloseHandle(fEvent);
  fEvent = nullptr;
  VInstrument::CountLive(kLIVE_SYNCEVENT, -1);
}

// Waits for the signal; a negative timeout means forever. On the main task with serving on,
// messages and window input are handled during the wait, so other code can run inside this call
// and the caller's state must allow for that. Other threads simply block.
bool VSyncEvent::Lock(sLONG inTimeoutMs) {
  CheckAlive("VSyncEvent::Lock");
  if (fEvent == nullptr) return false;
  bool signalled;
  if (VTask::IsCurrentMain() && gServingOnMain.load()) {
    signalled = taskinternal::ServingWait(fEvent, inTimeoutMs, true, true);
  } else {
    DWORD ms = inTimeoutMs < 0 ? INFINITE : static_cast<DWORD>(inTimeoutMs);
    signalled = WaitForSingleObject(fEvent, ms) == WAIT_OBJECT_0;
  }
  // Counts every unsuccessful wait that got as far as waiting, including a zero timeout used as a
  // poll.
  if (!signalled) gTimeOuts.fetch_add(1);
  return signalled;
}

bool VSyncEvent::Unlock() {
  CheckAlive("VSyncEvent::Unlock");
  return fEvent != nullptr && SetEvent(fEvent) != 0;
}

bool VSyncEvent::Reset() {
  CheckAlive("VSyncEvent::Reset");
  return fEvent != nullptr && ResetEvent(fEvent) != 0;
}

// A wait of 0 ms just tests the event; being manual reset, it stays signalled. This does not touch
// the timeout count.
bool VSyncEvent::IsSignaled() const {
  CheckAlive("VSyncEvent::IsSignaled");
  return fEvent != nullptr && WaitForSingleObject(fEvent, 0) == WAIT_OBJECT_0;
}

void VSyncEvent::SetServingWaitOnMainTask(bool inServing) { gServingOnMain.store(inServing); }
bool VSyncEvent::GetServingWaitOnMainTask() { return gServingOnMain.load(); }
long VSyncEvent::GetTimeOutCount() { return gTimeOuts.load(); }
void VSyncEvent::ResetTimeOutCount() { gTimeOuts.store(0); }

}  // namespace zorv
