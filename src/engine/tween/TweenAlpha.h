#pragma once
// Fades the Tintable component of its object (a UI widget's own alpha, or a renderer's
// colour alpha) between two opacities. Without a Tintable on the object it does nothing
// (and logs once).
#include "engine/tween/UITweener.h"

namespace engine {

class TweenAlpha : public UITweener {
 public:
  float from = 1;
  float to = 1;

  // The current alpha (1 when there is nothing tintable).
  float value();
  void SetValue(float alpha);
  void SetStartToCurrentValue() { from = value(); }
  void SetEndToCurrentValue() { to = value(); }

  static TweenAlpha* Begin(GameObject& go, float duration, float alpha, float delay = 0);

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  TintTarget target_;
};

}  // namespace engine
