// zorv toolbox: the interfaces of GUI objects: IAttachable, IFocusable, IDropable,
// IStreamable, IDragSource.
//
// Focus (documented choices):
// - IFocusable::sFocus is the focused object of the process (null when none). The host may
//   set it directly (tests do); DoTakeFocus is the toolbox's own way to take it.
// - DoTakeFocus(): when this object is not yet focused: sFocus becomes this object, then the
//   previous focus gets DoPutOffDuty and this object DoPutOnDuty (so a DoPutOffDuty already
//   sees the new focus); then, when a focus-on-restore
//   target is set (and is not this object), the target gets DoFocus (once; a restore inside a
//   restore is not followed). DoTakeFocus never calls this object's own DoFocus.
// - DoFocus() (the hook): the default is DoTakeFocus.
// - SetFocusOnRestore(target) stores the target (null clears it).
// - SetSuperFocusable(super) stores the super focusable; GetSuperFocusable reads it.
// - A focusable that is destroyed while focused leaves sFocus null.
// Edit hooks: DoCut, DoCopy, DoPaste, DoClear and DoSelectAll take the toolbox clipboard
// (VScrap*, may be null); DoUndo and DoRedo take nothing. All answer false by default, as does
// DoKeyDown/DoKeyUp ("not handled").
#ifndef ZORV_IFOCUSABLE_H
#define ZORV_IFOCUSABLE_H

#include "zorv/VGeometry.h"

namespace zorv {

class VKeyEvent;
class IDragSource;

class ZORV_API IAttachable {
 public:
  virtual ~IAttachable();
};

class ZORV_API IFocusable : public virtual IAttachable {
 public:
  static IFocusable* sFocus;

  IFocusable();
  ~IFocusable() override;

  virtual void SetSuperFocusable(IFocusable* inSuper);
  virtual bool DoKeyDown(const VKeyEvent& inEvent);
  virtual bool DoCut(VScrap* inScrap);
  virtual bool DoCopy(VScrap* inScrap);
  virtual bool DoPaste(VScrap* inScrap);
  virtual bool DoClear(VScrap* inScrap);
  virtual bool DoSelectAll(VScrap* inScrap);
  virtual bool DoUndo();
  virtual bool DoRedo();
  virtual void DoFocus();
  virtual void DoPutOnDuty();
  virtual void DoPutOffDuty();
  virtual bool DoKeyUp(const VKeyEvent& inEvent);

  IFocusable* GetSuperFocusable() const { return fSuperFocusable; }
  void SetFocusOnRestore(IFocusable* inTarget) { fFocusOnRestore = inTarget; }
  IFocusable* GetFocusOnRestore() const { return fFocusOnRestore; }
  void DoTakeFocus();
  bool IsFocused() const { return sFocus == this; }
  static IFocusable* GetFocus() { return sFocus; }

 private:
  IFocusable* fSuperFocusable;
  IFocusable* fFocusOnRestore;
};

class ZORV_API IDropable {
 public:
  virtual ~IDropable();
  virtual bool DoCanAcceptDrag(IDragSource* inSource, const VPointOf<float>& inWhere);
  virtual void DoDragOver(IDragSource* inSource, const VPointOf<float>& inWhere);
  virtual void DoReceiveDrag(IDragSource* inSource, const VPointOf<float>& inWhere);
};

class ZORV_API IStreamable {
 public:
  virtual ~IStreamable();
};

class ZORV_API IDragSource {
 public:
  virtual ~IDragSource();
};

}  // namespace zorv

#endif
