/*
 * Interpolates each axis of the local scale separately, so non-uniform scaling works and a
 * mirrored axis passes through zero.
 */
#include "engine/tween/TweenScale.h"

#include "engine/core/Transform.h"

namespace engine {

Vector3 TweenScale::value() const { return transform().localScale(); }

void TweenScale::SetValue(Vector3 v) { transform().SetLocalScale(v); }

void TweenScale::OnUpdate(float f, bool) {
  SetValue({Lerp(from.x, to.x, f), Lerp(from.y, to.y, f), Lerp(from.z, to.z, f)});
}

TweenScale* TweenScale::Begin(GameObject& go, float duration, Vector3 scale) {
  TweenScale* t = UITweener::Begin<TweenScale>(go, duration);
  // Captured before any sampling, so the tween starts at the current scale.
  t->from = t->value();
  t->to = scale;
  if (!(duration > 0)) {
    t->Sample(1, true);
    t->SetEnabled(false);
  }
  return t;
}

}  // namespace engine
