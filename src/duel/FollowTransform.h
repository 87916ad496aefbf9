#pragma once
// Copies another object's world position and/or rotation every physics step (the ground
// platform follows its archer's anchor; a bow follows the drawing hand).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

class FollowTransform : public engine::Component {
 public:
  engine::Ref<engine::GameObject> transformToFollow;
  bool followPosition = true;
  bool followRotation = false;

  void SetFollow(engine::Transform* target, bool allowPosition, bool allowRotation);
  void FixedUpdate() override;
};

}  // namespace game
