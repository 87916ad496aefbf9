#pragma once
// A reward screen that opens on the shop layer but belongs to a match mode above the menus:
// the victory spin (and the holiday boxes when they come). A mode registers its screen with a
// runtime before that runtime's shop layer is built (the scenes do it next to BuildShopLayer);
// BuildShopLayer then builds every registered screen with the layer, and the layer's first
// frame lets each credit what a screen the app did not live to close still owed the player.
#include <vector>

namespace engine {
class Runtime;
}

namespace game {

class ShopUI;

class ShopRewardScreen {
 public:
  // Builds the screen (hidden) under shop.rewardScreens and sets the shop's opener for it.
  virtual void Create(ShopUI& shop) const = 0;
  // Credits the prizes of a screen that was not closed before the app ended (logged).
  virtual void CreditPendingPrizes() const = 0;

  // Adds `screen` to the runtime's screens, once however often it is registered. The screen
  // must outlive the runtime (a constant of its mode).
  static void Register(engine::Runtime& rt, const ShopRewardScreen& screen);
  // The runtime's screens in the order they were first registered.
  static const std::vector<const ShopRewardScreen*>& Registered(engine::Runtime& rt);

 protected:
  ~ShopRewardScreen() = default;
};

}  // namespace game
