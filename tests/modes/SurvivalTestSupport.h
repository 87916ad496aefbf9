/*
 * Boots a game runtime with a fixed seed and clock and in-memory preferences, and leaves it in the
 * survival scene before the match begins. Start then moves the match into play, after which the
 * kill helpers deal damage directly and RunUntil steps frames until a condition holds. The kill
 * helpers run no frame themselves, so a test can look at the state between a death and the next
 * frame. The scene pointers are looked up once, in the constructor, and are of use only while that
 * scene is loaded.
 */
#pragma once
// The survival scene built as the game builds it on a fresh headless runtime (the boot scene's
// components, a mediation service the test answers by hand), with helpers to start the match
// at a stored level, kill enemies as the player would and run time until the match ends.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CampaignTestSupport.h"
#include "modes/SurvivalIngameUI.h"
#include "modes/SurvivalMode.h"
#include "modes/SurvivalPauseUI.h"
#include "modes/SurvivalPostGameUI.h"
#include "modes/SurvivalPregameUI.h"
#include "scenes/SurvivalScene.h"

namespace game::survivaltest {

struct SurvivalOptions {
  int level = 0;  // LevelSurvival
  bool freeTry = false;  // GameData.IsFreeTrial when the scene loads
  std::uint64_t seed = 7;
  // It runs after level has been stored, so it can replace that value.
  std::function<void()> profile;  // runs on the fresh profile before the scene is built
};

// The raw pointers own nothing; what they point to lives and dies with rt. rt is declared after
// log and ads and is therefore destroyed before them.
struct SurvivalRuntime {
  std::shared_ptr<engine::LogCapture> log = std::make_shared<engine::LogCapture>();
  std::shared_ptr<test::FakeMediation> ads = std::make_shared<test::FakeMediation>();
  std::unique_ptr<engine::Runtime> rt;
  GameData* data = nullptr;
  DailyMissionController* missions = nullptr;
  SurvivalMode* mode = nullptr;
  SurvivalIngameUI* ingame = nullptr;
  SurvivalPostGameUI* post = nullptr;
  SurvivalPregameUI* pregame = nullptr;

  explicit SurvivalRuntime(const SurvivalOptions& o = {}) {
    engine::RuntimeOptions ro;
    ro.seed = o.seed;
    ro.clockStartTicks = engine::TicksFromCivil({2025, 4, 2, 10, 0, 0});
    ro.logToStderr = false;
    ro.logCapture = log;
    ro.inMemoryPreferences = true;
    ro.contentDir = campaigntest::ContentDir();
    rt = std::make_unique<engine::Runtime>(ro);
    ads->rewardedReady = true;
    ServiceProviders::Of(*rt).SetMediation(ads);
    // These scenes are registered empty, so a test can leave the survival scene without building
    // them.
    for (const char* s : {"menu", "gameplay-campaign", "gameplay-2players"})
      rt->scenes().Register(s, [](engine::Runtime&) {});
    rt->scenes().Register("gameplay-survival", BuildSurvivalScene);
    engine::GameObject* dataGo = rt->CreateGameObject("GameData");
    engine::GameObject* missionGo = rt->CreateGameObject("DailyMissions", &dataGo->transform());
    data = dataGo->AddComponent<GameData>();
    missions = missionGo->AddComponent<DailyMissionController>();
    data->dmController = missions;
    AddServiceComponents(*rt);
    PlayerData::SetLevelSurvival(o.level);
    if (o.profile) o.profile();
    // The components get this frame to set themselves up before the mission list is replaced
    // below, so nothing they put there remains.
    rt->Frame();
    missions->missionCount = kDailyMissionTypeCount;
    missions->todayMissions.clear();
    // One mission per type, placed at the index equal to its type, which DailyProgress relies on.
    // The amount of 1e9 is out of reach, so no mission finishes during a test.
    for (int k = 0; k < kDailyMissionTypeCount; ++k) {
      missions->todayMissions.emplace_back(k, static_cast<DailyMissionType>(k));
      missions->todayMissions.back().SetAmount(1e9f);
    }
    data->IsFreeTrial = o.freeTry;
    rt->scenes().LoadScene("gameplay-survival");
    rt->Frame();
    rt->Frame();
    mode = rt->FindObjectOfType<SurvivalMode>(true);
    ingame = rt->FindObjectOfType<SurvivalIngameUI>(true);
    post = rt->FindObjectOfType<SurvivalPostGameUI>(true);
    pregame = rt->FindObjectOfType<SurvivalPregameUI>(true);
  }

