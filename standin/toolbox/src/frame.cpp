// VFrame, VView, VSystemView: the frame tree.
#include <windows.h>

#include <atomic>
#include <cmath>
#include <cstdio>

#include "zorv/VEvents.h"
#include "zorv/VFrame.h"
#include "zorv/VProcess.h"
#include "zorv/VString.h"
#include "zorv/VWindow.h"

namespace zorv {

VFrame::VFrame(const VRect* inBounds)
    : fParent(nullptr), fFirstChild(nullptr), fNextSibling(nullptr), fWindow(nullptr), fHwnd(nullptr),
      fBounds(inBounds ? *inBounds : VRect()), fInitialized(false), fEnabled(true), fVisible(true),
      fIsSystemView(false) {
  VInstrument::CountLive(kLIVE_FRAME, +1);
}

VFrame::~VFrame() {
  CheckAlive("VFrame::~VFrame");
  while (fFirstChild != nullptr) {
    VFrame* c = fFirstChild;
    fFirstChild = c->fNextSibling;
    c->fParent = nullptr;
    c->fNextSibling = nullptr;
  }
  RemoveFromParent();
  VInstrument::CountLive(kLIVE_FRAME, -1);
}

void VFrame::DoSizeChangedBy(double, double) {}
void VFrame::DoPositionChangedBy(double, double) {}

void VFrame::DoParentCoordsChangedBy(double inDeltaX, double inDeltaY, double inDeltaWidth, double inDeltaHeight,
                                     unsigned char inFlags) {
  for (VFrame* c = fFirstChild; c != nullptr; c = c->fNextSibling)
    c->DoParentCoordsChangedBy(inDeltaX, inDeltaY, inDeltaWidth, inDeltaHeight, inFlags);
}

void VFrame::DoParentHwndChanged(VViewRef inParent) {
  if (fHwnd != nullptr) return;  // children of a window-owning frame keep their native parent
  for (VFrame* c = fFirstChild; c != nullptr; c = c->fNextSibling) c->DoParentHwndChanged(inParent);
}

void VFrame::DoFinalizeInit() {}
void VFrame::DoPrepareDispose() {}
void VFrame::DoActivate() {}
void VFrame::DoShow() {}
void VFrame::DoHide() {}
void VFrame::DoMouseDown(const VMouseEvent&, VPointOf<float>&) {}
void VFrame::DoMouseUp(const VMouseEvent&, VPointOf<float>&) {}
void VFrame::DoMouseMove(const VMouseEvent&, VPointOf<float>&) {}
void VFrame::DoMouseWheel(const VMouseEvent&, double) {}
void VFrame::DoDraw(HDC) {}

void VFrame::FinalizeInit() {
  CheckAlive("VFrame::FinalizeInit");
  if (fInitialized) return;
  fInitialized = true;
  DoFinalizeInit();
}

namespace {
std::atomic<long> gPrepareDisposeCalls(0);
}

long VFrame::GetPrepareDisposeCalls() { return gPrepareDisposeCalls.load(); }

void VFrame::PrepareDispose() {
  CheckAlive("VFrame::PrepareDispose");
  gPrepareDisposeCalls.fetch_add(1);
  if (!fInitialized) return;
  DoPrepareDispose();
  fInitialized = false;
}

void VFrame::RemoveFromParent() {
  if (fParent == nullptr) return;
  VFrame** link = &fParent->fFirstChild;
  while (*link != nullptr && *link != this) link = &(*link)->fNextSibling;
  if (*link == this) *link = fNextSibling;
  fParent = nullptr;
  fNextSibling = nullptr;
}

void VFrame::AddChild(VFrame* inChild) {
  VFrame** link = &fFirstChild;
  while (*link != nullptr) link = &(*link)->fNextSibling;
  *link = inChild;
  inChild->fParent = this;
  inChild->fNextSibling = nullptr;
}

void VFrame::SetParent(VFrame* inParent) {
  CheckAlive("VFrame::SetParent");
  if (inParent == fParent) return;
  for (VFrame* p = inParent; p != nullptr; p = p->fParent)
    if (p == this) return;  // no cycles
  VViewRef before = GetParentHwnd();
  RemoveFromParent();
  if (inParent != nullptr) inParent->AddChild(this);
  VViewRef after = GetParentHwnd();
  if (before != after) DoParentHwndChanged(after);
}

long VFrame::CountChildren() const {
  long n = 0;
  for (VFrame* c = fFirstChild; c != nullptr; c = c->fNextSibling) ++n;
  return n;
}

VFrame* VFrame::GetParentHwndFrame() const {
  CheckAlive("VFrame::GetParentHwndFrame");
  for (VFrame* p = fParent; p != nullptr; p = p->fParent)
    if (p->fHwnd != nullptr) return p;
  return nullptr;
}

VViewRef VFrame::GetParentHwnd() const {
  VFrame* f = GetParentHwndFrame();
  return VViewRef(f ? f->fHwnd : nullptr);
}

VWindow* VFrame::GetParentWindow() const {
  CheckAlive("VFrame::GetParentWindow");
  const VFrame* f = this;
  while (f->fParent != nullptr) f = f->fParent;
  return f->fWindow;
}

HWND VFrame::GetNativeWindow() const { return fHwnd ? fHwnd : GetParentHwnd().GetHwnd(); }

POINT VFrame::GetOriginInNativeWindow() const {
  double x = 0, y = 0;
  for (const VFrame* f = this; f != nullptr && f->fHwnd == nullptr; f = f->fParent) {
    x += f->fBounds.GetLeft();
    y += f->fBounds.GetTop();
  }
  POINT pt = {static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
  return pt;
}

void VFrame::SetBounds(const VRect& inBounds) {
  CheckAlive("VFrame::SetBounds");
  double dx = inBounds.GetLeft() - fBounds.GetLeft();
  double dy = inBounds.GetTop() - fBounds.GetTop();
  double dw = inBounds.GetWidth() - fBounds.GetWidth();
  double dh = inBounds.GetHeight() - fBounds.GetHeight();
  fBounds = inBounds;
  if (dw != 0 || dh != 0) DoSizeChangedBy(dw, dh);
  if (dx != 0 || dy != 0) DoPositionChangedBy(dx, dy);
  if (dx != 0 || dy != 0 || dw != 0 || dh != 0)
    for (VFrame* c = fFirstChild; c != nullptr; c = c->fNextSibling) c->DoParentCoordsChangedBy(dx, dy, dw, dh, 0);
}

void VFrame::SizeBy(double inDeltaWidth, double inDeltaHeight) {
  SetBounds(VRect(fBounds.GetLeft(), fBounds.GetTop(), fBounds.GetWidth() + inDeltaWidth,
                  fBounds.GetHeight() + inDeltaHeight));
}

void VFrame::MoveBy(double inDeltaX, double inDeltaY) {
  SetBounds(VRect(fBounds.GetLeft() + inDeltaX, fBounds.GetTop() + inDeltaY, fBounds.GetWidth(), fBounds.GetHeight()));
}

void VFrame::GlobalToFrame(VPointOf<float>& ioPoint) const {
  CheckAlive("VFrame::GlobalToFrame");
  HWND h = GetNativeWindow();
  POINT pt = {static_cast<LONG>(std::lround(ioPoint.x)), static_cast<LONG>(std::lround(ioPoint.y))};
  float fracX = ioPoint.x - static_cast<float>(pt.x);
  float fracY = ioPoint.y - static_cast<float>(pt.y);
  if (h != nullptr) ScreenToClient(h, &pt);
  POINT o = GetOriginInNativeWindow();
  ioPoint.x = static_cast<float>(pt.x - o.x) + fracX;
  ioPoint.y = static_cast<float>(pt.y - o.y) + fracY;
}

void VFrame::FrameToGlobal(VPointOf<float>& ioPoint) const {
  CheckAlive("VFrame::FrameToGlobal");
  HWND h = GetNativeWindow();
  POINT o = GetOriginInNativeWindow();
  POINT pt = {static_cast<LONG>(std::lround(ioPoint.x)) + o.x, static_cast<LONG>(std::lround(ioPoint.y)) + o.y};
  float fracX = ioPoint.x - static_cast<float>(std::lround(ioPoint.x));
  float fracY = ioPoint.y - static_cast<float>(std::lround(ioPoint.y));
  if (h != nullptr) ClientToScreen(h, &pt);
  ioPoint.x = static_cast<float>(pt.x) + fracX;
  ioPoint.y = static_cast<float>(pt.y) + fracY;
}

VFrame* VFrame::GetFrameAt(const VPointOf<float>& inPoint) {
  if (!fVisible) return nullptr;
  if (fParent != nullptr && !VRect(0, 0, fBounds.GetWidth(), fBounds.GetHeight()).Contains(inPoint.x, inPoint.y))
    return nullptr;
  // The last child is on top.
  VFrame* hit = nullptr;
  for (VFrame* c = fFirstChild; c != nullptr; c = c->fNextSibling) {
    VPointOf<float> local(inPoint.x - static_cast<float>(c->fBounds.GetLeft()),
                          inPoint.y - static_cast<float>(c->fBounds.GetTop()));
    VFrame* h = c->GetFrameAt(local);
    if (h != nullptr) hit = h;
  }
  return hit ? hit : this;
}

bool VFrame::IsEnabled() const {
  CheckAlive("VFrame::IsEnabled");
  for (const VFrame* f = this; f != nullptr; f = f->fParent)
    if (!f->fEnabled) return false;
  return true;
}

void VFrame::Show() {
  fVisible = true;
  DoShow();
}

void VFrame::Hide() {
  fVisible = false;
  DoHide();
}

void VFrame::Activate() { DoActivate(); }

void VFrame::DebugDump(VString& ioText) const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "VFrame@%p (%g,%g %gx%g)%s", static_cast<const void*>(this), fBounds.GetLeft(),
                fBounds.GetTop(), fBounds.GetWidth(), fBounds.GetHeight(), fInitialized ? " initialised" : "");
  ioText.AppendCString(buf);
}

