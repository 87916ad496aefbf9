// Today's try over the menu: its buttons and texts through the day, the try match it starts,
// the day's chest, a day that changes while the menu stays open, and damaged or clock-shifted
// records.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "engine/ui/UITouchArea.h"
#include "menus/TodayTryUI.h"
#include "profile/GameData.h"

namespace game::test {
namespace {

constexpr const char* kOverlay = "MenuUI/Overlays/TodayTry";

struct TodayTry : ::testing::Test {
  MenuRuntime m;
  void SetUp() override {
    m.BootToMenu();
    if (m.Active("MenuUI/Panels/DailyReward")) {
      m.Tap("ClaimButton");
      m.rt->RunFor(1.5);
    }
    ASSERT_TRUE(m.Active("MenuUI/Panels/MainMenu"));
  }
  GameData& Data() { return *GameData::instance(); }
  TodayTryUI* Ui() { return m.Get<TodayTryUI>(kOverlay); }
  void Open() {
    m.Tap("TodayTryButton");
    m.rt->RunFor(0.5);
    ASSERT_TRUE(m.Active(kOverlay));
  }
  std::string Left() { return m.Text(std::string(kOverlay) + "/Window/VideoLeft"); }
  std::string ClaimLine() { return m.Text(std::string(kOverlay) + "/Window/ClaimDesc"); }
  std::string Message() { return m.Text(std::string(kOverlay) + "/Window/Message"); }
  bool Shown(const char* button) { return m.Active(std::string(kOverlay) + "/Window/" + button); }
};

TEST_F(TodayTry, ThroughTheDayFreeTryVideoTriesAndTheChest) {
  Open();
  // A new day: the free button alone.
  EXPECT_TRUE(Shown("FreeTryButton"));
  EXPECT_FALSE(Shown("VideoTryButton"));
  EXPECT_FALSE(Shown("ClaimRewardButton"));
  EXPECT_EQ(Left(), "Today's left: 5");
  EXPECT_EQ(ClaimLine(), "Try once to get this gift");
  const int rebuilds = Ui()->rebuilds();
  EXPECT_EQ(Ui()->shownOutfit(), Data().TryOutfit());
  EXPECT_EQ(Ui()->shownBow(), Data().TryBow());
  m.Tap(std::string(kOverlay) + "/Window/CloseButton");
  EXPECT_FALSE(m.Active(kOverlay));
  Open();
  EXPECT_EQ(Ui()->rebuilds(), rebuilds) << "the same pair on the same day keeps its preview";

  // The free try starts the try match in the survival scene, for no energy.
  const int energy = PlayerData::Energy();
  m.Tap("FreeTryButton");
  m.RunUntilScene("gameplay-survival");
  EXPECT_TRUE(Data().IsFreeTrial);
  EXPECT_EQ(Data().TryCount(), 1);
  EXPECT_EQ(PlayerData::Energy(), energy);

  // Back in the menu the overlay opens by itself.
  m.ReturnToMenu();
  ASSERT_TRUE(m.Active(kOverlay));
  EXPECT_FALSE(Data().IsFreeTrial);
  EXPECT_FALSE(Shown("FreeTryButton"));
  EXPECT_TRUE(Shown("VideoTryButton"));
  EXPECT_TRUE(Shown("ClaimRewardButton"));
  EXPECT_EQ(Left(), "Today's left: 4");
  EXPECT_EQ(ClaimLine(), "");

  // The day's chest, once.
  m.Tap(std::string(kOverlay) + "/Window/ClaimRewardButton");
  ASSERT_EQ(m.bridge->chests.size(), 1u);
  EXPECT_EQ(m.bridge->chests[0], 0) << "a common chest";
  EXPECT_EQ(Data().TryClaim(), 1);
  EXPECT_FALSE(Shown("ClaimRewardButton"));
  EXPECT_FALSE(Shown("FreeTryButton"));
  EXPECT_EQ(ClaimLine(), "Comeback tomorrow for more");
  Ui()->ClaimReward();
  EXPECT_EQ(m.bridge->chests.size(), 1u) << "claimed once a day";

  // A video try starts the match when the video completes.
  m.Tap(std::string(kOverlay) + "/Window/VideoTryButton");
  ASSERT_TRUE(m.bridge->pendingVideo);
  EXPECT_EQ(Data().TryCount(), 1) << "nothing before the video ends";
  m.bridge->pendingVideo();
  m.bridge->pendingVideo = nullptr;
  EXPECT_EQ(Data().TryCount(), 2);
  m.RunUntilScene("gameplay-survival");
}

TEST_F(TodayTry, AfterFiveTriesTheVideoButtonIsGrayAndIgnoresTouches) {
  Data().ModifyTryDate(5, 1);
  Open();
  EXPECT_EQ(Left(), "Today's left: 0");
  EXPECT_TRUE(Shown("VideoTryButton"));
  EXPECT_EQ(m.SpriteOf(std::string(kOverlay) + "/Window/VideoTryButton"), "Button_Gray");
  ASSERT_NE(Ui()->videoTryTouch.get(), nullptr);
  EXPECT_FALSE(Ui()->videoTryTouch->enabled());
  Ui()->WatchVideoToTryThisLoadout();
  EXPECT_FALSE(m.bridge->pendingVideo) << "no sixth try";
  Ui()->TryThisLoadout();
  m.rt->RunFor(0.5);
  EXPECT_EQ(m.rt->scenes().activeScene(), "menu");
  EXPECT_EQ(Data().TryCount(), 5);
  EXPECT_EQ(Message(), "No tries left today");
}

TEST_F(TodayTry, ADayThatChangesWhileTheMenuIsOpenStartsNothingAndRenews) {
  Data().ModifyTryDate(2, 1);
  Open();
  EXPECT_EQ(Left(), "Today's left: 3");
  m.SetClock(At(2024, 3, 8, 9, 0, 0));
  Ui()->TryThisLoadout();
  m.rt->RunFor(0.5);
  EXPECT_EQ(m.rt->scenes().activeScene(), "menu") << "the old day's try does not start";
  EXPECT_EQ(Message(), "A new day: here is today's gear");
  EXPECT_EQ(Data().TryCount(), 0);
  EXPECT_EQ(Data().TryClaim(), 0);
  EXPECT_EQ(Left(), "Today's left: 5");
  EXPECT_TRUE(Shown("FreeTryButton"));
  EXPECT_EQ(Ui()->shownOutfit(), Data().TryOutfit());
}

TEST_F(TodayTry, DamagedCountsAndAClockSetBackStayWithinTheirLimits) {
  // A record from tomorrow (the clock went back) with counts past their limits.
  Data().ModifyTryDate({"2024", "3", "8", "9", "20", "21", "7"});
  Open();
  EXPECT_EQ(TodayTryUI::TryCount(), 5);
  EXPECT_EQ(TodayTryUI::TryClaim(), 1);
  EXPECT_EQ(Left(), "Today's left: 0");
  Ui()->TryThisLoadout();
  EXPECT_EQ(Data().TryCount(), 9) << "nothing written";
  EXPECT_EQ(m.rt->scenes().switchPending(), false);
  // The clock back once more: still the same (later) record, no negative count anywhere.
  m.SetClock(At(2024, 3, 1, 9, 0, 0));
  Data().CheckAndSetupNewTodayTry();
  EXPECT_EQ(TodayTryUI::TryCount(), 5);
}

TEST_F(TodayTry, TheBackKeyClosesTheOverlay) {
  Open();
  m.rt->input().PushKeyDown(engine::Key::Escape);
  m.rt->Frame();
  m.rt->Frame();
  EXPECT_FALSE(m.Active(kOverlay));
  EXPECT_TRUE(m.Active("MenuUI/Panels/MainMenu"));
}

}  // namespace
}  // namespace game::test
