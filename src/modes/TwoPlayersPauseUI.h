#pragma once
// The two-player pause screen: as the campaign's (resume, or leave for the menu without a
// result), for the two-player mode.
#include "engine/core/Object.h"
#include "modes/CampaignPauseUI.h"

namespace game {

class TwoPlayersMode;

class TwoPlayersPauseUI : public CampaignPauseUI {
 public:
  engine::Ref<TwoPlayersMode> twoplayers;

 protected:
  Game* Mode() const override;
};

}  // namespace game
