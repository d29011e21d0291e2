// IAttachable, IFocusable (focus rules), IDropable, IStreamable, IDragSource, VScrap.
#include "zorv/IFocusable.h"

namespace zorv {

IFocusable* IFocusable::sFocus = nullptr;

IAttachable::~IAttachable() {}

IFocusable::IFocusable() : fSuperFocusable(nullptr), fFocusOnRestore(nullptr) {}

IFocusable::~IFocusable() {
  if (sFocus == this) sFocus = nullptr;
}

void IFocusable::SetSuperFocusable(IFocusable* inSuper) { fSuperFocusable = inSuper; }
bool IFocusable::DoKeyDown(const VKeyEvent&) { return false; }
bool IFocusable::DoKeyUp(const VKeyEvent&) { return false; }
bool IFocusable::DoCut(VScrap*) { return false; }
bool IFocusable::DoCopy(VScrap*) { return false; }
bool IFocusable::DoPaste(VScrap*) { return false; }
bool IFocusable::DoClear(VScrap*) { return false; }
bool IFocusable::DoSelectAll(VScrap*) { return false; }
bool IFocusable::DoUndo() { return false; }
bool IFocusable::DoRedo() { return false; }
void IFocusable::DoFocus() { DoTakeFocus(); }
void IFocusable::DoPutOnDuty() {}
void IFocusable::DoPutOffDuty() {}

namespace {
int gRestoreDepth = 0;
}

void IFocusable::DoTakeFocus() {
  if (sFocus != this) {
    IFocusable* previous = sFocus;
    sFocus = this;
    if (previous != nullptr) previous->DoPutOffDuty();
    if (sFocus == this) DoPutOnDuty();
  }
  IFocusable* target = fFocusOnRestore;
  if (target != nullptr && target != this && gRestoreDepth == 0) {
    ++gRestoreDepth;
    target->DoFocus();
    --gRestoreDepth;
  }
}

IDropable::~IDropable() {}
bool IDropable::DoCanAcceptDrag(IDragSource*, const VPointOf<float>&) { return false; }
void IDropable::DoDragOver(IDragSource*, const VPointOf<float>&) {}
void IDropable::DoReceiveDrag(IDragSource*, const VPointOf<float>&) {}

IStreamable::~IStreamable() {}
IDragSource::~IDragSource() {}

VScrap::VScrap() {}
VScrap::~VScrap() {}

}  // namespace zorv
