// zorv toolbox: VWindow, a top-level window with a frame tree.
//
// - The window class "ZorvToolboxWindow" (registered by VToolbox::Init with
//   VProcess::sWIN_AppInstance); style WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN. The window is
//   made hidden; Show shows it.
// - GetContentFrame: the root frame, which owns the window's HWND and always has the client
//   area's bounds (it follows WM_SIZE).
// - The window procedure first offers each message to the installed IWindowMessageHandler
//   (when it answers true its result is returned). Then the toolbox's own routing:
//   * WM_KEYDOWN / WM_SYSKEYDOWN: a key event is made from the native record (a WM_CHAR that
//     TranslateMessage queued for it is taken out of the queue and put first, the key-down
//     second) and given to IFocusable::sFocus->DoKeyDown; not handled -> DefWindowProc;
//   * WM_KEYUP / WM_SYSKEYUP: likewise with DoKeyUp;
//   * WM_L/R/MBUTTONDOWN, WM_L/R/MBUTTONUP, WM_MOUSEMOVE: a VMouseEvent of the message, the
//     deepest frame under the point gets DoMouseDown / DoMouseUp / DoMouseMove with the point
//     in its coordinates; the result is 0;
//   * WM_SIZE: the content frame's bounds; WM_CLOSE: DestroyWindow (and the handler can keep
//     the window by answering true).
// - The destructor destroys the window (if it still exists); frames placed in it are taken
//   out of the tree, not deleted.
#ifndef ZORV_VWINDOW_H
#define ZORV_VWINDOW_H

#include <windows.h>

#include "zorv/VFrame.h"
#include "zorv/VString.h"

namespace zorv {

class VWindow;

class IWindowMessageHandler {
 public:
  virtual bool HandleWindowMessage(VWindow* inWindow, UINT inMessage, WPARAM inWParam,
                                   LPARAM inLParam, LRESULT& outResult) = 0;

 protected:
  ~IWindowMessageHandler() {}
};

class ZORV_API VWindow : public VObject {
 public:
  // Makes the top-level window (hidden) with the given outer bounds in screen coordinates.
  VWindow(const VString& inTitle, const VRect& inBounds);
  ~VWindow() override;

  HWND GetWindowRef() const { return fHwnd; }
  bool IsValid() const { return fHwnd != nullptr; }
  VFrame* GetContentFrame() const { return fContent; }

  void Show();
  void Hide();
  void Close();                                     // DestroyWindow
  void SetMessageHandler(IWindowMessageHandler* inHandler) { fHandler = inHandler; }
  IWindowMessageHandler* GetMessageHandler() const { return fHandler; }

  static VWindow* FromHwnd(HWND inHwnd);            // the VWindow of a toolbox window, or null
  static const wchar_t* GetWindowClassName() { return L"ZorvToolboxWindow"; }

  // Toolbox.
  LRESULT HandleMessage(UINT inMessage, WPARAM inWParam, LPARAM inLParam);
  static bool RegisterWindowClasses();

 private:
  HWND fHwnd;
  VFrame* fContent;
  IWindowMessageHandler* fHandler;
};

}  // namespace zorv

#endif
