/*
 * Offers one bow and outfit pair a day for a single gold price. The stored deal record is the
 * source of truth: LoadNewDeal writes it, ShowDeal copies it into the fields and widgets, and
 * BuyDeal marks it as bought. While an unbought deal is on show, a coroutine counts down once a
 * second and swaps in the next pair when the day ends. CheckToLoadNewDeal has to run before the
 * panel is shown for a stale record to be replaced at once.
 */
#include "menus/TodayDealUI.h"

#include "duel/PreviewArcher.h"
#include "duel/Stickman.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/UITweener.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/ArmorySlot.h"
#include "menus/ShopUI.h"
#include "profile/GameData.h"
#include "profile/GameUtils.h"
#include "profile/InventorySystem.h"
#include "profile/PlayerData.h"

namespace game {

using namespace engine;

DealRecord TodayDealUI::LastDealDate() { return PlayerData::ReadLastDealDate(); }
void TodayDealUI::SetLastDealDate(const DealRecord& record) { PlayerData::WriteLastDealDate(record); }

// Cut down to the date, so that any two moments of one day compare as equal.
DateFields TodayDealUI::Today() { return DateFields::FromTicks(engine::DateTicks(GameUtils::GetTicksNow())); }

int TodayDealUI::PriceOf(int outfitId, int bowId) {
  GameData* data = GameData::instance();
  if (!data) return 0;
  const OutfitTemplate* outfit = data->GetStickmanPrefab(outfitId, true);
  const BowTemplate* bow = data->GetBowPrefab(bowId);
  // Summed and multiplied in 64 bits, then capped at the int limit, so large prices cannot wrap to
  // a negative one. A missing template counts as 0: base prices of 300 and none give 300 times
  // kPriceFactor.
  const std::int64_t sum = static_cast<std::int64_t>(outfit ? outfit->BasePrice() : 0) + (bow ? bow->BasePrice() : 0);
  return static_cast<int>(std::min<std::int64_t>(sum * kPriceFactor, std::numeric_limits<int>::max()));
}

void TodayDealUI::CheckToLoadNewDeal() {
  // Strictly later, so a second check on the same day, or a clock set back, keeps the stored deal
  // and its bought mark.
  if (Today().Ticks() > LastDealDate().date.Ticks()) LoadNewDeal();
}

void TodayDealUI::LoadNewDeal() {
  GameData* data = GameData::instance();
  if (!data) {
    Log::Error("deal: no catalogue to draw the day's pair from");
    return;
  }
  const DateFields today = Today();
  // The day's own generator: the same run on the same day draws the same pair.
  RandomGenerator random(runtime().options().seed ^
                         (static_cast<std::uint64_t>(today.Ticks()) * 0x9E3779B97F4A7C15ull));
  // Both draws share one generator, so their order is part of the result. The cap is one rank
  // above the player's best: with a best weapon of rank 2, bows up to rank 3 can come up.
  int bow = data->GetRandomBowIDByRankEqualOrLower(InventorySystem::BestRankWeapon() + 1, false, &random);
  int outfit = data->GetRandomStickmanIDByRankEqualOrLower(InventorySystem::BestRankOutfit() + 1, true, false, &random);
  // Returns before anything is written, so the previous record and fields stay as they were.
  if (bow == GameData::kNoTemplate || outfit == GameData::kNoTemplate) {
    Log::Error("deal: the catalogue has no pair to offer today");
    return;
  }
  BowID = bow;
  OutfitID = outfit;
  DealRecord record;
  record.date = today;
  record.BowID = bow;
  record.OutfitID = outfit;
  record.bought = 0;
  SetLastDealDate(record);
  Log::Info("deal: today's deal is bow {} with outfit {}", bow, outfit);
}

void TodayDealUI::ShowDealPanel() {
  if (GameObject* p = panelToShow.get()) p->SetActive(true);
  ShowDeal();
  if (IsDealPurchased()) {
    if (lbBuy) lbBuy->SetText(kBoughtText);
    StopCountdown();
    return;
  }
  StopCountdown();  // one countdown, however often the panel is shown
  countdown_ = StartCoroutine(Countdown());
}

void TodayDealUI::ShowDeal() {
  const DealRecord record = LastDealDate();
  BowID = record.BowID;
  OutfitID = record.OutfitID;
  Stickman* preview = dummyStickman.get();
  // The preview, the slots and the price are rebuilt only when the pair differs from the one on
  // show or no preview exists. The price is set nowhere else, so BuyDeal relies on this having
  // run.
  if (!preview || preview->ID != OutfitID || preview->HoldingWeaponID() != BowID) {
    if (preview) runtime().Destroy(&preview->gameObject());
    dummyStickman = nullptr;
    if (GameObject* parent = dummy.get()) {
      ArcherLoadout gear{{OutfitID, 0}, {BowID, 0}, {0, 0}};
      dummyStickman = PreviewArcher::Build(runtime(), parent->transform(), gear, kPreviewScale, {0, -35, 0});
    }
    if (ArmorySlot* s = outfitSlot.get()) s->SetItem({-1, ItemType::Outfit, OutfitID, 0}, nullptr);
    if (ArmorySlot* s = bowSlot.get()) s->SetItem({-1, ItemType::Bow, BowID, 0}, nullptr);
    price = PriceOf(OutfitID, BowID);
  }
  // Refreshed on every call, because the bought state can change while the pair stays the same.
  const bool bought = record.IsDealPurchased();
  if (GameObject* g = groupBuy.get()) g->SetActive(!bought);
  if (GameObject* g = groupDone.get()) g->SetActive(bought);
  if (lbPrice) lbPrice->SetText(std::to_string(price));
  if (sprBuy) sprBuy->SetSpriteName(bought ? "Button_Gray" : "Button_Green");
  if (buyButton) buyButton->SetIsEnabled(!bought);
}

Coroutine TodayDealUI::Countdown() {
  std::int64_t dealDay = LastDealDate().date.Ticks();
  while (true) {
    // Measured from the deal's own date plus one day, so a deal dated the 5th runs out as the 6th
    // begins.
    const std::int64_t left = GameUtils::GetTimeLeftInTicks(dealDay, 1);
    if (left < 0) {
      // The day ended while the panel was open: the new day's deal, shown at once.
      LoadNewDeal();
      ShowDeal();
      // Read back from the record, so the count follows the new day. If no pair could be drawn the
      // old date remains, and the next tick tries again.
      dealDay = LastDealDate().date.Ticks();
    } else if (lbBuy) {
      lbBuy->SetText(std::string(kCountdownText) + GameUtils::FormatTimeLeft(left));
    }
    co_await WaitForSeconds{1};
  }
}

void TodayDealUI::StopCountdown() {
  if (countdown_) StopCoroutine(countdown_);
  // The cleared handle makes a repeated stop do nothing.
  countdown_ = {};
}

void TodayDealUI::BuyDeal() {
  if (GameData* data = GameData::instance()) data->PlayClickButtonSound();
  DealRecord record = LastDealDate();
  if (record.IsDealPurchased()) return;  // bought by an earlier tap
  // Both items need a place, so with a single one free the deal is refused before any gold is
  // taken.
  if (InventorySystem::GetInventorySize() + 2 > InventorySystem::MaxInventorySize) {
    if (lbBuy) lbBuy->SetText(kInventoryFullText);
    Log::Info("deal: refused: the inventory has no room for the deal's two items");
    return;
  }
  ShopUI* shop = ShopUI::instance();
  // Asked through the shop layer when there is one, because its check also flashes the gold
  // counter on a refusal.
  if (!(shop ? shop->CheckEnoughCoin(price) : PlayerData::Coin() >= price)) return;
  // Stopped here so that a later tick cannot write the remaining time over the bought text.
  StopCountdown();
  {
    // The gold, both items and the bought mark are committed together. Split up, an interruption
    // could leave the gold spent without the items, or the items given with the deal still on
    // sale.
    Preferences::Transaction tx(runtime().prefs());
    PlayerData::SetCoin(SaturatingSub(PlayerData::Coin(), static_cast<std::int64_t>(price)));
    InventorySystem::AddItem(ItemType::Bow, BowID, 0);
    InventorySystem::AddItem(ItemType::Outfit, OutfitID, 0);
    record.date = Today();
    record.BowID = BowID;
    record.OutfitID = OutfitID;
    record.bought = 1;
    SetLastDealDate(record);
    tx.Commit();
  }
  Log::Info("deal: bought bow {} and outfit {} for {} gold", BowID, OutfitID, price);
  if (UITweener* e = eff.get()) {
    e->gameObject().SetActive(true);
    // Rewound first, so the effect plays from its start even if it has run before.
    e->ResetToBeginning();
    e->PlayForward();
  }
  if (GameObject* g = groupBuy.get()) g->SetActive(false);
  if (GameObject* g = groupDone.get()) g->SetActive(true);
  if (sprBuy) sprBuy->SetSpriteName("Button_Gray");
  if (lbBuy) lbBuy->SetText(kBoughtText);
  if (buyButton) buyButton->SetIsEnabled(false);
  if (GameObject* a = DailyDealAlert.get()) a->SetActive(false);
}

void TodayDealUI::Close() {
  if (GameData* data = GameData::instance()) data->PlayClickButtonSound();
  if (GameObject* p = panelToShow.get()) p->SetActive(false);
}

// Ends the countdown along with the component, so that ShowDealPanel can start a fresh one.
void TodayDealUI::OnDisable() { StopCountdown(); }

}  // namespace game
