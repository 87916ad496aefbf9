#pragma once
// The campaign's result screen. It settles the whole match the moment it is shown (missions,
// gold, diamonds, energy, stars, the next level's unlock), then animates the numbers and the
// mission ticks, and offers more gold for a video, a gift chest, the next level, a replay and
// the way back to the campaign map.
#include "engine/core/Component.h"

namespace game {

class CampaignPostGameUI : public engine::Component {
 public:
  // The screen of the current scene, or null.
  static CampaignPostGameUI* instance();

  // Starts the number count-up and the mission ticks (on a loss by itself; on a win when the
  // victory spin closes).
  void AnimText();
};

}  // namespace game
