/*
 * Turns the last played campaign id into the world and level text, the world picture and one row
 * per mission, then passes control on through the two buttons. OnEnable draws on the catalogue and
 * on the mode's playing level, and skips a label or icon that is not set. StartPlayGame and
 * BackToMenu share started_, so the first one to act blocks the other and any repeated press.
 */
#include "modes/CampaignPregameUI.h"

#include <string>

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "modes/CampaignMissionRules.h"
#include "modes/CampaignMode.h"
#include "profile/GameData.h"
#include "profile/GameUtils.h"
#include "profile/PlayerData.h"

namespace game {

void CampaignPregameUI::OnEnable() {
  const int id = PlayerData::LastPlayedCampaign();
  const int world = GameUtils::GetWordID(id);
  GameData* data = GameData::instance();
  std::string name;
  if (data)
    if (const World* w = data->GetWorld(world)) name = w->name;
  if (engine::UILabel* l = lbLevel.get()) l->SetText("Campaign");
  // Level ids count from 0 here and the text from 1, so id 0 reads "Level 1".
  if (engine::UILabel* l = lbWorld.get())
    l->SetText(name + " - Level " + std::to_string(GameUtils::GetLevelID(id) + 1));
  const CampaignMode* mode = campaign.get();
  // Without a mode the count is 0, which hides the rows and keeps the loop from reading through
  // the null mode.
  const std::size_t missions = mode ? mode->playingLevel.missionList.size() : 0;
  for (std::size_t i = 0; i < lbMission.size(); ++i) {
    // Rows beyond the level's missions stay hidden.
    if (i < missionRows.size())
      if (engine::GameObject* row = missionRows[i].get()) row->SetActive(i < missions);
    if (i >= missions) continue;
    const CampaignMission& m = mode->playingLevel.missionList[i];
    if (engine::UILabel* l = lbMission[i].get()) l->SetText(CampaignMissionRules::GetDescription(m));
    // Only gold and diamonds are paid; other kinds show no reward.
    const bool paid = m.rType == ItemType::Gold || m.rType == ItemType::Diamond;
    if (i < sprReward.size())
      if (engine::UISprite* icon = sprReward[i].get()) {
        icon->gameObject().SetActive(paid);
        icon->SetSpriteName(m.rType == ItemType::Diamond ? "Icon_Ctystal" : "Icon_Gold");
      }
    if (i < lbReward.size())
      if (engine::UILabel* l = lbReward[i].get()) l->SetText(paid ? "+" + std::to_string(m.rAmount) : "");
  }
  if (engine::UISprite* s = sprWorld.get()) {
    // The world's picture from the catalogue; its cover art when the catalogue names none.
    if (data && world >= 0 && world < static_cast<int>(data->sprBgCircle.size()) &&
        !data->sprBgCircle[static_cast<std::size_t>(world)].empty())
      s->SetSpriteName(data->sprBgCircle[static_cast<std::size_t>(world)]);
    else
      s->SetSpriteName("world_cover" + std::to_string(world < 0 ? 0 : world));
  }
}

void CampaignPregameUI::StartPlayGame() {
  if (started_) return;
  CampaignMode* mode = campaign.get();
  // Tested before started_ is set, so a press without a mode leaves both buttons working.
  if (!mode) return;
  started_ = true;
  mode->StartGame();
}

void CampaignPregameUI::BackToMenu() {
  if (started_) return;
  started_ = true;
  // Back where the level was chosen: the campaign map.
  if (GameData* data = GameData::instance()) {
    // Both flags are set before LoadMenu, so they are in place by the time the menu loads.
    data->fromGameplay = true;
    data->toCampaign = true;
    data->LoadMenu();
  }
}

}  // namespace game
