/*
 * Gives the physics a circle in the body frame, and reports a change only when the absolute radius
 * differs.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float value) {
  value = std::fabs(value);
  if (value == radius_) return;
  radius_ = value;
  ShapeChanged();
}

void CircleCollider2D::BuildShape(const Matrix2D& toBody, ColliderShape& out) const {
  // Column lengths drop the sign of a mirror: scales -2 and 3 turn radius 0.5 into 1.5.
  const float sx = std::sqrt(toBody.a * toBody.a + toBody.b * toBody.b);
  const float sy = std::sqrt(toBody.c * toBody.c + toBody.d * toBody.d);
  out.circle = true;
  out.center = toBody.Apply(offset());
  out.radius = radius_ * std::max(sx, sy);
}

}  // namespace engine
