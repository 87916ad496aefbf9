// The shop panel: its four tabs, the pack buttons filled from their texts, gold packs for
// diamonds, diamond packs through the store, the daily video rewards, and the chest tab's
// buy and free buttons, each of which checks its condition again when it runs.
#include <gtest/gtest.h>

#include "ShopTestFixture.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UISprite.h"
#include "menus/CongratsPanelUI.h"
#include "menus/CurrencyBar.h"
#include "menus/PurchaseItem.h"
#include "menus/PurchasePanelUI.h"
#include "profile/FreeOpenChestCounter.h"
#include "profile/PlayerData.h"

namespace game::shoptest {
namespace {

const std::string kWindow = "ShopLayer/Shop/Window/";
// Ticks are 100 ns, 10,000,000 to the second, so a day is 864,000,000,000. That is too large for
// 32 bits, hence the LL at the start of the product.
constexpr std::int64_t kTicksPerDay = 24LL * 3600 * 10'000'000;

// A missing object or sprite gives a text that matches no sprite name, so the comparison fails
// with a readable message instead of a null access.
std::string SpriteOf(ShopRuntime& r, const std::string& path) {
  engine::GameObject* go = r.rt->Find(path);
  auto* s = go ? go->GetComponent<engine::UISprite>() : nullptr;
  return s ? s->spriteName() : "<no sprite>";
}

TEST(ShopPanel, EachTabShowsItsGroupAndMarksItsButton) {
  ShopRuntime r;
  r.shop->OpenShopChest();
  PurchasePanelUI& panel = *r.shop->purchaseUI;
  const char* groups[] = {"Chests", "Coins", "Diamonds", "Free"};
  const char* tabs[] = {"Chest", "Coin", "Diamond", "Free"};
  for (int tab = 0; tab < 4; ++tab) {
    r.Tap(kWindow + "Tabs/" + tabs[tab]);
    EXPECT_EQ(panel.currentTab(), tab);
    // All four groups and buttons are checked after each tap, which also catches a previous tab
    // left open or still marked.
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(r.Active(kWindow + groups[i]), i == tab) << "tab " << tab << " group " << groups[i];
      EXPECT_EQ(SpriteOf(r, kWindow + "Tabs/" + tabs[i]), i == tab ? "ui_shop_tab_select" : "ui_shop_tab_unselect");
    }
  }
  // An index outside 0 to 3 is ignored: the panel stays on tab 3, the last one tapped, with its
  // group still up.
  for (int bad : {-1, 4, 99}) {
    panel.SetPanel(bad);
    EXPECT_EQ(panel.currentTab(), 3) << bad;
    EXPECT_TRUE(r.Active(kWindow + "Free"));
  }
}

TEST(ShopPanel, PackButtonsAreFilledFromTheirTextsEachTimeItShows) {
  ShopRuntime r;
  PurchasePanelUI& panel = *r.shop->purchaseUI;
  // A pack text holds price, amount and store id, split by colons. It is changed before the panel
  // opens because the items read it on showing: "25:1500:gold_a" becomes price 25, amount 1500 and
  // sku gold_a.
  panel.coinPurchase[0] = "25:1500:gold_a";
  panel.diamondPurchase[2] = "12.5:333:qivo_quorvel_diamond_999";
  PlayerData::SetNumVideoCoinLeft(3);
  PlayerData::SetNumVideoDiamondLeft(0);
  // Opening on the coin tab fills the other tabs too, so the diamond packs and the video counts
  // can be checked without switching to them.
  r.shop->OpenShopCoin();
  const PurchaseItem& gold = *panel.coinItems[0];
  EXPECT_EQ(gold.pType, Purchase_Type::Gold);
  EXPECT_EQ(gold.intPrice, 25);
  EXPECT_EQ(gold.amount, 1500);
  EXPECT_EQ(gold.sku, "gold_a");
  EXPECT_EQ(r.Text(kWindow + "Coins/Pack0/Buy/Label"), "25");
  EXPECT_EQ(r.Text(kWindow + "Coins/Pack0/Amount"), "+1500");
  const PurchaseItem& dia = *panel.diamondItems[2];
  EXPECT_EQ(dia.pType, Purchase_Type::Diamond);
  EXPECT_FLOAT_EQ(dia.floatPrice, 12.5f);
  EXPECT_EQ(r.Text(kWindow + "Diamonds/Pack2/Buy/Label"), "$12.5");
  EXPECT_EQ(r.Text(kWindow + "Diamonds/Pack0/Buy/Label"), "$0.99");
  EXPECT_EQ(r.Text(kWindow + "Diamonds/Pack4/Amount"), "+1600");
  // Icons: one per position; the first sits 35 lower.
  for (int k = 0; k < 5; ++k) {
    const auto& icon = *panel.diamondItems[k]->sprCoin;
    EXPECT_EQ(icon.spriteName(), "ui_shop_icon_diamon_pack_" + std::to_string(k + 1));
    EXPECT_FLOAT_EQ(icon.transform().localPosition().y, k == 0 ? -35.f : 0.f);
  }
  EXPECT_EQ(panel.coinItems[4]->sprCoin->spriteName(), "ui_shop_icon_gold_pack_5");
  EXPECT_EQ(r.Text(kWindow + "Free/Gold/Left"), "Today's left: 3");
  EXPECT_EQ(r.Text(kWindow + "Free/Diamond/Left"), "Today's left: 0");
  // Shown again: read again.
  r.Tap(kWindow + "Close");
  // The count changes while the shop is closed and the shop reopens on another tab, so the new
  // text can come only from a fresh read.
  PlayerData::SetNumVideoCoinLeft(1);
  r.shop->OpenShopFree();
  EXPECT_EQ(r.Text(kWindow + "Free/Gold/Left"), "Today's left: 1");
  // A whole price prints without decimals, while 12.5 and 0.99 above keep just the digits they
  // need.
  EXPECT_EQ(PurchaseItem::DollarText(20), "$20");
}

TEST(ShopPanel, AGoldPackTradesDiamondsForGoldOnceATap) {
  struct Case {
    std::int64_t diamonds;
    bool bought;
  } cases[] = {{19, false}, {20, true}, {500, true}};
  for (const Case& c : cases) {
    ShopRuntime r;
    PlayerData::SetCoin(7);
    PlayerData::SetDiamond(c.diamonds);
    std::vector<std::int64_t> coin, dia;
    // Subscribed after the starting balances are set, so the lists hold only the changes made by
    // the purchase. The second argument is the signed change, not the new balance.
    PlayerData::OnCoinChange().Subscribe([&](std::int64_t, std::int64_t d) { coin.push_back(d); });
    PlayerData::OnDiamondChange().Subscribe([&](std::int64_t, std::int64_t d) { dia.push_back(d); });
    r.shop->OpenShopCoin();
    r.rt->RunFor(0.5);
    r.Tap(kWindow + "Coins/Pack0/Buy");  // 20 diamonds for 1000 gold
    EXPECT_EQ(PlayerData::Diamond(), c.bought ? c.diamonds - 20 : c.diamonds) << c.diamonds;
    EXPECT_EQ(PlayerData::Coin(), c.bought ? 1007 : 7) << c.diamonds;
    // A purchase raises exactly one event per currency, +1000 gold and -20 diamonds. A refused one
    // raises none, not even a change of zero.
    EXPECT_EQ(coin, c.bought ? std::vector<std::int64_t>{1000} : std::vector<std::int64_t>{});
    EXPECT_EQ(dia, c.bought ? std::vector<std::int64_t>{-20} : std::vector<std::int64_t>{});
    // The diamond counter flashes only when the pack could not be paid for.
    EXPECT_EQ(r.shop->CurrencyGroup->flashing(CurrencyBar::kDiamond), !c.bought);
    if (!c.bought) continue;
    // The same tap twice (a bounce, two fingers) buys once; a later tap buys again.
    r.shop->purchaseUI->coinItems[0]->ClickBuy();
    EXPECT_EQ(PlayerData::Coin(), 1007);
    // Half a second is enough for the button to accept another purchase; the direct ClickBuy above
    // came in the same moment and was dropped.
    r.rt->RunFor(0.5);
    r.Tap(kWindow + "Coins/Pack0/Buy");
    // Starting from 20 diamonds, the first purchase leaves 0 and the second is refused, so gold
    // stays at 1007. From 500, 480 are left and gold reaches 2007.
    EXPECT_EQ(PlayerData::Coin(), c.diamonds >= 40 ? 2007 : 1007);
  }
}

TEST(ShopPanel, ADiamondPackStartsTheStorePurchaseAndCreditsNothingItself) {
  ShopRuntime r;
  std::vector<std::string> started;
  // Stands in for the store and reports each purchase as started. The diamond balance must still
  // be 3 at the end, because the tap by itself pays nothing out.
  ShopServices::hooks().buyProduct = [&](const std::string& id) {
    started.push_back(id);
    return true;
  };
  PlayerData::SetDiamond(3);
  r.shop->OpenShopDiamond();
  r.rt->RunFor(0.5);
  r.Tap(kWindow + "Diamonds/Pack1/Buy");
  r.Tap(kWindow + "Diamonds/Pack4/Buy");
  // Two different packs tapped one after the other both go through, in order, so the guard against
  // repeated taps does not hold back another pack.
  EXPECT_EQ(started, (std::vector<std::string>{"qivo_quorvel_diamond_499", "qivo_quorvel_diamond_3999"}));
  EXPECT_EQ(PlayerData::Diamond(), 3);
}

TEST(ShopPanel, VideoRewardsUseTodaysCountOnlyForAWatchedVideo) {
  // The gold and diamonds are the balances expected at the end, starting from 0. A null event
  // marks the rows with no videos left, where no request may be made.
  struct Case {
    const char* card;
    int left;
    std::int64_t gold, diamonds;
    const char* event;
  } cases[] = {{"Gold", 5, 1200, 0, "reward_morecoin"},
               {"Gold", 1, 1200, 0, "reward_morecoin"},
               {"Gold", 0, 0, 0, nullptr},
               {"Diamond", 2, 0, 5, "reward_morediamond"},
               {"Diamond", 0, 0, 0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.card) + " " + std::to_string(c.left));
    ShopRuntime r;
    const bool gold = std::string(c.card) == "Gold";
    (gold ? PlayerData::SetNumVideoCoinLeft : PlayerData::SetNumVideoDiamondLeft)(c.left);
    r.shop->OpenShopFree();
    r.rt->RunFor(0.5);
    const std::string watch = kWindow + "Free/" + c.card + "/Watch";
    r.Tap(watch);
    r.Tap(watch);  // a second tap while the video plays asks for nothing more
    EXPECT_EQ(r.video.requests, c.left > 0 ? 1 : 0);
    if (c.left > 0) {
      EXPECT_EQ(PlayerData::Coin(), 0) << "nothing before the video was watched";
      // Runs the completion the shop handed over. The reward, the lower count, the new label and
      // the event are all checked only after this.
      r.video.Finish();
    }
    EXPECT_EQ(PlayerData::Coin(), c.gold);
    EXPECT_EQ(PlayerData::Diamond(), c.diamonds);
    // One watched video uses up one: 5 becomes 4 and 1 becomes 0, while 0 stays 0 and never goes
    // negative.
    const int leftAfter = c.left > 0 ? c.left - 1 : 0;
    EXPECT_EQ(gold ? PlayerData::NumVideoCoinLeft() : PlayerData::NumVideoDiamondLeft(), leftAfter);
    EXPECT_EQ(r.Text(kWindow + "Free/" + c.card + "/Left"), "Today's left: " + std::to_string(leftAfter));
    if (c.event) { EXPECT_EQ(r.CountEvent(c.event), 1); }
  }
  // A video that cannot be shown uses nothing up.
  ShopRuntime r;
  // The video is refused here, so its completion never runs and the count stays at 5.
  r.video.available = false;
  PlayerData::SetNumVideoCoinLeft(5);
  r.shop->OpenShopFree();
  r.rt->RunFor(0.5);
  r.Tap(kWindow + "Free/Gold/Watch");
  EXPECT_EQ(PlayerData::NumVideoCoinLeft(), 5);
  EXPECT_EQ(PlayerData::Coin(), 0);
}

