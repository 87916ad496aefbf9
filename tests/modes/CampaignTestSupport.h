#pragma once
// Shared pieces of the campaign tests: a fresh headless runtime on the game's content with the
// catalogue, the day's missions and the service components as the boot scene makes them, a
// mediation service the test answers by hand, and the campaign scene built as the game builds
// it. Helpers start a match on a level the test writes, kill enemies as the player would, and
// run time until the match reaches a state.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "duel/Bow.h"
#include "duel/Jewel.h"
#include "duel/PlayerController.h"
#include "duel/Stickman.h"
#include "duel/StickmanAI.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Input.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/ShopServices.h"
#include "modes/CampaignIngameUI.h"
#include "modes/CampaignMode.h"
#include "modes/CampaignPauseUI.h"
#include "modes/CampaignPostGameUI.h"
#include "modes/CampaignPregameUI.h"
#include "profile/DailyMissionController.h"
#include "profile/GameData.h"
#include "profile/PlayerData.h"
#include "scenes/CampaignScene.h"
#include "services/FakeMediation.h"
#include "services/ServiceComponents.h"
#include "services/ServiceProviders.h"

namespace game::campaigntest {

inline std::string ContentDir() { return std::string(QUORVEL_SOURCE_DIR) + "/content"; }

inline CampaignMission Mission(Campaign_Mission_Type type, int target, ItemType reward, int amount) {
  CampaignMission m;
  m.cType = type;
  m.mAmount = target;
  m.rType = reward;
  m.rAmount = amount;
  return m;
}

// A level with `target` enemies to kill (first mission: Kill `target` for `gold` gold).
inline Level MakeLevel(int target, int startEnemies, bool boss = false, int minD = 0, int maxD = 0, int gold = 100) {
  Level l;
  l.minDifficulty = minD;
  l.maxDifficulty = maxD;
  l.startEnemies = startEnemies;
  l.hasBoss = boss;
  l.bossOutfit = 1;
  l.bossBow = 1;
  l.bossJewel = 1;
  l.missionList.push_back(Mission(Campaign_Mission_Type::Kill, target, ItemType::Gold, gold));
  return l;
}

struct CampaignOptions {
  int campaignId = 0;  // LastPlayedCampaign
  std::uint64_t seed = 7;
  bool videoReady = true;
  // Runs on the fresh profile before the scene is built (stars, potions, counters).
  std::function<void()> profile;
  // Preferences in an SQLite store in this folder; empty: in memory.
  std::string dataDir;
};

struct CampaignRuntime {
  std::shared_ptr<engine::LogCapture> log = std::make_shared<engine::LogCapture>();
  std::shared_ptr<test::FakeMediation> ads = std::make_shared<test::FakeMediation>();
  std::unique_ptr<engine::Runtime> rt;
  GameData* data = nullptr;
  DailyMissionController* missions = nullptr;
  CampaignMode* mode = nullptr;
  CampaignIngameUI* ingame = nullptr;
  CampaignPostGameUI* post = nullptr;
  CampaignPauseUI* pause = nullptr;
  CampaignPregameUI* pregame = nullptr;
  std::vector<std::string> events;  // the shop layer's analytics events (chests opened)

  explicit CampaignRuntime(const CampaignOptions& o = {}) {
    engine::RuntimeOptions ro;
    ro.seed = o.seed;
    ro.clockStartTicks = engine::TicksFromCivil({2025, 4, 2, 10, 0, 0});
    ro.logToStderr = false;
    ro.logCapture = log;
    ro.inMemoryPreferences = o.dataDir.empty();
    ro.dataDir = o.dataDir;
    ro.contentDir = ContentDir();
    rt = std::make_unique<engine::Runtime>(ro);
    ads->rewardedReady = o.videoReady;
    ServiceProviders::Of(*rt).SetMediation(ads);
    ShopServices::hooks().logGameEvent = [this](const std::string& e) { events.push_back(e); };
    for (const char* s : {"menu", "gameplay-survival", "gameplay-2players"})
      rt->scenes().Register(s, [](engine::Runtime&) {});
    rt->scenes().Register("gameplay-campaign", BuildCampaignScene);

    // As the boot scene makes them.
    engine::GameObject* dataGo = rt->CreateGameObject("GameData");
    engine::GameObject* missionGo = rt->CreateGameObject("DailyMissions", &dataGo->transform());
    data = dataGo->AddComponent<GameData>();
    missions = missionGo->AddComponent<DailyMissionController>();
    data->dmController = missions;
    AddServiceComponents(*rt);
    PlayerData::SetLastPlayedCampaign(o.campaignId);
    if (o.profile) o.profile();
    rt->Frame();

    // Every kind of daily mission in a slot of its own, out of reach, so each addition shows.
    missions->missionCount = kDailyMissionTypeCount;
    missions->todayMissions.clear();
    for (int k = 0; k < kDailyMissionTypeCount; ++k) {
      missions->todayMissions.emplace_back(k, static_cast<DailyMissionType>(k));
      missions->todayMissions.back().SetAmount(1e9f);
    }

    rt->scenes().LoadScene("gameplay-campaign");
    rt->Frame();
    rt->Frame();
    mode = rt->FindObjectOfType<CampaignMode>(true);
    ingame = rt->FindObjectOfType<CampaignIngameUI>(true);
    post = rt->FindObjectOfType<CampaignPostGameUI>(true);
    pause = rt->FindObjectOfType<CampaignPauseUI>(true);
    pregame = rt->FindObjectOfType<CampaignPregameUI>(true);
  }

