// The survival ladder: its level rules and formulas at their boundaries, and real matches in the
// survival scene (the boss after the target, a boss dead while another enemy stands, the revive,
// the settlement, the free try, levels past every table).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SurvivalTestSupport.h"
#include "engine/prefs/Preferences.h"
#include "menus/Leaderboards.h"
#include "services/GameServicesService.h"

namespace game::survivaltest {
namespace {

using S = SurvivalMode;

// The draw r is compared strictly with a percentage: at level 10 a draw of 14.9 gives two enemies
// and a draw of 15 gives one. Level 25 has the same edge at 20, level 80 at 25. Passing the draw
// in as an argument lets the edge be tested without a random source.
TEST(SurvivalRules, LevelRulesAtTheirBoundaries) {
  struct Case {
    int lv;
    float r;  // the draw of NumEnemiesStart
    int enemies, bossRank, botRank;
    float move, bar;
  };
  // Rows come in pairs around each step of a rule: 4/5, 9/10, 24/25, 29/30, 39/40, 59/60, 69/70
  // and 79/80. The move chance steps at 10, 30 and 70, the bar chance at 5, 10 and 40, the bot
  // rank at 40 and 60, the boss rank at 60 and 80. Moving one of these steps means moving its
  // pair.
  const Case cases[] = {
      {0, 0, 1, 3, 3, 0, 0},        {4, 0, 1, 3, 3, 0, 0},        {5, 0, 1, 3, 3, 0, 10},
      {9, 0, 1, 3, 3, 0, 10},       {10, 14.9f, 2, 3, 3, 15, 20}, {10, 15, 1, 3, 3, 15, 20},
      {24, 0, 2, 3, 3, 15, 20},     {25, 19.9f, 3, 3, 3, 15, 20}, {25, 20, 2, 3, 3, 15, 20},
      {29, 100, 2, 3, 3, 15, 20},   {30, 0, 3, 3, 3, 25, 20},     {39, 0, 3, 3, 3, 25, 20},
      {40, 0, 3, 3, 4, 25, 30},     {59, 0, 3, 3, 4, 25, 30},     {60, 0, 3, 4, 5, 25, 30},
      {69, 0, 3, 4, 5, 25, 30},     {70, 0, 3, 4, 5, 35, 30},     {79, 50, 2, 4, 5, 35, 30},
      {80, 24.9f, 4, 5, 5, 35, 30}, {80, 25, 3, 5, 5, 35, 30},    {500, 100, 3, 5, 5, 35, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.lv) + " r " + std::to_string(c.r));
    EXPECT_EQ(S::NumEnemiesStart(c.lv, false, c.r), c.enemies);
    EXPECT_EQ(S::NumEnemiesStart(c.lv, true, c.r), 3) << "the free try always starts three";
    EXPECT_EQ(S::bossRank(c.lv), c.bossRank);
    EXPECT_EQ(S::botRank(c.lv), c.botRank);
    EXPECT_EQ(S::MoveChance(c.lv), c.move);
    EXPECT_EQ(S::BarChance(c.lv), c.bar);
  }
  // Stored levels past every table, or below 0, read as the clamped rule level.
  EXPECT_EQ(S::RuleLevel(10000), S::kMaxRuleLevel);
  EXPECT_EQ(S::RuleLevel(-7), 0);
  EXPECT_EQ(S::RuleLevel(37), 37);
}

// Ordinary enemies draw from [lv - 6, lv - 4) and the boss from [lv - 4, lv - 2), with every bound
// held at 0 or above. Level 20 gives [14, 16) and [16, 18); level 3 gives an empty [0, 0) and [0,
// 1). Since high is excluded, the boss of level 20 can be 16 or 17, not 18.
TEST(SurvivalRules, EnemyAndBossLevelRanges) {
  struct Case {
    int lv;
    int normalLow, normalHigh, bossLow, bossHigh;  // [low, high) of the draws
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0}, {3, 0, 0, 0, 1}, {8, 2, 4, 4, 6}, {20, 14, 16, 16, 18}, {500, 494, 496, 496, 498},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.lv));
    EXPECT_EQ(S::NormalLevelRange(c.lv).low, c.normalLow);
    EXPECT_EQ(S::NormalLevelRange(c.lv).high, c.normalHigh);
    EXPECT_EQ(S::BossLevelRange(c.lv).low, c.bossLow);
    EXPECT_EQ(S::BossLevelRange(c.lv).high, c.bossHigh);
  }
}

