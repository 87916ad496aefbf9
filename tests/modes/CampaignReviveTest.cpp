// The revive offer after the player's first death: its count-down, a completed, failed or
// missing video, the decline button, a second death, a win decided while the offer is open,
// and the debug key K.
#include <gtest/gtest.h>

#include <string>

#include "CampaignTestSupport.h"

namespace game::campaigntest {
namespace {

// Dies, and runs frames until the offer is on screen; the frames it took.
int DieAndWaitForOffer(CampaignRuntime& r) {
  // The level was started with a shielded archer, so the helper's blow is sized from its current
  // health. The death is handled inside this call, before any frame runs.
  r.KillPlayer();
  int frames = 0;
  // The bound of 600 frames, ten seconds at 60 a second, lets a missing offer end the loop instead
  // of hanging the test. The count returned is then 600.
  while (!r.ingame->OfferShown() && frames < 600) {
    r.rt->Frame();
    ++frames;
  }
  return frames;
}

bool EndedAsLoss(CampaignRuntime& r) {
  // The order matters: RunUntilPostGame moves time forward and, through the short circuit, the
  // result screen is read only once the match has reached PostGame. A match that does not get
  // there within 20 seconds gives false.
  return r.RunUntilPostGame() && r.post->settled() && !r.post->won() && !r.mode->IsGameWin;
}

TEST(CampaignRevive, OfferOpensAndCountsDownOnPhysicsSteps) {
  CampaignRuntime r;
  r.Start(MakeLevel(3, 1));
  r.KillPlayer();
  // No frame has run since the death, so the flag is set by the death itself, while the panel
  // appears later. The two are separate states and are checked separately.
  EXPECT_TRUE(r.ingame->countingSurvive) << "open from the moment of the death";
  EXPECT_TRUE(r.mode->IsCallRespawn);
  EXPECT_FALSE(r.ingame->OfferShown());
  r.rt->RunFor(0.45);
  EXPECT_FALSE(r.ingame->OfferShown()) << "the offer shows 0.5 s after the death";
  int frames = 0;
  while (!r.ingame->OfferShown() && frames < 30) {
    r.rt->Frame();
    ++frames;
  }
  ASSERT_TRUE(r.ingame->OfferShown());
  // 0.45 s have passed, so 0.05 s remain, which is three frames at 60 a second; the fourth allows
  // for rounding.
  EXPECT_LE(frames, 4);
  EXPECT_EQ(r.mode->state(), Gameplay_State::Ingame);
  EXPECT_FALSE(r.mode->endStarted());

  r.rt->Frame();  // the count-down's first physics step
  EXPECT_EQ(Text(r.ingame->respawnCountText), "9");
  // One step takes 1/60 s from 10, leaving about 9.983. The label drops the fraction and reads 9,
  // and the bar is 0.9983 of its full 786.6, about 785.3.
  EXPECT_NEAR(r.ingame->reviveSecondsLeft(), 10 - 1.f / 60, 1e-4);
  EXPECT_NEAR(r.ingame->respawnBar->width(), r.ingame->reviveSecondsLeft() / 10 * 786.6f, 0.01f);

  // A pause holds it: it runs on physics steps.
  r.mode->PauseGame();
  const float held = r.ingame->reviveSecondsLeft();
  r.rt->RunFor(2);
  // Exact equality is intended: with no physics step during the pause, the value is not touched at
  // all.
  EXPECT_EQ(r.ingame->reviveSecondsLeft(), held);
  r.pause->Resume();
  r.rt->RunFor(5);
  EXPECT_NEAR(r.ingame->reviveSecondsLeft(), held - 5, 0.05);
  // About 9.983 less 5 leaves 4.983, which the label again cuts down to 4.
  EXPECT_EQ(Text(r.ingame->respawnCountText), "4");
}

TEST(CampaignRevive, TimedOutOfferIsALoss) {
  CampaignRuntime r;
  r.Start(MakeLevel(3, 1));
  DieAndWaitForOffer(r);
  int steps = 0;
  while (!r.mode->endStarted() && steps < 1000) {
    r.rt->Frame();  // one physics step a frame at normal speed
    ++steps;
    // 594 steps at 60 a second are 9.9 s, so 0.1 s is left and the whole seconds are 0. The offer
    // must outlive that reading and close at about step 600.
    if (steps == 594) {
      EXPECT_TRUE(r.ingame->OfferShown()) << "still open at 9.9 s";
      EXPECT_EQ(Text(r.ingame->respawnCountText), "0") << "its last second reads 0";
    }
  }
  EXPECT_GE(steps, 600);
  EXPECT_LE(steps, 602);
  EXPECT_FALSE(r.ingame->OfferShown());
  EXPECT_FALSE(r.ingame->countingSurvive);
  EXPECT_TRUE(EndedAsLoss(r));
}

TEST(CampaignRevive, DeclineAndFailedVideoAreLosses) {
  for (bool declined : {true, false}) {
    SCOPED_TRACE(declined ? "no thanks" : "video failed");
    CampaignRuntime r;
    r.Start(MakeLevel(3, 1));
    DieAndWaitForOffer(r);
    // One second in, about nine are left, so the closing checked below comes from the button or
    // the failed video and not from the time running out.
    r.rt->RunFor(1);
    if (declined) {
      r.ingame->NoThanks();
    } else {
      r.ingame->WatchVideoToRespawn();
      EXPECT_EQ(r.ads->rewardedShows, 1);
      EXPECT_FALSE(r.ingame->countingSurvive);
      r.FailVideo();
    }
    // NoThanks has to act within its own call, as no frame follows it; the failed video gets its
    // frame from FailVideo.
    EXPECT_FALSE(r.ingame->OfferShown());
    EXPECT_FALSE(r.ingame->countingSurvive);
    EXPECT_TRUE(r.mode->endStarted());
    EXPECT_TRUE(EndedAsLoss(r));
    EXPECT_EQ(r.Enemies().size(), 1u) << "no second archer was made";
  }
}

TEST(CampaignRevive, NoVideoOnlyClearsTheFlagAndTheCountDownEndsIt) {
  CampaignRuntime r({.videoReady = false});
  r.Start(MakeLevel(3, 1));
  DieAndWaitForOffer(r);
  r.rt->RunFor(2);
  const float before = r.ingame->reviveSecondsLeft();
  r.ingame->WatchVideoToRespawn();
  EXPECT_EQ(r.ads->rewardedShows, 0);
  // The flag is down while the offer is still open and counting, so countingSurvive alone does not
  // tell whether an offer is on screen.
  EXPECT_FALSE(r.ingame->countingSurvive);
  EXPECT_TRUE(r.ingame->OfferShown()) << "the offer stays";
  r.rt->RunFor(1);
  EXPECT_NEAR(r.ingame->reviveSecondsLeft(), before - 1, 0.05) << "the count-down keeps running";
  EXPECT_FALSE(r.mode->endStarted());
  // Three of the ten seconds are used, so about seven remain and a limit of eight is enough for
  // the time-out.
  EXPECT_TRUE(r.RunUntil([&] { return r.mode->endStarted(); }, 8));
  EXPECT_FALSE(r.ingame->OfferShown());
  EXPECT_TRUE(EndedAsLoss(r));
}

TEST(CampaignRevive, CompletedVideoRevivesWithTheCounters) {
  CampaignRuntime r;
  r.Start(MakeLevel(4, 2));
  // This kill gives the first life a kill and some damage dealt, so the counters compared after
  // the revival are not just zeros.
  r.KillOne();
  Stickman* first = r.Player();
  first->counters.headshots = 1;
  first->counters.arrows = 12;
  first->counters.streaks = 2;
  first->counters.skill_use = 3;
  first->counters.skill_kill = 1;
  r.rt->RunFor(0.5);
  DieAndWaitForOffer(r);
  // The mana bar is set to a quarter so that a full bar after the revival proves it was refilled.
  r.ingame->ShowPlayerMana(0.25f);
  EXPECT_EQ(r.ingame->playerHealth->width(), 0) << "the dead archer's bar";
  const float timeBefore = first->counters.time, damageBefore = first->counters.damage_dealt;
  // The Ref turns false when the archer is destroyed. From then on the raw pointer serves just for
  // comparing addresses, which is why the time, damage and position are copied beforehand.
  engine::Ref<Stickman> dead(first);
  const engine::Vector3 fellAt = first->transform().position();

  r.ingame->WatchVideoToRespawn();
  EXPECT_EQ(r.ads->rewardedShows, 1);
  EXPECT_FALSE(r.ingame->countingSurvive);
  const float frozen = r.ingame->reviveSecondsLeft();
  r.rt->RunFor(1);  // the video plays
  EXPECT_EQ(r.ingame->reviveSecondsLeft(), frozen) << "the count-down stops while a video plays";
  EXPECT_TRUE(r.ingame->OfferShown());

  r.FinishVideo();
  Stickman* fresh = r.Player();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, first);
  EXPECT_FALSE(dead) << "the fallen archer is gone at once";
  EXPECT_EQ(fresh->gameObject().name, "Player");
  EXPECT_TRUE(fresh->IsAlive());
  EXPECT_EQ(fresh->teamID, 0);
  EXPECT_NEAR(fresh->transform().position().x, fellAt.x, 1e-3);
  EXPECT_EQ(fresh->counters.kills, 1);
  EXPECT_EQ(fresh->counters.headshots, 1);
  EXPECT_EQ(fresh->counters.arrows, 12);
  EXPECT_EQ(fresh->counters.streaks, 2);
  EXPECT_EQ(fresh->counters.skill_use, 3);
  EXPECT_EQ(fresh->counters.skill_kill, 1);
  // Time may go on counting up to the revival, so it is compared as a lower bound, unlike the
  // other counters.
  EXPECT_GE(fresh->counters.time, timeBefore);
  EXPECT_FLOAT_EQ(fresh->counters.damage_dealt, damageBefore);
  EXPECT_GT(fresh->counters.damage_dealt, 0);
  EXPECT_FALSE(r.ingame->OfferShown());
  EXPECT_EQ(r.ingame->playerHealth->width(), CampaignIngameUI::kHealthWidth);
  EXPECT_EQ(r.ingame->playerMana->width(), CampaignIngameUI::kManaWidth);
  int players = 0;
  for (const auto& s : r.mode->sticks) players += s && s->teamID == 0;
  EXPECT_EQ(players, 1);
  // The enemies were aiming at the fallen archer, so each living one must be pointed at the new
  // object.
  for (Stickman* e : r.LivingEnemies()) EXPECT_EQ(e->gameObject().GetComponent<StickmanAI>()->enemy.get(), fresh);
  EXPECT_EQ(r.mode->state(), Gameplay_State::Ingame);
  EXPECT_FALSE(r.mode->endStarted());