  // A failed ASSERT leaves only this function, not the test that called it; the same goes for the
  // other helpers that assert.
  void Start() {
    ASSERT_NE(mode, nullptr);
    ASSERT_EQ(mode->state(), Gameplay_State::Pregame);
    pregame->StartPlayGame();
    ASSERT_EQ(mode->state(), Gameplay_State::Ingame);
    // The enemies shoot back, so the archer gets enough health to outlast any test; KillPlayer
    // still works because it deals damage by the current health.
    if (Stickman* p = Player()) {
      p->PlayerMaxHealth = 1e9f;
      p->PlayerCurrentHealth = 1e9f;
    }
  }
  Stickman* Player() const { return mode->PlayerArcher(); }
  // References that have gone empty are skipped, as are the dead and team 0, the player's side.
  // The boss is included.
  std::vector<Stickman*> LivingEnemies() const {
    std::vector<Stickman*> out;
    for (const auto& r : mode->sticks)
      if (Stickman* s = r.get(); s && s->teamID != 0 && s->IsAlive()) out.push_back(s);
    return out;
  }
  Stickman* LivingBoss() const {
    for (Stickman* s : LivingEnemies())
      if (auto* ai = s->gameObject().GetComponent<StickmanAI>(); ai && ai->boss) return s;
    return nullptr;
  }
  // The player's archer kills `enemy` with a body hit (no frame runs).
  void Kill(Stickman* enemy) {
    ASSERT_NE(enemy, nullptr);
    enemy->TakeDamageFromOtherResources(enemy->PlayerCurrentHealth + 1, Player(), DamageType::Plain);
  }
  void KillOne() {
    auto alive = LivingEnemies();
    ASSERT_FALSE(alive.empty()) << "no enemy left to kill";
    Kill(alive.front());
  }
  void KillPlayer() {
    Stickman* p = Player();
    ASSERT_NE(p, nullptr);
    p->TakeDamageFromOtherResources(p->PlayerCurrentHealth + 1, nullptr, DamageType::Plain);
  }
  void FinishVideo() {
    ads->callbacks_.rewardedVideoClosed.Invoke();
    rt->Frame();
  }
  // The limit is in unscaled time, so the slow motion at the end of a match does not stretch it.
  // The condition is checked before the first frame, and if it already holds no frame runs.
  template <class F>
  bool RunUntil(F done, double seconds = 20) {
    const double end = rt->time().unscaledTimeAsDouble() + seconds;
    while (!done()) {
      if (rt->time().unscaledTimeAsDouble() > end) return false;
      rt->Frame();
    }
    return true;
  }
  bool RunUntilPostGame(double seconds = 20) {
    return RunUntil([&] { return mode->state() == Gameplay_State::PostGame; }, seconds);
  }
  // Kills ordinary enemies until the boss stands, then the boss.
  void PlayToTheBossAndKillIt() {
    // The condition does the killing as a side effect, at most one enemy per frame. It looks for
    // the boss first, so the enemy it kills is never the boss.
    ASSERT_TRUE(RunUntil([&] {
      if (LivingBoss()) return true;
      if (auto alive = LivingEnemies(); !alive.empty()) Kill(alive.front());
      return false;
    })) << "no boss came";
    Kill(LivingBoss());
  }
  float DailyProgress(DailyMissionType type) const {
    return missions->todayMissions[static_cast<std::size_t>(type)].CurrentProgress();
  }
};

}  // namespace game::survivaltest
