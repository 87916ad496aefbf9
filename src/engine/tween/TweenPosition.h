#pragma once
// Moves its object between two positions: local (relative to the parent) by default, or
// world positions with `worldSpace`.
#include "engine/core/Math.h"
#include "engine/tween/UITweener.h"

namespace engine {

class TweenPosition : public UITweener {
 public:
  Vector3 from;
  Vector3 to;
  bool worldSpace = false;

  // The position the tween drives (local or world per `worldSpace`).
  Vector3 value() const;
  void SetValue(Vector3 v);
  void SetStartToCurrentValue() { from = value(); }
  void SetEndToCurrentValue() { to = value(); }

  // Tweens the object from where it is to `position` over `duration` seconds (0: at once).
  static TweenPosition* Begin(GameObject& go, float duration, Vector3 position, bool worldSpace = false);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
