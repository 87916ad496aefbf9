/*
 * Sells energy for gold, diamonds or a watched video. The three Buy methods all end in Grant,
 * which updates the balances, closes the panel and then runs the stored success action. That
 * action also selects the message in OnEnable, so it has to be set before the panel is activated
 * for the text to match.
 */
#include "menus/PurchaseEnergyUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/prefs/Preferences.h"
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
    // A hidden panel can skip the update because OnEnable reads the energy again.
    if (isActiveAndEnabled()) ShowEnergy();
  });
}

void PurchaseEnergyUI::OnEnable() {
  ShowEnergy();
  if (lbMessage)
    lbMessage->SetText(onPurchaseSuccess ? "Not enough energy to play. Refill now!"
                                         : "Get more energy for your battles!");
  ShopStyle::PlayFromStart(entrance);
}

void PurchaseEnergyUI::ShowEnergy() {
  if (lbEnergy)
    lbEnergy->SetText("Energy: " + std::to_string(PlayerData::Energy()) + "/" +
                      std::to_string(PlayerData::MaxEnergy()));
}

// Does not check the balance itself; the Buy methods do that first. A price of 0 leaves that
// currency unwritten.
void PurchaseEnergyUI::Grant(int energy, std::int64_t goldPrice, std::int64_t diamondPrice) {
  {
    // Payment and energy are committed together, and the block ends before the action runs, so the
    // action sees the new balances.
    engine::Preferences::Transaction tx(runtime().prefs());
    if (goldPrice != 0) PlayerData::SetCoin(engine::SaturatingSub(PlayerData::Coin(), goldPrice));
    if (diamondPrice != 0) PlayerData::SetDiamond(engine::SaturatingSub(PlayerData::Diamond(), diamondPrice));
    PlayerData::SetEnergy(engine::SaturatingAdd(PlayerData::Energy(), energy));
    tx.Commit();
  }
  // Taken out first: the action may load a scene or open this panel again.
  std::function<void()> action = std::move(onPurchaseSuccess);
  // A moved-from std::function has no guaranteed state, so it is cleared explicitly to keep the
  // action from running for a later purchase.
  onPurchaseSuccess = nullptr;
  Close();
  if (action) action();
}

void PurchaseEnergyUI::Buy6Energy() {
  Click();
  // Without a controller a plain comparison decides, and a balance equal to the price is enough.
  bool enough = controller ? controller->CheckEnoughCoin(kGoldOfferPrice) : PlayerData::Coin() >= kGoldOfferPrice;
  if (!enough) return;
  Grant(kGoldOfferEnergy, kGoldOfferPrice, 0);
}

void PurchaseEnergyUI::Buy30Energy() {
  Click();
  bool enough =
      controller ? controller->CheckEnoughDiamond(kDiamondOfferPrice) : PlayerData::Diamond() >= kDiamondOfferPrice;
  if (!enough) return;
  Grant(kDiamondOfferEnergy, 0, kDiamondOfferPrice);
}

void PurchaseEnergyUI::Buy15Energy() {
  Click();
  // The video can finish after this panel is destroyed; the captured Ref then tests false, where a
  // raw `this` would dangle.
  Ref<PurchaseEnergyUI> self(this);
  ShopServices::ShowRewarAdsVant([self] {
    if (!self) return;
    self->Grant(kVideoOfferEnergy);
    ShopServices::LogGameEvent("reward_energy");
  });
}

void PurchaseEnergyUI::Close() { gameObject().SetActive(false); }

}  // namespace game
