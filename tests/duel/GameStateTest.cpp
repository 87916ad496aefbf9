// The match base: its state and the event rules, pausing, the holiday boxes and the moving bar.
#include <cmath>

#include "DuelTestSupport.h"
#include "duel/DuelPrefabs.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "profile/PlayerData.h"

namespace game::test {
namespace {

using engine::Vector3;

// Checks the match object that DuelWorld sets up by calling its methods directly and reading
// state, time scale and scene objects. SetUp subscribes before any test body runs, so events
// records every state change from the start, and the handler also verifies each one as it arrives.
class GameStateTest : public ::testing::Test {
 protected:
  DuelWorld w;
  std::vector<Gameplay_State> events;
  void SetUp() override {
    w.game->OnGameStateChange.Subscribe([this](Gameplay_State s) {
      // The state is stored before the event goes out.
      EXPECT_EQ(w.game->state(), s);
      events.push_back(s);
    });
  }
};

TEST_F(GameStateTest, EveryRealChangeRaisesTheNewStateOnce) {
  EXPECT_EQ(w.game->state(), Gameplay_State::None);
  w.game->PrepareGame();
  w.game->PrepareGame();  // the same state again: nothing
  w.game->StartGame();
  w.game->PauseGame();
  w.game->PauseGame();
  w.game->ResumeGame();
  w.game->Endgame();
  const std::vector<Gameplay_State> expect = {Gameplay_State::Pregame, Gameplay_State::Ingame, Gameplay_State::Pause,
                                              Gameplay_State::Ingame, Gameplay_State::PostGame};
  EXPECT_EQ(events, expect);
}

TEST_F(GameStateTest, PauseHoldsTimeAndResumeReleasesIt) {
  w.game->StartGame();
  // A scale other than 1 before the pause shows that ResumeGame sets 1 and does not bring back the
  // earlier value.
  w.rt->time().SetTimeScale(0.5f);
  w.game->PauseGame();
  EXPECT_EQ(w.rt->time().timeScale(), 0);
  w.rt->time().SetTimeScale(0.5f);
  w.game->PauseGame();  // already paused: only the time scale is set again
  EXPECT_EQ(w.rt->time().timeScale(), 0);
  // One event for the start and one for the first pause; the second pause adds none.
  EXPECT_EQ(events.size(), 2u);
  Stickman* s = w.Spawn("A", {-21, 0, 0}, true);
  const float t = s->counters.time;
  w.rt->RunFor(1);
  EXPECT_EQ(s->counters.time, t);
  w.game->ResumeGame();
  EXPECT_EQ(w.rt->time().timeScale(), 1);
  w.rt->RunFor(1);
  EXPECT_NEAR(s->counters.time, t + 1, 0.02f);
}

TEST_F(GameStateTest, HolidayBoxesOnlyWhileTheEventIsOnAndAtMostTen) {
  // With the holiday event off, the call neither counts nor creates a box.
  w.game->IncreaseHollidayCount({0, 0, 0});
  EXPECT_EQ(w.game->HollidayBoxCount, 0);
  EXPECT_EQ(w.rt->Find("HollidayBox"), nullptr);

  PlayerData::SetIsHollidayActive(1);
  // Eleven calls against a limit of ten: the last one must leave both the count and the scene
  // unchanged.
  for (int i = 0; i < 11; ++i) w.game->IncreaseHollidayCount({static_cast<float>(i), 5, 0});
  EXPECT_EQ(w.game->HollidayBoxCount, 10);
  int boxes = 0;
  for (auto* rb : w.rt->FindObjectsOfType<engine::Rigidbody2D>())
    if (rb->gameObject().name == "HollidayBox") {
      ++boxes;
      EXPECT_GT(rb->velocity().y, 0);  // thrown up
    }
  EXPECT_EQ(boxes, 10);
  // Boxes last three seconds, checked at 2.9 s and 3.1 s.
  w.rt->RunFor(2.9);
  EXPECT_NE(w.rt->Find("HollidayBox"), nullptr);
  w.rt->RunFor(0.2);
  EXPECT_EQ(w.rt->Find("HollidayBox"), nullptr);

  // Counted during the pregame, reset when play starts.
  w.game->StartGame();
  EXPECT_EQ(w.game->HollidayBoxCount, 0);
}

TEST_F(GameStateTest, MovingBarStopsArrowsAndMovesAboutTheCentreLine) {
  engine::GameObject* bar = w.rt->Instantiate(DuelPrefabs::MovingBar(), "Bar", {0, 0, 0});
  w.game->ThanhLenXuong = bar->GetComponent<engine::TweenPosition>();
  w.game->SetupLenXuong(false);
  EXPECT_FALSE(bar->activeSelf());
  w.game->SetupLenXuong(true);
  ASSERT_TRUE(bar->activeSelf());
  auto* tween = bar->GetComponent<engine::TweenPosition>();
  EXPECT_TRUE(tween->enabled());
  EXPECT_EQ(tween->style, engine::UITweener::Style::PingPong);
  EXPECT_FALSE(tween->ignoreTimeScale);
  EXPECT_EQ(tween->from.x, 0);
  EXPECT_EQ(tween->from.y, -tween->to.y);
  // The travel is random, so it is checked as a share of the grid's bestY, between 0.7 and 0.9,
  // with a little slack for float rounding.
  const float amplitude = std::fabs(tween->from.y) / w.grid->bestY;
  EXPECT_GE(amplitude, 0.7f - 1e-5f);
  EXPECT_LE(amplitude, 0.9f + 1e-5f);
  auto* spin = bar->GetComponent<engine::TweenRotation>();
  // Spinning is optional for a given setup, so its duration is only checked when it is switched
  // on.
  if (spin->enabled()) {
    EXPECT_GE(spin->duration, 1);
    EXPECT_LE(spin->duration, 1.5f);
  }
  // A real obstacle: an arrow sticks in it as in ground.
  Stickman* s = w.Spawn("A", {-21, 0, 0}, true);
  w.rt->RunFrames(2);
  const Vector3 at = bar->transform().position();
  // Fired level from 6 units to the left of the bar's current position. At 80 units a second it
  // arrives in about 0.075 s, well within the 0.2 s run.
  Arrow* a = Fire(w, s, {at.x - 6, at.y, 0}, {1, 0, 0}, 80);
  w.rt->RunFor(0.2);
  EXPECT_FALSE(a->flying);
  EXPECT_EQ(a->transform().parent(), &bar->transform());
}

}  // namespace
}  // namespace game::test
