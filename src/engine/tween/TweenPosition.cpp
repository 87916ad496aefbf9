/*
 * Moves a transform in straight lines between two points, with worldSpace choosing which position
 * is both read and written.
 */
#include "engine/tween/TweenPosition.h"

#include "engine/core/Transform.h"

namespace engine {

Vector3 TweenPosition::value() const { return worldSpace ? transform().position() : transform().localPosition(); }

void TweenPosition::SetValue(Vector3 v) {
  if (worldSpace)
    transform().SetPosition(v);
  else
    transform().SetLocalPosition(v);
}

void TweenPosition::OnUpdate(float f, bool) {
  SetValue({Lerp(from.x, to.x, f), Lerp(from.y, to.y, f), Lerp(from.z, to.z, f)});
}

TweenPosition* TweenPosition::Begin(GameObject& go, float duration, Vector3 position, bool worldSpace) {
  TweenPosition* t = UITweener::Begin<TweenPosition>(go, duration);
  t->worldSpace = worldSpace;
  // Reads through worldSpace, so that flag must be set first.
  t->from = t->value();
  t->to = position;
  // Applies the end now instead of waiting for PostLateUpdate; NaN also lands here.
  if (!(duration > 0)) {
    t->Sample(1, true);
    t->SetEnabled(false);
  }
  return t;
}

}  // namespace engine
