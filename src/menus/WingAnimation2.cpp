/*
 * Gives its object one looping rotation tween around the angle it has when Start runs, reusing a
 * TweenRotation that is already there.
 */
#include "menus/WingAnimation2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenRotation.h"

namespace game {

void WingAnimation2::Start() {
  auto* rot = gameObject().GetComponent<engine::TweenRotation>();
  if (!rot) rot = gameObject().AddComponent<engine::TweenRotation>();
  float z = transform().localRotation();
  rot->duration = engine::Random::Range(1.2f, 2.5f);
  // At a resting angle of 10, draws of -4 and 2 make the wing rock between 6 and 12 degrees.
  int a = engine::Random::Range(-4, -2);
  int b = engine::Random::Range(1, 3);
  rot->from = z + static_cast<float>(a);
  rot->to = z + static_cast<float>(b);
  rot->style = engine::UITweener::Style::PingPong;
  rot->method = engine::UITweener::Method::EaseInOut;
  rot->ResetToBeginning();
  rot->PlayForward();
}

}  // namespace game
