#pragma once
// Decoration: moves its object round a loop of way points (world positions) at a steady
// speed, every physics step, without ever snapping onto a point.
//
// A way point counts as reached when the object is within 0.1 units of it after a step, or
// when the step was long enough to pass it: at speeds where one step covers more than twice
// that distance the object would otherwise swing around the point for ever.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class DemoMove : public engine::Component {
 public:
  static constexpr float kReachDistance = 0.1f;  // world units

  std::vector<engine::Vector3> positions = std::vector<engine::Vector3>(4);  // way points
  int currentPosID = 0;
  engine::Vector3 targetPos{};
  bool moving = false;
  float speed = 1;  // world units per second

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game
