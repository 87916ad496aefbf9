/*
 * Decides the next tap from which panels are active and from the profile, one move per call, so a
 * purchase spreads over several calls. HandleEnergyShort only sets wantDiamonds_ and closes its
 * window; later HandleOffers calls open the shop, pick the diamond tab and tap Buy. The purchase
 * manager's events clear that wish and fill bought_, which Decorate writes into a match line and
 * empties.
 */
#include "modes/ShopAutoplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "menus/PurchaseEnergyUI.h"
#include "menus/TodayDealUI.h"
#include "profile/InventorySystem.h"
#include "profile/PlayerData.h"
#include "services/InAppPurchaseManager.h"
#include "services/LocalProviderModes.h"

namespace game {

namespace {
bool ActiveAt(engine::Runtime& rt, const char* path) {
  engine::GameObject* go = rt.Find(path);
  return go && go->activeInHierarchy();
}
const char* const kPackPanels[] = {"ShopLayer/Packs/StarterPack", "ShopLayer/Packs/FirstTimePack",
                                   "ShopLayer/Packs/XmasPack", "ShopLayer/Packs/AngelVsDemonPack"};
}  // namespace

bool ShopAutoplay::spending(engine::Runtime& rt) const { return rt.Service<LocalProviderModes>().storeGiven; }

void ShopAutoplay::Listen(engine::Runtime& rt) {
  if (listening_) return;
  InAppPurchaseManager* iap = InAppPurchaseManager::instance(rt);
  // Without a manager listening_ stays false, so a later call tries again; once subscribed,
  // repeated calls add no second handler.
  if (!iap) return;
  listening_ = true;
  iap->onPurchaseGranted.Subscribe([this](const std::string& product) {
    bought_.push_back(product);
    if (product == kDiamondPack) wantDiamonds_ = false;
  });
  iap->onPurchaseFailed.Subscribe([this](const std::string& product, PurchaseFailureReason) {
    if (product != kDiamondPack) return;
    // Dropping the wish lets HandleOffers close the shop instead of tapping Buy again, and
    // storeRefused_ keeps HandleEnergyShort off the diamond route until NewDay.
    wantDiamonds_ = false;
    storeRefused_ = true;
  });
  iap->onPurchaseDeferred.Subscribe([this](const std::string& product) {
    if (product != kDiamondPack) return;
    wantDiamonds_ = false;
    storeRefused_ = true;  // it comes at a later start; today the bot waits
  });
}

bool ShopAutoplay::WantsDeal(engine::Runtime&) const {
  const DealRecord deal = TodayDealUI::LastDealDate();
  if (deal.IsDealPurchased()) return false;
  // The deal brings an outfit and a bow, so two free places are needed; with one left it is
  // declined.
  if (InventorySystem::GetInventorySize() + 2 > InventorySystem::MaxInventorySize) return false;
  const int price = TodayDealUI::PriceOf(deal.OutfitID, deal.BowID);
  // A spending player buys its energy with diamonds: the gold is free for the deal.
  return price > 0 && PlayerData::Coin() >= price;
}

bool ShopAutoplay::HandleOffers(engine::Runtime& rt) {
  const bool spends = spending(rt);
  if (spends) Listen(rt);
  // The store's sheet answers by itself in a headless run.
  if (ActiveAt(rt, "LocalStore/Sheet")) return true;
  // A tap alone proves no purchase, so the deal is listed only once its record says purchased.
  if (dealTapped_ && TodayDealUI::IsDealPurchased()) {
    bought_.push_back(kDealName);
    dealTapped_ = false;
  }
  if (ActiveAt(rt, "MenuUI/Overlays/TodayDeal")) {
    // Always the same target until it is tapped: the driver looks before each new one.
    if (spends && WantsDeal(rt)) {
      if (tap("MenuUI/Overlays/TodayDeal/Window/Buy/Button")) dealTapped_ = true;
      return true;
    }
    tap("MenuUI/Overlays/TodayDeal/Window/Close");
    return true;
  }
  for (const char* pack : kPackPanels) {
    if (!ActiveAt(rt, pack)) continue;
    // A spending player buys the pack it is offered (once: the panel closes when granted).
    InAppPurchaseManager* iap = InAppPurchaseManager::instance(rt);
    // While the store is still working, the panel is neither tapped again nor closed.
    if (spends && iap && iap->purchaseInFlight()) return true;
    if (spends && iap && !packTapped_) {
      packTapped_ = tap((std::string(pack) + "/Window/Buy").c_str());
      return true;
    }
    // Reached by a player who does not spend, or when Buy was tapped, nothing is in flight and the
    // panel is still up. Clearing the flag lets the next pack be tried.
    packTapped_ = false;
    tap((std::string(pack) + "/Window/Close").c_str());
    return true;
  }
  if (ActiveAt(rt, "ShopLayer/Shop")) {
    InAppPurchaseManager* iap = InAppPurchaseManager::instance(rt);
    if (spends && wantDiamonds_ && iap) {
      if (iap->purchaseInFlight()) return true;
      if (!ActiveAt(rt, "ShopLayer/Shop/Window/Diamonds")) {
        tap("ShopLayer/Shop/Window/Tabs/Diamond");
        return true;
      }
      tap("ShopLayer/Shop/Window/Diamonds/Pack1/Buy");
      return true;
    }
    tap("ShopLayer/Shop/Window/Close");
    return true;
  }
  // No panel is up, but diamonds are still wanted: the plus button starts the route that the shop
  // branch above continues on later calls.
  if (spends && wantDiamonds_) {
    tap("ShopLayer/CurrencyBar/Anchor/Diamond/Plus");
    return true;
  }
  return false;
}

bool ShopAutoplay::HandleMainMenu(engine::Runtime& rt) {
  if (!spending(rt) || !WantsDeal(rt)) return false;
  tap("TodayDealButton");
  return true;
}

bool ShopAutoplay::HandleEnergyShort(engine::Runtime& rt) {
  if (!spending(rt)) return false;
  if (PlayerData::Diamond() >= PurchaseEnergyUI::kDiamondOfferPrice) {
    tap("ShopLayer/EnergyPurchase/Window/Offer30/Buy");
    return true;
  }
  // After a refusal the caller gets false and waits for the day to pass, rather than trying the
  // store over and over.
  if (storeRefused_) return false;
  Listen(rt);
  if (!wantDiamonds_) engine::Log::Info("autoplay: out of energy and diamonds; buying diamonds");
  wantDiamonds_ = true;
  tap("ShopLayer/EnergyPurchase/Window/Close");
  return true;
}

std::string ShopAutoplay::Decorate(engine::Runtime& rt, std::string line) {
  if (!spending(rt) || line.empty() || line.back() != '}') return line;
  std::string list = "[";
  for (std::size_t i = 0; i < bought_.size(); ++i) list += (i ? ",\"" : "\"") + bought_[i] + "\"";
  list += "]";
  bought_.clear();
  // Inserted before the closing brace: {"level":3} becomes
  // {"level":3,"bought":["deal_of_the_day"]}. A line not ending in a brace is returned unchanged
  // above and the list is kept for a later one.
  line.insert(line.size() - 1, ",\"bought\":" + list);
  return line;
}

}  // namespace game
