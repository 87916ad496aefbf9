#pragma once
// Makes its object touchable: pointers that go down inside it are captured by it and reported
// to the UIPointerHandler components of the same object (buttons, drag surfaces). Switch it
// on and off with SetEnabled: a switched-off area lets presses through to whatever lies
// below, and the pointers it held are cancelled.
//
// Shape: the widget on the same object (following its size and pivot) unless `size` is set,
// in which case it is a rectangle of that size around `center` in the object's local space.
// Among overlapping areas the one drawn last (topmost) wins: its widget's key, or for an area
// without a widget its own `depth` in its panel.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class UIWidget;

class UITouchArea : public Component {
 public:
  Vector2 size;  // local units; (0, 0): follow the widget on this object
  Vector2 center;  // local units, used with `size`
  int depth = 0;  // only for an area whose object has no widget

  void SetArea(Vector2 areaCenter, Vector2 areaSize) {
    center = areaCenter;
    size = areaSize;
  }
  UIWidget* widget() const;

  // Whether a point of the virtual screen falls inside; `localToVirtual` is this object's
  // matrix (UISystem passes the one it computed; the overload below computes it).
  bool ContainsVirtualPoint(Vector2 virtualPoint, const Matrix2D& localToVirtual) const;
  bool Contains(Vector2 virtualPoint) const;

  void OnDisable() override;
};

}  // namespace engine
