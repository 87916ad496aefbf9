#include "engine/ui/UITouchArea.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"

namespace engine {

UIWidget* UITouchArea::widget() const { return gameObject().GetComponent<UIWidget>(); }

bool UITouchArea::ContainsVirtualPoint(Vector2 virtualPoint, const Matrix2D& m) const {
  if (size.x <= 0 && size.y <= 0) {
    UIWidget* w = widget();
    return w && w->ContainsVirtualPoint(virtualPoint, m);
  }
  if (std::fabs(m.Determinant()) < 1e-12f) return false;
  Vector2 local = m.Inverse().Apply(virtualPoint);
  Rect r{center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
  return r.Contains(local);
}

bool UITouchArea::Contains(Vector2 virtualPoint) const {
  return ContainsVirtualPoint(virtualPoint, UISystem::LocalToVirtual(transform()));
}

void UITouchArea::OnDisable() {
  // Hidden or switched off: its pointers end here. An area being destroyed drops them
  // quietly; its handlers are going away with it.
  bool destroying = destroyRequested() || gameObject().destroyRequested();
  runtime().ui().CancelPointers(*this, !destroying);
}

}  // namespace engine
