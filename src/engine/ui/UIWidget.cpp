/*
 * Turns a widget's size and pivot into geometry, and works out its effective alpha, draw colour
 * and hit test. The pivot fraction and the size give localRect; corners and centre derive from it,
 * and localToVirtual carries them to the virtual screen. Nothing is cached, so a changed pivot,
 * size or transform shows in the next call.
 */
#include "engine/ui/UIWidget.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"

namespace engine {

Vector2 UIPivotOffset(UIPivot pivot) {
  switch (pivot) {
    case UIPivot::TopLeft: return {0, 1};
    case UIPivot::Top: return {0.5f, 1};
    case UIPivot::TopRight: return {1, 1};
    case UIPivot::Left: return {0, 0.5f};
    case UIPivot::Center: return {0.5f, 0.5f};
    case UIPivot::Right: return {1, 0.5f};
    case UIPivot::BottomLeft: return {0, 0};
    case UIPivot::Bottom: return {0.5f, 0};
    case UIPivot::BottomRight: return {1, 0};
  }
  return {0.5f, 0.5f};
}

void UIWidget::SetSize(float width, float height) {
  width = width > 0 ? width : 0;
  height = height > 0 ? height : 0;
  // Compared after clamping, so asking for -5 on a width that is already 0 counts as no change and
  // OnSizeChanged stays quiet.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  OnSizeChanged();
}

void UIWidget::SetSizeSilently(float width, float height) {
  width_ = width > 0 ? width : 0;
  height_ = height > 0 ? height : 0;
}

float UIWidget::finalAlpha() const {
  float a = 1;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    // A panel counts only while enabled, but a widget's alpha counts even when that component is
    // disabled.
    for (auto& c : t->gameObject().components()) {
      if (auto* w = dynamic_cast<const UIWidget*>(c.get()))
        a *= w->alpha_;
      else if (auto* p = dynamic_cast<const UIPanel*>(c.get()); p && p->enabled())
        a *= p->alpha();
    }
    // Tested after the components were multiplied, so alphas on the root's own object still count.
    if (t->gameObject().GetComponent<UIRoot>()) break;
  }
  return a;
}

Color UIWidget::DrawColor(float inheritedAlpha) const {
  Color c = color_ * stateTint_;
  c.a *= inheritedAlpha;
  return c;
}

Rect UIWidget::localRect() const {
  Vector2 p = UIPivotOffset(pivot);
  // A 100 x 40 widget with pivot TopLeft has p = (0, 1), so y runs from -40 to 0 and the rectangle
  // hangs below its origin.
  return {-p.x * width_, -p.y * height_, width_, height_};
}

std::array<Vector2, 4> UIWidget::localCorners() const {
  Rect r = localRect();
  return {Vector2{r.x, r.y}, Vector2{r.x, r.y + r.h}, Vector2{r.x + r.w, r.y + r.h}, Vector2{r.x + r.w, r.y}};
}

Vector2 UIWidget::localCenter() const {
  Rect r = localRect();
  return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

Matrix2D UIWidget::localToVirtual() const { return UISystem::LocalToVirtual(transform()); }

std::array<Vector2, 4> UIWidget::worldCorners() const {
  Matrix2D m = localToVirtual();
  auto c = localCorners();
  for (auto& p : c) p = m.Apply(p);
  return c;
}

Vector2 UIWidget::worldCenter() const { return localToVirtual().Apply(localCenter()); }

UIRoot* UIWidget::root() const { return gameObject().GetComponentInParent<UIRoot>(); }

bool UIWidget::ContainsVirtualPoint(Vector2 virtualPoint, const Matrix2D& m) const {
  if (std::fabs(m.Determinant()) < 1e-12f) return false;  // scaled to nothing
  // The point is brought into local space, so a rotated or scaled widget is still tested against
  // an upright rectangle.
  Vector2 local = m.Inverse().Apply(virtualPoint);
  return localRect().Contains(local);
}

}  // namespace engine
