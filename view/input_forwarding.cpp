// XWebViewCEF's input forwarding: key and mouse events that the host gives the web view, and the
// edit commands.
//
// Native events (the host passes on a Windows message it received through the window
// procedures of widget_procs.h) go back to CEF's windows: a WM_KEYDOWN is posted to the browser
// widget window with the host-seen mark, a button-down is sent to the render window's own
// procedure with the subclass lifted. Events that the host makes itself become CEF key and mouse
// events. The edit commands are such synthetic keys (copy, paste, cut, select all, delete);
// undo and redo go to the focused frame.
#include <windowsx.h>

#include "component/web_view.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "view/cef_client.h"
#include "view/main_task_call.h"
#include "view/web_view_impl.h"
#include "view/widget_procs.h"

namespace {

// The toolbox's modifier bits (the low byte) as CEF event flags, tested in this order. Nothing
// else is ever set: no mouse-button, num-lock, key-pad or left/right flags.
uint32 CefFlagsOf(zorv::KeyModifiers modifiers) {
  const unsigned bits = modifiers & 0xFFu;
  uint32 flags = EVENTFLAG_NONE;
  if (bits & 0x08) flags |= EVENTFLAG_ALT_DOWN;
  if (bits & 0x20) flags |= EVENTFLAG_ALT_DOWN | EVENTFLAG_CONTROL_DOWN;
  if (bits & 0x04) flags |= EVENTFLAG_CAPS_LOCK_ON;
  if (bits & 0x10) flags |= EVENTFLAG_CONTROL_DOWN;
  if (bits & 0x02) flags |= EVENTFLAG_SHIFT_DOWN;
  if (bits & 0x01) flags |= EVENTFLAG_COMMAND_DOWN;
  return flags;
}

cef_key_event_type_t KeyEventTypeOf(zorv::OsType kind) {
  if (kind == zorv::kKEY_DOWN_EVENT) return KEYEVENT_KEYDOWN;
  if (kind == zorv::kKEY_UP_EVENT) return KEYEVENT_KEYUP;
  return KEYEVENT_RAWKEYDOWN;
}

}  // namespace

HWND XWebViewCEF::GetHostWindow() const {
  if (fHostView == nullptr) return nullptr;
  zorv::VWindow* window = fHostView->GetParentWindow();
  return window != nullptr ? window->GetWindowRef() : nullptr;
}

bool XWebViewCEF::SendKeyEvent(const zorv::VKeyEvent& event) {
  if (const MSG* record = event.GetNativeRecord()) {
    // The key-down counts; a record that starts with its WM_CHAR has it second.
    const MSG* key = record[0].message == WM_CHAR ? &record[1] : &record[0];
    if (key->message != WM_KEYDOWN) return false;
    CefRefPtr<CefKzClient> client = GetClient();
    HWND widget = client.get() != nullptr ? client->GetBrowserWidget() : nullptr;
    // Before the widget window is known the key reaches no window (and is not posted to the
    // thread as a stray thread message); it counts as passed all the same.
    if (widget != nullptr) PostMessageW(widget, WM_KEYDOWN, key->wParam, key->lParam | kHostSeenMark);
    return true;
  }

  CefKeyEvent key;
  key.type = KeyEventTypeOf(event.GetKind());
  key.modifiers = CefFlagsOf(event.GetModifiers());
  key.windows_key_code = static_cast<int>(event.GetKeyCode());
  key.native_key_code = 0;
  key.is_system_key = 0;
  key.character = static_cast<char16>(event.GetFirstUniChar());
  const zorv::VString* plain = event.GetTextWithoutModifiers();
  key.unmodified_character = plain != nullptr && !plain->IsEmpty()
                                 ? static_cast<char16>(plain->GetUniChar(1))
                                 : key.character;
  key.focus_on_editable_field = 0;
  // Letters and digits carry their own virtual-key code (a small letter its capital's).
  const char16 c = key.character;
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) {
    key.windows_key_code = c;
  } else if (c >= 'a' && c <= 'z') {
    key.windows_key_code = c - 32;
  }

  CefRefPtr<CefBrowser> browser = GetBrowser();
  if (browser.get() == nullptr) return false;
  browser->GetHost()->SendKeyEvent(key);
  return true;
}

