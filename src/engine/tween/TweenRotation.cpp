/*
 * Interpolates the local angle as a plain number, driven by the base class's shaped factor.
 */
#include "engine/tween/TweenRotation.h"

#include "engine/core/Transform.h"

namespace engine {

float TweenRotation::value() const { return transform().localRotation(); }

void TweenRotation::SetValue(float degrees) { transform().SetLocalRotation(degrees); }

void TweenRotation::OnUpdate(float f, bool) { SetValue(Lerp(from, to, f)); }

TweenRotation* TweenRotation::Begin(GameObject& go, float duration, float degrees) {
  TweenRotation* t = UITweener::Begin<TweenRotation>(go, duration);
  // Starting from the current angle means a tween begun midway through another turn continues
  // without a jump.
  t->from = t->value();
  t->to = degrees;
  if (!(duration > 0)) {
    t->Sample(1, true);
    t->SetEnabled(false);
  }
  return t;
}

}  // namespace engine
