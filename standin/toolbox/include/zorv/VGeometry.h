// zorv toolbox: geometry values (VPointOf, VRect) and the clipboard placeholder VScrap.
//
// - VPointOf<T>: a point, x then y (plain header template).
// - VRect: left, top, width, height in doubles. The null rectangle is all zeros (the default);
//   a view made with null bounds starts with it.
// - Global coordinates are screen coordinates (pixels); frame coordinates are relative to the
//   frame's top-left corner.
#ifndef ZORV_VGEOMETRY_H
#define ZORV_VGEOMETRY_H

#include "zorv/VObject.h"

namespace zorv {

template <class T>
class VPointOf {
 public:
  VPointOf() : x(0), y(0) {}
  VPointOf(T inX, T inY) : x(inX), y(inY) {}
  T GetX() const { return x; }
  T GetY() const { return y; }
  void SetPosTo(T inX, T inY) { x = inX; y = inY; }
  bool operator==(const VPointOf& o) const { return x == o.x && y == o.y; }
  bool operator!=(const VPointOf& o) const { return !(*this == o); }

  T x;
  T y;
};

typedef VPointOf<float> VPoint;

class VRect {
 public:
  VRect() : fLeft(0), fTop(0), fWidth(0), fHeight(0) {}
  VRect(double inLeft, double inTop, double inWidth, double inHeight)
      : fLeft(inLeft), fTop(inTop), fWidth(inWidth), fHeight(inHeight) {}
  double GetLeft() const { return fLeft; }
  double GetTop() const { return fTop; }
  double GetRight() const { return fLeft + fWidth; }
  double GetBottom() const { return fTop + fHeight; }
  double GetWidth() const { return fWidth; }
  double GetHeight() const { return fHeight; }
  bool IsNull() const { return fLeft == 0 && fTop == 0 && fWidth == 0 && fHeight == 0; }
  bool IsEmpty() const { return fWidth <= 0 || fHeight <= 0; }
  bool Contains(double inX, double inY) const {
    return inX >= fLeft && inY >= fTop && inX < GetRight() && inY < GetBottom();
  }
  bool operator==(const VRect& o) const {
    return fLeft == o.fLeft && fTop == o.fTop && fWidth == o.fWidth && fHeight == o.fHeight;
  }
  bool operator!=(const VRect& o) const { return !(*this == o); }

 private:
  double fLeft, fTop, fWidth, fHeight;
};

// The toolbox clipboard argument of the edit hooks; this toolbox keeps no data in it.
class ZORV_API VScrap : public VObject {
 public:
  VScrap();
  ~VScrap() override;
};

}  // namespace zorv

#endif
