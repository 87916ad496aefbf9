/*
 * Fills the survival pregame screen whenever it is enabled and serves its two buttons. Both
 * buttons share started_, which nothing here resets, so once a start or a way back has been
 * accepted, later presses of either do nothing.
 */
#include "modes/SurvivalPregameUI.h"

#include <algorithm>
#include <string>

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "modes/SurvivalMode.h"
#include "profile/GameData.h"
#include "profile/PlayerData.h"

namespace game {

// The sum is made in long long so that it cannot overflow: 0 or -3 gives "Level 1", 2147483647
// gives "Level 2147483648".
std::string SurvivalLevelText(int storedLevel) {
  // Shown from 1; a stored level at the top of the range shows as itself rather than wrapping.
  const long long shown = static_cast<long long>(std::max(storedLevel, 0)) + 1;
  return "Level " + std::to_string(shown);
}

void SurvivalPregameUI::OnEnable() {
  const SurvivalMode* mode = survival.get();
  // Without a mode, world 0 still supplies the name, while the picture stays as it is.
  const int world = mode ? mode->currentWorld : 0;
  GameData* data = GameData::instance();
  if (engine::UILabel* l = lbLevel.get()) l->SetText(SurvivalLevelText(PlayerData::LevelSurvival()));
  if (engine::UILabel* l = lbWorld.get()) {
    const World* w = data ? data->GetWorld(world) : nullptr;
    l->SetText(w ? w->name : "");
  }
  if (engine::UISprite* s = sprWorld.get())
    if (mode && world >= 0 && world < static_cast<int>(mode->worldSprs.size()))
      s->SetSpriteName(mode->worldSprs[static_cast<std::size_t>(world)]);
}

void SurvivalPregameUI::StartPlayGame() {
  if (started_) return;
  SurvivalMode* mode = survival.get();
  // Checked before the latch is set, so a press without a mode does not lock the buttons.
  if (!mode) return;
  started_ = true;
  mode->StartGame();
}

void SurvivalPregameUI::BackToMenu() {
  if (started_) return;
  started_ = true;
  if (GameData* data = GameData::instance()) data->LoadMenu();
}

}  // namespace game
