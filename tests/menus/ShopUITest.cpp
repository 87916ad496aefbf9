// The shop layer as the rest of the game meets it: one layer for the whole run, a currency
// bar that follows the profile, "not enough" flashes that take nothing, and the entry points
// of the screens that other work builds.
#include <gtest/gtest.h>

#include "ShopTestFixture.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UILabel.h"
#include "menus/CurrencyBar.h"
#include "menus/PurchaseEnergyUI.h"
#include "profile/PlayerData.h"

namespace game::shoptest {
namespace {

// Drives the shop layer through a fresh ShopRuntime in each test: the profile is changed through
// PlayerData or a shop method is called, the simulated clock runs, and the widgets are read back
// by path. The layer reacts as frames pass, so the tests run at least one frame between a profile
// change and the label it should alter. The bar tests follow a number from its old total to the
// new one, through the count, the floating change or the flash. The later tests go from a tap or
// an Open method to the panel that must be active.
const std::string kBar = "ShopLayer/CurrencyBar/Anchor/";

// The first pointer is kept and compared after each disturbance: a second build, a copy made by
// hand and two scene loads. A rebuilt layer would have another address, and subscriptions like the
// one below would be lost with the old one.
TEST(ShopUI, OneLayerLivesThroughEverySceneLoad) {
  ShopRuntime r;
  ShopUI* shop = r.shop;
  EXPECT_EQ(ShopUI::instance(), shop);
  EXPECT_EQ(BuildShopLayer(*r.rt), shop) << "a later menu builds nothing new";
  // A copy made by hand (a scene that carries its own) removes itself.
  engine::GameObject* copy = r.rt->CreateGameObject("AnotherShop");
  copy->AddComponent<ShopUI>();
  // The copy is given a frame to remove itself before the layers are counted.
  r.rt->Frame();
  EXPECT_EQ(ShopUI::instance(), shop);
  EXPECT_EQ(r.rt->FindObjectsOfType<ShopUI>().size(), 1u);

  int ticks = 0;
  // Subscribed once, before the scene loads, so the ticks also show that the subscription survives
  // them. The two passes below run 2 x 1.2 = 2.4 s in all, and at least two ticks must arrive in
  // that time.
  shop->onChestTimeLeft.Subscribe([&](std::int64_t, std::int64_t, std::int64_t) { ++ticks; });
  for (const char* scene : {"gameplay-campaign", "menu"}) {
    r.rt->scenes().LoadScene(scene);
    r.rt->RunFor(1.2);
  }
  EXPECT_EQ(ShopUI::instance(), shop);
  EXPECT_TRUE(r.Active("ShopLayer/CurrencyBar"));
  EXPECT_GE(ticks, 2) << "the free-chest timer keeps running";
  // The bar must still follow the profile after the scene changes, not merely stay active.
  PlayerData::SetCoin(77);
  r.rt->RunFor(1);
  EXPECT_EQ(r.Text(kBar + "Coin/Value"), "77");
}

TEST(ShopUI, TheCurrencyBarCountsToEachNewTotal) {
  ShopRuntime r;
  CurrencyBar& bar = *r.shop->CurrencyGroup;
  EXPECT_EQ(r.Text(kBar + "Coin/Value"), "0");
  EXPECT_EQ(r.Text(kBar + "Energy/Value"), "60/60");
  // Settles the counter at 500 first, so the gain below starts from a known number that is not
  // zero.
  PlayerData::SetCoin(500);
  r.rt->RunFor(1);

  // A gain: the number counts up and coins burst out; nothing floats away.
  PlayerData::SetCoin(2500);
  // Stops 40% of the way through the count, where the number must lie strictly between the old
  // total 500 and the new 2500. A label that jumped straight to the new total would fail here.
  r.rt->RunFor(CurrencyBar::kCountSeconds * 0.4);
  std::int64_t mid = std::stoll(r.Text(kBar + "Coin/Value"));
  EXPECT_GT(mid, 500);
  EXPECT_LT(mid, 2500);
  EXPECT_TRUE(bar.coinAddEff.isPlaying());
  EXPECT_FALSE(r.Active(kBar + "Coin/Change"));
  r.rt->RunFor(1);
  EXPECT_EQ(r.Text(kBar + "Coin/Value"), "2500");
  EXPECT_FALSE(bar.counting(CurrencyBar::kCoin));
  EXPECT_FALSE(bar.coinAddEff.isPlaying());

  // A loss: the change floats away from the counter and fades; no burst.
  PlayerData::SetCoin(500);
  r.rt->Frame();
  EXPECT_TRUE(r.Active(kBar + "Coin/Change"));
  EXPECT_EQ(r.Text(kBar + "Coin/Change"), "-2000");
  EXPECT_FALSE(bar.coinAddEff.isPlaying());
  // Read one frame after the loss, while the change is still visible, as the reference for the
  // fade measured 0.6 s later.
  float alphaStart = r.rt->Find(kBar + "Coin/Change")->GetComponent<engine::UILabel>()->alpha();
  r.rt->RunFor(0.6);
  EXPECT_LT(r.rt->Find(kBar + "Coin/Change")->GetComponent<engine::UILabel>()->alpha(), alphaStart);
  r.rt->RunFor(1);
  EXPECT_EQ(r.Text(kBar + "Coin/Value"), "500");

  // One frame covers both directions at once: diamonds rise from 0 to 40 and burst, while energy
  // falls from 60 to 12 and floats 12 - 60 = -48.
  PlayerData::SetDiamond(40);
  PlayerData::SetEnergy(12);
  r.rt->Frame();
  EXPECT_TRUE(bar.diamondAddEff.isPlaying());
  EXPECT_EQ(r.Text(kBar + "Energy/Change"), "-48");
  r.rt->RunFor(1);
  EXPECT_EQ(r.Text(kBar + "Diamond/Value"), "40");
  EXPECT_EQ(r.Text(kBar + "Energy/Value"), "12/60");
}

TEST(ShopUI, AHiddenBarShowsTheCurrentTotalsWhenItComesBack) {
  ShopRuntime r;
  r.shop->ShowCurrenncy(false);
  EXPECT_FALSE(r.Active("ShopLayer/CurrencyBar"));
  // Both totals change while the bar is inactive. On its return it must read them afresh, and the
  // energy lost meanwhile (60 to 30) must not float away as if it had just been spent.
  PlayerData::SetCoin(900);
  PlayerData::SetEnergy(30);
  r.rt->Frame();
  r.shop->ShowCurrenncy(true);
  r.rt->Frame();
  EXPECT_EQ(r.Text(kBar + "Coin/Value"), "900");
  EXPECT_EQ(r.Text(kBar + "Energy/Value"), "30/60");
  EXPECT_FALSE(r.Active(kBar + "Energy/Change"));
}

TEST(ShopUI, TooLittleCurrencyTakesNothingAndFlashesItsCounter) {
  ShopRuntime r;
  CurrencyBar& bar = *r.shop->CurrencyGroup;
  auto* coinLabel = r.rt->Find(kBar + "Coin/Value")->GetComponent<engine::UILabel>();
  // Kept from before any flash, so the end of the flash can be checked for an exact return to this
  // colour.
  const engine::Color normal = coinLabel->color();
  // Each total is one short of the amount asked for below, 2000 coins and 80 diamonds, which tests
  // the edge of the check.
  PlayerData::SetCoin(1999);
  PlayerData::SetDiamond(79);
  r.rt->RunFor(1);

  EXPECT_FALSE(r.shop->CheckEnoughCoin(2000));
  EXPECT_EQ(PlayerData::Coin(), 1999);
  EXPECT_TRUE(bar.flashing(CurrencyBar::kCoin));
  EXPECT_FALSE(bar.flashing(CurrencyBar::kDiamond));
  r.rt->RunFor(CurrencyBar::kFlashSeconds * 0.18);
  // Compares red minus green with the same difference in the normal colour. A label whose red is
  // already full cannot gain more red, but it still turns red by losing green.
  EXPECT_GT(coinLabel->color().r - coinLabel->color().g, normal.r - normal.g + 0.3f) << "the number turns red";
  r.rt->RunFor(1);
  EXPECT_FALSE(bar.flashing(CurrencyBar::kCoin));
  EXPECT_EQ(coinLabel->color(), normal);

  EXPECT_FALSE(r.shop->CheckEnoughDiamond(80));
  EXPECT_EQ(PlayerData::Diamond(), 79);
  EXPECT_TRUE(bar.flashing(CurrencyBar::kDiamond));
  // Lets the diamond flash run out; otherwise the checks below that no counter flashes would still
  // see it.
  r.rt->RunFor(1);

  // Exactly enough is enough; nothing is taken by the check itself.
  EXPECT_TRUE(r.shop->CheckEnoughCoin(1999));
  EXPECT_TRUE(r.shop->CheckEnoughDiamond(79));
  EXPECT_EQ(PlayerData::Coin(), 1999);
  EXPECT_FALSE(bar.flashing(CurrencyBar::kCoin));
  // Item types that have no counter in the bar must leave all three counters alone.
  for (ItemType t : {ItemType::ManaPotion, ItemType::Outfit, ItemType::Bow, ItemType::Jewel}) r.shop->TingTing(t);
  for (auto s : {CurrencyBar::kCoin, CurrencyBar::kDiamond, CurrencyBar::kEnergy}) EXPECT_FALSE(bar.flashing(s));
  r.shop->TingTing(ItemType::Diamond);
  EXPECT_TRUE(bar.flashing(CurrencyBar::kDiamond));
}

TEST(ShopUI, TheBarsPlusButtonsOpenTheirShops) {
  ShopRuntime r;
  r.Tap(kBar + "Energy/Plus");
  EXPECT_TRUE(r.Active("ShopLayer/EnergyPurchase"));
  // The bar opens the energy shop without a callback, so a purchase made from here has nothing to
  // resume.
  EXPECT_FALSE(r.shop->energyUI->onPurchaseSuccess) << "no match waits for this purchase";
  r.Tap("ShopLayer/EnergyPurchase/Window/Close");
  EXPECT_FALSE(r.Active("ShopLayer/EnergyPurchase"));
  r.Tap(kBar + "Coin/Plus");
  EXPECT_TRUE(r.Active("ShopLayer/Shop/Window/Coins"));
  EXPECT_FALSE(r.Active("ShopLayer/Shop/Window/Chests"));
  // Closed before the next plus is tapped, so the diamond button has to open the shop anew and
  // swap the Coins panel for Diamonds.
  r.Tap("ShopLayer/Shop/Window/Close");
  EXPECT_FALSE(r.Active("ShopLayer/Shop"));
  r.Tap(kBar + "Diamond/Plus");
  EXPECT_TRUE(r.Active("ShopLayer/Shop/Window/Diamonds"));
  EXPECT_FALSE(r.Active("ShopLayer/Shop/Window/Coins"));
}

TEST(ShopUI, RewardScreensAndShopPanelsAreReachedThroughTheirEntryPoints) {
  ShopRuntime r;
  // Without a callback the request must leave a log line instead of calling an empty function.
  r.shop->onShowVictorySpin = nullptr;  // as before the layer had a wheel
  r.shop->ShowVictorySpin(5);
  EXPECT_TRUE(r.Logged("the victory spin is not built yet"));
  std::vector<int> spins;
  std::vector<std::pair<int, int>> boxes;
  // An inactive empty group serves as the wheel's screen. ShowVictorySpin has to do two things
  // with it: pass the level to the callback and activate the panel.
  engine::GameObject* spinPanel = engine::UIFactory::Group(*r.shop->rewardScreens, "VictorySpin");
  spinPanel->SetActive(false);
  r.shop->victorySpinUI = spinPanel;
  r.shop->onShowVictorySpin = [&](int level) { spins.push_back(level); };
  r.shop->onShowHollidayBox = [&](int count, int level) { boxes.emplace_back(count, level); };
  r.shop->ShowVictorySpin(25);
  EXPECT_EQ(spins, std::vector<int>{25});
  EXPECT_TRUE(spinPanel->activeSelf());
  r.shop->ShowHollidayBox(0, 45);
  EXPECT_TRUE(boxes.empty()) << "no boxes collected: nothing opens";
  r.shop->ShowHollidayBox(3, 45);
  EXPECT_EQ(boxes, (std::vector<std::pair<int, int>>{{3, 45}}));
  // Pairs each opening method with the path of the panel it must show, so a new entry point needs
  // just one more row.
  struct Opener {
    void (ShopUI::*open)();
    const char* shows;
  } openers[] = {{&ShopUI::OpenShopChest, "ShopLayer/Shop/Window/Chests"},
                 {&ShopUI::OpenShopFree, "ShopLayer/Shop/Window/Free"},
                 {&ShopUI::OpenStarterPack, "ShopLayer/Packs/StarterPack"},
                 {&ShopUI::OpenFirstTimePurchase, "ShopLayer/Packs/FirstTimePack"},
                 {&ShopUI::OpenXmas, "ShopLayer/Packs/XmasPack"},
                 {&ShopUI::OpenAngelVsDemon, "ShopLayer/Packs/AngelVsDemonPack"}};
  // The panels are opened one after another with no closing between them, so each opener must work
  // whatever the previous one left open.
  for (const Opener& o : openers) {
    (r.shop->*o.open)();
    EXPECT_TRUE(r.Active(o.shows)) << o.shows;
  }
}

}  // namespace
}  // namespace game::shoptest
