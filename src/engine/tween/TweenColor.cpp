/*
 * Blends the four colour channels separately and writes the result through the cached tint target.
 */
#include "engine/tween/TweenColor.h"

#include "engine/core/Tintable.h"

namespace engine {

Color TweenColor::value() {
  Tintable* t = target_.Get(gameObject());
  return t ? t->tint() : Color::white();
}

void TweenColor::SetValue(Color c) {
  if (Tintable* t = target_.Get(gameObject())) t->SetTint(c);
}

void TweenColor::OnUpdate(float f, bool) {
  SetValue({Lerp(from.r, to.r, f), Lerp(from.g, to.g, f), Lerp(from.b, to.b, f), Lerp(from.a, to.a, f)});
}

TweenColor* TweenColor::Begin(GameObject& go, float duration, Color color) {
  TweenColor* t = UITweener::Begin<TweenColor>(go, duration);
  t->from = t->value();
  t->to = color;
  // Without a positive duration the colour is applied inside this call and the tween is left
  // disabled, with no onFinished call.
  if (!(duration > 0)) {
    t->Sample(1, true);
    t->SetEnabled(false);
  }
  return t;
}

}  // namespace engine
