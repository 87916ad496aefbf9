// The campaign's waves: how many enemies a level spawns and when, the boss at the end, the
// levels the enemies are drawn at, and the kill that wins the level.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CampaignTestSupport.h"
#include "duel/Bow.h"
#include "duel/Jewel.h"

namespace game::campaigntest {
namespace {

struct WaveCase {
  const char* name;
  int target;  // m
  int startEnemies;
  bool hasBoss;
  std::vector<int> spawnedAfter;  // enemyCount after each kill but the winning one
  int bossIndex;  // the enemy that is the boss, -1 none
  int livingAtWin;  // enemies still standing when the win comes
};

TEST(CampaignWaves, ScheduleByLevelShape) {
  const WaveCase cases[] = {
      {"boss last", 5, 2, true, {3, 4, 5, 5}, 4, 0},
      {"no boss", 4, 1, false, {2, 3, 4}, -1, 0},
      {"start equals target", 3, 3, true, {3, 3}, -1, 0},
      {"start above target", 2, 4, true, {4}, -1, 2},
  };
  for (const WaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    CampaignRuntime r;
    r.Start(MakeLevel(c.target, c.startEnemies, c.hasBoss, 2, 4));
    EXPECT_EQ(r.mode->enemyCount, c.startEnemies);
    ASSERT_EQ(r.LivingEnemies().size(), static_cast<std::size_t>(c.startEnemies));
    r.Record();
    for (int i = 0; i < c.startEnemies; ++i)
      EXPECT_EQ(r.Enemies()[static_cast<std::size_t>(i)]->gameObject().name, "Enemy" + std::to_string(i));

    for (std::size_t k = 0; k < c.spawnedAfter.size(); ++k) {
      SCOPED_TRACE("kill " + std::to_string(k + 1));
      const int before = r.mode->enemyCount;
      r.KillOne();
      const bool bossNext = c.spawnedAfter[k] > before && c.spawnedAfter[k] - 1 == c.bossIndex;
      EXPECT_EQ(Active(r.mode->bossFight), bossNext) << "the announcement comes with the boss's wave only";
      // A normal enemy follows 0.25 s after the death, the boss 1 s after its announcement.
      r.rt->RunFor(bossNext ? 0.9 : 0.2);
      EXPECT_EQ(r.mode->enemyCount, before) << "spawned too early";
      r.rt->RunFor(0.3);
      EXPECT_EQ(r.mode->enemyCount, c.spawnedAfter[k]);
      EXPECT_EQ(r.mode->bossSpawned, c.bossIndex >= 0 && r.mode->enemyCount > c.bossIndex);
      EXPECT_FALSE(r.mode->IsGameWin);
      EXPECT_FALSE(r.mode->endStarted());
      EXPECT_EQ(r.mode->state(), Gameplay_State::Ingame);
      r.Record();
      r.rt->RunFor(1.0);
      EXPECT_EQ(r.mode->enemyCount, c.spawnedAfter[k]) << "one spawn per death";
    }
    // The kill that leaves nothing to spawn wins, while others may still stand.
    r.KillOne();
    EXPECT_TRUE(r.mode->IsGameWin);
    EXPECT_TRUE(r.mode->endStarted());
    EXPECT_EQ(r.LivingEnemies().size(), static_cast<std::size_t>(c.livingAtWin));
    EXPECT_EQ(r.Player()->counters.kills, c.target);
    const int total = std::max(c.startEnemies, c.target);
    EXPECT_EQ(r.mode->enemyCount, total);
    r.rt->RunFor(1.5);
    r.Record();
    EXPECT_EQ(r.mode->enemyCount, total) << "nothing spawns once the level is won";
    ASSERT_EQ(r.seen.size(), static_cast<std::size_t>(total));
    int bosses = 0;
    for (const auto& [name, e] : r.seen) {
      EXPECT_TRUE(e.aiEnabled) << name;
      EXPECT_TRUE(e.targetsPlayer) << name;
      if (!e.boss) continue;
      ++bosses;
      EXPECT_EQ(name, "Enemy" + std::to_string(c.bossIndex));
      // The boss wears the level's boss gear, archer and gear at the top difficulty.
      EXPECT_EQ(e.archerLevel, 4);
      EXPECT_EQ(e.outfitId, 1);
      EXPECT_EQ(e.outfitLevel, 4);
      EXPECT_EQ(e.bowId, 1);
      EXPECT_EQ(e.bowLevel, 4);
      EXPECT_EQ(e.jewelId, 1);
      EXPECT_EQ(e.jewelLevel, 4);
    }
    EXPECT_EQ(bosses, c.bossIndex >= 0 ? 1 : 0);
    EXPECT_TRUE(r.RunUntilPostGame());
    EXPECT_TRUE(r.post->won());
  }
}

// Deaths in the same physics step (an arrow rain): each death's spawn still counts, the level
// spawns exactly its total and one boss.
TEST(CampaignWaves, DeathsInOneStepSpawnTheTotalOnce) {
  struct Case {
    int target, startEnemies;
    std::vector<int> volleys;  // enemies killed together, volley after volley
  };
  for (const Case& c : {Case{5, 2, {2, 2, 1}}, Case{4, 3, {3, 1}}, Case{6, 3, {3, 3}}}) {
    SCOPED_TRACE("m " + std::to_string(c.target) + " start " + std::to_string(c.startEnemies));
    CampaignRuntime r;
    r.Start(MakeLevel(c.target, c.startEnemies, true, 1, 3));
    for (std::size_t v = 0; v < c.volleys.size(); ++v) {
      auto alive = r.LivingEnemies();
      ASSERT_GE(alive.size(), static_cast<std::size_t>(c.volleys[v])) << "volley " << v;
      r.Record();
      for (int i = 0; i < c.volleys[v]; ++i) r.Kill(alive[static_cast<std::size_t>(i)]);
      if (v + 1 < c.volleys.size()) {
        EXPECT_FALSE(r.mode->IsGameWin) << "volley " << v;
        r.rt->RunFor(1.5);
      }
    }
    EXPECT_TRUE(r.mode->IsGameWin);
    EXPECT_EQ(r.Player()->counters.kills, c.target);
    r.rt->RunFor(1.5);
    r.Record();
    EXPECT_EQ(r.seen.size(), static_cast<std::size_t>(c.target)) << "every enemy has its own number";
    EXPECT_EQ(r.mode->enemyCount, c.target);
    int bosses = 0;
    for (const auto& [name, e] : r.seen) bosses += e.boss ? 1 : 0;
    EXPECT_EQ(bosses, 1);
    EXPECT_TRUE(r.seen.count("Enemy" + std::to_string(c.target - 1)) &&
                r.seen["Enemy" + std::to_string(c.target - 1)].boss)
        << "the boss is the last enemy";
  }
}

// A boss whose gear the catalogue lacks (a level map out of step with the templates) still
// comes, on the basic pieces at the boss's levels, so that the level can be won.
TEST(CampaignWaves, BossWithUnknownGearFallsBackToTheBasicPieces) {
  struct Case {
    const char* name;
    int outfit, bow, jewel;
  } cases[] = {{"outfit", 9999, 1, 1}, {"bow", 1, 9999, 1}, {"jewel", 1, 1, 9999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CampaignRuntime r;
    Level level = MakeLevel(2, 1, true, 1, 4);
    level.bossOutfit = c.outfit;
    level.bossBow = c.bow;
    level.bossJewel = c.jewel;
    r.Start(level);
    r.KillOne();
    r.rt->RunFor(1.2);
    r.Record();
    ASSERT_TRUE(r.seen.count("Enemy1"));
    const auto& boss = r.seen["Enemy1"];
    EXPECT_TRUE(boss.boss);
    EXPECT_EQ(boss.archerLevel, 4);
    EXPECT_EQ(std::vector<int>({boss.outfitId, boss.bowId, boss.jewelId}), std::vector<int>({0, 0, 0}));
    EXPECT_EQ(std::vector<int>({boss.outfitLevel, boss.bowLevel, boss.jewelLevel}), std::vector<int>({4, 4, 4}));
    EXPECT_TRUE(r.log->Contains("Enemy1 falls back to the basic gear"));
    r.KillOne();
    EXPECT_TRUE(r.mode->IsGameWin);
  }
}

// Normal enemies: level 0 gear in the first world, a draw from min to max - 1 later on; the
// computer's skill from min to max inclusive everywhere.
TEST(CampaignWaves, EnemyLevelsByWorld) {
  struct Case {
    int campaignId;
    std::set<int> archerLevels;  // every value seen, and no other
  };
  const int minD = 2, maxD = 5;
  for (const Case& c : {Case{7, {0}}, Case{103, {2, 3, 4}}, Case{310, {2, 3, 4}}}) {
    SCOPED_TRACE("campaign " + std::to_string(c.campaignId));
    CampaignRuntime r({.campaignId = c.campaignId});
    ASSERT_EQ(PlayerData::LastPlayedCampaign(), c.campaignId) << "the id names a level of the map";
    const int target = 40;
    r.Start(MakeLevel(target, 3, false, minD, maxD));
    r.Record();
    for (int k = 0; k < target - 3; ++k) {
      r.KillOne();
      r.rt->RunFor(0.3);
      r.Record();
    }
    ASSERT_EQ(r.mode->enemyCount, target);
    ASSERT_EQ(r.seen.size(), static_cast<std::size_t>(target));
    std::set<int> archerLevels, skills;
    for (int i = 0; i < target; ++i) {
      const std::string name = "Enemy" + std::to_string(i);
      ASSERT_TRUE(r.seen.count(name)) << name;
      const auto& e = r.seen[name];
      archerLevels.insert(e.archerLevel);
      // Outfit, bow and jewel: the basic templates at the archer's level.
      EXPECT_EQ(e.outfitId, 0);
      EXPECT_EQ(e.outfitLevel, e.archerLevel);
      EXPECT_EQ(e.bowId, 0);
      EXPECT_EQ(e.bowLevel, e.archerLevel);
      EXPECT_EQ(e.jewelId, 0);
      EXPECT_EQ(e.jewelLevel, e.archerLevel);
      EXPECT_FALSE(e.boss);
      skills.insert(e.skill);
    }
    EXPECT_EQ(archerLevels, c.archerLevels);
    EXPECT_EQ(skills, (std::set<int>{2, 3, 4, 5}));
  }
}

}  // namespace
}  // namespace game::campaigntest
