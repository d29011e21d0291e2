// zorv toolbox: VKeyEvent and VMouseEvent.
//
// Modifier bits (16 bits; only the low byte carries meaning):
//   kKEY_MODIFIER_COMMAND 0x01, kKEY_MODIFIER_SHIFT 0x02, kKEY_MODIFIER_CAPSLOCK 0x04,
//   kKEY_MODIFIER_ALT 0x08, kKEY_MODIFIER_CONTROL 0x10, kKEY_MODIFIER_ALTGR 0x20.
// kKEY_MODIFIERS_NONE is 0; kKEY_MODIFIERS_SHORTCUT is the shortcut key of this platform, the
// control key (0x10).
//
// VKeyEvent (counted; the Create functions give one reference that the caller releases):
// - kind: kKEY_DOWN_EVENT 'kDnE' or kKEY_UP_EVENT 'kUpE';
// - the native message record: null for an event made without a Windows message, otherwise
//   two MSG records one after the other; when the first is a WM_CHAR the second (its
//   WM_KEYDOWN) is the one that counts; a record made from one message has the second MSG
//   zeroed;
// - the key code (for native events the virtual-key code of the WM_KEYDOWN), GetFirstUniChar
//   (first unit of the text, 0 for an empty text), the text without modifiers (null when the
//   event has none).
// - the last argument of the Create functions is the auto-repeat flag.
// - events made from native records read their modifiers from the keyboard state
//   (GetKeyState) when made.
//
// VMouseEvent (a plain value): the native record (null or one MSG), modifier bits, click count
// (1, or 2 for a double click), button number (1 left, 2 right, 3 middle) and the global
// position (screen coordinates). An event made from a native button message takes its position
// from lParam (client coordinates of msg.hwnd) converted to screen coordinates, its button and
// click count from the message, and its modifiers from wParam (MK_SHIFT, MK_CONTROL) and the
// ALT key state.
#ifndef ZORV_VEVENTS_H
#define ZORV_VEVENTS_H

#include <windows.h>

#include "zorv/IRefCountable.h"
#include "zorv/VGeometry.h"
#include "zorv/VString.h"

namespace zorv {

const KeyModifiers kKEY_MODIFIER_COMMAND = 0x01;
const KeyModifiers kKEY_MODIFIER_SHIFT = 0x02;
const KeyModifiers kKEY_MODIFIER_CAPSLOCK = 0x04;
const KeyModifiers kKEY_MODIFIER_ALT = 0x08;
const KeyModifiers kKEY_MODIFIER_CONTROL = 0x10;
const KeyModifiers kKEY_MODIFIER_ALTGR = 0x20;
const KeyModifiers kKEY_MODIFIERS_NONE = 0;
const KeyModifiers kKEY_MODIFIERS_SHORTCUT = kKEY_MODIFIER_CONTROL;

const OsType kKEY_DOWN_EVENT = 0x6B446E45;  // 'kDnE'
const OsType kKEY_UP_EVENT = 0x6B557045;    // 'kUpE'

class ZORV_API VKeyEvent : public VObject, public IRefCountable {
 public:
  static VKeyEvent* CreateTextEvent(OsType inKind, const VString& inText,
                                    const VString& inTextWithoutModifiers,
                                    KeyModifiers inModifiers, bool inIsRepeat);
  static VKeyEvent* CreateKeyCodeEvent(OsType inKind, uint32_t inKeyCode,
                                       KeyModifiers inModifiers, bool inIsRepeat);
  // An event with a key code and a text of its own, as a keyboard gives them (the key code is
  // taken as given); a null text without modifiers leaves the event without one.
  static VKeyEvent* CreateKeyEvent(OsType inKind, uint32_t inKeyCode, const VString& inText,
                                   const VString* inTextWithoutModifiers,
                                   KeyModifiers inModifiers, bool inIsRepeat);
  // From a native record: one message (WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN ...) or a WM_CHAR
  // followed by its WM_KEYDOWN (inSecond). The kind follows the message that counts.
  static VKeyEvent* CreateFromNativeRecord(const MSG& inFirst, const MSG* inSecond = nullptr);

  const MSG* GetNativeRecord() const;          // null or two MSG
  OsType GetKind() const { return fKind; }
  KeyModifiers GetModifiers() const { return fModifiers; }
  uint32_t GetKeyCode() const { return fKeyCode; }
  UniChar GetFirstUniChar() const;
  const VString& GetText() const { return fText; }
  const VString* GetTextWithoutModifiers() const;  // null when the event has none
  bool IsRepeat() const { return fIsRepeat; }

  ~VKeyEvent() override;

 private:
  VKeyEvent();

  OsType fKind;
  KeyModifiers fModifiers;
  uint32_t fKeyCode;
  bool fIsRepeat;
  bool fHasRecord;
  bool fHasTextWithoutModifiers;
  MSG fRecord[2];
  VString fText;
  VString fTextWithoutModifiers;
};

class ZORV_API VMouseEvent : public VObject {
 public:
  VMouseEvent();   // synthetic: left button, one click, no modifiers, at (0, 0)
  VMouseEvent(const VPointOf<float>& inGlobalPos, long inButton, long inClickCount,
              KeyModifiers inModifiers);
  explicit VMouseEvent(const MSG& inNativeRecord);
  VMouseEvent(const VMouseEvent& other);
  VMouseEvent& operator=(const VMouseEvent& other);
  ~VMouseEvent() override;

  const MSG* GetNativeRecord() const;          // null or one MSG
  KeyModifiers GetModifiers() const { return fModifiers; }
  long GetClickCount() const { return fClickCount; }
  long GetButton() const { return fButton; }
  VPointOf<float> GetGlobalPos() const { return fGlobalPos; }
  void GetGlobalPos(VPointOf<float>& outPos) const { outPos = fGlobalPos; }

 private:
  bool fHasRecord;
  MSG fRecord;
  KeyModifiers fModifiers;
  long fClickCount;
  long fButton;
  VPointOf<float> fGlobalPos;
};

}  // namespace zorv

#endif
