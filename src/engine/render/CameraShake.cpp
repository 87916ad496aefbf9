/*
 * Plays a nudge by aiming one cached position tween along the hit and restarting it.
 */
#include "engine/render/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenPosition.h"

namespace engine {

CameraShake* CameraShake::main() {
  Camera* cam = Camera::main();
  return cam ? cam->gameObject().GetComponent<CameraShake>() : nullptr;
}

TweenPosition* CameraShake::tween() {
  if (tween_) return tween_.get();
  GameObject& go = gameObject();
  auto* t = go.GetComponent<TweenPosition>();
  if (!t) t = go.AddComponent<TweenPosition>();
  // Out along the hit and back to rest.
  t->from = go.transform().localPosition();
  // With both ends equal the tween moves nothing until Shake sets a target.
  t->to = t->from;
  t->duration = duration;
  // The peak comes at 0.3 of the duration: 0.054 s into the default 0.18 s.
  t->animationCurve = AnimationCurve({{0, 0, 0, 6}, {0.3f, 1, 0, 0}, {1, 0, 0, 0}});
  t->SetEnabled(false);
  tween_ = t;
  return t;
}

void CameraShake::Shake(Vector3 direction) {
  TweenPosition* t = tween();
  Vector2 unit = Vector2{direction.x, direction.y}.normalized();
  // The rest is not read again here, so overlapping shakes cannot drift.
  Vector3 rest = t->from;
  t->to = {rest.x + distance * unit.x, rest.y + distance * unit.y, rest.z};
  t->ResetToBeginning();
  t->PlayForward();
}

}  // namespace engine
