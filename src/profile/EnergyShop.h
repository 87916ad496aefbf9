#pragma once
// What GameData.LoadGame asks of the shop layer, which sits above the profile: the energy
// purchase, opened when a match needs more energy than the player has. The shop layer
// (menus' ShopUI) registers itself here when it becomes its runtime's instance, so
// `instance()` is the same object as ShopUI::instance(), and null while there is none.
#include <functional>

#include "engine/core/Singleton.h"

namespace game {

class EnergyShop {
 public:
  static EnergyShop* instance(engine::Runtime& rt) { return engine::EntryPoint<EnergyShop>(rt); }
  static EnergyShop* instance() { return engine::EntryPoint<EnergyShop>(); }

  // The energy purchase, with what to run after energy was bought (may be empty).
  virtual void OpenShopEnergy(std::function<void()> onSuccess) = 0;

 protected:
  ~EnergyShop() = default;
};

}  // namespace game
