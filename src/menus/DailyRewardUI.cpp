/*
 * Shows the prize cycle and pays one step of it per calendar day. Refresh draws the cells and
 * picks either the claim buttons or the countdown, which Update then keeps current. Claim and
 * ClaimX2 both pay through Grant, the latter after a video. Whether a prize is due depends on the
 * stored date, while the step to pay comes from checkOrder; Grant moves both forward together.
 */
#include "menus/DailyRewardUI.h"

#include <cstdlib>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/MenuBridge.h"
#include "menus/PanelsController.h"
#include "profile/GameUtils.h"
#include "profile/PlayerData.h"
#include "profile/StoredRecords.h"

namespace game {

namespace {
// Wrapped in its own type because the runtime looks services up by type; each runtime thus has its
// own position, starting at 0.
struct CheckOrderSlot {
  int value = 0;
};

DateFields TodayDate() { return DateFields::FromTicks(engine::DateTicks(GameUtils::GetTicksNow())); }
}  // namespace

int& DailyRewardUI::checkOrder() { return engine::Runtime::Current().Service<CheckOrderSlot>().value; }

// A prize of -5 pays 5 diamonds, or 10 when doubled. A chest has no amount to double, so its kind
// is raised instead.
DailyRewardUI::Payout DailyRewardUI::PayoutFor(int p, bool doubled) {
  Payout out;
  if (p == 0) {
    out.chest = true;
    out.chestKind = doubled ? kChestEpic : kChestRare;
    return out;
  }
  out.currency = p > 0 ? ItemType::Gold : ItemType::Diamond;
  out.amount = std::abs(p) * (doubled ? 2 : 1);
  return out;
}

std::string DailyRewardUI::PrizeText(int p) { return "+" + std::to_string(std::abs(p)); }

// Compares dates, not elapsed time: a claim at 23:59 is followed by a due prize one minute later.
// A clock set back to an earlier day makes nothing due.
bool DailyRewardUI::IsRewardDue() { return TodayDate().Ticks() > PlayerData::ReadDailyReward().date.Ticks(); }

std::int64_t DailyRewardUI::TimeUntilNextReward() {
  std::int64_t next = PlayerData::ReadDailyReward().date.Ticks() + engine::kTicksPerDay;
  return next - GameUtils::GetTicksNow();
}

std::string DailyRewardUI::NextRewardText(std::int64_t ticksLeft) {
  return "Next reward in " + GameUtils::FormatTimeLeft(ticksLeft);
}

int DailyRewardUI::Today() const {
  if (prize.empty()) return 0;
  // A stored position past the end (the cycle was shortened) starts the cycle again.
  int n = static_cast<int>(prize.size());
  int order = checkOrder();
  // With 7 prizes a stored 9 becomes 2. A negative value is caught first, since its remainder
  // could be negative and would be a bad index.
  return order >= 0 ? order % n : 0;
}

void DailyRewardUI::OnEnable() { Refresh(); }

void DailyRewardUI::OnDisable() { shownSecondsLeft_ = -1; }

void DailyRewardUI::Refresh() {
  const int n = static_cast<int>(prize.size());
  const int today = Today();
  for (int i = 0; i < n; ++i) {
    auto idx = static_cast<std::size_t>(i);
    // The last day is left out because its caption is a text, not an amount.
    if (i + 1 < n && idx < lbPrize.size() && lbPrize[idx]) lbPrize[idx]->SetText(PrizeText(prize[idx]));
    engine::UISprite* mark = idx < checkItem.size() ? checkItem[idx].get() : nullptr;
    engine::TweenAlpha* glow = idx < days.size() ? days[idx].get() : nullptr;
    if (mark) {
      // After a claim checkOrder already points at the next prize, so the "Today" mark then stands
      // on the step to come.
      mark->gameObject().SetActive(i <= today);
      if (i <= today) {
        mark->SetSpriteName(i == today ? "Today" : "Tick_Icon");
        // The size is taken after the name is set, because it comes from the sprite now shown.
        if (const engine::Sprite* s = mark->sprite()) mark->SetSize(s->size.x * markScale, s->size.y * markScale);
      }
    }
    if (glow) {
      if (i == today) {
        glow->ResetToBeginning();
        glow->PlayForward();
      } else {
        glow->SetEnabled(false);
        // Stopping the tween alone would leave the cell at whatever alpha it had reached.
        glow->SetValue(0);
      }
    }
  }
  bool due = IsRewardDue();
  if (claimGroup) claimGroup->SetActive(due);
  if (nextRewardGroup) nextRewardGroup->SetActive(!due);
  // No real countdown equals -1 here, so the call below writes the text at once.
  shownSecondsLeft_ = -1;
  Update();
}

void DailyRewardUI::Update() {
  if (!nextRewardGroup || !nextRewardGroup->activeSelf()) return;
  std::int64_t left = TimeUntilNextReward();
  if (left <= 0) {
    // Refresh calls Update back, but this cannot loop: with the prize due the countdown group is
    // hidden, and Update returns at its first check.
    Refresh();  // midnight passed while the panel was open: today's prize is due now
    return;
  }
  std::int64_t seconds = left / engine::kTicksPerSecond;
  if (seconds == shownSecondsLeft_) return;  // the text changes once a second, not every frame
  shownSecondsLeft_ = seconds;
  if (lbNextReward) lbNextReward->SetText(NextRewardText(left));
}

void DailyRewardUI::Claim() {
  // A plain claim during the video would use up the day and leave the doubled one nothing to pay.
  if (videoPending_) return;
  Grant(false);
}

void DailyRewardUI::ClaimX2() {
  // Checked before the video, so that none is watched for a prize already taken; Grant checks
  // again when it ends.
  if (videoPending_ || !IsRewardDue()) return;
  videoPending_ = true;
  engine::Ref<DailyRewardUI> self(this);
  bool shown = MenuBridge::ShowRewarAdsVant(
      [self] {
        if (!self) return;
        self->videoPending_ = false;
        self->Grant(true);
      },
      [self] {
        if (self) self->videoPending_ = false;
      });
  if (!shown) videoPending_ = false;
}

bool DailyRewardUI::Grant(bool doubled) {
  if (prize.empty()) {
    engine::Log::Error("daily reward: no prize cycle");
    return false;
  }
  // Today's prize is taken once: a second tap, or the panel opened again from the menu, pays
  // nothing until the next calendar day.
  if (!IsRewardDue()) return false;
  const int today = Today();
  Payout pay = PayoutFor(prize[static_cast<std::size_t>(today)], doubled);
  // The prize, the refills and the stored date are one transaction: a crash keeps all of them
  // or none (the day can then be claimed again).
  engine::Preferences::Transaction tx(runtime().prefs());
  if (pay.chest) {
    // Tried before the other writes, so a chest that cannot open leaves the date and the position
    // as they were.
    if (!MenuBridge::OpenChest(pay.chestKind)) return false;
  } else if (pay.currency == ItemType::Gold) {
    PlayerData::SetCoin(engine::SaturatingAdd(PlayerData::Coin(), pay.amount));
  } else {
    PlayerData::SetDiamond(engine::SaturatingAdd(PlayerData::Diamond(), pay.amount));
  }
  PlayerData::SetEnergy(kEnergyAfterClaim);
  PlayerData::SetNumVideoCoinLeft(kVideosAfterClaim);
  PlayerData::SetNumVideoDiamondLeft(kVideosAfterClaim);
  // The last step wraps round: with 7 prizes, position 6 is followed by 0.
  int next = (today + 1) % static_cast<int>(prize.size());
  // The running position and the stored record must get the same value, or the panel would show
  // another step after a restart.
  checkOrder() = next;
  DailyRewardRecord record;
  record.date = TodayDate();
  record.order = next;
  PlayerData::WriteDailyReward(record);
  tx.Commit();
  if (controller) controller->ShowOutMenu();
  return true;
}

}  // namespace game
