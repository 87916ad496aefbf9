// The deal of the day: its stored record, a new pair each day by the player's best ranks, the
// price, the purchase (once, in one transaction, never with a full inventory), the countdown
// and the day that ends while the overlay is open.
#include <gtest/gtest.h>

#include "ShopTestFixture.h"
#include "duel/Stickman.h"
#include "engine/core/Clock.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/ArmorySlot.h"
#include "menus/CurrencyBar.h"
#include "menus/TodayDealUI.h"
#include "profile/InventorySystem.h"
#include "profile/PlayerData.h"
#include "scenes/MenuOffers.h"

namespace game::shoptest {
namespace {

// Adds the deal overlay and its alert object to the shop runtime and follows a deal from the
// stored record to the purchase. CheckToLoadNewDeal writes a record for the clock's day,
// ShowDealPanel puts it on the overlay, and BuyDeal turns it into two inventory items; the tests
// call them in that order. Record, coins and inventory are reached through static calls, so the
// tests build a new runtime for each scenario and move its clock by hand to change the day. Prices
// and ranks are read from the repository's content, not written down as numbers.
struct DealRuntime : ShopRuntime {
  TodayDealUI* deal = nullptr;
  engine::GameObject* alert = nullptr;
  explicit DealRuntime(ShopOptions o = Options()) : ShopRuntime(o) {
    rt->BeginBatch();
    engine::GameObject* overlays = rt->CreateGameObject("Overlays");
    rt->EndBatch();
    deal = BuildTodayDeal(*overlays);
    alert = rt->CreateGameObject("DealAlert");
    // Assigned before the frame below, so the deal already has its alert when that frame runs.
    deal->DailyDealAlert = alert;
    rt->Frame();
  }
  // Static, so it can supply the constructor's default argument before an object exists, and so a
  // test can take these options and change just the clock.
  static ShopOptions Options() {
    ShopOptions o;
    o.contentDir = RepositoryContentDir();
    return o;
  }
  // An unset reference reads as empty text, so a missing label fails a comparison instead of
  // crashing the test.
  std::string Label(const engine::Ref<engine::UILabel>& l) { return l ? l->text() : ""; }
};

// Both helpers use the prefab without a null check, so the id must exist in the loaded catalogue.
int RankOfBow(int id) { return GameData::instance()->GetBowPrefab(id)->Rank; }
int RankOfOutfit(int id) { return GameData::instance()->GetStickmanPrefab(id, true)->Rank; }

TEST(TodayDeal, TheRecordDefaultsToAnOldDayAndANewDayBringsANewPair) {
  DealRuntime r;
  // Read before the first check for a new deal, so this is the default returned when nothing has
  // been stored.
  const DealRecord def = TodayDealUI::LastDealDate();
  EXPECT_EQ(def, (DealRecord{{2017, 12, 20}, 1, 1, 0}));
  EXPECT_FALSE(TodayDealUI::IsDealPurchased());
  r.deal->CheckToLoadNewDeal();
  const DealRecord today = TodayDealUI::LastDealDate();
  EXPECT_EQ(today.date, (DateFields{2024, 5, 14}));
  EXPECT_EQ(today.bought, 0);
  // Six decimal fields without leading zeros.
  EXPECT_EQ(r.rt->prefs().GetString("LastDealDate"),
            "2024:5:14:" + std::to_string(today.BowID) + ":" + std::to_string(today.OutfitID) + ":0");
  // The same day keeps it; so does an hour later.
  r.rt->clock().Advance(3600);
  r.deal->CheckToLoadNewDeal();
  EXPECT_EQ(TodayDealUI::LastDealDate(), today);
  // The deal is drawn from its own generator: the fights' random numbers are untouched.
  engine::Random::InitState(99);
  // The reference draw for seed 99. The same seed is set again below, and a deal that used the
  // shared generator would move it on and change the next draw. The range of 2^30 values makes a
  // match by chance very unlikely.
  const int next = engine::Random::Range(0, 1 << 30);
  engine::Random::InitState(99);
  // A full day has to pass here: on the same day the record is kept, no pair is drawn, and the
  // comparison of random numbers would prove nothing.
  r.rt->clock().Advance(24 * 3600);
  r.deal->CheckToLoadNewDeal();
  EXPECT_EQ(TodayDealUI::LastDealDate().date, (DateFields{2024, 5, 15}));
  EXPECT_EQ(engine::Random::Range(0, 1 << 30), next);
}

TEST(TodayDeal, ThePairIsUpToOneRankAboveTheBestOwned) {
  for (int bestBow : {1, 2, 4}) {  // the default bow is rank 1
    DealRuntime r;
    // Skipped for 1, since the default bow already gives that rank.
    if (bestBow > 1) InventorySystem::AddItem(ItemType::Bow, GameData::instance()->GetRandomBowIDByRank(bestBow), 0);
    ASSERT_EQ(InventorySystem::BestRankWeapon(), bestBow);
    const int bestOutfit = InventorySystem::BestRankOutfit();
    // The upper bounds alone would also pass if the deal offered nothing but rank 1. This flag
    // demands that the top rank really comes up within 40 days: with a best bow of rank 4, a bow
    // of rank 5.
    bool reachedTop = false;
    for (int day = 0; day < 40; ++day) {
      r.rt->clock().Advance(24 * 3600);
      r.deal->CheckToLoadNewDeal();
      const DealRecord d = TodayDealUI::LastDealDate();
      EXPECT_LE(RankOfBow(d.BowID), bestBow + 1) << "best " << bestBow;
      EXPECT_GE(RankOfBow(d.BowID), 1);
      EXPECT_LE(RankOfOutfit(d.OutfitID), bestOutfit + 1);
      reachedTop |= RankOfBow(d.BowID) == bestBow + 1;
    }
    EXPECT_TRUE(reachedTop) << "a bow one rank above the best comes up (best " << bestBow << ")";
  }
}

TEST(TodayDeal, BuyingTakesThePriceGivesBothItemsOnceAndStaysBoughtUntilTomorrow) {
  DealRuntime r;
  r.deal->CheckToLoadNewDeal();
  r.deal->ShowDealPanel();
  const DealRecord d = TodayDealUI::LastDealDate();
  // Five times the sum of both base prices: pieces of 100 and 60, for example, would cost (100 +
  // 60) * 5 = 800.
  const int price = TodayDealUI::PriceOf(d.OutfitID, d.BowID);
  EXPECT_EQ(price, (GameData::instance()->GetStickmanPrefab(d.OutfitID, true)->BasePrice() +
                    GameData::instance()->GetBowPrefab(d.BowID)->BasePrice()) *
                       5);
  EXPECT_EQ(r.deal->price, price);
  EXPECT_EQ(r.Label(r.deal->lbPrice), std::to_string(price));
  EXPECT_EQ(r.deal->outfitSlot->item.itemID, d.OutfitID);
  EXPECT_EQ(r.deal->bowSlot->item.itemID, d.BowID);
  // Stops the test here if the preview figure is missing, because the next line dereferences it.
  ASSERT_TRUE(r.deal->dummyStickman);
  EXPECT_EQ(r.deal->dummyStickman->HoldingWeaponID(), d.BowID);

  // One gold short: nothing taken, the gold counter flashes.
  PlayerData::SetCoin(price - 1);
  r.deal->BuyDeal();
  EXPECT_EQ(PlayerData::Coin(), price - 1);
  EXPECT_TRUE(r.shop->CurrencyGroup->flashing(CurrencyBar::kCoin));
  EXPECT_FALSE(TodayDealUI::IsDealPurchased());

  PlayerData::SetCoin(price);
  // The size before the purchase is also the index of the first new item: the bow lands at this
  // index and the outfit at the one after it.
  const int items = InventorySystem::GetInventorySize();
  std::vector<std::int64_t> coinChanges;
  // Subscribed after SetCoin, so the list starts with the purchase. A single entry of -price shows
  // that the gold left in one step, not as two part payments or a charge with a refund.
  PlayerData::OnCoinChange().Subscribe([&](std::int64_t, std::int64_t c) { coinChanges.push_back(c); });
  r.deal->BuyDeal();
  r.deal->BuyDeal();  // the second tap of a double tap
  EXPECT_EQ(PlayerData::Coin(), 0);
  EXPECT_EQ(coinChanges, std::vector<std::int64_t>{-price});
  // Must hold before the items are indexed; a shorter list would be read past its end.
  ASSERT_EQ(InventorySystem::GetInventorySize(), items + 2);
  EXPECT_EQ(InventorySystem::Items()[items].type, ItemType::Bow);
  EXPECT_EQ(InventorySystem::Items()[items].itemID, d.BowID);
  EXPECT_EQ(InventorySystem::Items()[items + 1].itemID, d.OutfitID);
  EXPECT_TRUE(TodayDealUI::IsDealPurchased());
  EXPECT_EQ(r.Label(r.deal->lbBuy), TodayDealUI::kBoughtText);
  EXPECT_FALSE(r.deal->groupBuy->activeSelf());
  EXPECT_TRUE(r.deal->groupDone->activeSelf());
  EXPECT_EQ(r.deal->sprBuy->spriteName(), "Button_Gray");
  EXPECT_FALSE(r.deal->buyButton->isEnabled());
  EXPECT_FALSE(r.alert->activeSelf());
  EXPECT_FALSE(r.deal->countdownRunning());

  // Shown again the same day: bought, gray, no countdown; the menu entry keeps it.
  r.deal->Close();
  r.deal->CheckToLoadNewDeal();
  r.deal->ShowDealPanel();
  // Two seconds are enough for a countdown started by mistake to overwrite the bought text.
  r.rt->RunFor(2);
  EXPECT_EQ(r.Label(r.deal->lbBuy), TodayDealUI::kBoughtText);
  EXPECT_FALSE(r.deal->countdownRunning());
  EXPECT_EQ(r.deal->sprBuy->spriteName(), "Button_Gray");
  // Tomorrow: a new deal to buy.
  r.rt->clock().Advance(24 * 3600);
  r.deal->CheckToLoadNewDeal();
  EXPECT_FALSE(TodayDealUI::IsDealPurchased());
}

TEST(TodayDeal, AFullInventoryRefusesTheDealBeforeAnyGoldIsTaken) {
  DealRuntime r;
  r.deal->CheckToLoadNewDeal();
  r.deal->ShowDealPanel();
  // Leaves exactly one free place. The deal brings two items, so it must be refused although one
  // of them would still fit.
  while (InventorySystem::GetInventorySize() < InventorySystem::MaxInventorySize - 1)
    InventorySystem::AddItem(ItemType::Jewel, 0, 0);
  // More than enough gold, so that the lack of space is what refuses the purchase.
  PlayerData::SetCoin(1'000'000);
  r.deal->BuyDeal();
  EXPECT_EQ(PlayerData::Coin(), 1'000'000);
  EXPECT_FALSE(TodayDealUI::IsDealPurchased());
  EXPECT_EQ(r.Label(r.deal->lbBuy), TodayDealUI::kInventoryFullText);
}

TEST(TodayDeal, OneCountdownHoweverOftenItShowsAndItEndsWithThePurchase) {
  DealRuntime r;
  r.deal->CheckToLoadNewDeal();
  // Showing the panel repeatedly must not stack countdowns, which the purchase below would then
  // fail to stop.
  for (int i = 0; i < 3; ++i) r.deal->ShowDealPanel();
  r.rt->RunFor(1.5);
  // 10:00:01 or so: the countdown to midnight.
  const std::string counting = r.Label(r.deal->lbBuy);
  // rfind with position 0 tests for a prefix. From 10:00:00 there are 14 hours to midnight, so
  // after about 1.5 s the text reads 13:59:58 or close to it; the search leaves the last digit
  // open.
  EXPECT_EQ(counting.rfind(TodayDealUI::kCountdownText, 0), 0u) << counting;
  EXPECT_NE(counting.find("13:59:5"), std::string::npos) << counting;
  PlayerData::SetCoin(1'000'000);
  r.deal->BuyDeal();
  r.rt->RunFor(3);
  // An earlier countdown left running would have written over the bought text by now.
  EXPECT_EQ(r.Label(r.deal->lbBuy), TodayDealUI::kBoughtText);
}

TEST(TodayDeal, TheOverlayLeftOpenAcrossMidnightShowsTheNewDay) {
  ShopOptions o = DealRuntime::Options();
  // Three seconds before midnight. The run of 5 s below ends about two seconds into 15 May, with a
  // new countdown near 23:59:58.
  o.clock = At(2024, 5, 14, 23, 59, 57);
  DealRuntime r(o);
  r.deal->CheckToLoadNewDeal();
  r.deal->ShowDealPanel();
  // CheckToLoadNewDeal is not called again, so the open overlay has to notice midnight by itself.
  // Its own ids are then compared with the stored record to show that both moved to the new deal.
  r.rt->RunFor(5);
  const DealRecord d = TodayDealUI::LastDealDate();
  EXPECT_EQ(d.date, (DateFields{2024, 5, 15}));
  EXPECT_EQ(r.deal->BowID, d.BowID);
  EXPECT_EQ(r.deal->bowSlot->item.itemID, d.BowID);
  const std::string counting = r.Label(r.deal->lbBuy);
  EXPECT_NE(counting.find("23:59:5"), std::string::npos) << counting;
}

}  // namespace
}  // namespace game::shoptest
