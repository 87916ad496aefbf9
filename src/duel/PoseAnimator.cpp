/*
 * Turns a state's keyed angles into bone rotations. Play picks the state and its entry time,
 * LateUpdate moves that time on and runs the fade down, and both end in Apply, which samples the
 * curves and writes the bones. States must be added before Play can find them, and until a Play
 * succeeds LateUpdate does nothing.
 */
#include "duel/PoseAnimator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace game {

void PoseAnimator::AddState(State state) { states_.push_back(std::move(state)); }

const std::string& PoseAnimator::currentStateName() const {
  static const std::string kNone;
  return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].name : kNone;
}

float PoseAnimator::Sample(const Curve& curve, float t) {
  const std::size_t n = curve.keys.size();
  if (n == 0) return 0;
  if (n == 1) return curve.keys[0];
  // With n keys there are n-1 spans: 5 keys at t = 0.4 give x = 1.6, so the value lies 60 % of the
  // way from key 1 to key 2.
  const float x = engine::Mathf::Clamp01(t) * static_cast<float>(n - 1);
  std::size_t i = static_cast<std::size_t>(x);
  // At t = 1 the last key has no right-hand neighbour to read.
  if (i >= n - 1) return curve.keys[n - 1];
  const float f = x - static_cast<float>(i);
  return curve.keys[i] + (curve.keys[i + 1] - curve.keys[i]) * f;
}

void PoseAnimator::Play(std::string_view state, int /*layer*/, float normalizedTime) {
  int index = -1;
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == state) index = static_cast<int>(i);
  if (index < 0) {
    engine::Log::WarnOnce("PoseAnimator:" + std::string(state), "PoseAnimator: no state named " + std::string(state));
    return;
  }
  if (index != current_) {
    const State& next = states_[static_cast<std::size_t>(index)];
    fadeFrom_.resize(next.curves.size());
    for (std::size_t i = 0; i < next.curves.size(); ++i) {
      // A missing bone still takes a slot, since Apply indexes fadeFrom_ by curve.
      engine::GameObject* bone = next.curves[i].bone.get();
      fadeFrom_[i] = bone ? bone->transform().localRotation() : 0;
    }
    // The first state has no earlier pose to leave, so it snaps in.
    fadeLeft_ = current_ >= 0 ? crossFadeSeconds : 0;
    current_ = index;
  }
  time_ = engine::Mathf::Clamp01(normalizedTime);
  Apply();
}

void PoseAnimator::LateUpdate() {
  if (current_ < 0) return;
  const State& s = states_[static_cast<std::size_t>(current_)];
  const float dt = runtime().time().deltaTime();
  if (s.speed != 0 && s.length > 0) {
    time_ += dt * s.speed / s.length;
    if (s.loop)
      time_ -= std::floor(time_);
    else
      time_ = engine::Mathf::Clamp01(time_);
  }
  if (fadeLeft_ > 0) fadeLeft_ = fadeLeft_ > dt ? fadeLeft_ - dt : 0;
  Apply();
}

void PoseAnimator::Apply() {
  const State& s = states_[static_cast<std::size_t>(current_)];
  const float blend = fadeLeft_ > 0 && crossFadeSeconds > 0 ? 1 - fadeLeft_ / crossFadeSeconds : 1;
  for (std::size_t i = 0; i < s.curves.size(); ++i) {
    engine::GameObject* bone = s.curves[i].bone.get();
    if (!bone) continue;
    float v = Sample(s.curves[i], time_);
    // DeltaAngle takes the short way round: 350 to 10 degrees turns by 20, not back by 340.
    if (blend < 1) v = fadeFrom_[i] + engine::Mathf::DeltaAngle(fadeFrom_[i], v) * blend;
    bone->transform().SetLocalRotation(v);
  }
}

}  // namespace game
