/*
 * Keeps keyframes sorted by time and reads a value out of them by binary search. The constructor
 * and both factories feed their keys through AddKey, which maintains that order; SmoothTangents
 * and Evaluate depend on it. Tangents affect only the Smooth mode.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys, Interpolation interpolation)
    : interpolation_(interpolation) {
  for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}, Interpolation::Linear);
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}, Interpolation::Smooth);
}

void AnimationCurve::AddKey(Keyframe key) {
  auto it =
      std::lower_bound(keys_.begin(), keys_.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
  // The search stops at the first key not earlier than the new one, so one test finds a duplicate
  // time.
  if (it != keys_.end() && it->time == key.time)
    *it = key;
  else
    keys_.insert(it, key);
}

void AnimationCurve::SmoothTangents() {
  const std::size_t n = keys_.size();
  if (n < 2) return;
  for (std::size_t i = 0; i < n; ++i) {
    const Keyframe& a = keys_[i == 0 ? 0 : i - 1];
    const Keyframe& b = keys_[i + 1 == n ? n - 1 : i + 1];
    const float dt = b.time - a.time;
    // For keys (0,0), (1,2), (4,4) the slopes become 2, 4/4 = 1 and 2/3.
    const float slope = dt > 0 ? (b.value - a.value) / dt : 0.f;
    keys_[i].inTangent = keys_[i].outTangent = slope;
  }
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return t;
  if (!(t > keys_.front().time)) return keys_.front().value;  // NaN lands here too
  if (t >= keys_.back().time) return keys_.back().value;
  // First key strictly after t; the segment is [k0, k1).
  auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  // The checks above leave t strictly between the end keys, so both neighbours exist.
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  const float dt = k1.time - k0.time;
  const float s = (t - k0.time) / dt;
  if (interpolation_ == Interpolation::Linear) return k0.value * (1.f - s) + k1.value * s;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are per unit of time but s runs 0..1, hence the dt factors.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
