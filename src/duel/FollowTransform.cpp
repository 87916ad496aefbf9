#include "duel/FollowTransform.h"

#include "engine/core/GameObject.h"

namespace game {

void FollowTransform::SetFollow(engine::Transform* target, bool allowPosition, bool allowRotation) {
  transformToFollow = target ? &target->gameObject() : nullptr;
  followPosition = allowPosition;
  followRotation = allowRotation;
  copiedFrom_ = {};
}

void FollowTransform::FixedUpdate() {
  engine::GameObject* target = transformToFollow.get();
  if (!target) return;
  engine::Transform& self = transform();
  const engine::Transform& t = target->transform();
  // Neither side moved since the last copy: it would write the same values again (and mark
  // a bow's or a platform's whole subtree moved).
  const int what = (followPosition ? 1 : 0) | (followRotation ? 2 : 0);
  if (target->instanceId() == copiedFrom_ && what == copied_ && t.version() == targetVersion_ &&
      self.version() == ownVersion_)
    return;
  if (followPosition) self.SetPosition(t.position());
  if (followRotation) self.SetRotation(t.rotation());
  copiedFrom_ = target->instanceId();
  copied_ = what;
  targetVersion_ = t.version();
  ownVersion_ = self.version();
}

}  // namespace game