  // Starts the match on `level` in place of the level map's (the pregame screen's button).
  void Start(const Level& level) {
    ASSERT_NE(mode, nullptr);
    ASSERT_EQ(mode->state(), Gameplay_State::Pregame);
    mode->playingLevel = level;
    pregame->StartPlayGame();
    ASSERT_EQ(mode->state(), Gameplay_State::Ingame);
    Shield();
  }

  Stickman* Player() const { return mode->PlayerArcher(); }
  // The player's archer shrugs off the enemies' arrows, so that only the test decides deaths.
  void Shield() {
    if (Stickman* p = Player()) {
      p->PlayerMaxHealth = 1e9f;
      p->PlayerCurrentHealth = 1e9f;
    }
  }

  // Enemies in `sticks` (spawn order), alive or not.
  std::vector<Stickman*> Enemies() const {
    std::vector<Stickman*> out;
    for (const auto& r : mode->sticks)
      if (Stickman* s = r.get(); s && s->teamID != 0) out.push_back(s);
    return out;
  }
  std::vector<Stickman*> LivingEnemies() const {
    std::vector<Stickman*> out;
    for (Stickman* s : Enemies())
      if (s->IsAlive()) out.push_back(s);
    return out;
  }
  // What an enemy was spawned with, noted while it stands (dead ones are destroyed 5 s later).
  struct EnemyInfo {
    int archerLevel = -1, outfitId = -1, outfitLevel = -1, bowId = -1, bowLevel = -1, jewelId = -1, jewelLevel = -1;
    int skill = -1;
    bool boss = false, aiEnabled = false;
    bool targetsPlayer = false;
  };
  std::map<std::string, EnemyInfo> seen;
  // Notes every enemy archer in the scene not noted yet.
  void Record() {
    for (Stickman* s : rt->FindObjectsOfType<Stickman>(true)) {
      const std::string& name = s->gameObject().name;
      if (name.rfind("Enemy", 0) != 0 || seen.count(name)) continue;
      EnemyInfo i;
      i.archerLevel = s->PlayerLevel;
      i.outfitId = s->ID;
      i.outfitLevel = s->Level;
      if (Bow* b = s->holdingWeapon.get()) {
        i.bowId = b->ID;
        i.bowLevel = b->Level;
      }
      if (Jewel* j = s->usingJewel.get()) {
        i.jewelId = j->ID;
        i.jewelLevel = j->Level;
      }
      if (StickmanAI* ai = s->gameObject().GetComponent<StickmanAI>()) {
        i.skill = ai->Level;
        i.boss = ai->boss;
        i.aiEnabled = ai->enabled();
        i.targetsPlayer = ai->enemy && ai->enemy.get() == Player();
      }
      seen[name] = i;
    }
  }
  // The player's archer kills `enemy` (no frame runs).
  void Kill(Stickman* enemy, Stickman* killer = nullptr) {
    ASSERT_NE(enemy, nullptr);
    ASSERT_TRUE(enemy->IsAlive());
    enemy->TakeDamageFromOtherResources(enemy->PlayerCurrentHealth + 1, killer ? killer : Player(), DamageType::Plain);
  }
  // Kills the oldest living enemy.
  void KillOne() {
    auto alive = LivingEnemies();
    ASSERT_FALSE(alive.empty()) << "no enemy left to kill";
    Kill(alive.front());
  }
  // The player's archer dies (the debug key's damage).
  void KillPlayer() {
    Stickman* p = Player();
    ASSERT_NE(p, nullptr);
    p->TakeDamageFromOtherResources(p->PlayerCurrentHealth + 1, nullptr, DamageType::Plain);
  }
  void PressKey(engine::Key k) {
    rt->input().PushKeyDown(k);
    rt->Frame();
  }

  // The rewarded video the game asked for ends (watched to its end, or failed to show); its
  // action runs on the next frame.
  void FinishVideo() {
    ads->callbacks_.rewardedVideoClosed.Invoke();
    rt->Frame();
  }
  void FailVideo() {
    ads->callbacks_.rewardedVideoShowFailed.Invoke(AdError{1, "test"});
    rt->Frame();
  }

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

  float DailyProgress(DailyMissionType type) const {
    return missions->todayMissions[static_cast<std::size_t>(type)].CurrentProgress();
  }
  int CountEvent(const std::string& e) const {
    int n = 0;
    for (const auto& x : events) n += x == e;
    return n;
  }
};

inline bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
inline std::string Text(const engine::Ref<engine::UILabel>& l) { return l ? l->text() : "<no label>"; }

}  // namespace game::campaigntest
