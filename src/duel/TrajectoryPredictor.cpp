/*
 * Computes arrow flight in closed form, keeping no state between calls.
 */
#include "duel/TrajectoryPredictor.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Physics2D.h"

namespace game {

engine::Vector2 TrajectoryPredictor::CalculatePosition(float t, engine::Vector2 v, engine::Vector2 p0) {
  // Used when no runtime is current; the drop after 2 s is then 49.05 units.
  engine::Vector2 g{0, -9.81f};
  if (engine::Runtime* rt = engine::Runtime::TryCurrent()) g = rt->physics().gravity();
  return p0 + v * t + g * (0.5f * kArrowGravityScale * t * t);
}

}  // namespace game
