/*
 * Resumes a paused match or leaves it for the menu.
 */
#include "modes/CampaignPauseUI.h"

#include "engine/core/Runtime.h"
#include "modes/CampaignMode.h"
#include "profile/GameData.h"

namespace game {

Game* CampaignPauseUI::Mode() const { return campaign.get(); }

void CampaignPauseUI::Resume() {
  Game* mode = Mode();
  if (!mode || mode->state() != Gameplay_State::Pause) return;
  mode->ResumeGame();
}

void CampaignPauseUI::ToMenu() {
  if (leaving_) return;
  GameData* data = GameData::instance();
  if (!data) return;
  // Latched only after GameData was found, so a tap without it can be repeated.
  leaving_ = true;
  data->LoadMenu();
}

}  // namespace game
