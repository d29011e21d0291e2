// zorv toolbox: VIntlMgr (per-task international settings) and VCollator (text comparison).
//
// Documented choices:
// - Every task has its own intl manager and collator; changing a collator's wildcard changes
//   it for that task only. The default wildcard is '*' (0x2A).
// - EqualString_Like(text, textLength, pattern, patternLength, diacritical): true when the
//   whole text matches the whole pattern, where each wildcard stands for any run of
//   characters (the empty run included). There is no escape: every wildcard unit is a
//   wildcard. With diacritical false (the usual call) case does not count (the Windows simple
//   lowercase mapping of each UTF-16 unit) but diacritics do ("é" is not "e"); with
//   diacritical true the comparison is code unit by code unit. A null text or pattern pointer
//   is taken as empty. The matching runs in time linear in text x pattern at worst.
// - A collator is counted: RetainCollator gives it with a reference that the caller releases.
#ifndef ZORV_VCOLLATOR_H
#define ZORV_VCOLLATOR_H

#include "zorv/IRefCountable.h"
#include "zorv/VString.h"

namespace zorv {

class ZORV_API VCollator : public VObject, public IRefCountable {
 public:
  VCollator();
  ~VCollator() override;

  UniChar GetWildChar() const;
  void SetWildChar(UniChar inWildChar);

  bool EqualString_Like(const UniChar* inText, VIndex inTextLength, const UniChar* inPattern,
                        VIndex inPatternLength, bool inDiacritical) const;
  bool EqualString(const UniChar* inText1, VIndex inLength1, const UniChar* inText2,
                   VIndex inLength2, bool inDiacritical) const;

 private:
  UniChar fWildChar;
};

class ZORV_API VIntlMgr : public VObject {
 public:
  VIntlMgr();
  ~VIntlMgr() override;

  VCollator* GetCollator() const;        // borrowed
  VCollator* RetainCollator() const;     // with a reference for the caller

 private:
  VCollator* fCollator;
};

}  // namespace zorv

#endif
