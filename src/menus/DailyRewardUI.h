#pragma once
// The daily reward panel (panel 1 of the menu): a fixed cycle of prizes, one per day, paid by
// Claim, or doubled by ClaimX2 after a rewarded video. It opens by itself on the first menu
// entry of a new calendar day (see OutMenuUI); the main menu's daily reward button opens it
// too, and then, when today's prize was already taken, it shows the time to the next one
// instead of the claim buttons.
//
// The day cells (labels, marks and highlight tweens) are scene data, one of each per day of
// `prize`. Missing days do not reset the cycle: the next claim pays the next step.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "profile/ItemType.h"

namespace engine {
class UILabel;
class UISprite;
class TweenAlpha;
}  // namespace engine

namespace game {

class PanelsController;

class DailyRewardUI : public engine::Component {
 public:
  // Chest kinds of the prize 0 days: rare for a claim, epic for a doubled claim.
  static constexpr int kChestRare = 1;
  static constexpr int kChestEpic = 2;
  static constexpr int kEnergyAfterClaim = 60;
  static constexpr int kVideosAfterClaim = 5;

  // What one day of the cycle pays.
  struct Payout {
    bool chest = false;
    int chestKind = 0;  // with `chest`
    ItemType currency = ItemType::Gold;  // without `chest`: Gold or Diamond
    int amount = 0;  // without `chest`
    bool operator==(const Payout&) const = default;
  };
  // p > 0: p gold; p < 0: -p diamonds; 0: a rare chest. Doubled: twice the amount, an epic chest.
  static Payout PayoutFor(int p, bool doubled);
  // "+" and the absolute value: the caption of a day cell.
  static std::string PrizeText(int p);

  // ---- scene data ----
  std::vector<int> prize;  // the cycle, one entry per day
  std::vector<engine::Ref<engine::UILabel>> lbPrize;  // per day; the last day's keeps its text
  std::vector<engine::Ref<engine::UISprite>> checkItem;  // per day: "Today", "Tick_Icon" or hidden
  std::vector<engine::Ref<engine::TweenAlpha>> days;  // per day: today's highlight
  engine::Ref<PanelsController> controller;
  // The marks are drawn at their sprite's natural size times this.
  float markScale = 4;
  // Shown while today's prize can be claimed: the Claim and Claim x2 buttons.
  engine::Ref<engine::GameObject> claimGroup;
  // Shown otherwise: the countdown to the next prize and a close button.
  engine::Ref<engine::GameObject> nextRewardGroup;
  engine::Ref<engine::UILabel> lbNextReward;

  // Today's position in the cycle (per runtime; the main menu loads it from the stored record
  // when it starts, a claim advances it).
  static int& checkOrder();
  // Today's local date is later than the date of the last claim.
  static bool IsRewardDue();
  // Ticks from now to the next local midnight after the last claim; not positive when due.
  static std::int64_t TimeUntilNextReward();
  // "Next reward in HH:MM:SS".
  static std::string NextRewardText(std::int64_t ticksLeft);

  // Pays today's prize, restores the energy and the day's video counts, advances the cycle,
  // stores today's date and shows the main menu. Nothing when no prize is due (it was already
  // claimed today) or a chest cannot be opened.
  void Claim();
  // The same with doubled values after a rewarded video; nothing is granted, and the panel
  // stays, when no video can be shown.
  void ClaimX2();

  // Panel opening: captions, marks and highlight from `prize` and checkOrder.
  void OnEnable() override;
  // The countdown, while it shows.
  void Update() override;
  void OnDisable() override;

 private:
  void Refresh();
  bool Grant(bool doubled);
  int Today() const;  // checkOrder within the cycle

  bool videoPending_ = false;
  std::int64_t shownSecondsLeft_ = -1;
};

}  // namespace game
