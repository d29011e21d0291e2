// VCollator (wildcard matching) and VIntlMgr.
#include <windows.h>

#include "zorv/VCollator.h"

namespace zorv {
namespace {

// Compares UTF-16 texts unit by unit, as plain equality or against a wildcard pattern, and lets an
// intl manager own and hand out one reference-counted collator. Both comparisons go through Same,
// which folds case only when the raw units differ and the diacritical flag is false.
inline UniChar Fold(UniChar c) {
  // CharLowerW takes a value with zero upper bits as a single character instead of a text pointer,
  // and returns the lowered unit the same way.
  return static_cast<UniChar>(
      reinterpret_cast<ULONG_PTR>(CharLowerW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(c)))));
}

inline bool Same(UniChar a, UniChar b, bool diacritical) {
  return a == b || (!diacritical && Fold(a) == Fold(b));
}

}  // namespace

VCollator::VCollator() : fWildChar('*') { VInstrument::CountLive(kLIVE_COLLATOR, +1); }

VCollator::~VCollator() {
  CheckAlive("VCollator::~VCollator");
  VInstrument::CountLive(kLIVE_COLLATOR, -1);
}

UniChar VCollator::GetWildChar() const {
  CheckAlive("VCollator::GetWildChar");
  return fWildChar;
}

void VCollator::SetWildChar(UniChar inWildChar) {
  CheckAlive("VCollator::SetWildChar");
  fWildChar = inWildChar;
}

// Greedy matching with one back-tracking point (the last wildcard seen): every wildcard run
// only ever grows, so the work is bounded by textLength x patternLength.
bool VCollator::EqualString_Like(const UniChar* inText, VIndex inTextLength, const UniChar* inPattern,
                                 VIndex inPatternLength, bool inDiacritical) const {
  CheckAlive("VCollator::EqualString_Like");
  if (inText == nullptr || inTextLength < 0) inTextLength = 0;
  if (inPattern == nullptr || inPatternLength < 0) inPatternLength = 0;
  const UniChar wild = fWildChar;
  VIndex t = 0, p = 0;
  VIndex starP = -1, starT = 0;
  while (t < inTextLength) {
    // Tested before the literal comparison, so a wildcard in the pattern keeps its meaning even
    // where the text holds the same character.
    if (p < inPatternLength && inPattern[p] == wild) {
      starP = p++;
      starT = t;
    } else if (p < inPatternLength && Same(inPattern[p], inText[t], inDiacritical)) {
      ++p;
      ++t;
    } else if (starP >= 0) {
      // Lets the last wildcard swallow one more unit and retries behind it. Pattern "*ab" on
      // "aab": 'b' fails against the second 'a', so p returns to 1 and t to 1, and "ab" then
      // matches.
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < inPatternLength && inPattern[p] == wild) ++p;
  return p == inPatternLength;
}

bool VCollator::EqualString(const UniChar* inText1, VIndex inLength1, const UniChar* inText2, VIndex inLength2,
                            bool inDiacritical) const {
  CheckAlive("VCollator::EqualString");
  if (inText1 == nullptr || inLength1 < 0) inLength1 = 0;
  if (inText2 == nullptr || inLength2 < 0) inLength2 = 0;
  if (inLength1 != inLength2) return false;
  for (VIndex i = 0; i < inLength1; ++i)
    if (!Same(inText1[i], inText2[i], inDiacritical)) return false;
  return true;
}

VIntlMgr::VIntlMgr() : fCollator(new VCollator()) {}

VIntlMgr::~VIntlMgr() {
  if (fCollator) fCollator->Release();
}

VCollator* VIntlMgr::GetCollator() const { return fCollator; }

// The caller gets a reference of its own and must Release it; GetCollator adds none.
VCollator* VIntlMgr::RetainCollator() const {
  if (fCollator) fCollator->Retain();
  return fCollator;
}

}  // namespace zorv