TEST(ShopPanel, ChestTabTimersAndButtonsFollowTheFreeChests) {
  ShopRuntime r;
  PurchasePanelUI& panel = *r.shop->purchaseUI;
  r.shop->OpenShopChest();
  // A little over a second passes, so the countdowns stand just below full days. The checks
  // compare only the start of the text, leaving the last digit of the seconds free.
  r.rt->RunFor(1.2);
  // A first start: the free chests come 1, 3 and 7 days later.
  EXPECT_TRUE(r.Text(kWindow + "Chests/Common/Time").rfind("Free chest in: 23:59:5", 0) == 0)
      << r.Text(kWindow + "Chests/Common/Time");
  // Hours are not split into days: seven days are 168 hours, which reads 167:59:5x a moment later.
  EXPECT_TRUE(r.Text(kWindow + "Chests/Epic/Time").rfind("Free chest in: 167:59:5", 0) == 0);
  EXPECT_TRUE(r.Active(kWindow + "Chests/Rare/Buy"));
  EXPECT_FALSE(r.Active(kWindow + "Chests/Rare/Free"));
  // Takes the ticks left for the common, rare and epic chests. Zero and below count as ready, and
  // 10,000,000 ticks are one second. Only the display changes; the real timers keep running, which
  // the next step relies on.
  panel.ShowTimeChest(0, -5, 10'000'000);
  EXPECT_EQ(r.Text(kWindow + "Chests/Common/Time"), "Free Chest Ready!");
  EXPECT_EQ(r.Text(kWindow + "Chests/Rare/Time"), "Free Chest Ready!");
  EXPECT_EQ(r.Text(kWindow + "Chests/Epic/Time"), "Free chest in: 00:00:01");
  EXPECT_TRUE(r.Active(kWindow + "Chests/Common/Free"));
  EXPECT_FALSE(r.Active(kWindow + "Chests/Common/Buy"));
  // The free button still shows, but the rare chest is not ready: nothing opens.
  panel.FreeOpenRareChest();
  EXPECT_FALSE(r.Active("ShopLayer/ChestReveal"));
  // Three days on, it is; a second tap on the button that has not refreshed yet gets nothing.
  r.rt->clock().Advance(3.0 * 24 * 3600);
  // No frame has run since the clock moved, so the chest opens because the timer is checked at
  // this call and not because the display was refreshed.
  panel.FreeOpenRareChest();
  EXPECT_TRUE(r.Active("ShopLayer/ChestReveal"));
  // Opening restarts the rare chest's timer (index 1) at three days; one second of slack is
  // allowed.
  EXPECT_GT(FreeOpenChestCounter::GetTimeLeftChest(1), 3 * kTicksPerDay - 10'000'000);
  // The rolled rewards are kept in the preferences. A second opening would roll again, so an
  // unchanged text shows that the second tap was turned away.
  const std::string rolled = r.rt->prefs().GetString("PendingChestRewards", "");
  panel.FreeOpenRareChest();
  EXPECT_EQ(r.rt->prefs().GetString("PendingChestRewards", ""), rolled);
  EXPECT_FALSE(r.Active(kWindow + "Chests/Rare/Free")) << "the buttons follow at once";
}

