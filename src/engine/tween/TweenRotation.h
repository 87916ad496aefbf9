#pragma once
// Turns its object about the depth axis between two local angles in degrees. The angle is
// interpolated as a number, so from 350 to 10 turns back through 180; write -10 to 10 for
// the short way.
#include "engine/tween/UITweener.h"

namespace engine {

class TweenRotation : public UITweener {
 public:
  float from = 0;  // degrees
  float to = 0;  // degrees

  float value() const;
  void SetValue(float degrees);
  void SetStartToCurrentValue() { from = value(); }
  void SetEndToCurrentValue() { to = value(); }

  static TweenRotation* Begin(GameObject& go, float duration, float degrees);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
