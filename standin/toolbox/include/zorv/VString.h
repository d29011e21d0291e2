// zorv toolbox: VString, a UTF-16 text with its own buffer and length.
//
// Documented choices:
// - Positions count from 1 (Remove, Find, GetUniChar). Find gives a position >= 1 when found
//   and 0 when absent (also for an empty searched text).
// - Remove(pos, len) removes at most what is there: a range running past the end stops at the
//   end; a pos outside 1..length, or len <= 0, removes nothing.
// - GetUniChar(pos) gives 0 outside 1..length.
// - The "diacritical" flag of Find, BeginsWith and EndsWith: true compares code unit by code
//   unit; false compares without case (the Windows simple lowercase mapping of each UTF-16
//   unit, CharLowerW). Diacritics always count.
// - EqualToStringRaw and CompareToStringRaw compare code unit by code unit; CompareToStringRaw
//   gives CR_SMALLER (-1), CR_EQUAL (0) or CR_BIGGER (1); a shorter text that is a prefix of
//   the other is smaller.
// - The buffer is always zero-terminated (GetCPointer() is a valid zero-terminated text).
// - GetCPointerForWrite(capacity) gives a buffer of at least capacity units plus a terminator,
//   keeping the current content, or null when the capacity is negative or above kMAX_LENGTH or
//   the allocation fails. After writing, Validate(length) sets the length (0..capacity) and
//   terminates.
// - A text holds at most kMAX_LENGTH (2^30 - 1) units; an append or a copy that would pass it
//   changes nothing.
// - Texts made from ASCII take each byte as one unit (bytes above 0x7F as Latin-1).
// - A null UTF-16 pointer gives the empty text.
#ifndef ZORV_VSTRING_H
#define ZORV_VSTRING_H

#include "zorv/VObject.h"

namespace zorv {

enum CompareResult { CR_SMALLER = -1, CR_EQUAL = 0, CR_BIGGER = 1 };

class ZORV_API VString : public VObject {
 public:
  static const VIndex kMAX_LENGTH = 0x3FFFFFFF;

  VString();
  VString(const char* inASCII);                       // null gives empty
  VString(const UniChar* inUniCString);               // zero-terminated; null gives empty
  VString(const UniChar* inText, VIndex inLength);    // inLength units; null or <= 0 gives empty
  VString(const VString& other);
  VString(VString&& other) noexcept;
  ~VString() override;

  VString& operator=(const VString& other);
  VString& operator=(VString&& other) noexcept;
  VString& operator=(const char* inASCII);
  VString& operator=(const UniChar* inUniCString);

  // Length, content and emptiness.
  VIndex GetLength() const;
  bool IsEmpty() const;
  const UniChar* GetCPointer() const;                 // zero-terminated, never null
  UniChar GetUniChar(VIndex inPos) const;             // 1-based; 0 outside
  void Clear();

  // Building.
  void FromUniChars(const UniChar* inText, VIndex inLength);
  void FromCString(const char* inASCII);
  void AppendUniChar(UniChar inChar);
  void AppendUniChars(const UniChar* inText, VIndex inCount);  // inCount <= 0 appends nothing
  void AppendString(const VString& inText);
  void AppendCString(const char* inASCII);
  void AppendLong(long inValue);                      // decimal text
  VString& operator+=(const VString& inText) { AppendString(inText); return *this; }
  VString& operator+=(UniChar inChar) { AppendUniChar(inChar); return *this; }

  // Writing through the buffer.
  UniChar* GetCPointerForWrite(VIndex inCapacity);
  bool Validate(VIndex inLength);                     // false (length unchanged) when out of range

  // Editing and searching (1-based).
  void Remove(VIndex inPos, VIndex inLength);
  VIndex Find(const VString& inWhat, VIndex inStartPos = 1, bool inDiacritical = false) const;
  bool BeginsWith(const VString& inPrefix, bool inDiacritical = false) const;
  bool EndsWith(const VString& inSuffix, bool inDiacritical = false) const;

  // Code-unit comparisons.
  bool EqualToStringRaw(const VString& inOther) const;
  CompareResult CompareToStringRaw(const VString& inOther) const;
  bool operator==(const VString& inOther) const { return EqualToStringRaw(inOther); }
  bool operator!=(const VString& inOther) const { return !EqualToStringRaw(inOther); }
  bool operator<(const VString& inOther) const { return CompareToStringRaw(inOther) == CR_SMALLER; }

  // UTF-8 conversions (unpaired surrogates become U+FFFD; invalid UTF-8 input likewise).
  // ToUTF8 writes into a caller buffer: it returns the number of bytes the text needs (without
  // terminator) and writes at most inBufferSize - 1 bytes plus a terminator.
  VSize ToUTF8(char* outBuffer, VSize inBufferSize) const;
  void FromUTF8(const char* inUTF8, VSize inByteCount);

  // Length of a zero-terminated UTF-16 text; a null pointer gives 0.
  static VIndex UniCStringLength(const UniChar* inText);

  void DebugDump(VString& ioText) const override;

 private:
  bool EnsureCapacity(int64_t inCapacity);            // false above kMAX_LENGTH or on failure

  UniChar* fBuffer;     // owned; null only while the text is empty and never allocated
  VIndex fLength;
  VIndex fCapacity;     // units available without the terminator
};

inline VString operator+(const VString& a, const VString& b) {
  VString r(a);
  r.AppendString(b);
  return r;
}

}  // namespace zorv

#endif
