#pragma once
// A gently breathing wing: a ping-pong scale tween (to 95..98 % in x and y) and a ping-pong
// position tween (a tenth to a quarter unit off in x and y, either way), each with its own
// random duration of 1.2 to 2.5 seconds, ease-in-out. Set up once before the first frame.
#include "engine/core/Component.h"

namespace game {

class WingAnimation : public engine::Component {
 public:
  // Local units per unit of drift: 1 for a world object; a wing on the UI, whose units are
  // virtual pixels, sets how many pixels a unit is.
  float distanceScale = 1;

  void Start() override;
};

}  // namespace game
