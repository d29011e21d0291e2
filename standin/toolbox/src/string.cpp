// VString: UTF-16 text with its own buffer.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "zorv/VString.h"

namespace zorv {
namespace {

// Shared text for strings without a buffer, which lets GetCPointer return a terminated string in
// place of null.
const UniChar kEmpty[1] = {0};

// CharLowerW takes a value whose high word is zero as a single character, not as a pointer, and
// returns the lowered character the same way. Surrogate halves are folded one by one.
inline UniChar Fold(UniChar c) {
  return static_cast<UniChar>(reinterpret_cast<ULONG_PTR>(CharLowerW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(c)))));
}

// With diacritical true the units must be identical; with false they may also differ in case.
// Accents count in both modes: 'E' matches 'e' only with false, and 'e' with an accent matches
// plain 'e' in neither.
inline bool SameUnit(UniChar a, UniChar b, bool diacritical) {
  return a == b || (!diacritical && Fold(a) == Fold(b));
}

bool EqualUnits(const UniChar* a, const UniChar* b, VIndex n, bool diacritical) {
  for (VIndex i = 0; i < n; ++i)
    if (!SameUnit(a[i], b[i], diacritical)) return false;
  return true;
}

}  // namespace

const VIndex VString::kMAX_LENGTH;

VString::VString() : fBuffer(nullptr), fLength(0), fCapacity(0) { VInstrument::CountLive(kLIVE_STRING, +1); }

VString::VString(const char* inASCII) : VString() { FromCString(inASCII); }

VString::VString(const UniChar* inUniCString) : VString() {
  FromUniChars(inUniCString, UniCStringLength(inUniCString));
}

VString::VString(const UniChar* inText, VIndex inLength) : VString() { FromUniChars(inText, inLength); }

// The base copy gives this string a fresh alive state. The buffer is a deep copy sized for the
// text, so the source's spare capacity is not taken over.
VString::VString(const VString& other) : VObject(other), fBuffer(nullptr), fLength(0), fCapacity(0) {
  VInstrument::CountLive(kLIVE_STRING, +1);
  other.CheckAlive("VString copy");
  FromUniChars(other.GetCPointer(), other.fLength);
}

// Takes over the buffer without allocating. The source stays alive as an empty string without a
// buffer and can be filled again.
VString::VString(VString&& other) noexcept : VObject(other), fBuffer(other.fBuffer), fLength(other.fLength), fCapacity(other.fCapacity) {
  VInstrument::CountLive(kLIVE_STRING, +1);
  other.CheckAlive("VString move");
  other.fBuffer = nullptr;
  other.fLength = 0;
  other.fCapacity = 0;
}

VString::~VString() {
  CheckAlive("VString::~VString");
  std::free(fBuffer);
  fBuffer = nullptr;
  fLength = fCapacity = 0;
  VInstrument::CountLive(kLIVE_STRING, -1);
}

VString& VString::operator=(const VString& other) {
  if (this != &other) {
    other.CheckAlive("VString assign");
    FromUniChars(other.GetCPointer(), other.fLength);
  }
  return *this;
}

VString& VString::operator=(VString&& other) noexcept {
  if (this != &other) {
    CheckAlive("VString move assign");
    other.CheckAlive("VString move assign");
    std::free(fBuffer);
    fBuffer = other.fBuffer;
    fLength = other.fLength;
    fCapacity = other.fCapacity;
    other.fBuffer = nullptr;
    other.fLength = other.fCapacity = 0;
  }
  return *this;
}

VString& VString::operator=(const char* inASCII) {
  FromCString(inASCII);
  return *this;
}

VString& VString::operator=(const UniChar* inUniCString) {
  FromUniChars(inUniCString, UniCStringLength(inUniCString));
  return *this;
}

