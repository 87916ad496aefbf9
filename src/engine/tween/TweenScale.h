/*
 * Pairs two end scales with accessors for the local scale that the base tween drives; both ends
 * default to one, so an unconfigured tween writes unit scale.
 */
#pragma once
// Scales its object (local scale) between two values.
#include "engine/core/Math.h"
#include "engine/tween/UITweener.h"

namespace engine {

class TweenScale : public UITweener {
 public:
  Vector3 from{1, 1, 1};
  Vector3 to{1, 1, 1};

  Vector3 value() const;
  void SetValue(Vector3 v);
  void SetStartToCurrentValue() { from = value(); }
  void SetEndToCurrentValue() { to = value(); }

  static TweenScale* Begin(GameObject& go, float duration, Vector3 scale);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
