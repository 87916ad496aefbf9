#pragma once
// PLACEHOLDER for the shop layer, to be replaced by the menu work: it holds only the
// singleton and the entry point the catalogue calls (the energy purchase overlay of a match
// start). The real ShopUI brings the currency bar, chests, packs and the energy panel.
#include <functional>

#include "engine/core/Component.h"

namespace game {

class ShopUI : public engine::Component {
 public:
  // The one shop layer of the current runtime, or null.
  static ShopUI* instance();

  // Singleton: a later copy destroys its own object; the first persists across scene loads.
  void Awake() override;

  // Opens the energy purchase overlay; `successAction` is to run after energy was bought.
  // Placeholder: logs that the screen is not built yet and keeps the action.
  void OpenShopEnergy(std::function<void()> successAction);

  // Shows or hides the currency bar (the match base shows it while preparing and at the end).
  // Placeholder: logs once that the bar is not built yet.
  void ShowCurrenncy(bool flag);
  // Counts a played match and may open the rating prompt (every match end). Placeholder: logs
  // once that the prompt is not built yet.
  void OpenRateGame();

  // The success action of the last OpenShopEnergy (the real overlay hands it to its panel).
  std::function<void()> energySuccessAction;
};

}  // namespace game