// Makes room for inCapacity units plus a terminator and keeps the present text; fLength is left
// alone. Capacity starts at 16 and doubles: a request for 100 goes 16, 32, 64, 128. The count is
// 64-bit so that the sums passed by the append methods cannot wrap before the kMAX_LENGTH check.
bool VString::EnsureCapacity(int64_t inCapacity) {
  if (inCapacity < 0 || inCapacity > kMAX_LENGTH) return false;
  if (inCapacity <= fCapacity && fBuffer != nullptr) return true;
  int64_t grown = fCapacity < 16 ? 16 : fCapacity;
  while (grown < inCapacity) grown *= 2;
  VIndex cap = static_cast<VIndex>(grown > kMAX_LENGTH ? kMAX_LENGTH : grown);
  // The result goes into b first: when realloc fails, the old buffer is still owned by fBuffer and
  // the text survives.
  UniChar* b = static_cast<UniChar*>(std::realloc(fBuffer, (static_cast<size_t>(cap) + 1) * sizeof(UniChar)));
  if (b == nullptr) return false;
  // A new buffer has undefined content; this keeps the rule that fBuffer[fLength] is 0, with
  // fLength still 0 here.
  if (fBuffer == nullptr) b[0] = 0;
  fBuffer = b;
  fCapacity = cap;
  return true;
}

VIndex VString::GetLength() const {
  CheckAlive("VString::GetLength");
  return fLength;
}

bool VString::IsEmpty() const {
  CheckAlive("VString::IsEmpty");
  return fLength == 0;
}

// The result is not null, but it belongs to this string: a later change that grows, moves or frees
// the buffer makes it stale.
const UniChar* VString::GetCPointer() const {
  CheckAlive("VString::GetCPointer");
  return fBuffer ? fBuffer : kEmpty;
}

// Positions run from 1 to fLength; outside that range the result is 0.
UniChar VString::GetUniChar(VIndex inPos) const {
  CheckAlive("VString::GetUniChar");
  if (inPos < 1 || inPos > fLength) return 0;
  return fBuffer[inPos - 1];
}

void VString::Clear() {
  CheckAlive("VString::Clear");
  fLength = 0;
  if (fBuffer) fBuffer[0] = 0;
}

// Null text or a length of zero or less clears the string. When the room can't be had, the
// previous text stays in place.
void VString::FromUniChars(const UniChar* inText, VIndex inLength) {
  CheckAlive("VString::FromUniChars");
  if (inText == nullptr || inLength <= 0) {
    Clear();
    return;
  }
  // The source may lie inside this string's own buffer.
  if (fBuffer != nullptr && inText >= fBuffer && inText <= fBuffer + fCapacity) {
    // The copy has no buffer yet when it is filled, so this branch is not entered a second time.
    // Moving it in then replaces the old buffer, which is no longer read.
    VString copy(inText, inLength);
    *this = std::move(copy);
    return;
  }
  if (!EnsureCapacity(inLength)) return;
  std::memcpy(fBuffer, inText, static_cast<size_t>(inLength) * sizeof(UniChar));
  fLength = inLength;
  fBuffer[fLength] = 0;
}

// Clears before appending, so null or text too long to hold leaves the string empty, unlike
// FromUniChars.
void VString::FromCString(const char* inASCII) {
  CheckAlive("VString::FromCString");
  Clear();
  AppendCString(inASCII);
}

void VString::AppendUniChar(UniChar inChar) { AppendUniChars(&inChar, 1); }

void VString::AppendUniChars(const UniChar* inText, VIndex inCount) {
  CheckAlive("VString::AppendUniChars");
  if (inText == nullptr || inCount <= 0) return;
  // EnsureCapacity may move the buffer and leave inText dangling, as when a string is appended to
  // itself. The detached copy is appended instead, and its text lies outside this buffer, so the
  // recursion ends after one step.
  if (fBuffer != nullptr && inText >= fBuffer && inText <= fBuffer + fCapacity) {
    VString copy(inText, inCount);
    AppendUniChars(copy.GetCPointer(), copy.fLength);
    return;
  }
  if (!EnsureCapacity(static_cast<int64_t>(fLength) + inCount)) return;
  std::memcpy(fBuffer + fLength, inText, static_cast<size_t>(inCount) * sizeof(UniChar));
  fLength += inCount;
  fBuffer[fLength] = 0;
}

void VString::AppendString(const VString& inText) {
  inText.CheckAlive("VString::AppendString");
  AppendUniChars(inText.GetCPointer(), inText.fLength);
}

void VString::AppendCString(const char* inASCII) {
  CheckAlive("VString::AppendCString");
  if (inASCII == nullptr) return;
  size_t len = std::strlen(inASCII);
  if (len > static_cast<size_t>(kMAX_LENGTH)) return;
  VIndex n = static_cast<VIndex>(len);
  if (n == 0 || !EnsureCapacity(static_cast<int64_t>(fLength) + n)) return;
  // The cast to unsigned char prevents sign extension: byte 0xE9 becomes unit 0x00E9, where a
  // signed char would give 0xFFE9.
  for (VIndex i = 0; i < n; ++i) fBuffer[fLength + i] = static_cast<unsigned char>(inASCII[i]);
  fLength += n;
  fBuffer[fLength] = 0;
}

