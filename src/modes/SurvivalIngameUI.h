#pragma once
// The survival match's in-match screen: the campaign's twin (bars, skills, potion, pause, the
// end's mask and the revive offer), with the match's points / target on the progress bar, the
// title "<world> - Level <n>" from the survival level, and no debug key.
#include <string>

#include "engine/core/Object.h"
#include "modes/CampaignIngameUI.h"

namespace game {

class SurvivalMode;

class SurvivalIngameUI : public CampaignIngameUI {
 public:
  engine::Ref<SurvivalMode> survival;

 protected:
  SoloMode* Mode() const override;
  std::string LevelTitle() const override;
  bool HasDebugKey() const override { return false; }
};

}  // namespace game
