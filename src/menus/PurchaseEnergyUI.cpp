/*
 * Sells energy through two paid offers and one video, all of which end in Grant. A paid offer
 * checks the balance, takes the price and then grants; the video grants from its callback. The
 * stored success action also picks the message on opening, so it must be set before the panel is
 * activated.
 */
#include "menus/PurchaseEnergyUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "menus/ShopServices.h"
#include "menus/ShopStyle.h"
#include "menus/ShopUI.h"
#include "profile/GameData.h"
#include "profile/PlayerData.h"

namespace game {

using namespace engine;

namespace {
void Click() {
  if (GameData* data = GameData::instance()) data->PlayClickButtonSound();
}
}  // namespace

void PurchaseEnergyUI::SetOnPurchaseSuccess(std::function<void()> action) { onPurchaseSuccess = std::move(action); }

void PurchaseEnergyUI::Start() {
  PlayerData::OnEnergyChange().Subscribe(this, [this](int, int) {
    // Changes that arrive while the overlay is hidden are skipped, because OnEnable rewrites the
    // label anyway.
    if (isActiveAndEnabled()) ShowEnergy();
  });
}

void PurchaseEnergyUI::OnEnable() {
  ShowEnergy();
  if (lbMessage)
    lbMessage->SetText(onPurchaseSuccess ? "Not enough energy to play. Refill now!" : "Get more energy for your battles!");
  ShopStyle::PlayFromStart(entrance);
}

void PurchaseEnergyUI::ShowEnergy() {
  if (lbEnergy)
    lbEnergy->SetText("Energy: " + std::to_string(PlayerData::Energy()) + "/" + std::to_string(PlayerData::MaxEnergy()));
}

void PurchaseEnergyUI::Grant(int energy) {
  PlayerData::SetEnergy(PlayerData::Energy() + energy);
  // Taken out first: the action may load a scene or open this panel again.
  std::function<void()> action = std::move(onPurchaseSuccess);
  onPurchaseSuccess = nullptr;
  // Closing comes before the action, so an action that opens this panel again is not undone.
  Close();
  if (action) action();
}

void PurchaseEnergyUI::Buy6Energy() {
  Click();
  // Without a controller the balance is compared here, and an exact match passes: 2500 gold buys
  // the offer and leaves 0.
  bool enough = controller ? controller->CheckEnoughCoin(kGoldOfferPrice) : PlayerData::Coin() >= kGoldOfferPrice;
  if (!enough) return;
  PlayerData::SetCoin(PlayerData::Coin() - kGoldOfferPrice);
  Grant(kGoldOfferEnergy);
}

void PurchaseEnergyUI::Buy30Energy() {
  Click();
  bool enough =
      controller ? controller->CheckEnoughDiamond(kDiamondOfferPrice) : PlayerData::Diamond() >= kDiamondOfferPrice;
  if (!enough) return;
  PlayerData::SetDiamond(PlayerData::Diamond() - kDiamondOfferPrice);
  Grant(kDiamondOfferEnergy);
}

void PurchaseEnergyUI::Buy15Energy() {
  Click();
  Ref<PurchaseEnergyUI> self(this);
  ShopServices::ShowRewarAdsVant([self] {
    if (!self) return;
    self->Grant(kVideoOfferEnergy);
    ShopServices::LogGameEvent("reward_energy");
  });
}

void PurchaseEnergyUI::Close() { gameObject().SetActive(false); }

}  // namespace game
