// VKeyEvent and VMouseEvent.
#include <windows.h>
#include <windowsx.h>

#include <cstring>

#include "zorv/VEvents.h"

namespace zorv {
namespace {

// Builds key and mouse events from plain values or from native window messages, keeping a copy of
// the messages so that a receiver can get them back. The key factories return null when allocation
// fails, and otherwise a new event that the caller owns. Modifiers of native key events come from
// GetKeyState, which follows the calling thread's message queue, so such events belong on the
// thread that is handling the message. Constructors and destructors keep the live counts balanced.
KeyModifiers KeyboardModifiers() {
  KeyModifiers m = 0;
  if (GetKeyState(VK_SHIFT) & 0x8000) m |= kKEY_MODIFIER_SHIFT;
  if (GetKeyState(VK_CONTROL) & 0x8000) m |= kKEY_MODIFIER_CONTROL;
  if (GetKeyState(VK_MENU) & 0x8000) m |= kKEY_MODIFIER_ALT;
  // Caps Lock is a toggle: the low bit tells whether it is on, while the high bit used for the
  // other keys tells whether a key is held down.
  if (GetKeyState(VK_CAPITAL) & 0x0001) m |= kKEY_MODIFIER_CAPSLOCK;
  return m;
}

}  // namespace

VKeyEvent::VKeyEvent()
    : fKind(kKEY_DOWN_EVENT), fModifiers(0), fKeyCode(0), fIsRepeat(false), fHasRecord(false),
      fHasTextWithoutModifiers(false) {
  std::memset(fRecord, 0, sizeof fRecord);
  VInstrument::CountLive(kLIVE_KEYEVENT, +1);
}

VKeyEvent::~VKeyEvent() {
  CheckAlive("VKeyEvent::~VKeyEvent");
  VInstrument::CountLive(kLIVE_KEYEVENT, -1);
}

VKeyEvent* VKeyEvent::CreateTextEvent(OsType inKind, const VString& inText, const VString& inTextWithoutModifiers,
                                      KeyModifiers inModifiers, bool inIsRepeat) {
  VKeyEvent* e = new VKeyEvent();
  if (e == nullptr) return nullptr;
  e->fKind = inKind;
  e->fText = inText;
  e->fTextWithoutModifiers = inTextWithoutModifiers;
  e->fHasTextWithoutModifiers = true;
  e->fModifiers = inModifiers;
  e->fIsRepeat = inIsRepeat;
  // The key code of a one-letter text is its virtual key (letters and digits as uppercase).
  UniChar c = inText.GetUniChar(1);
  // Only the first unit counts: "a" is 97 and becomes 65, the virtual key of A. An empty text
  // yields 0 here, passes neither range below and leaves the key code at 0.
  if (c >= 'a' && c <= 'z') c = static_cast<UniChar>(c - 32);
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) e->fKeyCode = c;
  return e;
}

VKeyEvent* VKeyEvent::CreateKeyCodeEvent(OsType inKind, uint32_t inKeyCode, KeyModifiers inModifiers,
                                         bool inIsRepeat) {
  VKeyEvent* e = new VKeyEvent();
  if (e == nullptr) return nullptr;
  e->fKind = inKind;
  e->fKeyCode = inKeyCode;
  e->fModifiers = inModifiers;
  e->fIsRepeat = inIsRepeat;
  return e;
}

VKeyEvent* VKeyEvent::CreateKeyEvent(OsType inKind, uint32_t inKeyCode, const VString& inText,
                                     const VString* inTextWithoutModifiers, KeyModifiers inModifiers,
                                     bool inIsRepeat) {
  VKeyEvent* e = new VKeyEvent();
  if (e == nullptr) return nullptr;
  e->fKind = inKind;
  e->fKeyCode = inKeyCode;
  e->fText = inText;
  // A null pointer and an empty text stay distinct: with null the flag remains false and
  // GetTextWithoutModifiers later returns null.
  if (inTextWithoutModifiers != nullptr) {
    e->fTextWithoutModifiers = *inTextWithoutModifiers;
    e->fHasTextWithoutModifiers = true;
  }
  e->fModifiers = inModifiers;
  e->fIsRepeat = inIsRepeat;
  return e;
}

VKeyEvent* VKeyEvent::CreateFromNativeRecord(const MSG& inFirst, const MSG* inSecond) {
  VKeyEvent* e = new VKeyEvent();
  if (e == nullptr) return nullptr;
  e->fHasRecord = true;
  e->fRecord[0] = inFirst;
  // Without a second message this entry keeps the zeros written by the constructor.
  if (inSecond) e->fRecord[1] = *inSecond;
  // With a WM_CHAR in front, the kind, key code and repeat flag come from the key message behind
  // it, because wParam of WM_CHAR is a character. Typing a plain "a" brings 97 in the WM_CHAR and
  // 65 in the WM_KEYDOWN: the text becomes "a" and the key code 65.
  const MSG& counts = (inFirst.message == WM_CHAR && inSecond) ? *inSecond : inFirst;
  e->fKind = (counts.message == WM_KEYUP || counts.message == WM_SYSKEYUP) ? kKEY_UP_EVENT : kKEY_DOWN_EVENT;
  e->fKeyCode = static_cast<uint32_t>(counts.wParam);
  // Bit 30 of lParam tells that the key was already down. It is set on every key-up too, so the
  // kind has to be checked as well.
  e->fIsRepeat = (counts.lParam & 0x40000000) != 0 && e->fKind == kKEY_DOWN_EVENT;
  e->fModifiers = KeyboardModifiers();
  if (inFirst.message == WM_CHAR) e->fText.AppendUniChar(static_cast<UniChar>(inFirst.wParam));
  return e;
}

