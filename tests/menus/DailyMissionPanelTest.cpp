// The daily missions panel in the real menu: the rows in their three states, claiming once,
// the claim-all chest and its kind, the new set for diamonds or a video, the group switch, and
// the menu's badge.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "menus/DailyMissionItem.h"
#include "menus/DailyMissionUI.h"
#include "menus/PanelsController.h"
#include "profile/DailyMissionController.h"

namespace game {
namespace {

using test::MenuRuntime;

// The rules are static functions of plain values, so they are checked here without starting the
// menu.
TEST(DailyMissionRules, RowsChestsAndProgressText) {
  using S = DailyMissionItem::State;
  // The arguments are finished and collected, in that order.
  EXPECT_EQ(DailyMissionItem::StateOf(false, false), S::Running);
  EXPECT_EQ(DailyMissionItem::StateOf(true, false), S::Claimable);
  EXPECT_EQ(DailyMissionItem::StateOf(true, true), S::Completed);
  struct Text {
    float progress, target;
    const char* shown;
  } texts[] = {{3, 10, "3/10"}, {7999.5f, 8000, "7999/8000"}, {0.9f, 5, "0/5"}, {-2, 5, "0/5"}, {150, 150, "150/150"}};
  // Progress is cut down to a whole number, not rounded: 7999.5 of 8000 shows 7999, so a mission
  // does not look finished too early. Negative progress shows as 0.
  for (const auto& t : texts) EXPECT_EQ(DailyMissionItem::ProgressText(t.progress, t.target), t.shown) << t.progress;
  EXPECT_EQ(DailyMissionItem::IconFor(DailyMissionType::Headshot), "headshotttt");
  // A type outside the known ones gives an empty sprite name instead of reading past the icons.
  EXPECT_EQ(DailyMissionItem::IconFor(static_cast<DailyMissionType>(9)), "");

  using C = DailyMissionUI::ClaimAll;
  // The arguments are missions collected, missions in the set, and whether the chest was already
  // taken.
  EXPECT_EQ(DailyMissionUI::ClaimAllStateOf(2, 3, false), C::Waiting);
  EXPECT_EQ(DailyMissionUI::ClaimAllStateOf(3, 3, false), C::Ready);
  EXPECT_EQ(DailyMissionUI::ClaimAllStateOf(3, 3, true), C::Claimed);
  // The better chest, kind 1, needs both survival 20 or more and the open flag: 19 with it and 20
  // without it still give kind 0.
  struct Chest {
    int survival;
    bool open;
    int kind;
  } chests[] = {{19, true, 0}, {20, false, 0}, {20, true, 1}, {45, true, 1}, {0, false, 0}};
  for (const auto& c : chests)
    EXPECT_EQ(DailyMissionUI::ClaimAllChestKind(c.survival, c.open), c.kind) << c.survival << " " << c.open;
}

struct MissionsFixture : ::testing::Test {
  MenuRuntime m;
  DailyMissionController* dm = nullptr;
  void SetUp() override {
    m.BootToMenu();
    // A claim button may be showing after boot; it is tapped away so that it does not stand in
    // front of the menu.
    if (m.Active("ClaimButtons/ClaimButton")) m.Tap("ClaimButtons/ClaimButton");
    dm = GameData::instance()->dmController.get();
    ASSERT_NE(dm, nullptr);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use missions 0
    // to 2 without checking.
    ASSERT_EQ(dm->todayMissions.size(), 3u);
  }
  // Returns a reference into the live list, so changes go to the real mission and later reads see
  // a new set.
  DailyMission& Mission(int i) { return dm->todayMissions[static_cast<std::size_t>(i)]; }
  // Only completes the mission; collecting its prize is a separate step.
  void Finish(int i) { Mission(i).SetCurrentProgress(Mission(i).Amount()); }
  std::string Row(int i) { return "MenuUI/Panels/DailyMissions/Window/GroupMission/Mission" + std::to_string(i); }
  void Open() {
    // Goes back to the main menu first, so Open also works when a panel is already showing, and
    // gives the transition time to end before the button is tapped.
    PanelsController::instance()->ShowOutMenu();
    m.rt->RunFor(1.5);
    m.Tap("MissionsButton");
    m.rt->RunFor(0.5);
    ASSERT_EQ(PanelsController::instance()->currentPanel(), PanelsController::kDailyMissions);
  }
};

TEST_F(MissionsFixture, RowsShowTheirStateAndPayOnce) {
  Finish(0);
  // Half a unit short is the closest case that must still count as running.
  Mission(1).SetCurrentProgress(Mission(1).Amount() - 0.5f);
  // Returning to the menu brings the badge up to date with the mission finished above.
  PanelsController::instance()->ShowOutMenu();
  EXPECT_TRUE(m.Active("MissionsButtonAlert")) << "a finished mission lights the badge";
  Open();
  EXPECT_EQ(m.Text(Row(0) + "/Desc"), Mission(0).Description());
  EXPECT_EQ(m.Text(Row(0) + "/Reward"), std::to_string(Mission(0).Reward()));
  EXPECT_EQ(m.SpriteOf(Row(0) + "/Icon"), DailyMissionItem::IconFor(Mission(0).type));
  EXPECT_EQ(m.Text(Row(0) + "/ClaimButton"), "Claim");
  EXPECT_EQ(m.SpriteOf(Row(0) + "/ClaimButton"), "Button_Green");
  EXPECT_EQ(m.Text(Row(1) + "/ClaimButton"),
            DailyMissionItem::ProgressText(Mission(1).Amount() - 0.5f, Mission(1).Amount()));
  EXPECT_EQ(m.SpriteOf(Row(1) + "/ClaimButton"), "Button_Gray");
  // Counts collected missions, not finished ones: mission 0 is finished but unclaimed, so this is
  // still 0/3.
  EXPECT_EQ(m.Text("ClaimAllButton"), "0/3");
  EXPECT_EQ(m.SpriteOf("ClaimAllButton"), "Button_Gray");

  const std::int64_t coin = PlayerData::Coin();
  m.Tap(Row(0) + "/ClaimButton");
  EXPECT_EQ(PlayerData::Coin(), coin + Mission(0).Reward());
  EXPECT_EQ(m.Text(Row(0) + "/ClaimButton"), "Completed");
  EXPECT_EQ(m.SpriteOf(Row(0) + "/ClaimButton"), "Button_Claim_Yellow");
  EXPECT_EQ(m.Text("ClaimAllButton"), "1/3");
  // A second tap (and a stray call) pays nothing; a running mission pays nothing.
  auto* panel = m.Get<DailyMissionUI>("MenuUI/Panels/DailyMissions");
  // These calls bypass the buttons, so the panel itself has to refuse a mission already paid (0),
  // one still running (1) and an index outside the set (7).
  panel->ClaimOneReward(0);
  panel->ClaimOneReward(1);
  panel->ClaimOneReward(7);
  EXPECT_EQ(PlayerData::Coin(), coin + Mission(0).Reward());
  EXPECT_FALSE(Mission(1).Collected());
}

// The gold and the collected mark are one transaction: when the store keeps neither (a
// process killed before the commit), the mission is still there to be paid once.
TEST_F(MissionsFixture, AClaimLandsWholeOrNotAtAll) {
  Finish(2);
  const std::int64_t coin = PlayerData::Coin();
  {
    // Ends without a commit, so its destructor undoes everything written inside, including what
    // CollectPrize did.
    engine::Preferences::Transaction outer(m.rt->prefs());
    EXPECT_TRUE(dm->CollectPrize(2));
    // Inside the transaction the claim already reads as done; only the rollback takes it back.
    EXPECT_TRUE(Mission(2).Collected());
  }  // rolled back
  EXPECT_EQ(PlayerData::Coin(), coin);
  EXPECT_FALSE(Mission(2).Collected());
  EXPECT_TRUE(dm->CollectPrize(2));
  // The collected mark is what refuses a second payment.
  EXPECT_FALSE(dm->CollectPrize(2));
  EXPECT_EQ(PlayerData::Coin(), coin + Mission(2).Reward());
}

TEST_F(MissionsFixture, TheChestForAllThreeThenANewSet) {
  // The prizes are collected through the controller before the panel opens, so the panel has to
  // work out the ready state from the missions alone.
  for (int i = 0; i < 3; ++i) {
    Finish(i);
    ASSERT_TRUE(dm->CollectPrize(i));
  }
  Open();
  EXPECT_EQ(m.Text("ClaimAllButton"), "Claim Reward");
  EXPECT_EQ(m.SpriteOf("ClaimAllButton"), "Button_Green");
  m.Tap("ClaimAllButton");
  ASSERT_EQ(m.bridge->chests, (std::vector<int>{DailyMissionUI::kChestCommon}));
  EXPECT_EQ(dm->IsCollectAllMission(), 1);
  // The chest must be marked as taken by the first tap; otherwise this call would hand out a
  // second one.
  m.Get<DailyMissionUI>("MenuUI/Panels/DailyMissions")->ClaimAllDoneReward();  // a double tap
  EXPECT_EQ(m.bridge->chests.size(), 1u);
  EXPECT_FALSE(m.Active("MenuUI/Panels/DailyMissions/Window/GroupMission"));
  EXPECT_TRUE(m.Active("MenuUI/Panels/DailyMissions/Window/GroupLoadNew"));

  // 19 diamonds: nothing happens.
  PlayerData::SetDiamond(19);
  m.Tap("NewWithDiamondButton");
  EXPECT_EQ(PlayerData::Diamond(), 19);
  EXPECT_EQ(dm->IsCollectAllMission(), 1);
  // 20: a new set, the missions group again.
  PlayerData::SetDiamond(20);
  // The price is 20 and is taken in full, leaving 0; with 19 above, neither the balance nor the
  // set changed.
  m.Tap("NewWithDiamondButton");
  EXPECT_EQ(PlayerData::Diamond(), 0);
  EXPECT_EQ(dm->IsCollectAllMission(), 0);
  for (int i = 0; i < 3; ++i) {
    // The collected marks and the progress must both be cleared, or the new set could be claimed
    // at once.
    EXPECT_FALSE(Mission(i).Collected());
    EXPECT_EQ(Mission(i).CurrentProgress(), 0);
  }
  EXPECT_TRUE(m.Active("MenuUI/Panels/DailyMissions/Window/GroupMission"));
  EXPECT_EQ(m.Text("ClaimAllButton"), "0/3");

  // The same again, the new set by video; the rare chest once survival and the campaign allow.
  PlayerData::SetLevelSurvival(20);
  PlayerData::UpdateCampaignProgress(0, DailyMissionUI::kRareChestCampaignLevel, 0);
  for (int i = 0; i < 3; ++i) {
    Finish(i);
    ASSERT_TRUE(dm->CollectPrize(i));
  }
  Open();
  m.Tap("ClaimAllButton");
  EXPECT_EQ(m.bridge->chests.back(), DailyMissionUI::kChestRare);
  m.Tap("NewWithVideoButton");
  EXPECT_EQ(dm->IsCollectAllMission(), 1) << "nothing before the video ends";
  ASSERT_TRUE(m.bridge->pendingVideo);
  // The test bridge keeps the callback instead of playing a video; calling it plays the part of
  // the video ending, and only then is the new set given.
  m.bridge->pendingVideo();
  EXPECT_EQ(dm->IsCollectAllMission(), 0);
  EXPECT_TRUE(m.Active("MenuUI/Panels/DailyMissions/Window/GroupMission"));
  EXPECT_NE(std::find(m.bridge->events.begin(), m.bridge->events.end(), "reward_dailyrefresh"), m.bridge->events.end());
  m.Tap("DailyMissionsBackButton");
  EXPECT_EQ(PanelsController::instance()->currentPanel(), PanelsController::kMainMenu);
}

}  // namespace
}  // namespace game
