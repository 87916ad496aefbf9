#pragma once
// Stacks the main menu's offer buttons: the ones showing (a bought pack's button hides) line up
// from the top without gaps, so the column never reaches down into the mode buttons. Runs
// after the menu's refresh each frame; a handful of children, no allocation.
#include "engine/core/Component.h"

namespace game {

class OfferColumn : public engine::Component {
 public:
  float top = 0;  // local y of the first button's centre
  float step = 120;  // between two centres, downwards

  void LateUpdate() override;
};

}  // namespace game
