/*
 * Reads and writes opacity through the cached tint target, while the base class supplies the
 * timing and shaped factor.
 */
#include "engine/tween/TweenAlpha.h"

#include "engine/core/Tintable.h"

namespace engine {

float TweenAlpha::value() {
  Tintable* t = target_.Get(gameObject());
  return t ? t->alpha() : 1.f;
}

void TweenAlpha::SetValue(float alpha) {
  if (Tintable* t = target_.Get(gameObject())) t->SetAlpha(alpha);
}

void TweenAlpha::OnUpdate(float f, bool) { SetValue(Lerp(from, to, f)); }

TweenAlpha* TweenAlpha::Begin(GameObject& go, float duration, float alpha, float delay) {
  TweenAlpha* t = UITweener::Begin<TweenAlpha>(go, duration, delay);
  t->from = t->value();
  t->to = alpha;
  // A duration that is not positive applies the target alpha immediately, ignoring delay, without
  // raising onFinished.
  if (!(duration > 0)) {
    t->Sample(1, true);
    t->SetEnabled(false);
  }
  return t;
}

}  // namespace engine
