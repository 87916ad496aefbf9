/*
 * Turns the day's mission state into widgets and carries out the claims and purchases made on the
 * panel. ShowList is the one place that writes the rows, the groups and the claim-all button, and
 * each successful claim or purchase ends by calling it, so the screen follows the controller's
 * state. The controller is reached through Missions, which may give null. The video purchase
 * finishes later in a callback, with videoPending_ holding off a second request until then.
 */
#include "menus/DailyMissionUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"
#include "menus/DailyMissionItem.h"
#include "menus/MenuBridge.h"
#include "menus/PanelsController.h"
#include "profile/DailyMissionController.h"
#include "profile/GameData.h"
#include "profile/PlayerData.h"

namespace game {

DailyMissionUI::ClaimAll DailyMissionUI::ClaimAllStateOf(int collected, int total, bool chestClaimed) {
  // The count is tested before the chest flag: 2 of 3 is Waiting even with the flag set, while 3
  // of 3 leaves the choice between Ready and Claimed to the flag.
  if (collected < total) return ClaimAll::Waiting;
  return chestClaimed ? ClaimAll::Claimed : ClaimAll::Ready;
}

int DailyMissionUI::ClaimAllChestKind(int levelSurvival, bool campaignLevelOpen) {
  return levelSurvival >= kRareChestSurvivalLevel && campaignLevelOpen ? kChestRare : kChestCommon;
}

DailyMissionController* DailyMissionUI::Missions() {
  // Looked up again while the reference is empty, so a panel enabled before GameData was there
  // still finds its controller later. The result can still be null, and callers must check it.
  if (!dmController)
    if (GameData* data = GameData::instance()) dmController = data->dmController;
  return dmController.get();
}

void DailyMissionUI::OnEnable() {
  if (GameData* data = GameData::instance()) dmController = data->dmController;
  ShowList();
}

void DailyMissionUI::ShowList() {
  DailyMissionController* dm = Missions();
  if (!dm) {
    engine::Log::Error("daily missions: no mission controller");
    return;
  }
  dm->IsAllMissionsDone();  // asked first: it draws the day's list when none is stored yet
  int collected = 0;
  const int total = static_cast<int>(dm->todayMissions.size());
  for (std::size_t i = 0; i < dm->todayMissions.size(); ++i) {
    const DailyMission& m = dm->todayMissions[i];
    // A mission without a row is still counted below, so a scene with too few rows cannot make the
    // button Ready early.
    if (i < dmItem.size())
      if (DailyMissionItem* row = dmItem[i].get()) {
        row->gameObject().SetActive(true);
        row->SetItem(m, this);
      }
    if (m.Collected()) ++collected;
  }
  // Rows past the end of the list are hidden: with 3 missions and 5 rows, rows 3 and 4 go.
  for (std::size_t i = dm->todayMissions.size(); i < dmItem.size(); ++i)
    if (DailyMissionItem* row = dmItem[i].get()) row->gameObject().SetActive(false);
  const bool chestClaimed = dm->IsCollectAllMission() == 1;
  if (GroupMission) GroupMission->SetActive(!chestClaimed);
  if (GroupLoadNew) GroupLoadNew->SetActive(chestClaimed);
  claimAll_ = ClaimAllStateOf(collected, total, chestClaimed);
  // These defaults are the Waiting look, for example a gray "2/3"; the other two states replace
  // both values.
  const char* sprite = "Button_Gray";
  std::string text = std::to_string(collected) + "/" + std::to_string(total);
  if (claimAll_ == ClaimAll::Ready) {
    sprite = "Button_Green";
    text = "Claim Reward";
  } else if (claimAll_ == ClaimAll::Claimed) {
    sprite = "Button_Claim_Yellow";
    text = "Completed";
  }
  if (engine::UISprite* s = sprClaimAll.get()) {
    s->SetSpriteName(sprite);
    if (auto* area = s->gameObject().GetComponent<engine::UITouchArea>())
      area->SetEnabled(claimAll_ == ClaimAll::Ready);
  }
  if (engine::UILabel* l = lbClaimAll.get()) l->SetText(text);
}

void DailyMissionUI::ClaimOneReward(int position) {
  DailyMissionController* dm = Missions();
  if (!dm) return;
  dm->CollectPrize(position);
  ShowList();
}

void DailyMissionUI::ClaimAllDoneReward() {
  DailyMissionController* dm = Missions();
  // Asks the controller afresh instead of trusting claimAll_, which is only as recent as the last
  // ShowList.
  if (!dm || !dm->IsAllMissionsDone() || dm->IsCollectAllMission() == 1) return;
  const int kind =
      ClaimAllChestKind(PlayerData::LevelSurvival(), PlayerData::IsCampaignUnlocked(0, kRareChestCampaignLevel));
  // The chest's rewards (kept for their reveal) and the flag that it was given land together.
  engine::Preferences::Transaction tx(runtime().prefs());
  // Leaving here skips both the flag and the commit, so the chest can still be claimed later.
  if (!MenuBridge::OpenChest(kind)) {
    engine::Log::Error("daily missions: no shop layer to open the all-missions chest; not given");
    return;
  }
  dm->CollectAllDoneReward();
  tx.Commit();
  ShowList();
}

void DailyMissionUI::PurchaseWithDiamond() {
  DailyMissionController* dm = Missions();
  // Exactly 20 diamonds is enough.
  if (!dm || PlayerData::Diamond() < kNewSetPrice) return;
  engine::Preferences::Transaction tx(runtime().prefs());
  PlayerData::SetDiamond(engine::SaturatingSub(PlayerData::Diamond(), static_cast<std::int64_t>(kNewSetPrice)));
  dm->GetNewMissionList();
  tx.Commit();
  ShowList();
}

void DailyMissionUI::PurchaseWithVideo() {
  if (videoPending_ || !Missions()) return;
  // Set before the request, because a callback that runs during the call clears it; setting it
  // afterwards would leave the button blocked.
  videoPending_ = true;
  // The callbacks can run after the panel is gone, so they hold a reference they can test instead
  // of a bare this.
  engine::Ref<DailyMissionUI> self(this);
  const bool shown = MenuBridge::ShowRewarAdsVant(
      [self] {
        if (!self) return;
        self->videoPending_ = false;
        if (DailyMissionController* dm = self->Missions()) dm->GetNewMissionList();
        self->ShowList();
        MenuBridge::LogGameEvent("reward_dailyrefresh");
      },
      [self] {
        if (self) self->videoPending_ = false;
      });
  // When no video is shown the guard is released here, or later taps would be ignored.
  if (!shown) videoPending_ = false;
}

void DailyMissionUI::BackToMenu() {
  if (PanelsController* p = controller.get()) p->ShowOutMenu();
}

}  // namespace game