TEST(SurvivalRules, PointTargets) {
  struct Case {
    int lv;
    bool freeTry;
    float target;
  };
  const Case cases[] = {
      {0, false, 125},   {1, false, 125},   {2, false, 250},       {3, false, 250},       {4, false, 375},
      {9, false, 500},   {12, false, 625},  {13, false, 1125.97f}, {15, false, 1146.93f}, {30, false, 1466.1f},
      {31, false, 1500}, {40, false, 1500}, {0, true, 3125},       {40, true, 3125},
  };
  // The tolerance is there for the fractional targets listed between levels 13 and 30, which are
  // rounded to at most two decimals. At the 125 points a body kill brings in the level 0 match
  // below, 1125.97 takes ten kills, because nine bring only 1125. The free try's 3125 is the same
  // at level 0 and level 40, so it does not depend on the level.
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.lv) + (c.freeTry ? " free try" : ""));
    EXPECT_NEAR(S::GetLevelTarget(c.lv, c.freeTry), c.target, 0.02f);
  }
}

TEST(SurvivalRules, GoldReward) {
  // The base is 160 x 1.05^level x bonus, and a win adds 160 x 1.1^a and 160 x 1.05^b for the last
  // two arguments.
  EXPECT_EQ(S::GoldReward(0, 1, false, 0, 0), 160) << "a lost level 0";
  EXPECT_EQ(S::GoldReward(0, 1, false, 5, 3), 160) << "kills pay only on a win";
  // The exact sum is 160 + 193.6 + 168 = 521.6; the fraction is cut off, not rounded.
  EXPECT_EQ(S::GoldReward(0, 1, true, 2, 1), 521) << "160 + 160 x 1.21 + 160 x 1.05";
  // 160 x 1.05^10 is about 260.62, times 1.5 about 390.93, so 390 is paid. Truncating before the
  // bonus is applied would happen to give 390 here too, but not at every level.
  EXPECT_EQ(S::GoldReward(10, 1.5f, false, 0, 0), static_cast<std::int64_t>(160 * std::pow(1.05, 10) * 1.5));
  // The win terms are not multiplied by the gold bonus.
  EXPECT_EQ(S::GoldReward(0, 2, true, 0, 0), 320 + 160 + 160);
  // The largest rule level and an absurd kill count stay within the purse's range.
  const std::int64_t most = S::GoldReward(S::kMaxRuleLevel, 1, true, 100000, 100000);
  // 1.1 to the power of 100000 is beyond the range of a double, so the cap has to act before the
  // conversion to an integer: converting an out-of-range floating value is undefined in C++.
  EXPECT_EQ(most, PlayerData::kMaxCount);
}

// ---- matches ----

