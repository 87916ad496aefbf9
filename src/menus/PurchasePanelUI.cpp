/*
 * Runs the shop panel: it turns pack texts into buttons, switches tabs, pays for chests and hands
 * out free chests and video rewards. Enabling the panel fills the pack buttons and video counts,
 * while the chest rows follow the shop's timer event once Start has subscribed. Each spending path
 * first checks its condition, then changes the profile inside one preferences transaction and
 * refreshes its display where that shows the change. The two video offers and the free common
 * chest share videoPending_, so one waiting video holds back all three.
 */
#include "menus/PurchasePanelUI.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/PurchaseItem.h"
#include "menus/ShopServices.h"
#include "menus/ShopStyle.h"
#include "menus/ShopUI.h"
#include "profile/FreeOpenChestCounter.h"
#include "profile/GameData.h"
#include "profile/GameUtils.h"
#include "profile/PlayerData.h"

namespace game {

using namespace engine;

namespace {
void Click() {
  if (GameData* data = GameData::instance()) data->PlayClickButtonSound();
}
// A decimal number with '.' whatever the locale says.
bool ParseDecimal(const std::string& text, float& out) {
  std::istringstream in(text);
  // A new stream takes the global locale; under one with a decimal comma "0.99" would not read as
  // a whole.
  in.imbue(std::locale::classic());
  in >> out;
  // The number must use up the whole text: "0.99" reaches the end, "0.99$" stops at the sign and
  // is refused.
  return !in.fail() && in.eof();
}
}  // namespace

// Splits at the first two colons: "80:5000:pack_a" gives price "80", amount 5000 and id "pack_a".
// A further colon stays in the id. The price is only checked for being non-empty, as gold packs
// read it as an integer and diamond packs as a decimal. On false the outputs may already be partly
// written, so callers must not use them.
bool PurchasePanelUI::ParsePack(const std::string& text, std::string& price, int& amount, std::string& id) {
  std::size_t a = text.find(':');
  if (a == std::string::npos) return false;
  std::size_t b = text.find(':', a + 1);
  if (b == std::string::npos) return false;
  price = text.substr(0, a);
  std::string amountText = text.substr(a + 1, b - a - 1);
  id = text.substr(b + 1);
  // from_chars takes no leading space or plus sign and reports a number too large for int;
  // comparing p with the end refuses trailing characters such as "50a".
  auto [p, ec] = std::from_chars(amountText.data(), amountText.data() + amountText.size(), amount);
  return ec == std::errc() && p == amountText.data() + amountText.size() && !price.empty() && !id.empty();
}

std::string PurchasePanelUI::ChestTimeText(std::int64_t ticksLeft) {
  if (ticksLeft <= 0) return "Free Chest Ready!";
  return "Free chest in: " + GameUtils::FormatTimeLeft(ticksLeft);
}

void PurchasePanelUI::Start() {
  // The event keeps the rows current from here on; the direct call after it fills them at once
  // instead of waiting for the first event.
  if (ShopUI* shop = controller.get()) {
    shop->onChestTimeLeft.Subscribe(this,
                                    [this](std::int64_t c, std::int64_t r, std::int64_t e) { ShowTimeChest(c, r, e); });
  }
  ShowTimeChest(FreeOpenChestCounter::GetTimeLeftChest(0), FreeOpenChestCounter::GetTimeLeftChest(1),
                FreeOpenChestCounter::GetTimeLeftChest(2));
}

void PurchasePanelUI::OnEnable() {
  Fill();
  ShopStyle::PlayFromStart(entrance);
}

void PurchasePanelUI::Fill() {
  // Texts and buttons pair up by index, and the shorter list sets the end. The index is also the
  // icon position, so the order of the texts picks the art. A text that does not read is logged
  // and skipped, and its button keeps what it showed before.
  for (std::size_t k = 0; k < coinPurchase.size() && k < coinItems.size(); ++k) {
    std::string price, id;
    int amount = 0, diamonds = 0;
    if (!ParsePack(coinPurchase[k], price, amount, id) ||
        std::from_chars(price.data(), price.data() + price.size(), diamonds).ec != std::errc()) {
      Log::Error("shop: gold pack text \"{}\" does not read", coinPurchase[k]);
      continue;
    }
    if (PurchaseItem* item = coinItems[k].get()) item->SetItemPurchaseGold(amount, diamonds, id, static_cast<int>(k));
  }
  for (std::size_t k = 0; k < diamondPurchase.size() && k < diamondItems.size(); ++k) {
    std::string price, id;
    int amount = 0;
    float dollars = 0;
    if (!ParsePack(diamondPurchase[k], price, amount, id) || !ParseDecimal(price, dollars)) {
      Log::Error("shop: diamond pack text \"{}\" does not read", diamondPurchase[k]);
      continue;
    }
    if (PurchaseItem* item = diamondItems[k].get())
      item->SetItemPurchaseDiamond(amount, dollars, id, static_cast<int>(k));
  }
  ShowNumVideoLeft();
}

void PurchasePanelUI::SetPanel(int tab) {
  if (tab < kTabChest || tab > kTabFree) return;
  tab_ = tab;
  // Both arrays follow the order of the kTab constants, since the loop index is compared with the
  // tab number. A new tab needs an entry in each, a larger loop bound and a new upper limit in the
  // check above.
  const Ref<GameObject>* groups[] = {&GroupChest, &GroupCoin, &GroupDiamond, &GroupFreeReward};
  const Ref<UISprite>* tabs[] = {&sprChest, &sprCoin, &sprDiamond, &sprFree};
  for (int i = 0; i < 4; ++i) {
    if (GameObject* g = groups[i]->get()) g->SetActive(i == tab);
    if (UISprite* s = tabs[i]->get()) s->SetSpriteName(i == tab ? "ui_shop_tab_select" : "ui_shop_tab_unselect");
  }
}

void PurchasePanelUI::BackToMenu() {
  Click();
  gameObject().SetActive(false);
}

void PurchasePanelUI::ShowNumVideoLeft() {
  if (lbNumVideoCoin) lbNumVideoCoin->SetText("Today's left: " + std::to_string(PlayerData::NumVideoCoinLeft()));
  if (lbNumVideoDiamond)
    lbNumVideoDiamond->SetText("Today's left: " + std::to_string(PlayerData::NumVideoDiamondLeft()));
}

void PurchasePanelUI::WatchVideoGetCoin() { WatchVideo(true); }
void PurchasePanelUI::WathVideoGetDiamond() { WatchVideo(false); }

void PurchasePanelUI::WatchVideo(bool gold) {
  Click();
  auto left = [gold] { return gold ? PlayerData::NumVideoCoinLeft() : PlayerData::NumVideoDiamondLeft(); };
  if (left() <= 0 || videoPending_) return;
  Ref<PurchasePanelUI> self(this);
  auto finish = [self, gold, left] {
    if (self) self->videoPending_ = false;
    // Counted again at the reward: the count may have been used up meanwhile.
    if (left() <= 0) return;
    {
      // Reached through Runtime::Current() and not through the component, because the reward is
      // still paid when the panel is gone by the time the video ends.
      Preferences::Transaction tx(Runtime::Current().prefs());
      if (gold) {
        PlayerData::SetCoin(SaturatingAdd(PlayerData::Coin(), static_cast<std::int64_t>(kVideoGold)));
        PlayerData::SetNumVideoCoinLeft(left() - 1);
      } else {
        PlayerData::SetDiamond(SaturatingAdd(PlayerData::Diamond(), static_cast<std::int64_t>(kVideoDiamonds)));
        PlayerData::SetNumVideoDiamondLeft(left() - 1);
      }
      tx.Commit();
    }
    if (self) self->ShowNumVideoLeft();
    ShopServices::LogGameEvent(gold ? "reward_morecoin" : "reward_morediamond");
  };
  auto failed = [self] {
    if (self) self->videoPending_ = false;
  };
  // Stays false when the call reports that no video was started, so the player can try again at
  // once.
  videoPending_ = ShopServices::ShowRewarAdsVant(finish, failed);
}

// ---- chest tab ----

void PurchasePanelUI::BuyChest(int kind, std::int64_t price, bool gold) {
  Click();
  ShopUI* shop = controller.get();
  if (!shop) return;
  // The shop's check comes before the transaction: when the currency is short, nothing is written
  // and no chest opens.
  if (!(gold ? shop->CheckEnoughCoin(price) : shop->CheckEnoughDiamond(price))) return;
  // The price and the rolled rewards are stored together: OpenChest keeps them until they are
  // credited, so a crash after paying never loses the chest.
  Preferences::Transaction tx(runtime().prefs());
  if (gold)
    PlayerData::SetCoin(SaturatingSub(PlayerData::Coin(), price));
  else
    PlayerData::SetDiamond(SaturatingSub(PlayerData::Diamond(), price));
  shop->OpenChest(kind);
  tx.Commit();
}

void PurchasePanelUI::BuyCommonChest() { BuyChest(0, kCommonChestGold, true); }
void PurchasePanelUI::BuyRareChest() { BuyChest(1, kRareChestDiamonds, false); }
void PurchasePanelUI::BuyEpicChest() { BuyChest(2, kEpicChestDiamonds, false); }

void PurchasePanelUI::FreeChest(int kind) {
  ShopUI* shop = controller.get();
  // The buttons refresh once a second: one still showing may belong to a chest just opened.
  if (!shop || FreeOpenChestCounter::GetTimeLeftChest(kind) > 0) return;
  // Restarting the timer and opening the chest belong together: stored apart, an interruption
  // could leave a restarted timer without its chest, or a chest whose timer still reads as over.
  Preferences::Transaction tx(runtime().prefs());
  FreeOpenChestCounter::SetNewTimeChest(kind);
  shop->OpenChest(kind);
  tx.Commit();
  // Shows the restarted timer right away, so the free button does not linger until the next timer
  // event.
  ShowTimeChest(FreeOpenChestCounter::GetTimeLeftChest(0), FreeOpenChestCounter::GetTimeLeftChest(1),
                FreeOpenChestCounter::GetTimeLeftChest(2));
}

void PurchasePanelUI::FreeOpenCommonChest() {
  Click();
  // Checked before the video so that nobody watches one for a chest that is not ready; FreeChest
  // checks the timer again afterwards.
  if (FreeOpenChestCounter::GetTimeLeftChest(0) > 0 || videoPending_) return;
  Ref<PurchasePanelUI> self(this);
  videoPending_ = ShopServices::ShowRewarAdsVant(
      [self] {
        if (!self) return;
        self->videoPending_ = false;
        self->FreeChest(0);
      },
      [self] {
        if (self) self->videoPending_ = false;
      });
}

void PurchasePanelUI::FreeOpenRareChest() {
  Click();
  FreeChest(1);
}

void PurchasePanelUI::FreeOpenEpicChest() {
  Click();
  FreeChest(2);
}

void PurchasePanelUI::ShowTimeChest(std::int64_t commonLeft, std::int64_t rareLeft, std::int64_t epicLeft) {
  // One row per chest kind. The references point at the panel's own fields, so a single loop
  // serves all three kinds.
  struct Row {
    std::int64_t left;
    Ref<UILabel>& label;
    Ref<GameObject>& buy;
    Ref<GameObject>& free;
  };
  Row rows[] = {{commonLeft, lbCommonTime, btnCommonBuy, btnCommonFree},
                {rareLeft, lbRareTime, btnRareBuy, btnRareFree},
                {epicLeft, lbEpicTime, btnEpicBuy, btnEpicFree}};
  for (Row& r : rows) {
    // Exactly one of the two buttons is active: with time left the buy button stands beside the
    // countdown, and at 0 or below the free button takes its place.
    if (GameObject* b = r.buy.get()) b->SetActive(r.left > 0);
    if (GameObject* f = r.free.get()) f->SetActive(r.left <= 0);
    if (UILabel* l = r.label.get()) l->SetText(ChestTimeText(r.left));
  }
}

}  // namespace game