void VString::AppendLong(long inValue) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld", inValue);
  AppendCString(buf);
}

// First half of a direct write: the caller fills up to inCapacity units and then calls Validate,
// since fLength does not change here. Null means a negative or too large request, or no memory.
UniChar* VString::GetCPointerForWrite(VIndex inCapacity) {
  CheckAlive("VString::GetCPointerForWrite");
  if (inCapacity < 0) return nullptr;
  if (!EnsureCapacity(inCapacity)) return nullptr;
  return fBuffer;
}

// Second half of a direct write: sets the length and puts the terminator behind it. A length above
// the capacity is refused and changes nothing; 0 is accepted even without a buffer.
bool VString::Validate(VIndex inLength) {
  CheckAlive("VString::Validate");
  if (inLength < 0 || inLength > fCapacity || (fBuffer == nullptr && inLength > 0)) return false;
  fLength = inLength;
  if (fBuffer) fBuffer[fLength] = 0;
  return true;
}

void VString::Remove(VIndex inPos, VIndex inLength) {
  CheckAlive("VString::Remove");
  if (inPos < 1 || inPos > fLength || inLength <= 0) return;
  VIndex start = inPos - 1;
  // Comparing with the rest of the text avoids adding inPos and inLength, which could overflow.
  // Removing 2 units at position 3 of "abcdef" gives start 2 and n 2; "ef" moves down and "abef"
  // remains.
  VIndex n = inLength > fLength - start ? fLength - start : inLength;
  std::memmove(fBuffer + start, fBuffer + start + n,
               static_cast<size_t>(fLength - start - n) * sizeof(UniChar));
  fLength -= n;
  fBuffer[fLength] = 0;
}

// Returns a position counted from 1, or 0 for no match: "lo" in "hello" matches at i = 3 and gives
// 4. An empty search text gives 0, while BeginsWith and EndsWith accept an empty text as a match.
VIndex VString::Find(const VString& inWhat, VIndex inStartPos, bool inDiacritical) const {
  CheckAlive("VString::Find");
  inWhat.CheckAlive("VString::Find");
  VIndex m = inWhat.fLength;
  if (m == 0) return 0;
  if (inStartPos < 1) inStartPos = 1;
  const UniChar* w = inWhat.GetCPointer();
  for (VIndex i = inStartPos - 1; i + m <= fLength; ++i)
    if (EqualUnits(fBuffer + i, w, m, inDiacritical)) return i + 1;
  return 0;
}

bool VString::BeginsWith(const VString& inPrefix, bool inDiacritical) const {
  CheckAlive("VString::BeginsWith");
  VIndex m = inPrefix.GetLength();
  if (m > fLength) return false;
  return EqualUnits(GetCPointer(), inPrefix.GetCPointer(), m, inDiacritical);
}

bool VString::EndsWith(const VString& inSuffix, bool inDiacritical) const {
  CheckAlive("VString::EndsWith");
  VIndex m = inSuffix.GetLength();
  if (m > fLength) return false;
  return EqualUnits(GetCPointer() + (fLength - m), inSuffix.GetCPointer(), m, inDiacritical);
}

bool VString::EqualToStringRaw(const VString& inOther) const {
  CheckAlive("VString::EqualToStringRaw");
  inOther.CheckAlive("VString::EqualToStringRaw");
  return fLength == inOther.fLength &&
         std::memcmp(GetCPointer(), inOther.GetCPointer(), static_cast<size_t>(fLength) * sizeof(UniChar)) == 0;
}

// Orders by the numeric value of the UTF-16 units, without case folding or language rules. When
// one text is the start of the other, the shorter is smaller: "ab" comes before "abc".
CompareResult VString::CompareToStringRaw(const VString& inOther) const {
  CheckAlive("VString::CompareToStringRaw");
  inOther.CheckAlive("VString::CompareToStringRaw");
  VIndex n = fLength < inOther.fLength ? fLength : inOther.fLength;
  const UniChar* a = GetCPointer();
  const UniChar* b = inOther.GetCPointer();
  for (VIndex i = 0; i < n; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? CR_SMALLER : CR_BIGGER;
  }
  if (fLength == inOther.fLength) return CR_EQUAL;
  return fLength < inOther.fLength ? CR_SMALLER : CR_BIGGER;
}

