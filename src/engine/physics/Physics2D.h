#pragma once
// 2D physics over Box2D (to be completed by the physics module).
#include "engine/core/Math.h"

namespace engine {

class Runtime;

class Physics2D {
 public:
  explicit Physics2D(Runtime& rt);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // Runtime hook: one physics step of `dt` seconds, trigger contacts delivered after it.
  void Step(float dt);

  Vector2 gravity() const { return gravity_; }
  void SetGravity(Vector2 g) { gravity_ = g; }

 private:
  Runtime& rt_;
  Vector2 gravity_{0, -9.81f};
};

}  // namespace engine
