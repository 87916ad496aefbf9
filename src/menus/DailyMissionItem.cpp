/*
 * Turns one mission into a row of text, icon and button, and passes a claim back to the panel.
 * SetItem reads the mission once and stores its position and state; CollectPrize later relies on
 * those two alone. The row does not follow the mission by itself, so SetItem has to be called
 * again after progress or a payment.
 */
#include "menus/DailyMissionItem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"
#include "menus/DailyMissionUI.h"
#include "profile/DailyMission.h"

namespace game {

std::string DailyMissionItem::IconFor(DailyMissionType type) {
  // The spellings go to SetSpriteName as they are, so they must stay equal to the sprite names.
  // The return after the switch catches a value outside the enum.
  switch (type) {
    case DailyMissionType::Kill: return "killlll";
    case DailyMissionType::Shoot: return "arrwww";
    case DailyMissionType::Win: return "winnnn";
    case DailyMissionType::DealDamage: return "damageee";
    case DailyMissionType::PlaySurvival: return "surr";
    case DailyMissionType::PlayCampaign: return "campp";
    case DailyMissionType::Headshot: return "headshotttt";
  }
  return "";
}

DailyMissionItem::State DailyMissionItem::StateOf(bool done, bool collected) {
  // The collected flag counts only for a finished mission; an unfinished one is Running whatever
  // the flag says.
  if (!done) return State::Running;
  return collected ? State::Completed : State::Claimable;
}

std::string DailyMissionItem::ProgressText(float progress, float target) {
  // Rounded down: 7999.5 of 8000 is not yet 8000 (it would read full but not be claimable).
  const double shown = std::isfinite(progress) && progress > 0 ? std::floor(static_cast<double>(progress)) : 0.0;
  // The target is rounded to the nearest whole number, unlike the progress: 7999.5 of 8000 reads
  // "7999/8000". NaN, infinite and negative values become 0 in both, as casting a non-finite value
  // to an integer is undefined.
  const double goal = std::isfinite(target) && target > 0 ? std::nearbyint(static_cast<double>(target)) : 0.0;
  return std::to_string(static_cast<long long>(shown)) + "/" + std::to_string(static_cast<long long>(goal));
}

void DailyMissionItem::SetItem(const DailyMission& mission, DailyMissionUI* panel) {
  controller = panel;
  id = mission.missionOrder;
  if (engine::UISprite* icon = sprIcon.get()) icon->SetSpriteName(IconFor(mission.type));
  if (engine::UILabel* l = lbDesc.get()) l->SetText(mission.Description());
  if (engine::UILabel* l = lbReward.get()) l->SetText(std::to_string(mission.Reward()));
  // Set before the early return for a row without a claim sprite, so state() and CollectPrize work
  // there too.
  state_ = StateOf(mission.IsDone(), mission.Collected());
  engine::UISprite* claim = sprClaim.get();
  std::string text;
  const char* sprite = "Button_Gray";
  switch (state_) {
    case State::Completed:
      sprite = "Button_Claim_Yellow";
      text = "Completed";
      break;
    case State::Claimable:
      sprite = "Button_Green";
      text = "Claim";
      break;
    case State::Running: text = ProgressText(mission.CurrentProgress(), mission.Amount()); break;
  }
  if (engine::UILabel* l = lbProgress.get()) l->SetText(text);
  if (!claim) return;
  claim->SetSpriteName(sprite);
  // Only a claimable row takes taps; the gray and yellow buttons are just a backdrop for the text.
  if (auto* area = claim->gameObject().GetComponent<engine::UITouchArea>())
    area->SetEnabled(state_ == State::Claimable);
}

void DailyMissionItem::CollectPrize() {
  // Checked here as well as through the touch area, for calls that do not come from a tap. state_
  // is left as it is: the row changes when SetItem next fills it.
  if (state_ != State::Claimable) return;
  if (DailyMissionUI* panel = controller.get()) panel->ClaimOneReward(id);
}

}  // namespace game
