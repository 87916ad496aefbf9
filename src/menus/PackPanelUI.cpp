/*
 * Carries one offer panel from showing to purchase. OnEnable resets the message, entrance and
 * price; BuyPack checks inventory room and passes `sku` on; the grant event subscribed in Start
 * closes the panel. BuyPack itself credits nothing.
 */
#include "menus/PackPanelUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UILabel.h"
#include "menus/PanelsController.h"
#include "menus/ShopServices.h"
#include "menus/ShopStyle.h"
#include "profile/GameData.h"
#include "profile/InventorySystem.h"
#include "services/IapCatalogue.h"
#include "services/InAppPurchaseManager.h"
#include "services/LocalStore.h"

namespace game {

using namespace engine;

void PackPanelUI::Start() {
  if (InAppPurchaseManager* iap = InAppPurchaseManager::instance(runtime())) {
    iap->onPurchaseGranted.Subscribe(this, [this](const std::string& product) {
      // The event reports every granted product, so other packs are filtered out, and a panel
      // already closed does not pull the player back to the main menu.
      if (product == sku && gameObject().activeSelf()) OnGranted();
    });
  }
}

void PackPanelUI::OnEnable() {
  Say("");
  ShopStyle::PlayFromStart(entrance);
  if (lbPrice) {
    std::string price = LocalStore::ListedPrice(sku);
    lbPrice->SetText(price.empty() ? std::string("Buy") : price);
  }
}

void PackPanelUI::Say(const std::string& text) {
  if (!lbMessage) return;
  lbMessage->SetText(text);
  lbMessage->gameObject().SetActive(!text.empty());
}

void PackPanelUI::BuyPack() {
  if (GameData* data = GameData::instance()) data->PlayClickButtonSound();
  const IapProduct* product = IapCatalogue::Find(sku);
  const int items = product ? static_cast<int>(product->items.size()) : 0;
  // Filling the last slot is allowed: a pack of 3 items is refused only when fewer than 3 slots
  // are free. A sku the catalogue does not know counts as 0 items and skips this check.
  if (items > 0 && InventorySystem::GetInventorySize() + items > InventorySystem::MaxInventorySize) {
    Log::Info("pack: {} refused before the store was asked: the inventory has no room for {} items", sku, items);
    Say(kInventoryFullText);
    return;
  }
  Say("");
  ShopServices::BuyProduct(sku);
}

void PackPanelUI::OnGranted() {
  Close();
  if (PanelsController* panels = PanelsController::Instance()) panels->ShowOutMenu();
}

void PackPanelUI::Close() { gameObject().SetActive(false); }

}  // namespace game
