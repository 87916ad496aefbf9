/*
 * Pins a transform to a point computed from the virtual screen size, whose origin is the screen
 * centre. UpdateAnchor places the object and records the screen size and parent version it used;
 * PostLateUpdate compares against those records and repositions only on a difference. Changing
 * side or offset alone therefore needs an explicit UpdateAnchor call.
 */
#include "engine/ui/UIAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UISystem.h"

namespace engine {

Vector2 UIAnchor::targetVirtualPosition() const {
  // On a 1280x720 virtual screen half is (640, 360), so TopRight with offset (-40, -40) gives
  // (600, 320).
  Vector2 half = runtime().ui().virtualSize() * 0.5f;
  const bool narrow = narrowBelow > 0 && half.x * 2 < narrowBelow;
  float x = 0, y = 0;
  switch (narrow ? narrowSide : side) {
    case Side::TopLeft:
      x = -half.x;
      y = half.y;
      break;
    case Side::Top: y = half.y; break;
    case Side::TopRight:
      x = half.x;
      y = half.y;
      break;
    case Side::Left: x = -half.x; break;
    case Side::Center: break;
    case Side::Right: x = half.x; break;
    case Side::BottomLeft:
      x = -half.x;
      y = -half.y;
      break;
    case Side::Bottom: y = -half.y; break;
    case Side::BottomRight:
      x = half.x;
      y = -half.y;
      break;
  }
  return Vector2{x, y} + (narrow ? narrowOffset : offset);
}

void UIAnchor::UpdateAnchor() {
  Transform& t = transform();
  Vector2 target = targetVirtualPosition();
  Vector2 local = target;
  // The local position is relative to the parent, so the target goes through the parent's inverse
  // matrix.
  if (Transform* parent = t.parent()) local = UISystem::LocalToVirtual(*parent).Inverse().Apply(target);
  t.SetLocalPosition({local.x, local.y, t.localPosition().z});
  lastWidth_ = runtime().screenWidth();
  lastHeight_ = runtime().screenHeight();
  parentVersion_ = t.parent() ? t.parent()->version() : 0;
}

void UIAnchor::OnEnable() { UpdateAnchor(); }

void UIAnchor::PostLateUpdate() {
  unsigned pv = transform().parent() ? transform().parent()->version() : 0;
  if (runtime().screenWidth() != lastWidth_ || runtime().screenHeight() != lastHeight_ || pv != parentVersion_)
    UpdateAnchor();
}

}  // namespace engine
