// zorv toolbox: VFrame, VView and VSystemView, the frame tree of a window.
//
// The tree: a VWindow owns a top-level window and its content frame (the root, which owns the
// window's HWND). Frames are placed with SetParent; bounds are in the parent frame's
// coordinates. A VSystemView owns a child HWND of its own; every other frame draws in the
// nearest native window above it.
//
// Documented choices:
// - The initialised state: FinalizeInit sets it, then calls DoFinalizeInit; it stays set until
//   PrepareDispose, which calls DoPrepareDispose and clears it afterwards. FinalizeInit on an
//   initialised frame and PrepareDispose on one that is not do nothing.
// - SetParent(parent) takes the frame out of its old parent and makes it the last child of
//   the new one (null: out of the tree). When the native parent window changes, the frame
//   gets DoParentHwndChanged(new parent, possibly null); the base hook passes it to the
//   children that have no window of their own, and a VSystemView moves its HWND under the new
//   parent (under HWND_MESSAGE for null).
// - GetParentHwnd: the HWND of the nearest frame above this one that owns a native window
//   (null out of a window). GetParentHwndFrame: that frame. GetParentWindow: the VWindow at
//   the root (null out of a window).
// - SetBounds: a size change calls DoSizeChangedBy(dw, dh), a position change
//   DoPositionChangedBy(dx, dy), then every child gets DoParentCoordsChangedBy(dx, dy, dw, dh,
//   0); the base of that hook passes it on to the frame's own children. The base size and
//   position hooks of a VSystemView move its HWND.
// - Show, Hide and Activate set the state and call DoShow, DoHide, DoActivate.
// - IsEnabled: this frame and every frame above it enabled (frames start enabled).
// - GlobalToFrame(p): screen coordinates to this frame's coordinates, in place; FrameToGlobal
//   the other way.
// - The tree readers are GetParent, GetFirstChildFrame and GetNextSiblingFrame (names that
//   <windowsx.h> does not take as macros).
// - Deleting a frame takes it out of its parent and its children out of it (they are not
//   deleted).
// Hook table (VObject side, after DebugDump): DoSizeChangedBy, DoPositionChangedBy,
// DoParentCoordsChangedBy, DoParentHwndChanged, DoFinalizeInit, DoPrepareDispose, DoActivate,
// DoShow, DoHide, DoMouseDown, DoMouseUp, DoMouseMove, DoMouseWheel, DoDraw.
#ifndef ZORV_VFRAME_H
#define ZORV_VFRAME_H

#include <windows.h>

#include "zorv/IFocusable.h"
#include "zorv/VObject.h"

namespace zorv {

class VMouseEvent;
class VWindow;
class VSystemView;

// A native window handle (may be null). Copyable.
class ZORV_API VViewRef {
 public:
  VViewRef() : fHwnd(nullptr) {}
  explicit VViewRef(HWND inHwnd) : fHwnd(inHwnd) {}
  HWND GetHwnd() const { return fHwnd; }
  bool IsNull() const { return fHwnd == nullptr; }
  bool operator==(const VViewRef& o) const { return fHwnd == o.fHwnd; }
  bool operator!=(const VViewRef& o) const { return fHwnd != o.fHwnd; }