  // The revived archer plays on: its kills add to the first life's, and the level is won.
  r.Shield();
  r.rt->RunFor(0.5);
  r.KillOne();
  // A replacement enemy comes 0.25 s after a death, so half a second between kills leaves it time
  // to arrive.
  r.rt->RunFor(0.5);
  r.KillOne();
  r.rt->RunFor(0.5);
  r.KillOne();
  // One kill from the first life and three from the second reach the level's target of 4.
  EXPECT_EQ(fresh->counters.kills, 4);
  EXPECT_TRUE(r.mode->IsGameWin);
  ASSERT_TRUE(r.RunUntilPostGame());
  EXPECT_TRUE(r.post->won());
}

TEST(CampaignRevive, SecondDeathIsALossAtOnce) {
  CampaignRuntime r;
  r.Start(MakeLevel(3, 1));
  DieAndWaitForOffer(r);
  r.ingame->WatchVideoToRespawn();
  r.FinishVideo();
  ASSERT_TRUE(r.Player()->IsAlive());
  r.rt->RunFor(0.5);
  r.KillPlayer();
  EXPECT_TRUE(r.mode->endStarted());
  EXPECT_TRUE(r.mode->waittoend);
  EXPECT_FALSE(r.ingame->countingSurvive) << "no second offer";
  // An offer shows 0.5 s after a death, so one second is long enough to expose a second one.
  r.rt->RunFor(1);
  EXPECT_FALSE(r.ingame->OfferShown());
  EXPECT_TRUE(EndedAsLoss(r));
}

// An arrow still in flight kills the last enemy while the player waits on the offer.
TEST(CampaignRevive, WinDecidedWhileTheOfferIsOpenStandsAfterTheOffer) {
  for (bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "revived" : "declined");
    CampaignRuntime r;
    r.Start(MakeLevel(2, 2));
    r.KillOne();
    r.rt->RunFor(0.2);
    Stickman* fallen = r.Player();
    DieAndWaitForOffer(r);
    // Both enemies stood from the start, so this second kill meets the target of 2. It is credited
    // to the fallen archer, as an arrow shot before the death would be.
    r.Kill(r.LivingEnemies().front(), fallen);
    EXPECT_TRUE(r.mode->IsGameWin);
    EXPECT_FALSE(r.mode->endStarted()) << "the end waits for the offer";
    r.rt->RunFor(2);
    EXPECT_FALSE(r.mode->endStarted());
    EXPECT_EQ(r.mode->state(), Gameplay_State::Ingame);
    if (accept) {
      r.ingame->WatchVideoToRespawn();
      r.FinishVideo();
      EXPECT_TRUE(r.mode->endStarted());
      // One kill came before the death and one while the archer lay dead; the revived archer must
      // carry both.
      EXPECT_EQ(r.Player()->counters.kills, 2);
      ASSERT_TRUE(r.RunUntilPostGame());
      EXPECT_TRUE(r.post->won());
    } else {
      // The win was decided before the decline: it stands, the end only waited for the offer.
      r.ingame->NoThanks();
      ASSERT_TRUE(r.RunUntilPostGame());
      EXPECT_TRUE(r.post->settled());
      EXPECT_TRUE(r.post->won());
    }
  }
}

