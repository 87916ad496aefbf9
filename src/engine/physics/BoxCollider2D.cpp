#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

namespace {
// Half the thinnest box Box2D takes without complaint (two linear slops across).
constexpr float kMinHalfExtent = 0.005f;

Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
}  // namespace

void BoxCollider2D::SetSize(Vector2 value) {
  value = {std::fabs(value.x), std::fabs(value.y)};
  if (value == size_) return;
  size_ = value;
  ShapeChanged();
}

void BoxCollider2D::BuildShape(const Matrix2D& toBody, ColliderShape& out) const {
  const Vector2 center = toBody.Apply(offset());
  Vector2 ex = toBody.ApplyVector({size_.x * 0.5f, 0});
  Vector2 ey = toBody.ApplyVector({0, size_.y * 0.5f});
  float lx = ex.magnitude(), ly = ey.magnitude();
  // A zero scale or a sliver still gets a valid, tiny box.
  if (lx < kMinHalfExtent) {
    Vector2 dir = lx > 1e-9f ? ex / lx : (ly > 1e-9f ? Perpendicular(ey / ly) * -1.f : Vector2{1, 0});
    ex = dir * kMinHalfExtent;
    lx = kMinHalfExtent;
  }
  if (ly < kMinHalfExtent) {
    Vector2 dir = ly > 1e-9f ? ey / ly : Perpendicular(ex / lx);
    ey = dir * kMinHalfExtent;
    ly = kMinHalfExtent;
  }
  // A shear so strong that the box is flat: square it up.
  if (std::fabs(ex.x * ey.y - ex.y * ey.x) < kMinHalfExtent * kMinHalfExtent) ey = Perpendicular(ex / lx) * ly;
  out.circle = false;
  out.count = 4;
  out.points[0] = center + ex + ey;
  out.points[1] = center - ex + ey;
  out.points[2] = center - ex - ey;
  out.points[3] = center + ex - ey;
}

}  // namespace engine