// ---------------------------------------------------------------------------------------------

VView::VView(const VRect* inBounds) : VFrame(inBounds) {}
VView::VView(const VRect& inBounds) : VFrame(&inBounds) {}
VView::~VView() {}

// ---------------------------------------------------------------------------------------------

namespace {
const wchar_t kSYSTEM_VIEW_CLASS[] = L"ZorvSystemView";
}

VSystemView::VSystemView(const VRect* inBounds) : VView(inBounds) { MarkSystemView(); }

VSystemView::~VSystemView() {
  HWND h = GetOwnHwnd();
  SetOwnHwnd(nullptr);
  if (h != nullptr && IsWindow(h)) DestroyWindow(h);
}

void VSystemView::PlaceWindow() {
  HWND h = GetOwnHwnd();
  if (h == nullptr) return;
  POINT o = {0, 0};
  const VFrame* parent = GetParent();
  if (parent != nullptr) {
    // Origin of the parent in the native parent window, plus this view's own position.
    o = {0, 0};
    double x = GetBounds().GetLeft(), y = GetBounds().GetTop();
    for (const VFrame* f = parent; f != nullptr && f->GetOwnHwnd() == nullptr; f = f->GetParent()) {
      x += f->GetBounds().GetLeft();
      y += f->GetBounds().GetTop();
    }
    o.x = static_cast<LONG>(std::lround(x));
    o.y = static_cast<LONG>(std::lround(y));
  }
  MoveWindow(h, o.x, o.y, static_cast<int>(GetBounds().GetWidth()), static_cast<int>(GetBounds().GetHeight()), TRUE);
}

