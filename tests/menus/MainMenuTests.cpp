// The menu hub: which screen the menu opens on, the automatic offer, the badges and the panel
// switching.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "menus/OutMenuUI.h"
#include "menus/PanelsController.h"
#include "profile/DailyMissionController.h"
#include "profile/FreeOpenChestCounter.h"
#include "profile/GameUtils.h"
#include "profile/InventorySystem.h"

namespace game {
namespace {

using test::At;
using test::MenuRuntime;
using Entry = OutMenuUI::EntryAction;
using Promo = OutMenuUI::Promotion;

TEST(MenuEntry, PrecedenceOfTheEntryActions) {
  struct Case {
    OutMenuUI::EntryState s;
    Entry expected;
  } cases[] = {
      {{true, true, true, true, false}, Entry::DailyReward},  // a new day beats every flag
      {{false, true, true, true, false}, Entry::TodayTry},   {{false, false, true, true, false}, Entry::Armory},
      {{false, false, false, true, false}, Entry::Campaign}, {{false, false, false, false, false}, Entry::Promotions},
      {{false, false, false, false, true}, Entry::Nothing},  {{true, false, false, false, true}, Entry::DailyReward},
  };
  for (const auto& c : cases) {
    OutMenuUI::EntryState s = c.s;
    EXPECT_EQ(OutMenuUI::ChooseEntryAction(s), c.expected)
        << s.rewardDue << s.IsFreeTrial << s.toArmory << s.toCampaign << s.promotionShow;
  }
}

TEST(MenuEntry, FreshInstallOpensTheDailyRewardNotAnOffer) {
  MenuRuntime m;
  int offers = 0;
  m.BootToMenu();
  auto* menu = m.Get<OutMenuUI>("MainMenu");
  ASSERT_NE(menu, nullptr);
  menu->offers.showDealPanel = [&] { ++offers; };
  EXPECT_EQ(menu->entryAction(), Entry::DailyReward);
  EXPECT_EQ(PanelsController::instance()->currentPanel(), PanelsController::kDailyReward);
  EXPECT_FALSE(GameData::instance()->promotionShow);
  // The controller's entry: currency bar, the app-open advertisement once, no banner.
  EXPECT_GE(m.bridge->currencyShown, 1);
  EXPECT_EQ(m.bridge->appOpenAds, 1);
  EXPECT_GE(m.bridge->bannersHidden, 1);
  EXPECT_TRUE(GameData::instance()->isShowAOA);
  // Once the reward is claimed, a later entry presents the offer (the deal), and the entry
  // after that presents nothing; the app-open advertisement never comes again in this run.
  m.Tap("ClaimButton");
  m.ReturnToMenu();
  EXPECT_EQ(m.Get<OutMenuUI>("MainMenu")->entryAction(), Entry::Promotions);
  EXPECT_TRUE(GameData::instance()->promotionShow);
  m.ReturnToMenu();
  EXPECT_EQ(m.Get<OutMenuUI>("MainMenu")->entryAction(), Entry::Nothing);
  EXPECT_EQ(PanelsController::instance()->currentPanel(), PanelsController::kMainMenu);
  EXPECT_EQ(m.bridge->appOpenAds, 1);
}

TEST(MenuEntry, ReturnFlagsAreClearedWhateverWasChosen) {
  MenuRuntime m;
  m.BootToMenu();
  m.Tap("ClaimButton");
  GameData* data = GameData::instance();

  // Back from a campaign match with the result screen's menu button: the map, on the world
  // of the level played.
  data->toCampaign = true;
  data->idChapterChose = 3;
  m.ReturnToMenu();
  EXPECT_EQ(PanelsController::instance()->currentPanel(), PanelsController::kCampaignMap);
  EXPECT_FALSE(data->toCampaign);
  EXPECT_FALSE(data->fromGameplay);
  EXPECT_TRUE(data->isCampainMap);

  // ... but after midnight the daily reward comes first, and the map does not open later.
  data->toCampaign = true;
  data->isCampainMap = false;
  m.SetClock(At(2024, 3, 8, 0, 5));
  m.ReturnToMenu();
  EXPECT_EQ(PanelsController::instance()->currentPanel(), PanelsController::kDailyReward);
  EXPECT_FALSE(data->toCampaign);
  m.Tap("ClaimButton");
  m.ReturnToMenu();
  EXPECT_EQ(PanelsController::instance()->currentPanel(), PanelsController::kMainMenu);

  // The survival result's armory button.
  data->toArmory = true;
  m.ReturnToMenu();
  EXPECT_EQ(PanelsController::instance()->currentPanel(), PanelsController::kArmory);
  EXPECT_FALSE(data->toArmory);
  // It opens on its loadout view and leads back.
  EXPECT_TRUE(m.Active("PlayerStat"));
  m.Tap("ArmoryBackButton");
  EXPECT_EQ(PanelsController::instance()->currentPanel(), PanelsController::kMainMenu);
}

TEST(MenuEntry, TodaysTryWaitsForAnEntryWithoutADueReward) {
  MenuRuntime m;
  m.BootToMenu();
  GameData* data = GameData::instance();
  data->IsFreeTrial = true;
  m.ReturnToMenu();  // the reward of the first day is still due: it comes first
  EXPECT_EQ(PanelsController::instance()->currentPanel(), PanelsController::kDailyReward);
  EXPECT_TRUE(data->IsFreeTrial);
  EXPECT_FALSE(m.Active("TodayTry"));
  m.Tap("ClaimButton");
  m.ReturnToMenu();
  EXPECT_EQ(m.Get<OutMenuUI>("MainMenu")->entryAction(), Entry::TodayTry);
  EXPECT_FALSE(data->IsFreeTrial);
  EXPECT_TRUE(m.Active("TodayTry"));
  EXPECT_EQ(PanelsController::instance()->currentPanel(), PanelsController::kMainMenu);
}

TEST(MenuPromotions, AtMostOneOfferByTheStoredChoice) {
  struct Case {
    OutMenuUI::PromotionState s;
    Promo expected;
    const char* what;
  } cases[] = {
      {{0, false, false, false, false, false, false}, Promo::TodayDeal, "default: the deal"},
      {{0, false, false, false, false, false, true}, Promo::None, "default, deal already bought"},
      {{1, false, false, false, false, false, false}, Promo::FirstTimePack, "first-time pack"},
      {{1, true, false, false, false, false, false}, Promo::TodayDeal, "first-time pack bought: the deal"},
      {{1, true, false, false, false, false, true}, Promo::None, "first-time pack and deal bought"},
      {{2, false, false, false, false, false, false}, Promo::StarterPack, "starter pack"},
      {{2, false, true, false, false, false, false}, Promo::TodayDeal, "starter pack bought: the deal"},
      {{3, false, false, true, false, false, false}, Promo::ChristmasPack, "Christmas on"},
      {{3, false, false, false, false, false, false}, Promo::AngelVsDemonPack, "Christmas off"},
      {{3, false, false, true, true, false, false}, Promo::AngelVsDemonPack, "Christmas pack bought"},
      {{3, false, false, true, true, true, false}, Promo::None, "both seasonal packs bought: not even the deal"},
      {{3, false, false, false, false, true, false}, Promo::None, "Christmas off, angel pack bought"},
      {{7, false, false, false, false, false, false}, Promo::TodayDeal, "any other value: the deal"},
  };
  for (const auto& c : cases) {
    OutMenuUI::PromotionState s = c.s;
    EXPECT_EQ(OutMenuUI::ChoosePromotion(s), c.expected) << c.what;
  }
}

TEST(MenuPromotions, TheChosenOfferOpensAndTheRunRemembersIt) {
  MenuRuntime m;
  m.BootToMenu();
  m.Tap("ClaimButton");
  auto* menu = m.Get<OutMenuUI>("MainMenu");
  std::vector<std::string> opened;
  menu->offers.firstTimePack = [&] { opened.push_back("first"); };
  menu->offers.starterPack = [&] { opened.push_back("starter"); };
  menu->offers.christmasPack = [&] { opened.push_back("xmas"); };
  menu->offers.angelVsDemonPack = [&] { opened.push_back("angel"); };
  menu->offers.showDealPanel = [&] { opened.push_back("deal"); };
  bool dealBought = false;
  menu->offers.isDealPurchased = [&] { return dealBought; };

  PlayerData::SetShowIAPPackage(3);
  PlayerData::SetIsXmasActive(1);
  EXPECT_EQ(menu->ShowPromotions(), Promo::ChristmasPack);
  EXPECT_TRUE(GameData::instance()->promotionShow);
  PlayerData::SetIsBuyChristmasPack(1);
  PlayerData::SetIsBuyEternalWar(1);
  EXPECT_EQ(menu->ShowPromotions(), Promo::None);
  PlayerData::SetShowIAPPackage(2);
  EXPECT_EQ(menu->ShowPromotions(), Promo::StarterPack);
  PlayerData::SetIsBuyStarterPack(1);
  dealBought = true;
  EXPECT_EQ(menu->ShowPromotions(), Promo::None);
  EXPECT_EQ(opened, (std::vector<std::string>{"xmas", "starter"}));
  // An offer whose screen is not there yet only logs.
  menu->offers.showDealPanel = nullptr;
  dealBought = false;
  EXPECT_EQ(menu->ShowPromotions(), Promo::TodayDeal);
  EXPECT_TRUE(m.Logged("the deal of the day is not built yet"));
}

TEST(MenuBadges, FollowTheStoredStateWhenTheMenuShows) {
  MenuRuntime m;
  m.BootToMenu();
  // Every free chest in its first period (the shop starts them so when it starts).
  FreeOpenChestCounter::SetTimeForFirstTime();
  m.Tap("ClaimButton");
  auto* menu = m.Get<OutMenuUI>("MainMenu");
  // A fresh profile: three default items never seen in the armory, no free chest ready,
  // today's try unused, the deal not bought, no mission finished.
  EXPECT_TRUE(menu->ArmoryIconAlert->activeSelf());
  EXPECT_FALSE(menu->ShopIconAlert->activeSelf());
  EXPECT_TRUE(menu->TryFreeAlert->activeSelf());
  EXPECT_TRUE(menu->DailyDealAlert->activeSelf());
  EXPECT_FALSE(menu->missionIconAlert->activeSelf());
  EXPECT_FALSE(menu->dailyRewardAlert->activeSelf());
  for (auto* icon : {&menu->starterPackIcon, &menu->firstTimePackIcon, &menu->eternalWarIcon})
    EXPECT_TRUE((*icon)->activeSelf());
  EXPECT_FALSE(menu->xmasIcon->activeSelf());

  // Changes show at the next refresh, not before.
  PlayerData::SetLastSeenArmoryCount(InventorySystem::GetInventorySize());
  m.rt->prefs().SetString(PlayerData::Keys::LastTimeRareChest,
                          std::to_string(GameUtils::GetTicksNow() - 4 * engine::kTicksPerDay));
  GameData::instance()->ModifyTryDate(1, 1);
  PlayerData::SetIsBuyStarterPack(1);
  PlayerData::SetIsXmasActive(1);
  auto* missions = GameData::instance()->dmController.get();
  ASSERT_NE(missions, nullptr);
  auto& first = missions->todayMissions.at(0);
  missions->AddMissionProgress(first.type, 1e6f);
  m.rt->RunFrames(3);
  EXPECT_TRUE(menu->ArmoryIconAlert->activeSelf());
  EXPECT_FALSE(menu->ShopIconAlert->activeSelf());

  PanelsController::instance()->ShowOutMenu();
  EXPECT_FALSE(menu->ArmoryIconAlert->activeSelf());
  EXPECT_TRUE(menu->ShopIconAlert->activeSelf());
  EXPECT_FALSE(menu->TryFreeAlert->activeSelf());
  EXPECT_TRUE(menu->missionIconAlert->activeSelf());
  EXPECT_FALSE(menu->starterPackIcon->activeSelf());
  EXPECT_TRUE(menu->xmasIcon->activeSelf());
  // CheckArmory alone (the chest reveal calls it after crediting items).
  ASSERT_TRUE(InventorySystem::AddItem(ItemType::Bow, 1, 0));
  menu->CheckArmory();
  EXPECT_TRUE(menu->ArmoryIconAlert->activeSelf());
}

TEST(MenuPanels, ExactlyOnePanelAndTheButtonsReachTheirScreens) {
  MenuRuntime m;
  m.BootToMenu();
  m.Tap("ClaimButton");
  PanelsController* panels = PanelsController::instance();
  auto activeCount = [&] {
    int n = 0;
    for (auto& p : panels->panels) n += p->activeSelf() ? 1 : 0;
    return n;
  };
  ASSERT_EQ(panels->panels.size(), 6u);
  const char* names[] = {"MainMenu", "DailyReward", "Settings", "DailyMissions", "Armory", "CampaignMap"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(panels->panels[static_cast<std::size_t>(i)]->name, names[i]);
    panels->ShowPanel(i);
    EXPECT_EQ(activeCount(), 1);
    EXPECT_EQ(panels->currentPanel(), i);
  }
  panels->ShowPanel(9);
  EXPECT_EQ(panels->currentPanel(), 5);
  EXPECT_TRUE(m.Logged("no panel 9"));

  panels->ShowOutMenu();
  m.rt->RunFor(1.5);
  m.Tap("SettingsButton");
  EXPECT_EQ(panels->currentPanel(), PanelsController::kSettings);
  m.Tap("Settings/Window/CloseButton");
  EXPECT_EQ(panels->currentPanel(), PanelsController::kMainMenu);
  m.rt->RunFor(1.5);
  m.Tap("DailyRewardButton");
  EXPECT_EQ(panels->currentPanel(), PanelsController::kDailyReward);
  m.Tap("DailyReward/Window/NextReward/CloseButton");
  m.rt->RunFor(1.5);
  m.Tap("CampaignButton");
  EXPECT_EQ(panels->currentPanel(), PanelsController::kCampaignMap);
  EXPECT_TRUE(GameData::instance()->isCampainMap);
  m.Tap("BackButton");
  EXPECT_EQ(panels->currentPanel(), PanelsController::kMainMenu);
  EXPECT_FALSE(GameData::instance()->isCampainMap);
  m.rt->RunFor(1.5);
  m.Tap("ArmoryButton");
  EXPECT_EQ(panels->currentPanel(), PanelsController::kArmory);
  m.Tap("ArmoryBackButton");
  EXPECT_EQ(panels->currentPanel(), PanelsController::kMainMenu);
  m.rt->RunFor(1.5);
  m.Tap("MissionsButton");
  EXPECT_EQ(panels->currentPanel(), PanelsController::kDailyMissions);
  m.Tap("DailyMissionsBackButton");
  EXPECT_EQ(panels->currentPanel(), PanelsController::kMainMenu);
  // Screens of later work keep their buttons hidden.
  for (const char* hidden : {"XmasPackButton"})
    EXPECT_FALSE(m.Active(hidden)) << hidden;
  // The ranking opens the game services' leaderboards; the back key closes them.
  m.rt->RunFor(1.5);
  m.Tap("LeaderboardButton");
  EXPECT_TRUE(m.Active("LocalLeaderboard/Screen"));
  m.rt->input().PushKeyDown(engine::Key::Escape);
  m.rt->Frame();
  m.rt->Frame();
  EXPECT_FALSE(m.Active("LocalLeaderboard/Screen"));
  EXPECT_EQ(panels->currentPanel(), PanelsController::kMainMenu);
  // The shop opens on its chest tab.
  m.rt->RunFor(1.5);
  m.Tap("ShopButton");
  EXPECT_EQ(m.bridge->shopChestTab, 1);
  EXPECT_EQ(panels->currentPanel(), PanelsController::kMainMenu) << "the shop is an overlay";
}

TEST(MenuPanels, ModesStartThroughTheLoaderAndTheEnergyGate) {
  MenuRuntime m;
  m.BootToMenu();
  m.Tap("ClaimButton");
  m.rt->RunFor(1.5);
  m.Tap("TwoPlayersButton");
  m.RunUntilScene("gameplay-2players");
  EXPECT_EQ(PlayerData::Energy(), 60);  // two players cost nothing
  m.ReturnToMenu();
  // The run's automatic offer on the first entry without a reward or a return flag: the deal.
  EXPECT_TRUE(m.Active("MenuUI/Overlays/TodayDeal"));
  m.Tap("MenuUI/Overlays/TodayDeal/Window/Close");
  m.Tap("SurvivalButton");
  m.RunUntilScene("gameplay-survival");
  EXPECT_EQ(PlayerData::Energy(), 57);

  // With 2 energy no match starts (the shop layer's energy purchase opens instead).
  m.ReturnToMenu();
  PlayerData::SetEnergy(2);
  m.Tap("SurvivalButton");
  m.rt->RunFrames(5);
  EXPECT_EQ(m.rt->scenes().activeScene(), "menu");
  EXPECT_EQ(PlayerData::Energy(), 2);
}

TEST(MenuPanels, EntryResetsTheTimeScaleAMatchLeft) {
  MenuRuntime m;
  m.BootToMenu();
  m.rt->time().SetTimeScale(0);
  m.ReturnToMenu();
  EXPECT_EQ(m.rt->time().timeScale(), 1.f);
}

}  // namespace
}  // namespace game
