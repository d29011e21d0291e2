// zorv toolbox: live counts and the quarantine of freed objects (test builds).
//
// With ZORV_INSTRUMENTED defined (the default of test builds):
// - every VObject and every IRefCountable keeps a live count of its kind (VLiveKind); a test
//   reads them with VInstrument::GetLiveCount and expects them back at their starting value;
// - VObject's operator delete does not give the memory back: the block is kept in a quarantine
//   as the destructors left it (the state word reads "dead", a counted part's count reads dead),
//   so that a later use of the object finds the dead mark. Toolbox operations check the mark
//   on entry and report a use after release through VInstrument::ReportDeadUse. The
//   quarantine keeps the newest blocks up to 64 MiB; older blocks are then really freed.
// - a dead use is counted (GetDeadUseCount) and handed to the installed handler. The default
//   handler writes a line to stderr and ends the process with exit code 3, so a test fails
//   loudly; a test that provokes a dead use on purpose installs its own handler.
// Without ZORV_INSTRUMENTED the counts stay 0 and no check is made.
#ifndef ZORV_VINSTRUMENT_H
#define ZORV_VINSTRUMENT_H

#include "zorv/Types.h"

namespace zorv {

enum VLiveKind {
  kLIVE_OBJECT = 0,       // every VObject, whatever its class
  kLIVE_REFCOUNTABLE,     // every IRefCountable, whatever its class
  kLIVE_STRING,
  kLIVE_URL,
  kLIVE_JSON,
  kLIVE_SYNCEVENT,
  kLIVE_MESSAGE,
  kLIVE_KEYEVENT,
  kLIVE_MOUSEEVENT,
  kLIVE_LIBRARY,
  kLIVE_FOLDER,
  kLIVE_RESOURCEFILE,
  kLIVE_LOCALIZATIONMANAGER,
  kLIVE_COLLATOR,
  kLIVE_FRAME,
  kLIVE_WINDOW,
  kLIVE_MEMORYBLOCK,      // VMemory::NewPtr blocks not yet disposed of
  kLIVE_KIND_COUNT
};

typedef void (*DeadUseHandler)(const void* object, const char* operation);

class ZORV_API VInstrument {
 public:
  static bool IsEnabled();                     // true in instrumented builds
  static long GetLiveCount(VLiveKind kind);
  static void CountLive(VLiveKind kind, int delta);

  // A use of an object after its release. Counted, then handed to the handler.
  static void ReportDeadUse(const void* object, const char* operation);
  static long GetDeadUseCount();
  // Installs a handler (null restores the default one); returns the previous handler.
  static DeadUseHandler SetDeadUseHandler(DeadUseHandler handler);

  // Quarantine of freed VObject blocks.
  static void QuarantineBlock(void* block, VSize size);
  static long GetQuarantinedCount();
  static void FreeQuarantine();                // really frees every quarantined block
};

}  // namespace zorv

#endif
