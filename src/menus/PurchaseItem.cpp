/*
 * Fills one pack button and carries out its purchase. The two setters store the pack's numbers and
 * kind in the same fields and draw them, so a later call turns the button into another pack.
 * ClickBuy then acts on what the last setter stored: a diamond pack goes to the store by its id, a
 * gold pack is paid from the profile on the spot.
 */
#include "menus/PurchaseItem.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/ShopServices.h"
#include "menus/ShopUI.h"
#include "profile/GameData.h"
#include "profile/PlayerData.h"

namespace game {

using namespace engine;

std::string PurchaseItem::DollarText(float price) {
  // The fewest decimals that read back as the same float: 0.99 stays "0.99", 20 is "20".
  char text[48];
  // For 0.99 the tries are "1", "1.0" and "0.99"; the third reads back as the same float and ends
  // the loop. A price that no try matches keeps its six decimals.
  for (int decimals = 0; decimals <= 6; ++decimals) {
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(price));
    if (std::strtof(text, nullptr) == price) break;
  }
  return std::string("$") + text;
}

void PurchaseItem::SetIcon(const char* prefix, int position) {
  UISprite* icon = sprCoin.get();
  if (!icon) return;
  // Pack positions count from 0 and the art names from 1: position 0 takes the name ending in 1,
  // position 4 the one ending in 5.
  if (position >= 0 && position <= 4) {
    icon->SetSpriteName(std::string(prefix) + std::to_string(position + 1));
    icon->gameObject().SetActive(true);
  } else {
    icon->SetSpriteName("");
  }
  // The first (smallest) pack sits lower, under its price tag's shadow.
  icon->transform().SetLocalPosition({0, position == 0 ? -35.f : 0.f, 0});
  // The art is drawn at a fifth of the size it shows at (an icon the art lacks keeps the size
  // the scene gave it).
  if (const Sprite* art = icon->sprite()) icon->SetSize(art->size.x * kIconScale, art->size.y * kIconScale);
}

void PurchaseItem::SetItemPurchaseGold(int newAmount, int price, const std::string& productId, int position) {
  pType = Purchase_Type::Gold;
  amount = newAmount;
  intPrice = price;
  sku = productId;
  SetIcon("ui_shop_icon_gold_pack_", position);
  if (lbPrice) lbPrice->SetText(std::to_string(price));
  if (lbAmount) lbAmount->SetText("+" + std::to_string(newAmount));
}

void PurchaseItem::SetItemPurchaseDiamond(int newAmount, float price, const std::string& productId, int position) {
  pType = Purchase_Type::Diamond;
  amount = newAmount;
  floatPrice = price;
  sku = productId;
  SetIcon("ui_shop_icon_diamon_pack_", position);
  if (lbPrice) lbPrice->SetText(DollarText(price));
  if (lbAmount) lbAmount->SetText("+" + std::to_string(newAmount));
}

void PurchaseItem::ClickBuy() {
  if (GameData* data = GameData::instance()) data->PlayClickButtonSound();
  if (pType == Purchase_Type::Diamond) {
    ShopServices::BuyProduct(sku);
    return;
  }
  const double now = runtime().time().unscaledTimeAsDouble();
  if (lastBuy_ >= 0 && now - lastBuy_ < kDoubleTapSeconds) return;  // the same tap, twice
  bool enough = controller ? controller->CheckEnoughDiamond(intPrice) : PlayerData::Diamond() >= intPrice;
  if (!enough) return;
  // Noted only once the diamonds suffice, so a refused tap does not hold back the next one. The
  // initial -1 lets the first purchase through.
  lastBuy_ = now;
  Preferences::Transaction tx(runtime().prefs());
  PlayerData::SetDiamond(SaturatingSub(PlayerData::Diamond(), static_cast<std::int64_t>(intPrice)));
  PlayerData::SetCoin(SaturatingAdd(PlayerData::Coin(), static_cast<std::int64_t>(amount)));
  tx.Commit();
  Log::Info("shop: gold pack {} bought: +{} gold for {} diamonds", sku, amount, intPrice);
}

}  // namespace game