TEST(CampaignRevive, EndgameIsIgnoredWhileTheOfferIsOpenOrTheEndRuns) {
  CampaignRuntime r;
  r.Start(MakeLevel(3, 1));
  DieAndWaitForOffer(r);
  r.mode->CallEndgame();
  EXPECT_FALSE(r.mode->endStarted());
  EXPECT_FALSE(r.mode->waittoend);
  r.rt->RunFor(1);
  EXPECT_EQ(r.mode->state(), Gameplay_State::Ingame);
  EXPECT_TRUE(r.ingame->OfferShown());

  r.ingame->NoThanks();
  ASSERT_TRUE(r.mode->waittoend);
  // A short wait puts the next calls inside the running end, after it has started and before the
  // result screen.
  r.rt->RunFor(0.3);
  r.mode->CallEndgame();
  r.mode->IsGameWin = true;  // a late change does not make a second, won, end
  r.mode->CallEndgame();
  ASSERT_TRUE(r.RunUntilPostGame());
  EXPECT_FALSE(r.post->won());
  // The fixture gives each daily mission type its own slot with a target far out of reach, so a
  // second ending would show here as 2.
  EXPECT_EQ(r.DailyProgress(DailyMissionType::PlayCampaign), 1) << "the match was ended once";
  EXPECT_EQ(r.DailyProgress(DailyMissionType::Win), 0);
}

TEST(CampaignRevive, DebugKeyKOpensTheOfferThenLoses) {
  CampaignRuntime r;
  r.Start(MakeLevel(3, 1));
  // Start raised the health to 1e9; maximum and current are both brought down to 100 before the
  // key is pressed.
  r.Player()->PlayerMaxHealth = r.Player()->PlayerCurrentHealth = 100;
  r.PressKey(engine::Key::K);
  EXPECT_FALSE(r.Player()->IsAlive());
  EXPECT_EQ(r.Player()->counters.kills, 0) << "the archer does not count itself";
  EXPECT_TRUE(r.ingame->countingSurvive);
  EXPECT_FALSE(r.mode->endStarted());
  ASSERT_TRUE(r.RunUntil([&] { return r.ingame->OfferShown(); }, 2));
  r.ingame->WatchVideoToRespawn();
  r.FinishVideo();
  ASSERT_TRUE(r.Player()->IsAlive());
  // The one revival is used up, so the same key now starts the end directly.
  r.PressKey(engine::Key::K);
  EXPECT_FALSE(r.Player()->IsAlive());
  EXPECT_TRUE(r.mode->endStarted());
  EXPECT_TRUE(EndedAsLoss(r));
}

}  // namespace
}  // namespace game::campaigntest