TEST(SurvivalMatch, LevelZeroOneKillBringsTheBossAndItsDeathWinsTheLevel) {
  SurvivalRuntime r({.profile = [] { PlayerData::SetEnergy(10); }});
  r.Start();
  EXPECT_EQ(r.LivingEnemies().size(), 1u);
  EXPECT_EQ(r.mode->GetLevelTarget(), 125);
  // Coin and energy are read after Start, so the differences checked at the end cover only what
  // happens from here on.
  const std::int64_t coin = PlayerData::Coin();
  const int energy = PlayerData::Energy();
  r.KillOne();
  // KillOne runs no frame, so these checks see the state the death itself leaves behind. One body
  // kill is worth 125, which equals the target, and reaching the target exactly is enough.
  EXPECT_EQ(r.mode->CurrentLevelPoint(), 125);
  EXPECT_TRUE(r.mode->IsCompleted());
  EXPECT_TRUE(campaigntest::Active(r.mode->bossFight)) << "the announcement comes first";
  EXPECT_FALSE(r.mode->bossSpawned);
  // 0.9 s and then 0.2 s more put the boss's arrival between 0.9 and 1.1 s after the kill.
  r.rt->RunFor(0.9);
  EXPECT_EQ(r.LivingBoss(), nullptr) << "the boss waits a second";
  r.rt->RunFor(0.2);
  Stickman* boss = r.LivingBoss();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->gameObject().name, "Boss1");
  // enemyCount counts arrivals, not the living: the first enemy is dead by now, yet it and the
  // boss make 2.
  EXPECT_EQ(r.mode->enemyCount, 2);
  r.rt->RunFor(2);
  // LivingEnemies includes the boss, so a size of 1 means the boss stands alone.
  EXPECT_EQ(r.LivingEnemies().size(), 1u) << "nothing else comes once the target is met";
  r.Kill(boss);
  EXPECT_TRUE(r.mode->IsGameWin);
  ASSERT_TRUE(r.RunUntilPostGame());
  // Settled as the screen shows: before any count-up ran.
  ASSERT_TRUE(r.post->settled());
  EXPECT_TRUE(r.post->won());
  EXPECT_EQ(r.post->levelPlayed(), 0);
  EXPECT_EQ(PlayerData::LevelSurvival(), 1);
  // Both deaths count in the first win term, the boss's as well: 160 + 193.6 + 160 = 513.6, cut to
  // 513.
  EXPECT_EQ(r.post->totalGoldWin, 513) << "160 + 160 x 1.1^2 + 160 x 1.05^0";
  EXPECT_EQ(PlayerData::Coin(), coin + 513);
  EXPECT_EQ(PlayerData::Energy(), energy + 2);
  EXPECT_EQ(PlayerData::PlayerTotalWins(), 1);
  EXPECT_EQ(PlayerData::PlayerTotalKills(), 2);
  EXPECT_EQ(r.DailyProgress(DailyMissionType::PlaySurvival), 1);
  EXPECT_EQ(r.DailyProgress(DailyMissionType::PlayCampaign), 0);
  // The game services' boards have the new bests, dated today.
  GameServicesService& boards = ServiceProviders::Of(*r.rt).gameServices();
  ASSERT_TRUE(boards.PlayerEntry(Leaderboards::kSurvivalLevel));
  EXPECT_EQ(boards.PlayerEntry(Leaderboards::kSurvivalLevel)->value, 1);
  // Both sides are reduced to their date, because the clock has moved on since the entry was made
  // and the raw ticks would differ.
  EXPECT_EQ(engine::DateTicks(boards.PlayerEntry(Leaderboards::kSurvivalLevel)->reachedTicks),
            engine::DateTicks(r.rt->clock().NowTicks()));
  ASSERT_TRUE(boards.PlayerEntry(Leaderboards::kTotalKills));
  EXPECT_EQ(boards.PlayerEntry(Leaderboards::kTotalKills)->value, 2);
  EXPECT_TRUE(campaigntest::Active(r.post->NextLevelButton));
  EXPECT_FALSE(campaigntest::Active(r.post->ReplayButton));
  EXPECT_FALSE(campaigntest::Active(r.post->ContinueButton));
}

