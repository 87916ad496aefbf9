#pragma once
// The chest reveal overlay of the shop layer. ShopUI.OpenChest rolls a chest, stores its
// rewards (ChestPendingRewards) and calls SetShow; the chest drops in, the player taps it, it
// shakes and bursts open with light rays (OpenChest), the rewards fly out of the light one by
// one (ShowItemNow), and the continue button pops in. Continue credits the rewards and hides
// the overlay.
//
// The rewards are credited from the stored record, not from the tiles, so a reveal the app
// did not live to finish is credited at the next start instead (see ChestPendingRewards).
// Timing runs on unscaled time, like the tweens.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "profile/ChestReward.h"

namespace engine {
class GameObject;
class TweenAlpha;
class TweenScale;
class UIButton;
class UIGrid;
class UILabel;
}  // namespace engine

namespace game {

class ChestAnimate;
class ChestRewardItem;

class CongratsPanelUI : public engine::Component {
 public:
  static constexpr float kTileInterval = 0.12f;  // seconds between two rewards flying out
  static constexpr float kContinueDelay = 1.0f;  // seconds after the last one

  engine::Ref<ChestAnimate> commonChest, rareChest, epicChest;
  // The reward tiles in order (at least five: an epic chest gives up to five rewards).
  std::vector<engine::Ref<ChestRewardItem>> items;
  engine::Ref<engine::UIGrid> gridItem;
  engine::Ref<engine::GameObject> anhsang;  // the light the rewards fly out of
  engine::Ref<engine::TweenScale> continueButton;  // on the continue button
  engine::Ref<engine::UIButton> continueTap;  // the continue button itself
  engine::Ref<engine::UILabel> lbTitle;  // "Rare Chest" ...
  engine::Ref<engine::GameObject> tapHint;  // "Tap to open!"
  engine::Ref<engine::TweenAlpha> fadeIn;  // the overlay's own entrance
  // The rewards being revealed.
  std::vector<ChestReward> rewards;

  // Shows a chest of `kind` (common 0, rare 1, epic otherwise) with these rewards, closed;
  // the tiles wait hidden and the continue button is hidden and switched off.
  void SetShow(const std::vector<ChestReward>& shown, int kind);
  // The chest opened: the light shows and the rewards start flying out.
  void OpenChest();
  // The continue button: credits the rewards, refreshes the main menu's armory badge when a
  // main menu is there, and hides the overlay.
  void Continue();

  // The chest showing now, or null.
  ChestAnimate* shownChest() const;
  // Rewards are still flying out (the continue button is not up yet).
  bool revealing() const;

 private:
  engine::Coroutine ShowItemNow();
  engine::CoroutineHandle reveal_;
  int kind_ = 0;
};

}  // namespace game
