#pragma once
// One pack button of the shop panel: a gold pack bought with diamonds, or a diamond pack
// bought through the store. The panel fills it from its pack text each time it shows.
//
// ClickBuy: a gold pack takes its price in diamonds and gives its gold in one preferences
// transaction (when the diamonds are short, the diamond counter flashes and nothing changes);
// a second tap within kDoubleTapSeconds is the same tap and buys nothing more. A diamond pack
// starts the store purchase of its product id and credits nothing itself: the diamonds come
// when the store confirms it (InAppPurchaseManager).
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class ShopUI;

enum class Purchase_Type { Gold = 0, Diamond = 1 };

class PurchaseItem : public engine::Component {
 public:
  static constexpr double kDoubleTapSeconds = 0.4;
  static constexpr float kIconScale = 5;

  std::string sku;
  int amount = 0;
  int intPrice = 0;  // diamonds (gold packs)
  float floatPrice = 0;  // dollars (diamond packs)
  Purchase_Type pType = Purchase_Type::Gold;

  engine::Ref<engine::UISprite> sprCoin;
  engine::Ref<engine::UILabel> lbPrice, lbAmount;
  engine::Ref<ShopUI> controller;

  void SetItemPurchaseGold(int amount, int price, const std::string& productId, int position);
  void SetItemPurchaseDiamond(int amount, float price, const std::string& productId, int position);
  void ClickBuy();

  // "$" and the price in its shortest decimal form ("$0.99", "$20").
  static std::string DollarText(float price);

 private:
  void SetIcon(const char* prefix, int position);
  double lastBuy_ = -1;
};

}  // namespace game
