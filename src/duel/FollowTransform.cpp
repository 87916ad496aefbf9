// Minimal definitions so the duel links before the combat feedback work lands; that work
// replaces this file.
#include "duel/FollowTransform.h"

#include "engine/core/GameObject.h"

namespace game {

void FollowTransform::SetFollow(engine::Transform* target, bool allowPosition, bool allowRotation) {
  transformToFollow = target ? &target->gameObject() : nullptr;
  followPosition = allowPosition;
  followRotation = allowRotation;
}

void FollowTransform::FixedUpdate() {
  engine::GameObject* target = transformToFollow.get();
  if (!target) return;
  if (followPosition) transform().SetPosition(target->transform().position());
  if (followRotation) transform().SetRotation(target->transform().rotation());
}

}  // namespace game
