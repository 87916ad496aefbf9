#pragma once
// The holiday boxes: after a won campaign or survival level while the holiday event is on
// (PlayerData.IsHollidayActive, off unless set in the store), the boxes collected in the match
// open into prizes. Ten boxes show, the collected ones bright; Open draws one prize per
// collected box from the level's table; a rewarded video opens them again for a second set;
// Continue credits every prize won and hides the panel.
//
// A panel of the shop layer (under ShopUI::rewardScreens), built once by Create;
// `ShopUI::instance()->ShowHollidayBox(count, level)` shows it and calls ShowRewardBox.
//
// Nothing won is lost and nothing is paid twice: each set of prizes is written to the
// preferences ("PendingHollidayRewards") before it is revealed, Close credits the record in the
// same transaction that removes it, and a panel the app did not live to close is credited at
// the next start (ShopUI::Start, through the shop reward screens). Main thread only; the
// presentation runs on real time, so a paused game does not hold it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "profile/ChestReward.h"

namespace engine {
class GameObject;
class Runtime;
class TweenAlpha;
class TweenScale;
class UIButton;
class UILabel;
}  // namespace engine

namespace game {

class ChestRewardItem;
class ShopUI;

class HollidayBoxRewardUI : public engine::Component {
 public:
  static constexpr int kBoxCount = 10;
  static constexpr float kBoxInterval = 0.1f;  // seconds between two boxes showing (or opening)
  static constexpr float kOpenButtonDelay = 0.5f;
  static constexpr float kContinueDelay = 2.f;  // after the open-again button
  static constexpr float kUncollectedAlpha = 0.5f;
  // The prizes won and not yet credited, in the reward record format of ChestPendingRewards
  // ("level|type:id:amount,...").
  static constexpr const char* kPendingKey = "PendingHollidayRewards";

  // ---- the panel (set by Create) ----
  std::array<ChestReward, kBoxCount> cRewards{};  // the possible prizes, built by ShowRewardBox
  std::vector<engine::Ref<ChestRewardItem>> items;  // one prize display per box
  std::vector<engine::Ref<engine::TweenAlpha>> boxes;  // the box pictures, each with its fade
  std::vector<engine::Ref<engine::GameObject>> effectOpens;  // one opening burst per box
  engine::Ref<engine::TweenScale> OpenButton, OpenAgainButton, ContinueButton;
  engine::Ref<engine::UILabel> gotNumber;
  int numItem = 0;  // boxes collected in the match
  std::vector<ChestReward> listRewards;  // every prize won on this panel, in order

  // The table of a level (a = level + 1; band = level / 20): below 40 gold 30/40/50 x a,
  // potions 1/2/3, 5 diamonds and rank-1 items; from 40 gold 40/50/60 x a, potions 2/4/6, 10
  // diamonds, items of rank 2 or lower; from 60 gold 50/60/70 x a, potions 10/15/20, 15
  // diamonds, items of rank 3 or lower. Item templates are drawn now (kNoTemplate without a
  // catalogue). A negative level counts as 0.
  static std::array<ChestReward, kBoxCount> PrizeTable(int level);
  // "You got N/10 holliday boxes!"
  static std::string CountLine(int num);
  // The count within 0..10; one outside is logged.
  static int ClampCount(int num);

  static void Register(engine::Runtime& rt);
  static HollidayBoxRewardUI* Create(ShopUI& shop);

  // Builds and shows the panel for `num` boxes (clamped to 0..10; 0 hides it) won on `level`.
  // Prizes still pending from a panel that was never closed are credited first.
  void ShowRewardBox(int num, int level);
  // Buttons.
  void OpenBox();
  void OpenAgain();
  void Close();

  // Where the panel is: boxes shown, opened once, opened twice.
  int timesOpened() const { return opened_; }

  static bool HasPendingPrizes();
  // Credits every pending prize exactly once and clears the record; returns how many.
  static int CreditPendingPrizes();

 private:
  void OpenNow(bool canAgain);
  void StorePrizes() const;
  engine::Coroutine ShowPanelBoxes();
  engine::Coroutine ShowSpinSlot(bool canAgain);
  static void ShowButton(engine::TweenScale* pop, bool show);
  void BuildBoxes(engine::GameObject& go);
  void BuildButtons(engine::GameObject& go);

  int level_ = 0;
  int opened_ = 0;
  bool videoOn_ = false;
  std::uint64_t serial_ = 0;  // a video that ends after its panel closed opens nothing
};

}  // namespace game
