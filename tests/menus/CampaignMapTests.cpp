// The campaign map: sections per world, locks and stars, the world covers, scrolling to the
// chosen world and starting a level through the energy gate.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "menus/CampaignUI.h"
#include "menus/GridLevelItem.h"
#include "menus/LevelItem.h"
#include "menus/OutMenuUI.h"
#include "menus/PanelsController.h"
#include "profile/GameLoader.h"

namespace game {
namespace {

using test::MenuRuntime;

// Each test gets its own MenuRuntime, booted to the menu and with ClaimButton tapped, but with the
// map still closed. Stored progress and GameData therefore have to be set before OpenMap, because
// the map reads them as it opens.
struct MapFixture : ::testing::Test {
  MenuRuntime m;
  void SetUp() override {
    m.BootToMenu();
    m.Tap("ClaimButton");
  }
  // Goes in through the main menu each time, so it also serves to reopen the map after BackButton.
  // The 1.5 seconds run before the tap let the menu settle.
  void OpenMap() {
    PanelsController::instance()->ShowOutMenu();
    m.rt->RunFor(1.5);
    m.Tap("CampaignButton");
  }
  // The world counts from zero and the number from one: Level(0, 1) is "Level_0_1", the button
  // labelled "1" in the section titled "WORLD 1".
  std::string Level(int world, int number) { return "Level_" + std::to_string(world) + "_" + std::to_string(number); }
  // Lists the star sprites from Star0 to Star2. Stars fill from Star0, so a level with two stars
  // reads yellow, yellow, gray.
  std::vector<std::string> Stars(int world, int number) {
    std::vector<std::string> out;
    for (int s = 0; s < 3; ++s) out.push_back(m.SpriteOf(Level(world, number) + "/Star" + std::to_string(s)));
    return out;
  }
  // The map scrolls by moving its content, so this x is what the tests compare with
  // kWorldPositions; world 0 stands at 0.
  float MapX() { return m.Get<CampaignUI>("CampaignMap")->contentMap->transform().localPosition().x; }
};

const std::string kGray = "ui_campain_box_star_gray", kYellow = "ui_campain_box_star_yellow";

TEST_F(MapFixture, FreshProfileHasOnlyTheFirstLevelOpen) {
  OpenMap();
  ASSERT_EQ(PanelsController::instance()->currentPanel(), PanelsController::kCampaignMap);
  EXPECT_EQ(m.SpriteOf(Level(0, 1)), "ui_campain_box_map_active");
  EXPECT_TRUE(m.Active(Level(0, 1) + "/Number"));
  EXPECT_EQ(m.Text(Level(0, 1) + "/Number"), "1");
  EXPECT_FALSE(m.Active(Level(0, 1) + "/Lock"));
  EXPECT_EQ(Stars(0, 1), (std::vector<std::string>{kGray, kGray, kGray}));
  for (int n = 2; n <= 24; ++n) {
    EXPECT_EQ(m.SpriteOf(Level(0, n)), "ui_campain_box_map_locked") << n;
    EXPECT_FALSE(m.Active(Level(0, n) + "/Number")) << n;
    EXPECT_TRUE(m.Active(Level(0, n) + "/Lock")) << n;
  }
  // World 0 has 24 levels; its section has 28 buttons.
  for (int n = 25; n <= 28; ++n) EXPECT_FALSE(m.Active(Level(0, n))) << n;
  // World 4 does show its 28th button, so the number of visible buttons follows each world's own
  // level count.
  EXPECT_TRUE(m.Active(Level(4, 28)));
  EXPECT_EQ(m.Text("World0/TitlePlaque/Title"), "WORLD 1 - Greenwood");
  // The total is three stars per level: 24 x 3 = 72.
  EXPECT_EQ(m.Text("World0/StarsPill/Stars"), "0 / 72");
  // Worlds whose first level is locked are covered.
  EXPECT_FALSE(m.Active("World0/Cover"));
  for (int w = 1; w < 5; ++w) EXPECT_TRUE(m.Active("World" + std::to_string(w) + "/Cover")) << w;
  EXPECT_FLOAT_EQ(MapX(), 0.f);
  EXPECT_TRUE(m.Active("MapArt"));
}

TEST_F(MapFixture, StarsAndLocksFollowTheStoredProgress) {
  // Level 1: 3 stars, level 2: 2, level 3: unlocked without stars; world 1 opened.
  m.rt->prefs().SetString("UnlockedCampaign", "0:3-1:2-2:0-100:0");
  OpenMap();
  EXPECT_EQ(Stars(0, 1), (std::vector<std::string>{kYellow, kYellow, kYellow}));
  EXPECT_EQ(Stars(0, 2), (std::vector<std::string>{kYellow, kYellow, kGray}));
  EXPECT_EQ(Stars(0, 3), (std::vector<std::string>{kGray, kGray, kGray}));
  EXPECT_EQ(m.SpriteOf(Level(0, 3)), "ui_campain_box_map_active");
  EXPECT_EQ(m.SpriteOf(Level(0, 4)), "ui_campain_box_map_locked");
  EXPECT_EQ(Stars(0, 4), (std::vector<std::string>{kGray, kGray, kGray}));
  // 3 + 2 + 0 stars from the three listed levels.
  EXPECT_EQ(m.Text("World0/StarsPill/Stars"), "5 / 72");
  EXPECT_FALSE(m.Active("World1/Cover"));
  EXPECT_TRUE(m.Active("World2/Cover"));
  EXPECT_EQ(m.SpriteOf(Level(1, 1)), "ui_campain_box_map_active");

  // The map is read again every time it opens.
  m.rt->prefs().SetString("UnlockedCampaign", "0:3-1:3");
  m.Tap("BackButton");
  OpenMap();
  EXPECT_EQ(Stars(0, 2), (std::vector<std::string>{kYellow, kYellow, kYellow}));
  EXPECT_TRUE(m.Active("World1/Cover"));
}

TEST_F(MapFixture, OpensOnTheChosenWorldAndLeavesOtherValuesAlone) {
  // The order jumps forwards and backwards, so a position left over from the previous opening
  // cannot pass for the right one.
  for (int w : {3, 1, 4, 0}) {
    GameData::instance()->idChapterChose = w;
    OpenMap();
    // Compared exactly and with no further time run: opening places the map at once, unlike the
    // arrows, which scroll it there.
    EXPECT_FLOAT_EQ(MapX(), CampaignUI::kWorldPositions[static_cast<std::size_t>(w)]) << w;
    m.Tap("BackButton");
  }
  GameData::instance()->idChapterChose = 2;
  OpenMap();
  GameData::instance()->idChapterChose = 7;  // not a world of the map: stays where it is
  m.Tap("BackButton");
  OpenMap();
  EXPECT_FLOAT_EQ(MapX(), CampaignUI::kWorldPositions[2]);
  EXPECT_EQ(m.Get<CampaignUI>("CampaignMap")->ShownWorld(), 2);
  // The worlds are 0 to 4, so 5 and -1 are the nearest values outside on either side; both give an
  // empty optional.
  EXPECT_FALSE(CampaignUI::WorldPosition(5).has_value());
  EXPECT_FALSE(CampaignUI::WorldPosition(-1).has_value());
}

TEST_F(MapFixture, TheArrowsScrollBetweenWorlds) {
  OpenMap();
  m.rt->Frame();
  EXPECT_FALSE(m.Active("PreviousWorld")) << "no world before the first";
  EXPECT_TRUE(m.Active("NextWorld"));
  m.Tap("NextWorld");
  m.rt->RunFor(1.5);
  // The arrow starts a scroll that takes time, so the position is read after 1.5 seconds and may
  // be up to 2 units off.
  EXPECT_NEAR(MapX(), CampaignUI::kWorldPositions[1], 2.f);
  m.Tap("NextWorld");
  m.rt->RunFor(1.5);
  EXPECT_NEAR(MapX(), CampaignUI::kWorldPositions[2], 2.f);
  m.Tap("PreviousWorld");
  m.rt->RunFor(1.5);
  EXPECT_NEAR(MapX(), CampaignUI::kWorldPositions[1], 2.f);
  // Goes from world 1 straight to world 4, which also brings the map to the end where NextWorld
  // has to disappear.
  m.Get<CampaignUI>("CampaignMap")->ShowWorld(4);
  m.rt->RunFor(1.5);
  EXPECT_NEAR(MapX(), CampaignUI::kWorldPositions[4], 2.f);
  EXPECT_FALSE(m.Active("NextWorld")) << "no world after the last";
  EXPECT_TRUE(m.Active("PreviousWorld"));
}

TEST_F(MapFixture, AnUnlockedLevelStartsThroughTheEnergyGate) {
  OpenMap();
  // Locked: nothing.
  m.Tap(Level(0, 2));
  // A few frames give a wrongly accepted tap the time to show itself in the scene or the energy.
  m.rt->RunFrames(5);
  EXPECT_EQ(m.rt->scenes().activeScene(), "menu");
  EXPECT_EQ(PlayerData::Energy(), 60);

  m.Tap(Level(0, 1));
  ASSERT_NE(GameLoader::instance(), nullptr);
  EXPECT_TRUE(GameLoader::instance()->panelShown()) << "the match loads behind the loading screen";
  m.RunUntilScene("gameplay-campaign");
  // Starting a campaign level costs 3 energy: 60 - 3 = 57.
  EXPECT_EQ(PlayerData::Energy(), 57);
  EXPECT_EQ(PlayerData::LastPlayedCampaign(), 0);
  EXPECT_FALSE(GameData::instance()->isCampainMap);
}

TEST_F(MapFixture, TooLittleEnergyStartsNothingAndStillRemembersTheWorld) {
  // Ids 100 and 101 open the first two levels of world 1, so the tap on Level(1, 2) below is
  // refused for energy and not for a lock. The 2 energy set next is one short of the cost of 3.
  m.rt->prefs().SetString("UnlockedCampaign", "0:3-100:0-101:0");
  PlayerData::SetEnergy(2);
  OpenMap();
  m.Tap("NextWorld");
  m.rt->RunFor(1.0);
  // The energy purchase opens instead (the shop layer's, with the start as its success action).
  m.Tap(Level(1, 2));
  m.rt->RunFrames(5);
  EXPECT_EQ(m.rt->scenes().activeScene(), "menu");
  EXPECT_EQ(PlayerData::Energy(), 2);
  EXPECT_EQ(GameData::instance()->idChapterChose, 1);
  // The map opens on that world next time (the purchase overlay may be up: no taps here).
  auto* map = m.Get<CampaignUI>("CampaignMap");
  // Closes and reopens through direct calls, which work whatever lies on top of the map.
  map->Close();
  m.Get<OutMenuUI>("MainMenu")->PlayCampaign();
  EXPECT_FLOAT_EQ(MapX(), CampaignUI::kWorldPositions[1]);
}

TEST(MapSection, ButtonsBeyondTheWorldAreHiddenAndComeBack) {
  MenuRuntime m;
  m.BootToMenu();
  auto* section = m.Get<GridLevelItem>("World2");
  ASSERT_NE(section, nullptr);
  World small;
  small.id = 2;
  small.name = "Test";
  small.levelList.resize(3);
  section->SetItem(small);
  EXPECT_EQ(section->WordID, 2);
  int shown = 0;
  for (auto& item : section->items) shown += item->gameObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 3);
  // idLevel counts from zero within the section, so the third button holds 2; the world is kept
  // apart in WordID.
  EXPECT_EQ(section->items[2]->idLevel, 2);
  EXPECT_EQ(m.Text("World2/StarsPill/Stars"), "0 / 9");
  // The same section grows from 3 to 28 levels, so SetItem has to show again the 25 buttons it hid
  // before.
  small.levelList.resize(28);
  section->SetItem(small);
  shown = 0;
  for (auto& item : section->items) shown += item->gameObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 28);
}

}  // namespace
}  // namespace game
