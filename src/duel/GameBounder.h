#pragma once
// Four invisible walls just outside the camera view, so falling bodies, thrown bows and
// holiday boxes stay in sight. Built when the component wakes, as its children.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class GameBounder : public engine::Component {
 public:
  float colDepth = 4;  // wall thickness, world units
  float zPosition = 0;  // the walls' z
  engine::Vector2 screenSize;  // (W, H) when it woke
  engine::Vector3 cameraPosition;  // when it woke
  engine::Ref<engine::GameObject> topCollider, bottomCollider, leftCollider, rightCollider;

  void Awake() override;
};

}  // namespace game
