#pragma once
// Builds the shop layer: a persistent UIRoot "ShopLayer" carrying ShopUI, with the currency
// bar, the chest reveal, the energy purchase, the rating prompt and a place for the victory
// spin and holiday box panels, which the modes registered with the runtime (ShopRewardScreen)
// and are built here with the layer. The first menu scene of a run calls it when
// `ShopUI::instance()` is null; the layer then survives every scene load.
//
// Its panels draw above the scenes' screens (whose panels stay below depth 100) and below
// the overlay pass of advertisements and the loading screen:
//   kRewardScreensDepth  the victory spin and holiday boxes (built under "RewardScreens")
//   kEnergyDepth         the energy purchase
//   kRateDepth           the rating prompt
//   kRevealDepth         the chest reveal
//   kCurrencyDepth       the currency bar, on top so its flashes show over every overlay
//
// Object paths (for scripts): ShopLayer/CurrencyBar/Anchor/{Energy,Coin,Diamond}/{Value,Plus},
// ShopLayer/EnergyPurchase/Window/{Offer6,Offer15,Offer30}/Buy and .../Window/Close,
// ShopLayer/RateGame/Window/{RateNow,Later}, ShopLayer/ChestReveal/Chests/<Kind>Chest/Closed,
// ShopLayer/ChestReveal/Continue, ShopLayer/RewardScreens/VictorySpin/{SpinAgain,Continue}.
namespace engine {
class Runtime;
}

namespace game {

class ShopUI;

inline constexpr int kRewardScreensDepth = 200;
inline constexpr int kEnergyDepth = 250;
inline constexpr int kRateDepth = 260;
inline constexpr int kRevealDepth = 300;
inline constexpr int kCurrencyDepth = 400;

// Builds the layer and returns its ShopUI (the existing one, and nothing new, when the
// runtime already has a shop layer). The components wake once everything is wired.
ShopUI* BuildShopLayer(engine::Runtime& rt);

}  // namespace game
