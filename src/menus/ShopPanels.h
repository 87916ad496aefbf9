#pragma once
// Builds the shop layer's shop panel (PurchasePanelUI with its four tabs and pack buttons) and
// the four offer pack panels (PackPanelUI), wired as an editor would have saved them. Called
// by BuildShopLayer inside its batch.
//
// Object paths (for scripts):
//   ShopLayer/Shop/Window/Tabs/{Chest,Coin,Diamond,Free}      the tab buttons
//   ShopLayer/Shop/Window/Close
//   ShopLayer/Shop/Window/Chests/{Common,Rare,Epic}/{Buy,Free,Time}
//   ShopLayer/Shop/Window/Coins/Pack<k>/Buy, ShopLayer/Shop/Window/Diamonds/Pack<k>/Buy  (k 0..4)
//   ShopLayer/Shop/Window/Free/{Gold,Diamond}/{Watch,Left}
//   ShopLayer/Packs/{StarterPack,FirstTimePack,XmasPack,AngelVsDemonPack}/Window/{Buy,Close,Message}
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class ShopUI;
class PurchasePanelUI;

inline constexpr int kShopPanelDepth = 230;
inline constexpr int kPackPanelDepth = 240;

// The gold and diamond packs of the shop ("price:amount:id"): gold packs cost whole diamonds,
// diamond packs name the store's products and the diamonds those grant.
const std::vector<std::string>& DefaultCoinPurchase();
const std::vector<std::string>& DefaultDiamondPurchase();

PurchasePanelUI* BuildPurchasePanel(engine::GameObject& root, ShopUI& shop);
void BuildPackPanels(engine::GameObject& root, ShopUI& shop);

}  // namespace game
