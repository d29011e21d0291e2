// VWindow: a top-level window, its content frame and the toolbox's input routing.
#include <windows.h>
#include <windowsx.h>

#include "zorv/VEvents.h"
#include "zorv/VProcess.h"
#include "zorv/VWindow.h"

namespace zorv {
namespace {

const wchar_t kSYSTEM_VIEW_CLASS[] = L"ZorvSystemView";

// The content frame of a window: owns the window's HWND.
class VContentFrame : public VFrame {
 public:
  VContentFrame(VWindow* inWindow, HWND inHwnd) : VFrame(nullptr) {
    SetOwnHwnd(inHwnd);
    SetOwnerWindow(inWindow);
  }
  // Cuts the frame off from a window handle that is gone. It runs on WM_NCDESTROY and again in the
  // destructor, where it just writes the nulls once more.
  void Forget() {
    SetOwnHwnd(nullptr);
    SetOwnerWindow(nullptr);
  }
};

LRESULT CALLBACK ToolboxWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    const CREATESTRUCTW* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    // lpCreateParams is the "this" that the constructor passes to CreateWindowExW. Messages before
    // WM_NCCREATE find a null pointer here and get default handling.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  VWindow* w = reinterpret_cast<VWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (w != nullptr && w->GetWindowRef() == hwnd) return w->HandleMessage(msg, wParam, lParam);
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK SystemViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

// Runs for each window built; a class that already exists counts as success.
bool VWindow::RegisterWindowClasses() {
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ToolboxWindowProc;
  wc.hInstance = VProcess::sWIN_AppInstance;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  // Win32 takes a system colour index plus one in place of a brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = GetWindowClassName();
  bool ok = RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  WNDCLASSEXW sv = {};
  sv.cbSize = sizeof sv;
  sv.lpfnWndProc = SystemViewProc;
  sv.hInstance = VProcess::sWIN_AppInstance;
  sv.lpszClassName = kSYSTEM_VIEW_CLASS;
  // The call stands before "&& ok" so that this class is registered even when the first one
  // failed.
  ok = (RegisterClassExW(&sv) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) && ok;
  return ok;
}

VWindow::VWindow(const VString& inTitle, const VRect& inBounds) : fHwnd(nullptr), fContent(nullptr), fHandler(nullptr) {
  VInstrument::CountLive(kLIVE_WINDOW, +1);
  RegisterWindowClasses();
  // fHwnd is set by WM_NCCREATE's user data only after CreateWindowExW returns; messages sent
  // during creation go to DefWindowProc.
  HWND h = CreateWindowExW(0, GetWindowClassName(), inTitle.GetCPointer(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                           static_cast<int>(inBounds.GetLeft()), static_cast<int>(inBounds.GetTop()),
                           static_cast<int>(inBounds.GetWidth()), static_cast<int>(inBounds.GetHeight()), nullptr,
                           nullptr, VProcess::sWIN_AppInstance, this);
  fHwnd = h;
  // Made even when the creation failed; such a window has a null handle and Show, Hide and Close
  // do nothing. The size is read below because the WM_SIZE sent during creation did not reach
  // HandleMessage.
  fContent = new VContentFrame(this, h);
  if (h != nullptr) {
    RECT rc;
    GetClientRect(h, &rc);
    fContent->SetBounds(VRect(0, 0, rc.right - rc.left, rc.bottom - rc.top));
  }
}

VWindow::~VWindow() {
  CheckAlive("VWindow::~VWindow");
  HWND h = fHwnd;
  if (h != nullptr && IsWindow(h)) {
    // Cleared first so that the handler sees none of the messages DestroyWindow sends. fHwnd stays
    // set until afterwards, since ToolboxWindowProc needs it to route WM_NCDESTROY here.
    fHandler = nullptr;
    DestroyWindow(h);
  }
  fHwnd = nullptr;
  if (fContent != nullptr) {
    static_cast<VContentFrame*>(fContent)->Forget();
    delete fContent;
    fContent = nullptr;
  }
  VInstrument::CountLive(kLIVE_WINDOW, -1);
}

void VWindow::Show() {
  if (fHwnd) {
    ShowWindow(fHwnd, SW_SHOW);
    UpdateWindow(fHwnd);
  }
}

void VWindow::Hide() {
  if (fHwnd) ShowWindow(fHwnd, SW_HIDE);
}

// Destroys the HWND directly, without a WM_CLOSE that a handler could answer. The VWindow itself
// lives on and still has to be deleted.
void VWindow::Close() {
  if (fHwnd && IsWindow(fHwnd)) DestroyWindow(fHwnd);
}

VWindow* VWindow::FromHwnd(HWND inHwnd) {
  if (inHwnd == nullptr) return nullptr;
  wchar_t cls[64];
  // The class is checked before the user data is read, since in a window of another class that
  // value need not be a VWindow pointer.
  if (GetClassNameW(inHwnd, cls, 64) == 0 || lstrcmpW(cls, GetWindowClassName()) != 0) return nullptr;
  VWindow* w = reinterpret_cast<VWindow*>(GetWindowLongPtrW(inHwnd, GWLP_USERDATA));
  return (w != nullptr && w->fHwnd == inHwnd) ? w : nullptr;
}

LRESULT VWindow::HandleMessage(UINT inMessage, WPARAM inWParam, LPARAM inLParam) {
  // Kept in a local because fHwnd becomes null while WM_NCDESTROY is handled.
  HWND hwnd = fHwnd;
  if (fHandler != nullptr) {
    LRESULT result = 0;
    if (fHandler->HandleWindowMessage(this, inMessage, inWParam, inLParam, result)) return result;
  }
  switch (inMessage) {
    case WM_SIZE:
      // The client size is packed in two 16-bit halves: 0x012C0190 means 400 wide and 300 high.
      if (fContent) fContent->SetBounds(VRect(0, 0, LOWORD(inLParam), HIWORD(inLParam)));
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      IFocusable* focus = IFocusable::sFocus;
      if (focus == nullptr) break;
      MSG key = {hwnd, inMessage, inWParam, inLParam, static_cast<DWORD>(GetMessageTime()), {0, 0}};
      VKeyEvent* evt = nullptr;
      bool down = inMessage == WM_KEYDOWN || inMessage == WM_SYSKEYDOWN;
      MSG ch;
      // TranslateMessage posts the WM_CHAR before the key message is dispatched. Taking it out of
      // the queue here joins key and character in one event and keeps the character from arriving
      // a second time.
      if (down && PeekMessageW(&ch, hwnd, WM_CHAR, WM_CHAR, PM_REMOVE)) {
        evt = VKeyEvent::CreateFromNativeRecord(ch, &key);
      } else {
        evt = VKeyEvent::CreateFromNativeRecord(key, nullptr);
      }
      if (evt == nullptr) break;
      bool handled = down ? focus->DoKeyDown(*evt) : focus->DoKeyUp(*evt);
      evt->Release();
      // A key that the focus leaves unhandled goes on to DefWindowProcW, which keeps system keys
      // such as Alt+F4 working.
      if (handled) return 0;
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE: {
      if (fContent == nullptr) break;
      // These macros keep the sign: with the mouse captured, x can be -5, which LOWORD would turn
      // into 65531.
      VPointOf<float> local(static_cast<float>(GET_X_LPARAM(inLParam)), static_cast<float>(GET_Y_LPARAM(inLParam)));
      VFrame* target = fContent->GetFrameAt(local);
      if (target == nullptr) break;
      MSG m = {hwnd, inMessage, inWParam, inLParam, static_cast<DWORD>(GetMessageTime()), {0, 0}};
      VMouseEvent evt(m);
      VPointOf<float> where = evt.GetGlobalPos();
      // Converts "where" in place from global coordinates to those of the frame that was hit.
      target->GlobalToFrame(where);
      if (inMessage == WM_MOUSEMOVE) {
        target->DoMouseMove(evt, where);
      } else if (inMessage == WM_LBUTTONUP || inMessage == WM_RBUTTONUP || inMessage == WM_MBUTTONUP) {
        target->DoMouseUp(evt, where);
      } else {
        target->DoMouseDown(evt, where);
      }
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_NCDESTROY: {
      // Default handling comes first, while the handle is still valid. Clearing the user data and
      // the frame's pointers then ends all routing to this object.
      LRESULT r = DefWindowProcW(hwnd, inMessage, inWParam, inLParam);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      fHwnd = nullptr;
      if (fContent) static_cast<VContentFrame*>(fContent)->Forget();
      return r;
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd, inMessage, inWParam, inLParam);
}

}  // namespace zorv
