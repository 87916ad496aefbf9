/*
 * Sets up two looping tweens on its own object in Start and then leaves the motion to them. Both
 * start from the transform as it is at that moment, so scale, position and distanceScale must be
 * final before the first frame.
 */
#include "menus/WingAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenScale.h"

namespace game {

using engine::Random;

void WingAnimation::Start() {
  engine::GameObject& go = gameObject();
  auto curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

  auto* scale = go.GetComponent<engine::TweenScale>();
  if (!scale) scale = go.AddComponent<engine::TweenScale>();
  scale->from = transform().localScale();
  scale->duration = Random::Range(1.2f, 2.5f);
  float sx = Random::Range(0.95f, 0.98f);
  float sy = Random::Range(0.95f, 0.98f);
  scale->to = {sx, sy, 1};
  scale->style = engine::UITweener::Style::PingPong;
  scale->animationCurve = curve;
  scale->ResetToBeginning();
  scale->PlayForward();

  // The move draws its own duration, so it drifts out of step with the scaling.
  auto* move = go.GetComponent<engine::TweenPosition>();
  if (!move) move = go.AddComponent<engine::TweenPosition>();
  engine::Vector3 p = transform().localPosition();
  move->from = p;
  move->duration = Random::Range(1.2f, 2.5f);
  // Direction and size are drawn separately, so the drift never falls below a tenth of a unit:
  // with distanceScale 40, dx is 4 to 10 pixels to either side.
  float s1 = engine::Mathf::Sign(Random::Range(-1.f, 1.f));
  float s2 = engine::Mathf::Sign(Random::Range(-1.f, 1.f));
  float dx = s1 * Random::Range(0.1f, 0.25f) * distanceScale;
  float dy = s2 * Random::Range(0.1f, 0.25f) * distanceScale;
  move->to = {p.x + dx, p.y + dy, p.z};
  move->style = engine::UITweener::Style::PingPong;
  move->animationCurve = curve;
  move->ResetToBeginning();
  move->PlayForward();
}

}  // namespace game