void XWebViewCEF::SendMouseEvent(const zorv::VMouseEvent& event, zorv::VPointOf<float>& where) {
  if (const MSG* native = event.GetNativeRecord()) {
    if (CarryToMainTask(this, &IWebViewImpl::SendMouseEvent, event, where)) return;
    CefRefPtr<CefKzClient> client = GetClient();
    HWND render = client.get() != nullptr ? client->GetRenderWidget() : nullptr;
    HWND host = GetHostWindow();
    if (render == nullptr || host == nullptr) return;
    // The point comes in host window coordinates and goes back in the render window's own.
    POINT point = {GET_X_LPARAM(native->lParam), GET_Y_LPARAM(native->lParam)};
    MapWindowPoints(host, render, &point, 1);
    const LPARAM lParam = MAKELPARAM(point.x, point.y);
    // The render window's own procedure handles it, with the subclass lifted meanwhile (it
    // would hand the press to the host window again).
    if (client->LiftRenderWidgetSubclass(render)) {
      SendMessageW(render, native->message, native->wParam, lParam);
      client->ReinstallRenderWidgetSubclass(render);
    } else {
      // Someone subclassed the window on top of this procedure: the page's own procedure is
      // called directly, and nothing else changes.
      CefKzClient::ClientWindows found;
      if (CefKzClient::FindWindowsOf(render, &found) && found.client.get() == client.get() &&
          found.savedRenderWidgetProc != nullptr)
        CallWindowProcW(found.savedRenderWidgetProc, render, native->message, native->wParam,
                        lParam);
    }
    return;
  }

  // A press the host made itself: at its place in the view, on the calling task.
  if (fHostView == nullptr) return;
  zorv::VPointOf<float> p = event.GetGlobalPos();
  fHostView->GlobalToFrame(p);
  CefMouseEvent mouse;
  mouse.x = static_cast<int>(p.x);  // toward zero
  mouse.y = static_cast<int>(p.y);
  mouse.modifiers = CefFlagsOf(event.GetModifiers());
  const long count = event.GetClickCount();
  const int clickCount = (count == 2 || count == 3) ? static_cast<int>(count) : 1;
  // The middle button is never sent.
  const cef_mouse_button_type_t button = event.GetButton() == 1 ? MBT_LEFT : MBT_RIGHT;
  CefRefPtr<CefBrowser> browser = GetBrowser();
  if (browser.get() == nullptr) return;
  // No button-up follows: SendMouseUpEvent does nothing.
  browser->GetHost()->SendMouseClickEvent(mouse, button, false, clickCount);
}

void XWebViewCEF::SendMouseUpEvent(const zorv::VMouseEvent&, zorv::VPointOf<float>&) {}

// ---------------------------------------------------------------------------------------------
// Edit commands: a key-down, then a key-up, each made by the toolbox, passed through
// SendKeyEvent as an IWebViewImpl call and released right after.

void XWebViewCEF::SendEditKeys(const char* letter) {
  if (GetBrowser().get() == nullptr) return;
  IWebViewImpl* self = this;
  for (zorv::OsType kind : {zorv::kKEY_DOWN_EVENT, zorv::kKEY_UP_EVENT}) {
    zorv::VKeyEvent* key = nullptr;
    if (letter != nullptr) {
      const zorv::VString text(letter);
      key = zorv::VKeyEvent::CreateTextEvent(kind, text, text, zorv::kKEY_MODIFIERS_SHORTCUT, false);
    } else {
      key = zorv::VKeyEvent::CreateKeyCodeEvent(kind, VK_DELETE, zorv::kKEY_MODIFIERS_NONE, false);
    }
    if (key == nullptr) continue;
    self->SendKeyEvent(*key);
    key->Release();
  }
}

void XWebViewCEF::Copy() { SendEditKeys("c"); }
void XWebViewCEF::Paste() { SendEditKeys("v"); }
void XWebViewCEF::Cut() { SendEditKeys("x"); }
void XWebViewCEF::SelectAll() { SendEditKeys("a"); }
void XWebViewCEF::DeleteSelection() { SendEditKeys(nullptr); }

namespace {

// A command of the browser's focused frame, when there is a browser and CEF gives a frame.
void InFocusedFrame(const CefRefPtr<CefBrowser>& browser, void (CefFrame::*command)()) {
  if (browser.get() == nullptr) return;
  CefRefPtr<CefFrame> frame = browser->GetFocusedFrame();
  if (frame.get() != nullptr) (frame.get()->*command)();
}

}  // namespace

bool XWebViewCEF::Undo() {
  InFocusedFrame(GetBrowser(), &CefFrame::Undo);
  return true;
}

bool XWebViewCEF::Redo() {
  InFocusedFrame(GetBrowser(), &CefFrame::Redo);
  return true;
}
