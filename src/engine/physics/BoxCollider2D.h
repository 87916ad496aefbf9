#pragma once
// A box collider: `size` in the object's local space (before scale), centred on `offset`.
// Boxes thinner than Box2D can represent (about 0.01 units after scale) are widened to that.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 value);

 protected:
  void BuildShape(const Matrix2D& toBody, ColliderShape& out) const override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace engine