TEST(SurvivalMatch, HeadHitKillsAreWorthTwiceAndCompleteLevelZeroAtOnce) {
  SurvivalRuntime r;
  r.Start();
  float seenPoints = -1, seenTarget = -1;
  // The start values of -1 cannot come from a kill, so the checks below prove that the event
  // fired. The handler holds the two locals by reference; they have to be alive whenever it runs.
  r.mode->OnLevelPointChange.Subscribe(r.mode, [&](float p, float t) {
    seenPoints = p;
    seenTarget = t;
  });
  // EnemyDie is called directly, so no archer falls and only the scoring is exercised: 2 x 125 =
  // 250 for a head hit. A later body kill still adds its 125 after completion, which gives 375.
  r.mode->EnemyDie(true);
  EXPECT_EQ(r.mode->CurrentLevelPoint(), 250);
  EXPECT_EQ(seenPoints, 250);
  EXPECT_EQ(seenTarget, 125);
  EXPECT_TRUE(r.mode->IsCompleted());
  r.mode->EnemyDie(false);
  EXPECT_EQ(r.mode->CurrentLevelPoint(), 375);
}

TEST(SurvivalMatch, EnemyLevelsAtLevelsEightAndTwenty) {
  struct Case {
    int lv;
    int normalLow, normalHigh, bossLow, bossHigh;  // archer levels, both ends included
  };
  // The bounds here include both ends, unlike the half-open ranges above. At level 8 ordinary
  // enemies are expected at archer level 0 although NormalLevelRange(8) is [2, 4), while the boss
  // does follow its range [4, 6) and is 4 or 5. At level 20 both kinds follow their ranges.
  for (const Case c : {Case{8, 0, 0, 4, 5}, Case{20, 14, 15, 16, 17}}) {
    SCOPED_TRACE("level " + std::to_string(c.lv));
    SurvivalRuntime r({.level = c.lv});
    r.Start();
    for (Stickman* e : r.LivingEnemies()) {
      EXPECT_GE(e->PlayerLevel, c.normalLow);
      EXPECT_LE(e->PlayerLevel, c.normalHigh);
      EXPECT_EQ(e->gameObject().GetComponent<StickmanAI>()->Level, e->PlayerLevel) << "skill = archer level";
      EXPECT_EQ(e->ID, 0) << "ordinary enemies wear the basic outfit";
    }
    r.PlayToTheBossAndKillIt();
    ASSERT_TRUE(r.RunUntilPostGame());
    Stickman* boss = nullptr;
    // The boss is dead by now, so LivingBoss would not return it; the search goes by the name
    // prefix instead, over all archers in the scene.
    for (Stickman* s : r.rt->FindObjectsOfType<Stickman>(true))
      if (s->gameObject().name.rfind("Boss", 0) == 0) boss = s;
    ASSERT_NE(boss, nullptr);
    EXPECT_GE(boss->PlayerLevel, c.bossLow);
    EXPECT_LE(boss->PlayerLevel, c.bossHigh);
    // Here the boss parts from ordinary enemies, whose skill equals their archer level: at level
    // 20 its archer level is 16 or 17 but its skill is 20.
    EXPECT_EQ(boss->gameObject().GetComponent<StickmanAI>()->Level, c.lv) << "the boss's skill is the level";
  }
}

TEST(SurvivalMatch, TheBossComesOnlyOnceNoOtherEnemyStands) {
  // The free try starts three; with a kill worth the whole target the first kill completes it.
  SurvivalRuntime r({.freeTry = true});
  r.Start();
  ASSERT_EQ(r.LivingEnemies().size(), 3u);
  // Set after Start and before the first kill, so that one death brings the full 3125 points and
  // the two remaining enemies are the only thing holding the boss back.
  r.mode->killReward = S::kFreeTryTarget;
  for (int left = 2; left >= 1; --left) {
    r.KillOne();
    // 1.5 s is longer than the boss's one-second delay, so a boss called too early would already
    // be standing when the checks run.
    r.rt->RunFor(1.5);
    EXPECT_EQ(static_cast<int>(r.LivingEnemies().size()), left) << "no spawn once the target is met";
    EXPECT_FALSE(r.mode->bossSpawned);
    EXPECT_FALSE(campaigntest::Active(r.mode->bossFight));
  }
  r.KillOne();
  EXPECT_TRUE(campaigntest::Active(r.mode->bossFight));
  r.rt->RunFor(1.1);
  EXPECT_TRUE(r.mode->bossSpawned);
  EXPECT_NE(r.LivingBoss(), nullptr);
  EXPECT_EQ(r.mode->enemyCount, 4) << "one boss";
}

