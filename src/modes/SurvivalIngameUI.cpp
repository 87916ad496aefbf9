/*
 * Ties the campaign's in-match screen to the survival mode and builds the title from the stored
 * level; without a mode or world the title has no name before the dash.
 */
#include "modes/SurvivalIngameUI.h"

#include "modes/SurvivalMode.h"
#include "modes/SurvivalPregameUI.h"
#include "profile/GameData.h"
#include "profile/PlayerData.h"

namespace game {

SoloMode* SurvivalIngameUI::Mode() const { return survival.get(); }

std::string SurvivalIngameUI::LevelTitle() const {
  std::string name;
  if (const SurvivalMode* mode = survival.get())
    if (GameData* data = GameData::instance())
      if (const World* w = data->GetWorld(mode->currentWorld)) name = w->name;
  return name + " - " + SurvivalLevelText(PlayerData::LevelSurvival());
}

}  // namespace game
