#pragma once
// A curve through keyframes, as tweens use to shape their progress (and anything else that
// wants a value over time). Between two keys the curve is either a straight line or a cubic
// Hermite segment using the keys' tangents; outside the keys it holds the first or last
// value. At a key's time it returns that key's value exactly.
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;  // slope arriving at the key (value per unit of time)
  float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
 public:
  enum class Interpolation { Smooth, Linear };

  // An empty curve: Evaluate(t) returns t (the identity that tweens start with).
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys, Interpolation interpolation = Interpolation::Smooth);

  // A straight line between two points.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends: slow start, slow finish (3s² − 2s³ between the points).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // Inserts in time order (a key at an existing time replaces it).
  void AddKey(Keyframe key);
  void AddKey(float time, float value) { AddKey(Keyframe{time, value, 0, 0}); }
  // Sets every key's tangents to the slope through its neighbours (one-sided at the ends),
  // for a curve that passes smoothly through all its keys.
  void SmoothTangents();

  float Evaluate(float t) const;

  Interpolation interpolation() const { return interpolation_; }
  void SetInterpolation(Interpolation i) { interpolation_ = i; }
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Keyframe> keys_;
  Interpolation interpolation_ = Interpolation::Smooth;
};

}  // namespace engine
