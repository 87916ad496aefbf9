#pragma once
// A circle collider: `radius` in the object's local space, centred on `offset`. Under a
// non-uniform scale the radius follows the larger of the two axis scales (a circle stays a
// circle).
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float value);

 protected:
  void BuildShape(const Matrix2D& toBody, ColliderShape& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
