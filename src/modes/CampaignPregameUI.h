#pragma once
// The campaign's pregame screen: the level's world and number, its picture and its missions,
// with the start button (the mode's StartGame) and the way back to the campaign map.
//
// Filled each time it is shown, from PlayerData.LastPlayedCampaign and the mode's level.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class CampaignMode;

class CampaignPregameUI : public engine::Component {
 public:
  engine::Ref<CampaignMode> campaign;
  engine::Ref<engine::UILabel> lbLevel;  // "Campaign"
  engine::Ref<engine::UILabel> lbWorld;  // "<world> - Level <n>"
  std::vector<engine::Ref<engine::UILabel>> lbMission;  // one per mission slot
  engine::Ref<engine::UISprite> sprWorld;  // the world's picture
  // Per mission slot: its row (hidden past the level's missions) and its reward.
  std::vector<engine::Ref<engine::GameObject>> missionRows;
  std::vector<engine::Ref<engine::UISprite>> sprReward;
  std::vector<engine::Ref<engine::UILabel>> lbReward;

  void OnEnable() override;

  // Buttons.
  void StartPlayGame();
  void BackToMenu();

 private:
  bool started_ = false;
};

}  // namespace game