// A boss dead while another enemy still stands (a boss that came with a straggler): the level
// is won only when that enemy is dead too; a revive in between does not end the match.
TEST(SurvivalMatch, ABossKilledWithAnotherEnemyStandingWinsOnlyWithTheLastDeath) {
  for (bool revive : {false, true}) {
    SCOPED_TRACE(revive ? "revived in between" : "no revive");
    SurvivalRuntime r({.freeTry = true});
    r.Start();
    r.mode->killReward = S::kFreeTryTarget;
    // The list is taken once and indexed from then on; calling LivingEnemies again after a death
    // would shift the positions.
    auto enemies = r.LivingEnemies();
    ASSERT_EQ(enemies.size(), 3u);
    // One of the three starters is turned into the boss by hand. The flag must be set before it
    // dies, since its death is what sets bossKilled, and bossSpawned tells the mode that its boss
    // has already come.
    enemies[1]->gameObject().GetComponent<StickmanAI>()->boss = true;
    r.mode->bossSpawned = true;
    r.Kill(enemies[0]);
    r.Kill(enemies[1]);
    EXPECT_TRUE(r.mode->bossKilled);
    EXPECT_FALSE(r.mode->IsGameWin) << "one still stands";
    if (revive) {
      r.KillPlayer();
      ASSERT_TRUE(r.RunUntil([&] { return r.ingame->OfferShown(); }));
      r.ingame->WatchVideoToRespawn();
      r.FinishVideo();
      ASSERT_NE(r.Player(), nullptr);
      ASSERT_TRUE(r.Player()->IsAlive());
      // Start raised the health only of the archer that stood then. The revived one gets the same
      // treatment, or the enemy still standing could kill it during the next second.
      r.Player()->PlayerCurrentHealth = r.Player()->PlayerMaxHealth = 1e9f;
      EXPECT_FALSE(r.mode->endStarted()) << "a revive with an enemy standing plays on";
      r.rt->RunFor(1);
      EXPECT_EQ(r.mode->state(), Gameplay_State::Ingame);
    }
    // Half a second gives a delayed win time to show itself before the last enemy is killed.
    r.rt->RunFor(0.5);
    EXPECT_FALSE(r.mode->IsGameWin);
    r.Kill(enemies[2]);
    EXPECT_TRUE(r.mode->IsGameWin);
    ASSERT_TRUE(r.RunUntilPostGame());
    EXPECT_TRUE(r.post->won());
  }
}

// The boss falls (an arrow in flight) while the player is down and nobody else stands: the revive
// ends the match as the win it is.
TEST(SurvivalMatch, TheBossDeadWhileThePlayerIsDownIsAWinOnTheRevive) {
  SurvivalRuntime r;
  r.Start();
  r.KillOne();
  ASSERT_TRUE(r.RunUntil([&] { return r.LivingBoss() != nullptr; }));
  Stickman* boss = r.LivingBoss();
  // The archer is remembered before it dies, because it stays the source of the arrow. Kill would
  // ask for Player() at the moment of the hit, when the player is already down.
  Stickman* fallen = r.Player();
  r.KillPlayer();
  ASSERT_TRUE(r.RunUntil([&] { return r.ingame->OfferShown(); }));
  boss->TakeDamageFromOtherResources(boss->PlayerCurrentHealth + 1, fallen, DamageType::Plain);
  EXPECT_TRUE(r.mode->IsGameWin);
  // The win is recorded at the boss's death, but the end of the match starts only once the offer
  // has been answered; starting it earlier would cut off the revive.
  EXPECT_FALSE(r.mode->endStarted()) << "the win waits for the offer";
  r.ingame->WatchVideoToRespawn();
  r.FinishVideo();
  EXPECT_TRUE(r.mode->endStarted());
  ASSERT_TRUE(r.RunUntilPostGame());
  EXPECT_TRUE(r.post->won());
  EXPECT_EQ(PlayerData::LevelSurvival(), 1);
}

