// In-app purchases: what each of the nine products grants, the log lines of the requests the
// store never sees, and the rules that keep a paid purchase from being lost or granted twice:
// grants by transaction id, replays after a restart, a payment that clears while the game is
// closed, grants held until the profile is ready, and packs that do not fit in the inventory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "IapTestFixture.h"
#include "engine/prefs/Preferences.h"
#include "menus/PackPanelUI.h"
#include "menus/PendingPurchaseItems.h"
#include "profile/InventorySystem.h"
#include "profile/PlayerData.h"
#include "services/IapCatalogue.h"
#include "services/LocalStore.h"
#include "services/LocalStoreJournal.h"
#include "services/LocalStoreSheet.h"
#include "support/TestDir.h"

namespace game::shoptest {
namespace {

struct Profile {
  std::int64_t gold, diamonds, mana;
  int items, canShowAd;
  int starter, firstTime, xmas, eternalWar;
  static Profile Now() {
    return {PlayerData::Coin(),
            PlayerData::Diamond(),
            PlayerData::ManaPotion(),
            InventorySystem::GetInventorySize(),
            PlayerData::CanShowAd(),
            PlayerData::IsBuyStarterPack(),
            PlayerData::IsBuyFirstTimePack(),
            PlayerData::IsBuyChristmasPack(),
            PlayerData::IsBuyEternalWar()};
  }
};

TEST(InAppPurchase, EachProductGrantsItsRowOnceInOneChangePerCurrency) {
  struct Case {
    std::string_view id;
    std::int64_t gold, diamonds, mana;
    std::vector<std::pair<ItemType, int>> items;
    int starter, firstTime, xmas, eternalWar;
    bool adsOff;
  } cases[] = {
      {IapCatalogue::kStarterPack,
       2000,
       50,
       0,
       {{ItemType::Outfit, 10}, {ItemType::Bow, 13}, {ItemType::Jewel, 7}},
       1,
       0,
       0,
       0,
       true},
      {IapCatalogue::kFirstTimePack, 10000, 120, 15, {}, 0, 1, 0, 0, false},
      {IapCatalogue::kChristmasPack,
       0,
       50,
       0,
       {{ItemType::Outfit, 21}, {ItemType::Bow, 31}, {ItemType::Outfit, 23}, {ItemType::Bow, 33}},
       0,
       0,
       1,
       0,
       false},
      {IapCatalogue::kAngelVsDemonPack,
       0,
       100,
       0,
       {{ItemType::Outfit, 21}, {ItemType::Bow, 32}, {ItemType::Outfit, 22}, {ItemType::Bow, 31}},
       0,
       0,
       0,
       1,
       true},
      {IapCatalogue::kDiamond099, 0, 20, 0, {}, 0, 0, 0, 0, false},
      {IapCatalogue::kDiamond499, 0, 125, 0, {}, 0, 0, 0, 0, false},
      {IapCatalogue::kDiamond999, 0, 300, 0, {}, 0, 0, 0, 0, false},
      {IapCatalogue::kDiamond1999, 0, 700, 0, {}, 0, 0, 0, 0, false},
      {IapCatalogue::kDiamond3999, 0, 1600, 0, {}, 0, 0, 0, 0, false},
  };
  ASSERT_EQ(IapCatalogue::Products().size(), std::size(cases));
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(std::string(c.id));
    EXPECT_EQ(IapCatalogue::Products()[k].id, c.id) << "registered in table order";
    IapRuntime r;
    PlayerData::SetCoin(100);
    PlayerData::SetDiamond(10);
    std::vector<std::int64_t> coinChanges, diamondChanges;
    PlayerData::OnCoinChange().Subscribe([&](std::int64_t, std::int64_t d) { coinChanges.push_back(d); });
    PlayerData::OnDiamondChange().Subscribe([&](std::int64_t, std::int64_t d) { diamondChanges.push_back(d); });
    const Profile before = Profile::Now();
    const int nextId = InventorySystem::NextUniqueID();

    ASSERT_TRUE(r.iap->BuyProduct(std::string(c.id)));
    ASSERT_EQ(r.fake->started, std::vector<std::string>{std::string(c.id)});
    r.fake->Deliver(std::string(c.id), "tx-1");
    r.rt->Frame();

    const Profile after = Profile::Now();
    EXPECT_EQ(after.gold - before.gold, c.gold);
    EXPECT_EQ(after.diamonds - before.diamonds, c.diamonds);
    EXPECT_EQ(after.mana - before.mana, c.mana);
    EXPECT_EQ(coinChanges, c.gold ? std::vector<std::int64_t>{c.gold} : std::vector<std::int64_t>{});
    EXPECT_EQ(diamondChanges, std::vector<std::int64_t>{c.diamonds});
    ASSERT_EQ(after.items - before.items, static_cast<int>(c.items.size()));
    for (std::size_t i = 0; i < c.items.size(); ++i) {
      auto item = InventorySystem::GetInventoryItemByID(nextId + static_cast<int>(i));
      ASSERT_TRUE(item);
      EXPECT_EQ(item->type, c.items[i].first);
      EXPECT_EQ(item->itemID, c.items[i].second);
      EXPECT_EQ(item->level, 0);
    }
    EXPECT_EQ(after.starter, c.starter);
    EXPECT_EQ(after.firstTime, c.firstTime);
    EXPECT_EQ(after.xmas, c.xmas);
    EXPECT_EQ(after.eternalWar, c.eternalWar);
    EXPECT_EQ(after.canShowAd, c.adsOff ? 0 : 1);
    EXPECT_EQ(r.fake->completed, std::vector<std::string>{"tx-1"});
    EXPECT_TRUE(r.iap->IsGranted("tx-1"));
  }
}

TEST(InAppPurchase, RequestsTheStoreNeverSeesAreLoggedAndGrantNothing) {
  {
    // Before the store has answered its initialisation.
    ShopRuntime base;
    auto fake = std::make_shared<FakeStore>();
    ServiceProviders::Of(*base.rt).SetPurchases(fake);
    auto* iap = base.rt->CreateGameObject("InAppPurchaseManager")->AddComponent<InAppPurchaseManager>();
    base.rt->Frame();
    EXPECT_FALSE(iap->BuyProduct(std::string(IapCatalogue::kDiamond099)));
    EXPECT_EQ(iap->lastRefusal(), InAppPurchaseManager::Refusal::NotInitialized);
    EXPECT_TRUE(base.Logged("BuyProductID FAIL. Not initialized."));
    EXPECT_TRUE(fake->started.empty());
  }
  IapRuntime r;
  EXPECT_TRUE(r.Logged("OnInitialized: PASS"));
  const Profile before = Profile::Now();
  EXPECT_FALSE(r.iap->BuyProduct("qivo_quorvel_diamond_5000"));
  EXPECT_EQ(r.iap->lastRefusal(), InAppPurchaseManager::Refusal::UnknownProduct);
  EXPECT_TRUE(
      r.Logged("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase"));
  EXPECT_TRUE(r.fake->started.empty());

  // A product outside the catalogue reaching ProcessPurchase: nothing granted, still completed.
  r.fake->Deliver("com.other.game.coins", "tx-x");
  r.rt->Frame();
  EXPECT_EQ(Profile::Now().diamonds, before.diamonds);
  EXPECT_EQ(Profile::Now().items, before.items);
  EXPECT_EQ(r.fake->completed, std::vector<std::string>{"tx-x"});

  // A failure is logged with the store's reason; nothing changes and the next purchase may start.
  ASSERT_TRUE(r.iap->BuyProduct(std::string(IapCatalogue::kDiamond999)));
  r.fake->listener->OnPurchaseFailed(std::string(IapCatalogue::kDiamond999), PurchaseFailureReason::UserCancelled);
  r.rt->Frame();
  EXPECT_TRUE(
      r.Logged("OnPurchaseFailed: FAIL. Product: 'qivo_quorvel_diamond_999', PurchaseFailureReason: UserCancelled"));
  EXPECT_EQ(Profile::Now().diamonds, before.diamonds);
  EXPECT_TRUE(r.iap->BuyProduct(std::string(IapCatalogue::kDiamond999)));
  EXPECT_TRUE(r.Logged("Purchasing product asychronously: 'qivo_quorvel_diamond_999'"));
}

TEST(InAppPurchase, ATransactionIsGrantedOnceHoweverOftenTheStoreReportsIt) {
  IapRuntime r;
  PlayerData::SetDiamond(0);
  ASSERT_TRUE(r.iap->BuyProduct(std::string(IapCatalogue::kDiamond499)));
  // A second tap while the store is busy starts nothing.
  EXPECT_FALSE(r.iap->BuyProduct(std::string(IapCatalogue::kDiamond499)));
  EXPECT_EQ(r.iap->lastRefusal(), InAppPurchaseManager::Refusal::Busy);
  EXPECT_EQ(r.fake->started.size(), 1u);
  // The store calls back twice for the same payment, then once more a frame later.
  r.fake->Deliver(std::string(IapCatalogue::kDiamond499), "tx-7");
  r.fake->Deliver(std::string(IapCatalogue::kDiamond499), "tx-7");
  r.rt->Frame();
  r.fake->Deliver(std::string(IapCatalogue::kDiamond499), "tx-7");
  r.rt->Frame();
  EXPECT_EQ(PlayerData::Diamond(), 125);
  EXPECT_EQ(r.fake->CompletedCount("tx-7"), 3) << "every report is completed";
  EXPECT_EQ(r.rt->prefs().GetInt(InAppPurchaseManager::kGrantCountKey), 1);
  // Another transaction of the same product is another purchase.
  r.fake->Deliver(std::string(IapCatalogue::kDiamond499), "tx-8");
  r.rt->Frame();
  EXPECT_EQ(PlayerData::Diamond(), 250);
}

// The store's journal and the game's store survive a restart: a purchase whose completion was
// lost (the game died after granting) is reported again and only completed; one that cleared
// while the game was closed (`pending`) is granted at the next start, after the layer is up.
TEST(InAppPurchase, ReplaysAndPaymentsClearedWhileClosedAreGrantedExactlyOnce) {
  const auto dir = test::FreshTestDir("quorvel-iap-replay");
  ShopOptions o;
  o.dataDir = dir.string();
  std::string firstTx;
  {
    IapRuntime r(o, "ok");
    ASSERT_TRUE(r.RunUntil([&] { return r.iap->IsInitialized(); }));
    PlayerData::SetDiamond(0);
    ASSERT_TRUE(r.iap->BuyProduct(std::string(IapCatalogue::kDiamond099)));
    EXPECT_TRUE(r.Active("LocalStore/Sheet/Card/Buy")) << "the purchase sheet is up";
    ASSERT_TRUE(r.RunUntil([&] { return PlayerData::Diamond() == 20; }));
    r.rt->Frame();
    auto& journal = static_cast<LocalStore&>(ServiceProviders::Of(*r.rt).purchases()).journal();
    ASSERT_EQ(journal.entries().size(), 1u);
    firstTx = journal.entries().begin()->first;
    EXPECT_EQ(journal.entries().begin()->second.state, "completed");
  }
  // As if the completion had never reached the store.
  {
    std::ofstream out(dir / LocalStoreJournal::kFileName, std::ios::app);
    out << R"({"tx":")" << firstTx << R"(","product":"qivo_quorvel_diamond_099","state":"confirmed"})"
        << "\n"
        << R"({"tx":"half a li)";  // and a line cut short by a kill
  }
  {
    IapRuntime r(o, "pending");
    ASSERT_TRUE(r.RunUntil([&] { return r.iap->IsInitialized(); }));
    r.rt->RunFor(0.2);
    EXPECT_EQ(PlayerData::Diamond(), 20) << "the replayed transaction is not granted again";
    EXPECT_TRUE(r.Logged("was granted before; completed again"));
    ASSERT_TRUE(r.iap->BuyProduct(std::string(IapCatalogue::kDiamond999)));
    r.rt->RunFor(2);
    EXPECT_EQ(PlayerData::Diamond(), 20) << "a pending payment gives nothing yet";
    EXPECT_FALSE(r.iap->purchaseInFlight());
  }
  {
    // Next start: the store delivers the cleared payment before the shop layer exists.
    ShopOptions later = o;
    later.buildLayer = false;
    IapRuntime r(later, "ok");
    ASSERT_TRUE(r.RunUntil([&] { return r.iap->heldCount() == 1; }));
    EXPECT_EQ(PlayerData::Diamond(), 20) << "held until the profile is ready";
    r.shop = BuildShopLayer(*r.rt);
    ASSERT_TRUE(r.RunUntil([&] { return PlayerData::Diamond() == 320; }, 1));
    r.rt->RunFor(0.5);
    EXPECT_EQ(PlayerData::Diamond(), 320);
    EXPECT_EQ(r.rt->prefs().GetInt(InAppPurchaseManager::kGrantCountKey), 2);
  }
  {
    IapRuntime r(o, "ok");
    r.rt->RunFor(1);
    EXPECT_EQ(PlayerData::Diamond(), 320) << "nothing is reported once completed";
    auto& journal = static_cast<LocalStore&>(ServiceProviders::Of(*r.rt).purchases()).journal();
    EXPECT_TRUE(journal.Unfinished().empty());
    EXPECT_EQ(journal.entries().size(), 2u);
  }
}