TEST(ShopPanel, BuyingAChestTakesItsPriceOrFlashesTheCounter) {
  // The rows sit on both sides of each price: 2000 gold, 80 diamonds and 150 diamonds. Plenty of
  // the other currency does not help, as with 1999 gold and 500 diamonds. The epic row with 151
  // leaves 1, showing that the price is subtracted and the balance not just cleared.
  struct Case {
    const char* chest;
    std::int64_t gold, diamonds;
    bool opens;
    std::int64_t goldAfter, diamondsAfter;
  } cases[] = {{"Common", 1999, 500, false, 1999, 500}, {"Common", 2000, 0, true, 0, 0},
               {"Rare", 0, 79, false, 0, 79},           {"Rare", 0, 80, true, 0, 0},
               {"Epic", 9999, 149, false, 9999, 149},   {"Epic", 0, 151, true, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.chest) + " " + std::to_string(c.gold) + "/" + std::to_string(c.diamonds));
    ShopRuntime r;
    PlayerData::SetCoin(c.gold);
    PlayerData::SetDiamond(c.diamonds);
    r.shop->OpenShopChest();
    r.rt->RunFor(0.5);
    // The Buy button can be tapped because on a first start no free chest is ready yet; a ready
    // one would show the Free button in its place.
    r.Tap(kWindow + "Chests/" + c.chest + "/Buy");
    EXPECT_EQ(r.Active("ShopLayer/ChestReveal"), c.opens);
    EXPECT_EQ(PlayerData::Coin(), c.goldAfter);
    EXPECT_EQ(PlayerData::Diamond(), c.diamondsAfter);
  }
}

}  // namespace
}  // namespace game::shoptest

namespace game::shoptest {
namespace {

// The game's own art: each pack icon shows at five times its natural size, however often the
// panel is shown.
TEST(ShopPanel, PackIconsShowAtFiveTimesTheirNaturalSize) {
  ShopOptions o;
  // Uses the repository's own art, since the check needs a loaded sprite with its natural size.
  o.contentDir = RepositoryContentDir();
  ShopRuntime r(o);
  // The second round catches scaling that builds on the current width, which would give 25 times
  // the natural size instead of 5.
  for (int shown = 0; shown < 2; ++shown) {
    r.shop->OpenShopCoin();
    const auto& icon = *r.shop->purchaseUI->coinItems[2]->sprCoin;
    ASSERT_NE(icon.sprite(), nullptr);
    EXPECT_FLOAT_EQ(icon.width(), icon.sprite()->size.x * 5) << "shown " << shown;
    // Closes the shop so that the next pass shows the panel afresh and sizes the icons again.
    r.shop->purchaseUI->BackToMenu();
  }
}

}  // namespace
}  // namespace game::shoptest
