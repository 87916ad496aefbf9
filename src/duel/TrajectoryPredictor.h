#pragma once
// Where an arrow is `elapsedTime` seconds after launch: arrows fall with 2.5 times the physics
// world's gravity (their rigid bodies' gravity scale), nothing else bends their flight.
#include "engine/core/Math.h"

namespace game {

class TrajectoryPredictor {
 public:
  static constexpr float kArrowGravityScale = 2.5f;

  // p0 + v t + 1/2 (2.5 g) t^2, with g the current runtime's physics gravity (units/s^2).
  static engine::Vector2 CalculatePosition(float elapsedTime, engine::Vector2 launchVelocity,
                                           engine::Vector2 initalPosition);
};

}  // namespace game