// Returns the full byte count without the terminator, even when the buffer is null or too small,
// so one call can measure and a second can write. "abcdef" into 4 bytes stores "abc" and a zero
// and returns 6.
VSize VString::ToUTF8(char* outBuffer, VSize inBufferSize) const {
  CheckAlive("VString::ToUTF8");
  VSize need = 0;
  auto put = [&](unsigned char c) {
    if (outBuffer != nullptr && need + 1 < inBufferSize) outBuffer[need] = static_cast<char>(c);
    ++need;
  };
  const UniChar* p = GetCPointer();
  for (VIndex i = 0; i < fLength; ++i) {
    uint32_t cp = p[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < fLength && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
      // Joins a surrogate pair: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra
      // ++i steps over the second half; a half without its partner becomes 0xFFFD below.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (p[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      put(static_cast<unsigned char>(cp));
    } else if (cp < 0x800) {
      put(static_cast<unsigned char>(0xC0 | (cp >> 6)));
      put(static_cast<unsigned char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      put(static_cast<unsigned char>(0xE0 | (cp >> 12)));
      put(static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F)));
      put(static_cast<unsigned char>(0x80 | (cp & 0x3F)));
    } else {
      put(static_cast<unsigned char>(0xF0 | (cp >> 18)));
      put(static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F)));
      put(static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F)));
      put(static_cast<unsigned char>(0x80 | (cp & 0x3F)));
    }
  }
  if (outBuffer != nullptr && inBufferSize > 0) outBuffer[need < inBufferSize ? need : inBufferSize - 1] = 0;
  return need;
}

// Replaces the text and goes by the byte count, so zero bytes inside the input are kept as
// characters. Malformed input does not stop the conversion; it yields 0xFFFD and goes on at the
// next byte.
void VString::FromUTF8(const char* inUTF8, VSize inByteCount) {
  CheckAlive("VString::FromUTF8");
  Clear();
  if (inUTF8 == nullptr) return;
  const unsigned char* s = reinterpret_cast<const unsigned char*>(inUTF8);
  VSize i = 0;
  while (i < inByteCount) {
    uint32_t c = s[i];
    uint32_t cp = 0xFFFD;
    VSize len = 1;
    if (c < 0x80) {
      cp = c;
    } else if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
    }
    if (len > 1) {
      bool ok = i + len <= inByteCount;
      // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for 2, 3 or 4
      // bytes. E2 82 AC then builds 0x2, 0x82, 0x20AC.
      uint32_t v = c & (0xFF >> (len + 1));
      for (VSize k = 1; ok && k < len; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) ok = false;
        else v = (v << 6) | (s[i + k] & 0x3F);
      }
      // Two-byte forms need no test because leads 0xC0 and 0xC1 were not accepted above. E0 80 80
      // is overlong, so each of its three bytes becomes its own 0xFFFD.
      bool overlong = (len == 3 && v < 0x800) || (len == 4 && (v < 0x10000 || v > 0x10FFFF));
      if (ok && !overlong && !(v >= 0xD800 && v <= 0xDFFF)) {
        cp = v;
      } else {
        len = 1;
        cp = 0xFFFD;
      }
    }
    if (cp >= 0x10000) {
      // Splits into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose upper bits give 0xD83D
      // and lower ten bits 0xDE00.
      UniChar pair[2] = {static_cast<UniChar>(0xD800 + ((cp - 0x10000) >> 10)),
                         static_cast<UniChar>(0xDC00 + ((cp - 0x10000) & 0x3FF))};
      AppendUniChars(pair, 2);
    } else {
      AppendUniChar(static_cast<UniChar>(cp));
    }
    i += len;
  }
}

VIndex VString::UniCStringLength(const UniChar* inText) {
  if (inText == nullptr) return 0;
  VIndex n = 0;
  while (inText[n] != 0) ++n;
  return n;
}

void VString::DebugDump(VString& ioText) const {
  ioText.AppendCString("VString \"");
  ioText.AppendString(*this);
  ioText.AppendCString("\"");
}

}  // namespace zorv
