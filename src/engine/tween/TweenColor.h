#pragma once
// Tints the Tintable component of its object between two colours (alpha included). Without
// a Tintable on the object it does nothing (and logs once).
#include "engine/core/Math.h"
#include "engine/tween/UITweener.h"

namespace engine {

class TweenColor : public UITweener {
 public:
  Color from = Color::white();
  Color to = Color::white();

  // The current tint (white when there is nothing tintable).
  Color value();
  void SetValue(Color c);
  void SetStartToCurrentValue() { from = value(); }
  void SetEndToCurrentValue() { to = value(); }

  static TweenColor* Begin(GameObject& go, float duration, Color color);

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  TintTarget target_;
};

}  // namespace engine
