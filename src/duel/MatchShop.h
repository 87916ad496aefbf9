#pragma once
// What a match (the match base and the player's controls) asks of the shop layer, which sits
// above the duel: the currency bar, the rating prompt at a match's end, and the flash of a
// counter the player cannot afford. The shop layer (menus' ShopUI) registers itself here when
// it becomes its runtime's instance, so `instance()` is the same object as ShopUI::instance(),
// and null while there is none (a duel built on its own plays without one).
#include "engine/core/Singleton.h"
#include "profile/ItemType.h"

namespace game {

class MatchShop {
 public:
  static MatchShop* instance(engine::Runtime& rt) { return engine::EntryPoint<MatchShop>(rt); }
  static MatchShop* instance() { return engine::EntryPoint<MatchShop>(); }

  virtual void ShowCurrenncy(bool show) = 0;
  // Counts a finished match and may open the rating prompt.
  virtual void OpenRateGame() = 0;
  // Flashes the gold (Gold) or diamond (Diamond) counter; other types do nothing.
  virtual void TingTing(ItemType type) = 0;

 protected:
  ~MatchShop() = default;
};

}  // namespace game
