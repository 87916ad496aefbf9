#pragma once
// The daily missions panel (panel 3 of the menu): the day's three missions, each paid once
// when finished (ClaimOneReward), the chest for collecting all three (ClaimAllDoneReward), and
// once that chest is claimed a fresh set of missions for 20 diamonds or a rewarded video.
//
// Nothing is kept here: every showing re-reads the day's missions from the preferences (the
// DailyMissionController's keys). Each grant is one preferences transaction with the mark that
// it was given (a mission's gold and its collected flag; the chest's rewards kept for their
// reveal and the all-missions flag; the diamonds and the new set), so a double tap or a killed
// process can never pay twice nor take without giving.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class DailyMissionController;
class DailyMissionItem;
class PanelsController;

class DailyMissionUI : public engine::Component {
 public:
  static constexpr int kNewSetPrice = 20;  // diamonds
  static constexpr int kChestCommon = 0, kChestRare = 1;
  // The rare chest waits for survival level 20 and the eleventh level of the first world.
  static constexpr int kRareChestSurvivalLevel = 20;
  static constexpr int kRareChestCampaignLevel = 10;

  enum class ClaimAll { Waiting, Ready, Claimed };

  std::vector<engine::Ref<DailyMissionItem>> dmItem;
  engine::Ref<engine::GameObject> GroupMission, GroupLoadNew;
  engine::Ref<engine::UISprite> sprClaimAll;
  engine::Ref<engine::UILabel> lbClaimAll;
  engine::Ref<DailyMissionController> dmController;
  engine::Ref<PanelsController> controller;

  // The claim-all button: Ready once every mission is collected and the chest is not yet
  // claimed; Claimed after; otherwise Waiting, reading "collected/total".
  static ClaimAll ClaimAllStateOf(int collected, int total, bool chestClaimed);
  // The chest of the claim-all button: rare from survival level 20 with world 0 level 10 open.
  static int ClaimAllChestKind(int levelSurvival, bool campaignLevelOpen);

  // Re-reads the day's missions into the rows, the groups and the claim-all button.
  void ShowList();
  // A row's claim: the mission's gold, once (nothing for a mission not finished or paid).
  void ClaimOneReward(int position);
  // The chest for all three, once.
  void ClaimAllDoneReward();
  // A new set of missions for 20 diamonds (nothing, and no message, with fewer).
  void PurchaseWithDiamond();
  // A new set after a completed rewarded video.
  void PurchaseWithVideo();
  void BackToMenu();

  ClaimAll claimAllState() const { return claimAll_; }

  void OnEnable() override;

 private:
  DailyMissionController* Missions();
  ClaimAll claimAll_ = ClaimAll::Waiting;
  bool videoPending_ = false;
};

}  // namespace game
