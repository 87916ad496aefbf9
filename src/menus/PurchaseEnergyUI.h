#pragma once
// The energy purchase overlay of the shop layer: three offers, and what to do once energy
// was bought (the match start that the energy gate stopped).
//
//   Buy6Energy    2500 gold      -> +6 energy
//   Buy15Energy   a rewarded video that was shown and closed -> +15 energy ("reward_energy")
//   Buy30Energy   100 diamonds   -> +30 energy
//
// A paid offer the player cannot afford takes nothing, flashes the matching counter of the
// currency bar and leaves the panel open; a video that cannot be shown gives nothing. After
// energy was granted (capped by the profile) the success action runs once, is forgotten, and
// the panel closes.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class UILabel;
class UITweener;
}  // namespace engine

namespace game {

class ShopUI;

class PurchaseEnergyUI : public engine::Component {
 public:
  static constexpr int kGoldOfferPrice = 2500;
  static constexpr int kGoldOfferEnergy = 6;
  static constexpr int kVideoOfferEnergy = 15;
  static constexpr int kDiamondOfferPrice = 100;
  static constexpr int kDiamondOfferEnergy = 30;

  // What to run after energy was bought; empty: nothing.
  std::function<void()> onPurchaseSuccess;
  engine::Ref<ShopUI> controller;  // for the counter flash
  engine::Ref<engine::UILabel> lbEnergy;  // "Energy: 2/60"
  engine::Ref<engine::UILabel> lbMessage;  // why the panel is up
  std::vector<engine::Ref<engine::UITweener>> entrance;  // played each time it shows

  void SetOnPurchaseSuccess(std::function<void()> action);
  void Buy6Energy();
  void Buy15Energy();
  void Buy30Energy();
  void Close();

  void OnEnable() override;
  void Start() override;

 private:
  // Adds the energy, runs and forgets the success action, closes the panel.
  // Takes the price (gold or diamonds; 0 for the video) and adds the energy in one preferences
  // transaction, then closes and runs the waiting action.
  void Grant(int energy, std::int64_t goldPrice = 0, std::int64_t diamondPrice = 0);
  void ShowEnergy();
};

}  // namespace game
