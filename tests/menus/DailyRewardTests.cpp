// The daily reward: the prize cycle from content, Claim and ClaimX2, the marks, the countdown
// when today's prize is taken, and the content file's checks.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "engine/tween/TweenAlpha.h"
#include "menus/DailyRewardCycle.h"
#include "menus/DailyRewardUI.h"
#include "menus/PanelsController.h"
#include "menus/ShopUI.h"
#include "profile/StoredRecords.h"

namespace game {
namespace {

using test::At;
using test::MenuRuntime;

// The sign of a prize selects its kind: above 0 is gold, below 0 is diamonds with the minus
// dropped, and 0 is a chest. Doubling turns 300 into 600 and -30 into 60 diamonds, while a chest
// goes from rare to epic. The caption takes no doubled flag, so it shows the single prize in both
// cases.
TEST(DailyRewardRules, PayoutsAndCaptions) {
  using P = DailyRewardUI::Payout;
  struct Case {
    int p;
    bool doubled;
    P expected;
    const char* caption;
  } cases[] = {
      {300, false, {false, 0, ItemType::Gold, 300}, "+300"},
      {300, true, {false, 0, ItemType::Gold, 600}, "+300"},
      {-30, false, {false, 0, ItemType::Diamond, 30}, "+30"},
      {-30, true, {false, 0, ItemType::Diamond, 60}, "+30"},
      {0, false, {true, DailyRewardUI::kChestRare, ItemType::Gold, 0}, "+0"},
      {0, true, {true, DailyRewardUI::kChestEpic, ItemType::Gold, 0}, "+0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DailyRewardUI::PayoutFor(c.p, c.doubled), c.expected) << c.p << " " << c.doubled;
    EXPECT_EQ(DailyRewardUI::PrizeText(c.p), c.caption);
  }
  EXPECT_EQ(DailyRewardUI::NextRewardText(11 * engine::kTicksPerHour + 59 * engine::kTicksPerMinute +
                                          7 * engine::kTicksPerSecond),
            "Next reward in 11:59:07");
  // A time that has already run out shows as zero, not as a negative time.
  EXPECT_EQ(DailyRewardUI::NextRewardText(-5), "Next reward in 00:00:00");
}

TEST(DailyRewardCycleFile, TheShippedCycleAndBrokenFiles) {
  std::string error;
  auto shipped = DailyRewardCycle::Load(test::ContentDir(), error);
  // The result is dereferenced below, so a failed load ends the test here with its message.
  ASSERT_TRUE(shipped) << error;
  EXPECT_EQ(shipped->prizes.size(), 7u);
  EXPECT_EQ(shipped->prizes.back(), 0) << "the week ends on a chest";
  EXPECT_FALSE(shipped->lastDayLabel.empty());

  // Each text breaks one rule, and the fragment shows which check turned it down. Indices in the
  // messages count from 0, so the 2.5 in the second place is reported as prizes[1].
  struct Case {
    const char* json;
    const char* fragment;
  } broken[] = {
      {"[1, 2]", "expected an object"},
      {"{\"prizes\": 5, \"lastDayLabel\": \"x\"}", "\"prizes\" must be an array"},
      {"{\"prizes\": [], \"lastDayLabel\": \"x\"}", "1 to 7 days, not 0"},
      {"{\"prizes\": [1,2,3,4,5,6,7,8], \"lastDayLabel\": \"x\"}", "not 8"},
      {"{\"prizes\": [100, 2.5, 0], \"lastDayLabel\": \"x\"}", "prizes[1]: expected a whole number"},
      {"{\"prizes\": [100, \"7\"], \"lastDayLabel\": \"x\"}", "prizes[1]"},
      {"{\"prizes\": [100, -2000000], \"lastDayLabel\": \"x\"}", "prizes[1]: -2000000 is beyond"},
      {"{\"prizes\": [100, 0]}", "\"lastDayLabel\""},
      {"{\"prizes\": [100, 0], \"lastDayLabel\": \"\"}", "\"lastDayLabel\""},
      {"{\"prizes\": [100,", "not valid JSON"},
  };
  for (const auto& c : broken) {
    // Cleared so that a message left by the previous case cannot satisfy the searches below.
    error.clear();
    EXPECT_FALSE(DailyRewardCycle::Parse(c.json, "daily.json", error)) << c.json;
    // The message starts with the name given to Parse, which tells a reader which file to mend.
    EXPECT_NE(error.find("daily.json: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.json << " -> " << error;
  }
}

// Tests set the scene through the stored record, "year:month:day:position", where the date is the
// last claim and the position is the index from 0 of the next prize. The record has to be written
// before BootToMenu or NextDay, because the panel is built from it there.
struct DailyFixture : ::testing::Test {
  MenuRuntime m;
  DailyRewardUI* ui() { return m.Get<DailyRewardUI>("DailyReward"); }
  // The sprite name of a day's mark, "Today" or "Tick_Icon" in these tests, or "hidden" when its
  // object is inactive.
  std::string Mark(int day) {
    std::string path = "DailyReward/Window/Day" + std::to_string(day) + "/Mark";
    return m.Active(path) ? m.SpriteOf(path) : "hidden";
  }
  // Days count from 1 but the list counts from 0, so Marks()[2] is day 3.
  std::vector<std::string> Marks() {
    std::vector<std::string> out;
    for (int d = 1; d <= 7; ++d) out.push_back(Mark(d));
    return out;
  }
  // A missing highlight counts as not glowing.
  bool Glowing(int day) {
    auto* t = m.Get<engine::TweenAlpha>("DailyReward/Window/Day" + std::to_string(day) + "/Highlight");
    return t && t->enabled();
  }
  // Opens the menu on the next day at 09:00.
  void NextDay(int y, int mo, int d) {
    // The clock moves first, so the menu that comes up already sees the new date and decides from
    // it whether a prize is due.
    m.SetClock(At(y, mo, d, 9));
    m.ReturnToMenu();
  }
};

TEST_F(DailyFixture, FirstClaimPaysDayOneAndStoresToday) {
  m.BootToMenu();
  // Nothing was tapped: with a prize due, the panel opens by itself when the menu starts.
  ASSERT_EQ(PanelsController::instance()->currentPanel(), PanelsController::kDailyReward);
  EXPECT_EQ(ui()->prize, (std::vector<int>{300, -5, 600, -10, 1200, -20, 0}));
  EXPECT_EQ(Marks(), (std::vector<std::string>{"Today", "hidden", "hidden", "hidden", "hidden", "hidden", "hidden"}));
  EXPECT_TRUE(Glowing(1));
  EXPECT_FALSE(Glowing(2));
  EXPECT_EQ(m.Text("DailyReward/Window/Day2/Cell/Prize"), "+5");
  EXPECT_EQ(m.Text("DailyReward/Window/Day7/Cell/Prize"), "Rare Chest");  // the last day keeps its text
  EXPECT_TRUE(m.Active("ClaimButtons"));
  EXPECT_FALSE(m.Active("NextReward"));

  // Set below the maximum so that the refill to 60 made by the claim can be seen.
  PlayerData::SetEnergy(12);
  m.Tap("ClaimButton");
  EXPECT_EQ(PlayerData::Coin(), 300);
  EXPECT_EQ(PlayerData::Energy(), 60);
  EXPECT_EQ(PlayerData::NumVideoCoinLeft(), 5);
  EXPECT_EQ(PlayerData::NumVideoDiamondLeft(), 5);
  // Index 0 was paid, so the record holds today's date and position 1.
  EXPECT_EQ(PlayerData::DailyReward(), "2024:3:7:1");  // no leading zeros
  EXPECT_EQ(DailyRewardUI::checkOrder(), 1);
  EXPECT_EQ(PanelsController::instance()->currentPanel(), PanelsController::kMainMenu);
}

TEST_F(DailyFixture, TheCycleMovesOnDayByDayAndStartsAgain) {
  m.BootToMenu();
  m.Tap("ClaimButton");
  NextDay(2024, 3, 8);
  ASSERT_EQ(PanelsController::instance()->currentPanel(), PanelsController::kDailyReward);
  EXPECT_EQ(Marks(),
            (std::vector<std::string>{"Tick_Icon", "Today", "hidden", "hidden", "hidden", "hidden", "hidden"}));
  EXPECT_TRUE(Glowing(2));
  EXPECT_FALSE(Glowing(1));
  m.Tap("ClaimButton");
  EXPECT_EQ(PlayerData::Diamond(), 5);

  // Missing days does not reset the cycle: four days later pays day 3.
  NextDay(2024, 3, 12);
  EXPECT_EQ(Marks()[2], "Today");
  m.Tap("ClaimButton");
  EXPECT_EQ(PlayerData::Coin(), 900);
  // Day 7 is a rare chest; the day after starts the cycle again. Across a month and a year end.
  m.rt->prefs().SetString("DailyReward", "2024:12:30:6");
  NextDay(2024, 12, 31);
  EXPECT_EQ(Marks(), (std::vector<std::string>{"Tick_Icon", "Tick_Icon", "Tick_Icon", "Tick_Icon", "Tick_Icon",
                                               "Tick_Icon", "Today"}));
  m.Tap("ClaimButton");
  EXPECT_EQ(m.bridge->chests, std::vector<int>{DailyRewardUI::kChestRare});
  EXPECT_EQ(PlayerData::DailyReward(), "2024:12:31:0");
  NextDay(2025, 1, 1);
  EXPECT_EQ(Marks()[0], "Today");
  m.Tap("ClaimButton");
  EXPECT_EQ(PlayerData::Coin(), 1200);
}

TEST_F(DailyFixture, ClaimX2DoublesAfterTheVideoAndNothingWithoutOne) {
  m.rt->prefs().SetString("DailyReward", "2024:3:6:1");  // today pays 5 diamonds
  m.BootToMenu();
  // With no video to show, the tap changes nothing: no payment, no new record, and the panel stays
  // open for another try.
  m.bridge->videoAvailable = false;
  m.Tap("ClaimX2Button");
  EXPECT_EQ(PlayerData::Diamond(), 0);
  EXPECT_EQ(PanelsController::instance()->currentPanel(), PanelsController::kDailyReward);
  EXPECT_EQ(PlayerData::DailyReward(), "2024:3:6:1");

  m.bridge->videoAvailable = true;
  m.Tap("ClaimX2Button");
  // The bridge keeps the completion callback instead of playing a video, so the test decides when
  // the video ends. It is called below, so it has to be there.
  ASSERT_TRUE(m.bridge->pendingVideo);
  EXPECT_EQ(PlayerData::Diamond(), 0) << "nothing before the video completes";
  m.Tap("ClaimButton");  // a tap while the video is up does not pay the single prize
  EXPECT_EQ(PlayerData::Diamond(), 0);
  auto done = std::move(m.bridge->pendingVideo);
  done();
  // Twice the 5 diamonds of position 1. The claim then moves the position by one, not two, as the
  // record below shows.
  EXPECT_EQ(PlayerData::Diamond(), 10);
  EXPECT_EQ(PlayerData::Energy(), 60);
  EXPECT_EQ(PlayerData::DailyReward(), "2024:3:7:2");
  EXPECT_EQ(PanelsController::instance()->currentPanel(), PanelsController::kMainMenu);

  // The chest day doubled is an epic chest.
  m.rt->prefs().SetString("DailyReward", "2024:3:7:6");
  NextDay(2024, 3, 8);
  m.Tap("ClaimX2Button");
  // Position 6 holds the prize 0, which has no amount to double, so the better chest is opened
  // instead.
  m.bridge->pendingVideo();
  EXPECT_EQ(m.bridge->chests, std::vector<int>{DailyRewardUI::kChestEpic});
}

TEST_F(DailyFixture, TodaysPrizeIsTakenOnceAndTheCountdownShowsTheNext) {
  m.BootToMenu();
  m.Tap("ClaimButton");
  m.rt->RunFor(1.5);
  // The main menu's button opens the panel again: no claim, the time to midnight instead.
  m.SetClock(At(2024, 3, 7, 12, 0, 0));
  m.Tap("DailyRewardButton");
  EXPECT_FALSE(m.Active("ClaimButtons"));
  EXPECT_TRUE(m.Active("NextReward"));
  // A little time has passed since noon was set, so the remaining time rounds down to just under
  // twelve hours.
  EXPECT_EQ(m.Text("NextReward/Countdown"), "Next reward in 11:59:59");
  // The buttons are hidden and cannot be tapped, so the methods are called directly to show that
  // they refuse a second claim on the same day by themselves.
  ui()->Claim();
  ui()->ClaimX2();
  EXPECT_EQ(PlayerData::Coin(), 300);
  EXPECT_FALSE(m.bridge->pendingVideo);
  // The countdown has to keep running while the panel stays open, two seconds down after two
  // seconds.
  m.rt->RunFor(2.0);
  EXPECT_EQ(m.Text("NextReward/Countdown"), "Next reward in 11:59:57");

  // Midnight passes while it is open: the prize of the new day can be claimed at once.
  m.SetClock(At(2024, 3, 7, 23, 59, 59));
  // This passes midnight by about half a second. No button is pressed and the menu is not
  // reloaded, so the open panel has to notice the new day itself.
  m.rt->RunFor(1.5);
  EXPECT_TRUE(m.Active("ClaimButtons"));
  EXPECT_FALSE(m.Active("NextReward"));
  EXPECT_EQ(Marks()[1], "Today");
  m.Tap("ClaimButton");
  EXPECT_EQ(PlayerData::Diamond(), 5);
  // The record takes the date of the new day, and the position moves from 1 to 2.
  EXPECT_EQ(PlayerData::DailyReward(), "2024:3:8:2");
}

TEST_F(DailyFixture, AChestThatCannotBeOpenedIsNotClaimed) {
  // Position 6 makes today's prize the chest, the one prize that needs a shop to pay it.
  m.rt->prefs().SetString("DailyReward", "2024:3:6:6");
  m.BootToMenu();
  // No shop layer: neither a stand-in nor the real one.
  MenuBridge::hooks().openChest = nullptr;
  if (ShopUI* shop = ShopUI::instance()) m.rt->DestroyImmediate(&shop->gameObject());
  m.Tap("ClaimButton");
  // The old date and position stay, so the prize is not lost: it remains due and the panel stays
  // open.
  EXPECT_EQ(PlayerData::DailyReward(), "2024:3:6:6");
  EXPECT_EQ(PanelsController::instance()->currentPanel(), PanelsController::kDailyReward);
  EXPECT_TRUE(m.Logged("no shop layer to open a chest"));
}

TEST_F(DailyFixture, AStoredPositionPastTheCycleStartsItAgain) {
  m.rt->prefs().SetString("DailyReward", "2024:3:6:9");  // from a longer cycle of an older build
  m.BootToMenu();
  EXPECT_EQ(Marks(),
            (std::vector<std::string>{"Tick_Icon", "Tick_Icon", "Today", "hidden", "hidden", "hidden", "hidden"}));
  m.Tap("ClaimButton");
  EXPECT_EQ(PlayerData::Coin(), 600);
  EXPECT_EQ(PlayerData::DailyReward(), "2024:3:7:3");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A stored position outside the cycle (the cycle shortened in an update, an edited store) is
// taken into it, and a negative one reads as the first day: the panel marks that day, pays
// its prize and moves on from there.
TEST(DailyRewardPosition, AStoredPositionOutsideTheCycleIsTakenIntoIt) {
  struct Case {
    const char* stored;
    int today;  // 0-based cell marked Today
    std::int64_t coin;  // paid for it (the shipped cycle: 300, -5, 600, -10, 1200, -20, 0)
    const char* after;
  } cases[] = {
      {"2024:3:6:9", 2, 600, "2024:3:7:3"},
      {"2024:3:6:7", 0, 300, "2024:3:7:1"},
      {"2024:3:6:-3", 0, 300, "2024:3:7:1"},
      {"2024:3:6:700004", 4, 1200, "2024:3:7:5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    test::MenuRuntime m;
    PlayerData::SetDailyReward(c.stored);
    m.BootToMenu();
    ASSERT_TRUE(m.Active("ClaimButtons/ClaimButton"));
    for (int d = 1; d <= 7; ++d) {
      const std::string mark = "DailyReward/Window/Day" + std::to_string(d) + "/Mark";
      const bool today = m.Active(mark) && m.SpriteOf(mark) == "Today";
      EXPECT_EQ(today, d - 1 == c.today) << "day " << d;
    }
    m.Tap("ClaimButtons/ClaimButton");
    EXPECT_EQ(PlayerData::Coin(), c.coin);
    EXPECT_EQ(PlayerData::DailyReward(), c.after);
  }
}

}  // namespace
}  // namespace game