void VSystemView::DoSizeChangedBy(double, double) { PlaceWindow(); }
void VSystemView::DoPositionChangedBy(double, double) { PlaceWindow(); }

void VSystemView::DoParentHwndChanged(VViewRef inParent) {
  HWND parent = inParent.IsNull() ? HWND_MESSAGE : inParent.GetHwnd();
  HWND h = GetOwnHwnd();
  if (h == nullptr) {
    if (inParent.IsNull()) return;
    h = CreateWindowExW(0, kSYSTEM_VIEW_CLASS, L"", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS |
                        (IsVisible() ? WS_VISIBLE : 0), 0, 0, 0, 0, parent, nullptr, VProcess::sWIN_AppInstance, nullptr);
    SetOwnHwnd(h);
    // Frames already placed in this view now draw in its new window.
    for (VFrame* c = GetFirstChildFrame(); c != nullptr; c = c->GetNextSiblingFrame()) c->DoParentHwndChanged(VViewRef(h));
  } else {
    ::SetParent(h, parent);
  }
  PlaceWindow();
}

void VSystemView::DoShow() {
  if (GetOwnHwnd()) ShowWindow(GetOwnHwnd(), SW_SHOW);
}

void VSystemView::DoHide() {
  if (GetOwnHwnd()) ShowWindow(GetOwnHwnd(), SW_HIDE);
}

}  // namespace zorv
