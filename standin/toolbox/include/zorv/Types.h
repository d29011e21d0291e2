// zorv toolbox: basic types, the export macro and the conventions every header follows.
//
// The toolbox is one DLL (zorvtoolbox.dll) beside the host executable. The host and every
// component link it, so its process-wide state (tasks, focus, localizers, component registry)
// exists once per process.
//
// Conventions of the whole toolbox (documented choices):
// - Text is UTF-16 (UniChar = wchar_t). Positions in VString count from 1.
// - OsType is a 32-bit four-character code, first character in the highest byte ('webc').
// - VError is 64-bit: the signature of the library in the upper 32 bits, a number in the lower
//   32 bits; 0 is success. Toolbox errors carry the signature 'zorv'.
// - VObject allocation (operator new) gives null on failure; the receiver of an object frees it.
// - Counted objects (IRefCountable) start with one reference held by their creator; the last
//   Release destroys the object.
// - In instrumented builds (ZORV_INSTRUMENTED) counted and toolbox objects keep live counts, and
//   freed toolbox objects are quarantined: their memory is never reused, so a later use of one
//   is reported loudly (see VInstrument.h).
// - No standard-library object crosses the DLL boundary except through inline code: interfaces
//   use toolbox types.
#ifndef ZORV_TYPES_H
#define ZORV_TYPES_H

#include <cstddef>
#include <cstdint>

#if defined(ZORV_BUILDING_TOOLBOX)
#define ZORV_API __declspec(dllexport)
#else
#define ZORV_API __declspec(dllimport)
#endif

namespace zorv {

typedef wchar_t UniChar;        // one UTF-16 code unit
typedef uint32_t OsType;        // four-character code
typedef uint64_t VError;        // 0 = no error
typedef int32_t sLONG;          // 32-bit signed, as counts and lengths of the component ABI
typedef uint32_t uLONG;
typedef int64_t sLONG8;
typedef size_t VSize;
typedef long VIndex;            // lengths and 1-based positions of VString
typedef long VTaskID;           // identifies a task; 0 is never a task
typedef uint16_t KeyModifiers;  // modifier bits of key and mouse events (VKeyEvent.h)

const OsType kTOOLBOX_SIGNATURE = 0x7A6F7276;  // 'zorv'

// Builds a toolbox error value: signature in the upper half, number in the lower half.
inline constexpr VError MakeVError(OsType signature, uint32_t number) {
  return (static_cast<VError>(signature) << 32) | number;
}
const VError VE_OK = 0;
const VError VE_UNKNOWN_ERROR = MakeVError(kTOOLBOX_SIGNATURE, 1008);   // 0x7A6F7276000003F0
const VError VE_INVALID_PARAMETER = MakeVError(kTOOLBOX_SIGNATURE, 1009);
const VError VE_MEMORY_FULL = MakeVError(kTOOLBOX_SIGNATURE, 1010);
const VError VE_JSON_PARSE_ERROR = MakeVError(kTOOLBOX_SIGNATURE, 1011);
const VError VE_TASK_ENDED = MakeVError(kTOOLBOX_SIGNATURE, 1012);
const VError VE_FILE_NOT_FOUND = MakeVError(kTOOLBOX_SIGNATURE, 1013);

// Placeholder type for unused argument places and a missing result (VMethodCallMessage).
template <class T>
struct VoidTypeT {};

}  // namespace zorv

#endif
