#pragma once
// The forge's result screen, over the armory: the three consumed items pop in one after the
// other and fly into the forge, then the new item, the title and the continue button pop in.
// It looks the same for a success and a failure: the new item's rank shows which it was.
//
// The tiles are display-only and show copies of the items taken before the forge removed them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "profile/InventoryItem.h"

namespace engine {
class TweenPosition;
class TweenScale;
}  // namespace engine

namespace game {

class ArmorySlot;
class ArmoryUI;

class CraftCongratsUI : public engine::Component {
 public:
  static constexpr float kPopGap = 0.08f;  // seconds between two input tiles popping in
  static constexpr float kBeforeFly = 0.3f;

  struct InputSlot {
    engine::Ref<ArmorySlot> slot;
    engine::Ref<engine::TweenScale> pop;
    engine::Ref<engine::TweenPosition> fly;
  };
  std::vector<InputSlot> inputSlots;
  engine::Ref<ArmorySlot> outputSlot;
  engine::Ref<engine::TweenScale> outputPop;
  engine::Ref<engine::TweenScale> title, continueButton;
  engine::Ref<ArmoryUI> controller;

  void ShowPanel(const std::vector<InventoryItem>& consumed, const InventoryItem& result, ArmoryUI* armory);
  void Continue();
  // Hides the consumed items and pops the new one in (the end of their flight).
  void HideOldItems();
  // The new item is on show (the sequence has ended).
  bool resultShown() const { return resultShown_; }

 private:
  engine::Coroutine ShowAnimate();
  bool resultShown_ = false;
};

}  // namespace game
