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

 private:
  bool primed_ = false;
  int copied_ = 0;  // what was copied: 1 position, 2 rotation
  const engine::Transform* copiedFrom_ = nullptr;
  unsigned targetVersion_ = 0, ownVersion_ = 0;
};

}  // namespace game