TEST(SurvivalMatch, TheEndIsLockedAtTheFirstEndgame) {
  SurvivalRuntime r;
  r.Start();
  r.PlayToTheBossAndKillIt();
  ASSERT_TRUE(r.mode->endStarted());
  // During the slow motion: another Endgame, a changed outcome, a late death.
  r.rt->RunFor(0.2);
  // The result was fixed when the end first started, so clearing IsGameWin now must not turn the
  // win into a loss, and the second CallEndgame must not settle or count the match again. The
  // totals of 1 below would read 2 if it did.
  r.mode->IsGameWin = false;
  r.mode->CallEndgame();
  r.KillPlayer();
  ASSERT_TRUE(r.RunUntilPostGame());
  EXPECT_TRUE(r.post->won());
  EXPECT_EQ(r.DailyProgress(DailyMissionType::PlaySurvival), 1) << "ended once";
  EXPECT_EQ(r.DailyProgress(DailyMissionType::Win), 1);
  EXPECT_EQ(PlayerData::LevelSurvival(), 1);
  EXPECT_EQ(PlayerData::PlayerTotalWins(), 1);
}

TEST(SurvivalMatch, ALossPaysTheBaseGoldAndShowsReplay) {
  SurvivalRuntime r({.level = 3});
  r.Start();
  const std::int64_t coin = PlayerData::Coin();
  r.KillPlayer();
  ASSERT_TRUE(r.RunUntil([&] { return r.ingame->OfferShown(); }));
  r.ingame->NoThanks();
  ASSERT_TRUE(r.RunUntilPostGame());
  EXPECT_FALSE(r.post->won());
  EXPECT_EQ(PlayerData::LevelSurvival(), 3);
  // With a bonus of 1 this is 160 x 1.157625 = 185.22, paid as 185. The bonus is read from the
  // mode because it can differ from 1.
  EXPECT_EQ(r.post->totalGoldWin, static_cast<std::int64_t>(160 * std::pow(1.05, 3) * r.mode->BonusGold()));
  EXPECT_EQ(PlayerData::Coin(), coin + r.post->totalGoldWin);
  EXPECT_EQ(r.post->totalDiamondWin, 0);
  EXPECT_TRUE(campaigntest::Active(r.post->ReplayButton));
  EXPECT_FALSE(campaigntest::Active(r.post->NextLevelButton));
  EXPECT_FALSE(campaigntest::Active(r.post->ContinueButton));
  EXPECT_FALSE(campaigntest::Active(r.post->rewardDiamondOnWin));
}

