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
  // The last copy: from which object (none yet: null), what (1 position, 2 rotation), and the
  // two transforms' versions right after it.
  engine::ObjectId copiedFrom_{};
  int copied_ = 0;
  unsigned targetVersion_ = 0, ownVersion_ = 0;
};

}  // namespace game
