#pragma once
// The rating prompt of the shop layer, in two variants chosen by ShopUI.RateGameType:
// 0 a plain request (groupRateNormal), 1 five stars with a reward of 8000 gold
// (groupRate5stars). ShopUI.OpenRateGame decides when it shows.
//
// RateNow marks the game as rated (the prompt never comes back), opens the store page,
// pays the five-star reward once, closes and logs "player_rate_game".
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class UITweener;
}  // namespace engine

namespace game {

class ShopUI;

class RateGameUI : public engine::Component {
 public:
  static constexpr int kFiveStarReward = 8000;

  engine::Ref<ShopUI> controller;
  engine::Ref<engine::GameObject> groupRateNormal;
  engine::Ref<engine::GameObject> groupRate5stars;
  std::vector<engine::Ref<engine::UITweener>> entrance;  // played each time it shows

  void RateNow();
  void Close();

  // Shows the variant of the controller's RateGameType.
  void OnEnable() override;

 private:
  int RateType() const;
};

}  // namespace game
