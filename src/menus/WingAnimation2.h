#pragma once
// A wing that rocks about its pivot: a ping-pong rotation tween from a few degrees below to a
// few degrees above its resting angle (a whole number of degrees from -4..-3 below and 1..2
// above, drawn as whole-number ranges that exclude their upper ends), with a random duration of
// 1.2 to 2.5 seconds, ease-in-out. Set up once before the first frame.
#include "engine/core/Component.h"

namespace game {

class WingAnimation2 : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
