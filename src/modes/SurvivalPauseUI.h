#pragma once
// The survival match's pause screen: the campaign's twin (resume, or leave for the menu with no
// result and no reward).
#include "engine/core/Object.h"
#include "modes/CampaignPauseUI.h"

namespace game {

class SurvivalMode;

class SurvivalPauseUI : public CampaignPauseUI {
 public:
  engine::Ref<SurvivalMode> survival;

 protected:
  Game* Mode() const override;
};

}  // namespace game
