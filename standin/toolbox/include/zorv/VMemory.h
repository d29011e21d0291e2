// zorv toolbox: VMemory, raw memory blocks.
//
// NewPtr(size, tag) gives a block of size bytes or null (size 0 gives a valid block of its
// own). The block is filled with the byte kNEWPTR_FILL (0xA5), so a caller can tell the bytes
// it did not write. DisposePtr frees a block of NewPtr (null is allowed). The tag is kept with
// the block (GetPtrTag). In instrumented builds live blocks are counted (kLIVE_MEMORYBLOCK).
#ifndef ZORV_VMEMORY_H
#define ZORV_VMEMORY_H

#include "zorv/Types.h"

namespace zorv {

const uint8_t kNEWPTR_FILL = 0xA5;

class ZORV_API VMemory {
 public:
  static void* NewPtr(VSize inSize, OsType inTag);
  static void DisposePtr(void* inBlock);
  static VSize GetPtrSize(const void* inBlock);
  static OsType GetPtrTag(const void* inBlock);
};

}  // namespace zorv

#endif
