// The local game services: each board keeps the player's best with the day it was first
// reached, a damaged stored entry reads as none, and the leaderboard screen lists the boards and
// closes on its button and on the back key.
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISystem.h"
#include "services/GameServicesService.h"
#include "services/LocalGameServices.h"
#include "services/ServiceProviders.h"

namespace game::test {
namespace {

// Builds a default runtime for each test, with preferences in memory and the simulated clock at
// the fixture's start time, so no score carries over from one test to the next. StartServices is
// not called: the tests reach the game services straight through the runtime's providers.
class GameServicesTest : public ServicesFixture {
 protected:
  void SetUp() override { Make(); }
  GameServicesService& Services() { return ServiceProviders::Of(*rt).gameServices(); }
  // A missing object and an object without a label give two different marker texts, so a failed
  // comparison shows which of the two happened.
  std::string Text(const std::string& path) {
    engine::GameObject* go = rt->Find(path);
    if (!go) return "<none " + path + ">";
    auto t = rt->ui().LabelTextOf(*go);
    return t ? t->second : "<no label>";
  }
};

TEST_F(GameServicesTest, ABoardKeepsTheBestWithTheDayItWasFirstReached) {
  // No frame runs in this test, so the clock stands where Set puts it and the ticks can be
  // compared exactly.
  const std::int64_t day1 = rt->clock().NowTicks();
  Services().SubmitScore("kills", 12);
  rt->clock().Set(day1 + engine::kTicksPerDay);
  Services().SubmitScore("kills", 12);  // the same score later: the first day stays
  Services().SubmitScore("kills", 7);  // a lower one changes nothing
  auto e = Services().PlayerEntry("kills");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->value, 12);
  EXPECT_EQ(e->reachedTicks, day1);
  rt->clock().Set(day1 + 2 * engine::kTicksPerDay);
  Services().SubmitScore("kills", 20);
  e = Services().PlayerEntry("kills");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->value, 20);
  EXPECT_EQ(e->reachedTicks, day1 + 2 * engine::kTicksPerDay);
  EXPECT_FALSE(Services().PlayerEntry("stars")) << "a board without a score has no entry";
  Services().SubmitScore("stars", -3);
  EXPECT_FALSE(Services().PlayerEntry("stars")) << "negative scores are not posted";
}

TEST_F(GameServicesTest, ADamagedStoredEntryReadsAsNoneAndTheNextScoreReplacesIt) {
  // A good entry is a score, a colon and the ticks. These lack a part, hold a negative or
  // non-numeric one, or, with twenty nines, go beyond 64 bits.
  for (const char* bad : {"lots", "12", "12:", ":5", "-4:100", "12:abc", "99999999999999999999:1"}) {
    SCOPED_TRACE(bad);
    rt->prefs().SetString(LocalGameServices::KeyOf("kills"), bad);
    EXPECT_FALSE(Services().PlayerEntry("kills"));
    // 3 is below the 12 in some of the damaged texts, so its being accepted shows that no part of
    // them counts as a best.
    Services().SubmitScore("kills", 3);
    auto e = Services().PlayerEntry("kills");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->value, 3);
  }
}

TEST_F(GameServicesTest, TheScreenListsTheBoardsAndClosesOnItsButtonAndTheBackKey) {
  rt->clock().Set(engine::TicksFromCivil({2025, 3, 4, 10, 0, 0}));
  Services().SubmitScore("level", 14);
  // Only "level" has a score, so the second row shows what a board without an entry looks like.
  const std::vector<GameServicesService::Board> boards{{"level", "Survival level"}, {"stars", "Campaign stars"}};
  Services().ShowLeaderboards(boards);
  rt->Frame();
  ASSERT_TRUE(Services().LeaderboardsShown());
  EXPECT_EQ(Text("LocalLeaderboard/Screen/Card/Row0/Title"), "Survival level");
  EXPECT_EQ(Text("LocalLeaderboard/Screen/Card/Row0/Value"), "14");
  EXPECT_EQ(Text("LocalLeaderboard/Screen/Card/Row0/Date"), "2025-03-04");
  EXPECT_EQ(Text("LocalLeaderboard/Screen/Card/Row1/Value"), "-");
  EXPECT_EQ(Text("LocalLeaderboard/Screen/Card/Row1/Date"), "not yet");

  rt->input().PushKeyDown(engine::Key::Escape);
  rt->Frame();
  rt->Frame();
  EXPECT_FALSE(Services().LeaderboardsShown()) << "the back key closes it";

  // Opening again after the back key also checks that a closed screen can be shown once more.
  Services().ShowLeaderboards(boards);
  rt->Frame();
  engine::GameObject* close = rt->Find("LocalLeaderboard/Screen/Card/Close");
  ASSERT_NE(close, nullptr);
  auto center = rt->ui().VirtualCenterOf(*close);
  ASSERT_TRUE(center);
  // Widget centres are in virtual units while pointer events take screen pixels, so the point is
  // converted first.
  const engine::Vector2 at = rt->ui().VirtualToScreen(*center);
  rt->input().PushPointer({1, engine::PointerPhase::Down, at});
  rt->Frame();
  rt->input().PushPointer({1, engine::PointerPhase::Up, at});
  rt->Frame();
  EXPECT_FALSE(Services().LeaderboardsShown());
  // The shown flag is checked right after the release, the object itself one frame later.
  rt->Frame();
  EXPECT_EQ(rt->Find("LocalLeaderboard/Screen"), nullptr) << "the screen goes with its close";
}

}  // namespace
}  // namespace game::test
