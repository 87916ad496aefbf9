#include "modes/CampaignPauseUI.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "modes/CampaignMode.h"
#include "profile/GameData.h"

namespace game {

void CampaignPauseUI::OnEnable() { shownFrame_ = runtime().time().frameCount(); }

void CampaignPauseUI::Update() {
  if (runtime().time().frameCount() == shownFrame_) return;
  engine::Input& input = runtime().input();
  if (input.GetKeyDown(engine::Key::Escape) || input.GetKeyDown(engine::Key::Back)) Resume();
}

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
  leaving_ = true;
  data->LoadMenu();
}

}  // namespace game
