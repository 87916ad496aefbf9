// The energy purchase: three offers, nothing taken when the player cannot pay, and the match
// start that the energy gate stopped running once energy was bought.
#include <gtest/gtest.h>

#include "ShopTestFixture.h"
#include "engine/ui/UIButton.h"
#include "menus/CurrencyBar.h"
#include "menus/PurchaseEnergyUI.h"
#include "profile/PlayerData.h"
#include "services/LocalAdMediation.h"
#include "services/ServiceComponents.h"
#include "services/ServiceProviders.h"

#include <chrono>
#include <thread>

namespace game::shoptest {
namespace {

const char* kPanel = "ShopLayer/EnergyPurchase";
const std::string kWindow = "ShopLayer/EnergyPurchase/Window/";

// Each row is a boundary of the price or the cap. With 2499 gold the 2500 offer is refused and 500
// diamonds do not make up for it. At 58 energy the full price is still taken, 9000 - 2500 = 6500,
// though 58 + 6 stops at 60.
TEST(EnergyPurchase, PaidOffersTakeTheirPriceOrNothing) {
  struct Case {
    const char* offer;
    std::int64_t gold, diamonds;
    int energyBefore;
    bool bought;
    std::int64_t goldAfter, diamondsAfter;
    int energyAfter;
    // The slot that flashes when the purchase is refused, which is the currency that ran short.
    // For rows that buy, the value is not checked.
    CurrencyBar::Slot flashed;
  } cases[] = {
      {"Offer6", 2499, 500, 2, false, 2499, 500, 2, CurrencyBar::kCoin},
      {"Offer6", 2500, 0, 2, true, 0, 0, 8, CurrencyBar::kEnergy},
      {"Offer6", 9000, 0, 58, true, 6500, 0, 60, CurrencyBar::kEnergy},  // capped by the profile
      {"Offer30", 5000, 99, 2, false, 5000, 99, 2, CurrencyBar::kDiamond},
      {"Offer30", 0, 100, 0, true, 0, 0, 30, CurrencyBar::kEnergy},
      {"Offer30", 0, 150, 50, true, 0, 50, 60, CurrencyBar::kEnergy},
  };
  for (const auto& c : cases) {
    // A new runtime for each row, so that no balance, open panel or waiting action carries over.
    ShopRuntime r;
    PlayerData::SetCoin(c.gold);
    PlayerData::SetDiamond(c.diamonds);
    PlayerData::SetEnergy(c.energyBefore);
    int ran = 0;
    r.shop->OpenShopEnergy([&] { ++ran; });
    r.rt->RunFor(0.5);
    r.Tap(kWindow + c.offer + "/Buy");
    std::string what =
        std::string(c.offer) + " with " + std::to_string(c.gold) + " gold, " + std::to_string(c.diamonds) + " diamonds";
    EXPECT_EQ(PlayerData::Coin(), c.goldAfter) << what;
    EXPECT_EQ(PlayerData::Diamond(), c.diamondsAfter) << what;
    EXPECT_EQ(PlayerData::Energy(), c.energyAfter) << what;
    // The action given to OpenShopEnergy runs exactly once after a purchase and not at all after a
    // refusal, which also leaves the panel open for another try.
    EXPECT_EQ(ran, c.bought ? 1 : 0) << what;
    EXPECT_EQ(r.Active(kPanel), !c.bought) << what;
    if (!c.bought) { EXPECT_TRUE(r.shop->CurrencyGroup->flashing(c.flashed)) << what; }
  }
}

TEST(EnergyPurchase, TheVideoOfferPaysOnlyForAWatchedVideo) {
  ShopRuntime r;
  PlayerData::SetEnergy(1);
  int ran = 0;
  r.shop->OpenShopEnergy([&] { ++ran; });
  r.rt->Frame();

  r.video.available = false;
  // Without a video the request is still made and counted, but it pays nothing and the panel stays
  // open, so the same button can be tapped again below.
  r.Tap(kWindow + "Offer15/Buy");
  EXPECT_EQ(r.video.requests, 1);
  EXPECT_EQ(PlayerData::Energy(), 1);
  EXPECT_TRUE(r.Active(kPanel));

  r.video.available = true;
  r.Tap(kWindow + "Offer15/Buy");
  EXPECT_TRUE(r.video.pending());
  r.rt->RunFor(0.5);  // the video plays
  EXPECT_EQ(PlayerData::Energy(), 1);
  EXPECT_EQ(ran, 0);
  // The reward hangs on this report and not on the time played: energy goes from 1 to 16, the
  // action runs and the panel closes.
  r.video.Finish();
  EXPECT_EQ(PlayerData::Energy(), 16);
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(r.Active(kPanel));
  EXPECT_EQ(r.CountEvent("reward_energy"), 1);

  // The action belonged to that purchase: buying again from the bar runs nothing.
  PlayerData::SetCoin(2500);
  r.shop->OpenShopEnergy({});
  // The purchase is real, 16 + 6 = 22, so an unchanged count means that the earlier action was
  // dropped once it had run.
  r.shop->energyUI->Buy6Energy();
  EXPECT_EQ(PlayerData::Energy(), 22);
  EXPECT_EQ(ran, 1);
}

TEST(EnergyPurchase, AMatchStoppedByTheEnergyGateStartsOnceEnergyIsBought) {
  ShopRuntime r;
  PlayerData::SetEnergy(2);
  PlayerData::SetCoin(2500);
  // The level costs 3 energy and the player has 2, so the gate opens the purchase panel and keeps
  // the start as the action to run after buying.
  r.data->LoadGame(0, 0, 0);
  r.rt->RunFor(0.5);
  EXPECT_EQ(PlayerData::Energy(), 2) << "nothing taken by the refused start";
  ASSERT_TRUE(r.Active(kPanel));
  EXPECT_EQ(r.Text(kWindow + "Energy"), "Energy: 2/60");
  EXPECT_EQ(r.Text(kWindow + "Message"), "Not enough energy to play. Refill now!");
  EXPECT_EQ(r.rt->scenes().activeScene(), "");

  r.Tap(kWindow + "Offer6/Buy");
  EXPECT_EQ(PlayerData::Coin(), 0);
  EXPECT_EQ(PlayerData::Energy(), 5);  // 2 + 6, then the level's 3
  EXPECT_FALSE(r.Active(kPanel));
  // The scene change is not checked in the frame of the tap; it gets a few frames to take effect.
  r.rt->RunFrames(3);
  EXPECT_EQ(r.rt->scenes().activeScene(), "gameplay-campaign");
  EXPECT_EQ(PlayerData::LastPlayedCampaign(), 0);
  // The shop layer came along; a tap where the panel was buys nothing more.
  EXPECT_EQ(ShopUI::instance(), r.shop);
  r.TapAt({-400, -250});
  EXPECT_EQ(PlayerData::Energy(), 5);
}

TEST(EnergyPurchase, ClosingBuysNothingAndTheNextGateBringsItsOwnAction) {
  ShopRuntime r;
  PlayerData::SetEnergy(0);
  // Enough gold for the purchase below, so the unchanged balance after closing is not just a lack
  // of means.
  PlayerData::SetCoin(10000);
  int first = 0, second = 0;
  r.shop->OpenShopEnergy([&] { ++first; });
  r.rt->Frame();
  r.Tap(kWindow + "Close");
  EXPECT_FALSE(r.Active(kPanel));
  EXPECT_EQ(PlayerData::Coin(), 10000);
  // Opening again replaces the action of the closed panel. Had the first one survived, the
  // purchase below would start a match the player had backed out of.
  r.shop->OpenShopEnergy([&] { ++second; });
  r.rt->Frame();
  r.Tap(kWindow + "Offer6/Buy");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST(EnergyPurchase, TheVideoOfferWorksThroughTheGamesAdService) {
  ShopOptions o;
  o.contentDir = RepositoryContentDir();  // the services' settings
  // The service components are added before the scene wakes, so they are in place when the shop
  // starts.
  o.beforeWake = [](engine::Runtime& rt) { AddServiceComponents(rt); };
  ShopRuntime r(o);
  ShopServices::hooks() = {};  // the real components from here on
  auto local = std::dynamic_pointer_cast<LocalAdMediation>(ServiceProviders::Of(*r.rt).mediationShared());
  ASSERT_NE(local, nullptr);
  // The local provider reports from its own thread: let it catch up after every frame.
  auto frame = [&] {
    r.rt->Frame();
    // The wait is capped at 2 s of real time, so a report that never arrives ends in a failed
    // expectation and not in a hang.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (local->reportsDelivered() < local->reportsPosted() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
  };
  for (int i = 0; i < 180; ++i) frame();  // the first video loads
  PlayerData::SetEnergy(1);
  int ran = 0;
  r.shop->OpenShopEnergy([&] { ++ran; });
  frame();
  r.shop->energyUI->Buy15Energy();
  // Stops as soon as the action has run. The limit of 3600 frames is there for an ad that never
  // closes.
  for (int i = 0; i < 60 * 60 && ran == 0; ++i) frame();  // the house ad plays and closes
  EXPECT_EQ(PlayerData::Energy(), 16);
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(r.Active(kPanel));
  EXPECT_TRUE(r.Logged("reward_energy"));
}

}  // namespace
}  // namespace game::shoptest