TEST(SurvivalMatch, AFreeTryWinWearsTheLentGearAndKeepsTheLevel) {
  SurvivalRuntime r({.level = 6, .freeTry = true});
  // Without an outfit to lend, the checks on the player's gear below would have nothing to compare
  // with, so the test stops here.
  ASSERT_GE(r.data->TryOutfit(), 0);
  r.Start();
  EXPECT_EQ(r.mode->GetLevelTarget(), 3125);
  EXPECT_EQ(r.LivingEnemies().size(), 3u);
  for (Stickman* e : r.LivingEnemies()) EXPECT_EQ(e->PlayerLevel, 0) << "every enemy at level 0 in the free try";
  EXPECT_EQ(r.Player()->ID, r.data->TryOutfit());
  EXPECT_EQ(r.Player()->Level, 6) << "the lent outfit at the survival level";
  ASSERT_NE(r.Player()->holdingWeapon.get(), nullptr);
  EXPECT_EQ(r.Player()->holdingWeapon->ID, r.data->TryBow());
  r.PlayToTheBossAndKillIt();
  ASSERT_TRUE(r.RunUntilPostGame(60));
  EXPECT_TRUE(r.post->won());
  EXPECT_TRUE(r.post->freeTry());
  EXPECT_EQ(PlayerData::LevelSurvival(), 6) << "the free try never raises the level";
  // The win still counts in the player's totals; only the stored level is left alone.
  EXPECT_EQ(PlayerData::PlayerTotalWins(), 1);
  EXPECT_TRUE(campaigntest::Active(r.post->ContinueButton));
  EXPECT_FALSE(campaigntest::Active(r.post->NextLevelButton));
  EXPECT_FALSE(campaigntest::Active(r.post->ReplayButton));
}

TEST(SurvivalLevels, StoredLevelsPastTheTablesNegativeOrGarbagePlayClamped) {
  struct Case {
    const char* name;
    std::function<void()> store;
    int ruleLevel;
    const char* shown;
  };
  // Label and rules treat the stored level differently. The label shows it plus one without the
  // upper clamp, so 10000 reads "Level 10001" while the rules use kMaxRuleLevel. The last two rows
  // write the preference directly under its key, one of them as text that is no number, and both
  // read as level 0.
  const Case cases[] = {
      {"149", [] { PlayerData::SetLevelSurvival(149); }, 149, "Level 150"},
      {"10000", [] { PlayerData::SetLevelSurvival(10000); }, S::kMaxRuleLevel, "Level 10001"},
      {"negative", [] { engine::Runtime::Current().prefs().SetInt("LevelSurvival", -5); }, 0, "Level 1"},
      {"garbage", [] { engine::Runtime::Current().prefs().SetString("LevelSurvival", "lots"); }, 0, "Level 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The profile function runs after the fixture has stored its own default level, so the value
    // under test is the one the scene loads.
    SurvivalRuntime r({.profile = c.store});
    EXPECT_EQ(campaigntest::Text(r.pregame->lbLevel), c.shown);
    r.Start();
    EXPECT_EQ(r.mode->ruleLevel(), c.ruleLevel);
    EXPECT_NE(campaigntest::Text(r.ingame->levelText).find(std::string(" - ") + c.shown), std::string::npos)
        << campaigntest::Text(r.ingame->levelText);
    for (Stickman* e : r.LivingEnemies()) {
      // Both checks guard against a level used unclamped: archer levels must stay within the rule
      // range, and health must not grow into infinity or NaN.
      EXPECT_LE(e->PlayerLevel, S::kMaxRuleLevel);
      EXPECT_TRUE(std::isfinite(e->PlayerMaxHealth));
    }
    EXPECT_GT(r.mode->GetGoldReward(), 0);
  }
}

TEST(SurvivalResult, TheScreensInstanceEndsWithItsScene) {
  SurvivalRuntime r;
  r.Start();
  r.KillPlayer();
  ASSERT_TRUE(r.RunUntil([&] { return r.ingame->OfferShown(); }));
  r.ingame->NoThanks();
  ASSERT_TRUE(r.RunUntilPostGame());
  EXPECT_EQ(SurvivalPostGameUI::instance(), r.post);
  // The fixture registers "menu" with an empty builder, so no new result screen can take the place
  // of the old one. After the frames that follow, r.post belongs to a scene that is gone and must
  // not be used.
  r.rt->scenes().LoadScene("menu");
  r.rt->Frame();
  r.rt->Frame();
  EXPECT_EQ(SurvivalPostGameUI::instance(), nullptr) << "a spin closing now reaches no old screen";
}

}  // namespace
}  // namespace game::survivaltest