// Points at the event's own array, first message first, so the pointer is valid only as long as
// the event lives.
const MSG* VKeyEvent::GetNativeRecord() const {
  CheckAlive("VKeyEvent::GetNativeRecord");
  return fHasRecord ? fRecord : nullptr;
}

UniChar VKeyEvent::GetFirstUniChar() const {
  CheckAlive("VKeyEvent::GetFirstUniChar");
  return fText.GetUniChar(1);
}

const VString* VKeyEvent::GetTextWithoutModifiers() const {
  CheckAlive("VKeyEvent::GetTextWithoutModifiers");
  return fHasTextWithoutModifiers ? &fTextWithoutModifiers : nullptr;
}

// ---------------------------------------------------------------------------------------------

VMouseEvent::VMouseEvent() : fHasRecord(false), fModifiers(0), fClickCount(1), fButton(1) {
  std::memset(&fRecord, 0, sizeof fRecord);
  VInstrument::CountLive(kLIVE_MOUSEEVENT, +1);
}

// Delegating to the default constructor zeroes the record and counts the object once; counting
// again here would upset the balance with the destructor.
VMouseEvent::VMouseEvent(const VPointOf<float>& inGlobalPos, long inButton, long inClickCount,
                         KeyModifiers inModifiers)
    : VMouseEvent() {
  fGlobalPos = inGlobalPos;
  fButton = inButton;
  fClickCount = inClickCount;
  fModifiers = inModifiers;
}

VMouseEvent::VMouseEvent(const MSG& inNativeRecord) : VMouseEvent() {
  fHasRecord = true;
  fRecord = inNativeRecord;
  switch (inNativeRecord.message) {
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: fButton = 2; break;
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: fButton = 3; break;
    // Messages without a button of their own, such as WM_MOUSEMOVE, also end up with button 1.
    default: fButton = 1; break;
  }
  if (inNativeRecord.message == WM_LBUTTONDBLCLK || inNativeRecord.message == WM_RBUTTONDBLCLK ||
      inNativeRecord.message == WM_MBUTTONDBLCLK)
    fClickCount = 2;
  // These macros sign-extend the coordinates, which can be negative while the mouse is captured or
  // on a monitor left of the primary one. An x of -5 would read as 65531 through LOWORD.
  POINT pt = {GET_X_LPARAM(inNativeRecord.lParam), GET_Y_LPARAM(inNativeRecord.lParam)};
  // Button and move messages carry client coordinates, but fGlobalPos holds screen coordinates.
  // Without a window the point is kept as it came.
  if (inNativeRecord.hwnd) ClientToScreen(inNativeRecord.hwnd, &pt);
  fGlobalPos = VPointOf<float>(static_cast<float>(pt.x), static_cast<float>(pt.y));
  if (inNativeRecord.wParam & MK_SHIFT) fModifiers |= kKEY_MODIFIER_SHIFT;
  if (inNativeRecord.wParam & MK_CONTROL) fModifiers |= kKEY_MODIFIER_CONTROL;
  // The wParam of a mouse message has no bit for Alt, so its state is read from the keyboard.
  if (GetKeyState(VK_MENU) & 0x8000) fModifiers |= kKEY_MODIFIER_ALT;
}

VMouseEvent::VMouseEvent(const VMouseEvent& other)
    : VObject(other), fHasRecord(other.fHasRecord), fRecord(other.fRecord), fModifiers(other.fModifiers),
      fClickCount(other.fClickCount), fButton(other.fButton), fGlobalPos(other.fGlobalPos) {
  // A copy is one more live object, and its destructor will subtract it again. Assignment creates
  // no object and therefore leaves the count alone.
  VInstrument::CountLive(kLIVE_MOUSEEVENT, +1);
}

VMouseEvent& VMouseEvent::operator=(const VMouseEvent& other) {
  fHasRecord = other.fHasRecord;
  fRecord = other.fRecord;
  fModifiers = other.fModifiers;
  fClickCount = other.fClickCount;
  fButton = other.fButton;
  fGlobalPos = other.fGlobalPos;
  return *this;
}

VMouseEvent::~VMouseEvent() {
  CheckAlive("VMouseEvent::~VMouseEvent");
  VInstrument::CountLive(kLIVE_MOUSEEVENT, -1);
}

const MSG* VMouseEvent::GetNativeRecord() const {
  CheckAlive("VMouseEvent::GetNativeRecord");
  return fHasRecord ? &fRecord : nullptr;
}

}  // namespace zorv