TEST(InAppPurchase, APackThatDoesNotFitIsRefusedBeforeTheStoreIsAsked) {
  IapRuntime r;
  while (InventorySystem::GetInventorySize() < InventorySystem::MaxInventorySize - 1)
    InventorySystem::AddItem(ItemType::Bow, 1, 0);
  PlayerData::SetDiamond(0);
  // 999 items: the four items of the angel-versus-demon pack cannot fit, so nothing is charged.
  EXPECT_FALSE(r.iap->BuyProduct(std::string(IapCatalogue::kAngelVsDemonPack)));
  EXPECT_EQ(r.iap->lastRefusal(), InAppPurchaseManager::Refusal::InventoryFull);
  EXPECT_TRUE(r.fake->started.empty());
  EXPECT_EQ(PlayerData::IsBuyEternalWar(), 0);
  // Packs without items and diamonds are still sold.
  EXPECT_TRUE(r.iap->BuyProduct(std::string(IapCatalogue::kFirstTimePack)));
}

TEST(InAppPurchase, ItemsThatFindTheInventoryFullWaitForRoomTheRestIsGrantedAtOnce) {
  IapRuntime r;
  PlayerData::SetDiamond(0);
  ASSERT_TRUE(r.iap->BuyProduct(std::string(IapCatalogue::kChristmasPack)));
  // The inventory fills while the store is asking the player.
  while (InventorySystem::GetInventorySize() < InventorySystem::MaxInventorySize - 1)
    InventorySystem::AddItem(ItemType::Jewel, 1, 0);
  r.fake->Deliver(std::string(IapCatalogue::kChristmasPack), "tx-full");
  r.rt->Frame();
  EXPECT_EQ(InventorySystem::GetInventorySize(), InventorySystem::MaxInventorySize);
  EXPECT_EQ(InventorySystem::Items().back().itemID, 21) << "the first item fits";
  EXPECT_EQ(PlayerData::Diamond(), 50);
  EXPECT_EQ(PlayerData::IsBuyChristmasPack(), 1);
  const std::vector<PendingPurchaseItems::Item> waiting = {
      {ItemType::Bow, 31}, {ItemType::Outfit, 23}, {ItemType::Bow, 33}};
  EXPECT_EQ(PendingPurchaseItems::Load(), waiting);
  EXPECT_TRUE(r.Logged("kept until there is room"));
  // No room yet: nothing moves. Two freed places take the first two, in order.
  EXPECT_EQ(PendingPurchaseItems::CreditWhatFits(), 0);
  const auto& items = InventorySystem::Items();
  InventorySystem::RemoveItem(items[10].uniqueID);
  InventorySystem::RemoveItem(items[10].uniqueID);
  EXPECT_EQ(PendingPurchaseItems::CreditWhatFits(), 2);
  EXPECT_EQ(InventorySystem::Items().back().itemID, 23);
  EXPECT_EQ(PendingPurchaseItems::Load(), (std::vector<PendingPurchaseItems::Item>{{ItemType::Bow, 33}}));
  // Waiting items count against the room a new pack needs.
  InventorySystem::RemoveItem(InventorySystem::Items()[10].uniqueID);
  InventorySystem::RemoveItem(InventorySystem::Items()[10].uniqueID);
  EXPECT_FALSE(r.shop->CanTakeItems(2));
  EXPECT_TRUE(r.shop->CanTakeItems(1));
}

}  // namespace
}  // namespace game::shoptest