 private:
  HWND fHwnd;
};

class ZORV_API VFrame : public VObject,
                        public IFocusable,
                        public IDropable,
                        public IStreamable,
                        public IDragSource {
 public:
  explicit VFrame(const VRect* inBounds = nullptr);
  ~VFrame() override;

  // Hooks.
  virtual void DoSizeChangedBy(double inDeltaWidth, double inDeltaHeight);
  virtual void DoPositionChangedBy(double inDeltaX, double inDeltaY);
  virtual void DoParentCoordsChangedBy(double inDeltaX, double inDeltaY, double inDeltaWidth,
                                       double inDeltaHeight, unsigned char inFlags);
  virtual void DoParentHwndChanged(VViewRef inParent);
  virtual void DoFinalizeInit();
  virtual void DoPrepareDispose();
  virtual void DoActivate();
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoMouseDown(const VMouseEvent& inEvent, VPointOf<float>& ioWhere);
  virtual void DoMouseUp(const VMouseEvent& inEvent, VPointOf<float>& ioWhere);
  virtual void DoMouseMove(const VMouseEvent& inEvent, VPointOf<float>& ioWhere);
  virtual void DoMouseWheel(const VMouseEvent& inEvent, double inDelta);
  virtual void DoDraw(HDC inDC);

  // Initialisation and disposal.
  void FinalizeInit();
  void PrepareDispose();
  bool IsInitialized() const { return fInitialized; }
  // Tests: how often PrepareDispose was called in this process, on any frame, initialised or not.
  static long GetPrepareDisposeCalls();

  // The tree.
  void SetParent(VFrame* inParent);
  VFrame* GetParent() const { return fParent; }
  VFrame* GetFirstChildFrame() const { return fFirstChild; }
  VFrame* GetNextSiblingFrame() const { return fNextSibling; }
  long CountChildren() const;

  // Native windows.
  VViewRef GetParentHwnd() const;
  VFrame* GetParentHwndFrame() const;
  VWindow* GetParentWindow() const;
  HWND GetOwnHwnd() const { return fHwnd; }      // null unless this frame owns a window
  bool IsSystemView() const { return fIsSystemView; }

  // Geometry.
  void SetBounds(const VRect& inBounds);
  const VRect& GetBounds() const { return fBounds; }
  void SizeBy(double inDeltaWidth, double inDeltaHeight);
  void MoveBy(double inDeltaX, double inDeltaY);
  void GlobalToFrame(VPointOf<float>& ioPoint) const;
  void FrameToGlobal(VPointOf<float>& ioPoint) const;
  // The deepest visible frame containing a point in this frame's coordinates (this frame when
  // no child does; null when the point is outside).
  VFrame* GetFrameAt(const VPointOf<float>& inPoint);

  // State.
  void SetEnabled(bool inEnabled) { fEnabled = inEnabled; }
  bool IsEnabled() const;
  void Show();
  void Hide();
  bool IsVisible() const { return fVisible; }
  void Activate();

  void DebugDump(VString& ioText) const override;

 protected:
  void SetOwnHwnd(HWND inHwnd) { fHwnd = inHwnd; }
  void SetOwnerWindow(VWindow* inWindow) { fWindow = inWindow; }
  void MarkSystemView() { fIsSystemView = true; }
  // Origin of this frame in the client coordinates of its native window (0,0 for a frame that
  // owns it).
  POINT GetOriginInNativeWindow() const;
  HWND GetNativeWindow() const;                   // own HWND or GetParentHwnd

 private:
  void RemoveFromParent();
  void AddChild(VFrame* inChild);

  VFrame* fParent;
  VFrame* fFirstChild;
  VFrame* fNextSibling;
  VWindow* fWindow;        // set on a window's content frame
  HWND fHwnd;              // own native window, if any
  VRect fBounds;
  bool fInitialized;
  bool fEnabled;
  bool fVisible;
  bool fIsSystemView;
};

class ZORV_API VView : public VFrame {
 public:
  explicit VView(const VRect* inBounds = nullptr);
  explicit VView(const VRect& inBounds);
  ~VView() override;
};

// A view with a native child window of its own (class "ZorvSystemView"), made when the view
// first gets a native parent, destroyed with the view.
class ZORV_API VSystemView : public VView {
 public:
  explicit VSystemView(const VRect* inBounds = nullptr);
  ~VSystemView() override;

  void DoSizeChangedBy(double inDeltaWidth, double inDeltaHeight) override;
  void DoPositionChangedBy(double inDeltaX, double inDeltaY) override;
  void DoParentHwndChanged(VViewRef inParent) override;
  void DoShow() override;
  void DoHide() override;

  HWND GetHwnd() const { return GetOwnHwnd(); }

 private:
  void PlaceWindow();
};

}  // namespace zorv

#endif
