// Live counts, dead-use reports and the quarantine of freed toolbox objects.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "zorv/VInstrument.h"

namespace zorv {
namespace {

std::atomic<long> gLive[kLIVE_KIND_COUNT];
std::atomic<long> gDeadUses(0);
std::atomic<DeadUseHandler> gHandler(nullptr);

// Quarantine: a ring of the newest freed blocks, bounded in bytes.
struct QuarantineEntry {
  void* fBlock;
  VSize fSize;
};
const long kQUARANTINE_SLOTS = 1 << 16;
const VSize kQUARANTINE_BYTES = 64u << 20;
QuarantineEntry* gRing = nullptr;
long gRingHead = 0;    // next slot to write
long gRingCount = 0;
VSize gRingBytes = 0;
SRWLOCK gRingLock = SRWLOCK_INIT;

void DefaultDeadUseHandler(const void* object, const char* operation) {
  std::fprintf(stderr, "zorv: use of a released object %p in %s\n", object,
               operation ? operation : "?");
  std::fflush(stderr);
  std::_Exit(3);
}

}  // namespace

bool VInstrument::IsEnabled() {
#if defined(ZORV_INSTRUMENTED)
  return true;
#else
  return false;
#endif
}

long VInstrument::GetLiveCount(VLiveKind kind) {
  if (kind < 0 || kind >= kLIVE_KIND_COUNT) return 0;
  return gLive[kind].load();
}

void VInstrument::CountLive(VLiveKind kind, int delta) {
#if defined(ZORV_INSTRUMENTED)
  if (kind >= 0 && kind < kLIVE_KIND_COUNT) gLive[kind].fetch_add(delta);
#else
  (void)kind;
  (void)delta;
#endif
}

void VInstrument::ReportDeadUse(const void* object, const char* operation) {
  gDeadUses.fetch_add(1);
  DeadUseHandler h = gHandler.load();
  (h ? h : DefaultDeadUseHandler)(object, operation);
}

long VInstrument::GetDeadUseCount() { return gDeadUses.load(); }

DeadUseHandler VInstrument::SetDeadUseHandler(DeadUseHandler handler) {
  return gHandler.exchange(handler);
}

void VInstrument::QuarantineBlock(void* block, VSize size) {
  if (block == nullptr) return;
#if defined(ZORV_INSTRUMENTED)
  // The block stays as the destructors left it: the state word reads dead, a counted part's
  // count reads dead and the table pointers are those of the base classes, so a later call
  // reaches a toolbox check instead of wild memory.
  AcquireSRWLockExclusive(&gRingLock);
  if (gRing == nullptr) {
    gRing = static_cast<QuarantineEntry*>(std::calloc(kQUARANTINE_SLOTS, sizeof(QuarantineEntry)));
  }
  if (gRing == nullptr) {
    ReleaseSRWLockExclusive(&gRingLock);
    std::free(block);
    return;
  }
  // Make room: by slots and by bytes, the oldest blocks are really freed.
  while (gRingCount > 0 && (gRingCount == kQUARANTINE_SLOTS || gRingBytes + size > kQUARANTINE_BYTES)) {
    long oldest = (gRingHead - gRingCount + kQUARANTINE_SLOTS) % kQUARANTINE_SLOTS;
    std::free(gRing[oldest].fBlock);
    gRingBytes -= gRing[oldest].fSize;
    gRing[oldest].fBlock = nullptr;
    --gRingCount;
  }
  gRing[gRingHead].fBlock = block;
  gRing[gRingHead].fSize = size;
  gRingHead = (gRingHead + 1) % kQUARANTINE_SLOTS;
  ++gRingCount;
  gRingBytes += size;
  ReleaseSRWLockExclusive(&gRingLock);
#else
  (void)size;
  std::free(block);
#endif
}

long VInstrument::GetQuarantinedCount() {
  AcquireSRWLockShared(&gRingLock);
  long n = gRingCount;
  ReleaseSRWLockShared(&gRingLock);
  return n;
}

void VInstrument::FreeQuarantine() {
  AcquireSRWLockExclusive(&gRingLock);
  while (gRingCount > 0) {
    long oldest = (gRingHead - gRingCount + kQUARANTINE_SLOTS) % kQUARANTINE_SLOTS;
    std::free(gRing[oldest].fBlock);
    gRing[oldest].fBlock = nullptr;
    --gRingCount;
  }
  gRingBytes = 0;
  ReleaseSRWLockExclusive(&gRingLock);
}

}  // namespace zorv