namespace game::shoptest {
namespace {

TEST(PackPanel, BuyStartsOnePurchaseAndTheGrantClosesThePanel) {
  IapRuntime r;
  r.shop->OpenStarterPack();
  r.rt->RunFor(0.5);
  const std::string window = "ShopLayer/Packs/StarterPack/Window/";
  EXPECT_EQ(r.Text(window + "Buy/Label"), "$4.99") << "the store's price";
  r.Tap(window + "Buy");
  r.Tap(window + "Buy");  // again while the store asks: nothing more starts
  EXPECT_EQ(r.fake->started, std::vector<std::string>{std::string(IapCatalogue::kStarterPack)});
  EXPECT_TRUE(r.Active("ShopLayer/Packs/StarterPack")) << "the panel waits for the store";
  r.fake->Deliver(std::string(IapCatalogue::kStarterPack), "tx-pack");
  r.rt->Frame();
  EXPECT_FALSE(r.Active("ShopLayer/Packs/StarterPack"));
  EXPECT_EQ(PlayerData::IsBuyStarterPack(), 1);
}

TEST(PackPanel, AFullInventorySaysSoAndAsksTheStoreNothing) {
  IapRuntime r;
  while (InventorySystem::GetInventorySize() < InventorySystem::MaxInventorySize - 2)
    InventorySystem::AddItem(ItemType::Bow, 1, 0);
  r.shop->OpenAngelVsDemon();
  r.rt->RunFor(0.5);
  const std::string window = "ShopLayer/Packs/AngelVsDemonPack/Window/";
  EXPECT_FALSE(r.Active(window + "Message"));
  r.Tap(window + "Buy");
  EXPECT_TRUE(r.Active(window + "Message"));
  EXPECT_EQ(r.Text(window + "Message"), PackPanelUI::kInventoryFullText);
  EXPECT_TRUE(r.fake->started.empty());
  // The first-time pack holds no items: still sold.
  r.Tap(window + "Close");
  r.shop->OpenFirstTimePurchase();
  r.rt->RunFor(0.5);
  r.Tap("ShopLayer/Packs/FirstTimePack/Window/Buy");
  EXPECT_EQ(r.fake->started, std::vector<std::string>{std::string(IapCatalogue::kFirstTimePack)});
}

}  // namespace
}  // namespace game::shoptest
