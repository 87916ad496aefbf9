#include "modes/CampaignMode.h"

#include <algorithm>
#include <string>

#include "duel/DuelView.h"
#include "duel/ParticlesController.h"
#include "duel/PlayerController.h"
#include "duel/Stickman.h"
#include "duel/StickmanAI.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/tween/TweenPosition.h"
#include "menus/AnimatedBackgroundController.h"
#include "modes/CampaignIngameUI.h"
#include "modes/CampaignPauseUI.h"
#include "modes/CampaignPostGameUI.h"
#include "modes/CampaignPregameUI.h"
#include "modes/ModesTuning.h"
#include "profile/DailyMissionController.h"
#include "profile/GameData.h"
#include "profile/GameUtils.h"
#include "profile/InventorySystem.h"
#include "profile/PlayerData.h"
#include "services/AdMediationBridge.h"
#include "services/AnalyticsManager.h"
#include "services/VelmoraBridge.h"

namespace game {

using engine::Vector3;

namespace {

// Percent chances by campaign id: the archers bob from the tenth level on, the moving bar
// shows from the fifth, both more often in later worlds.
float MoveChance(int id) { return id < 10 ? 0.f : id < 110 ? 5.f : id < 210 ? 10.f : 15.f; }
// The limits are exclusive: id 14 gives 5, id 15 gives 10 and id 110 gives 15.
float BarChance(int id) { return id < 5 ? 0.f : id < 15 ? 5.f : id < 110 ? 10.f : 15.f; }

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (engine::GameObject* g = go.get()) g->SetActive(active);
}
template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& c) {
  T* t = c.get();
  return t ? &t->gameObject() : nullptr;
}

}  // namespace

// ---- properties ----

bool CampaignMode::canMovePlayer() const {
  return GameUtils::CanTriggerThis(MoveChance(PlayerData::LastPlayedCampaign()));
}

bool CampaignMode::canHaveThanhLenXuong() const {
  return GameUtils::CanTriggerThis(BarChance(PlayerData::LastPlayedCampaign()));
}

// The first mission's amount is the kill target whatever its kind, so the level map has to list
// the kill mission first. With no missions the target is 0.
int CampaignMode::KillTarget() const {
  return playingLevel.missionList.empty() ? 0 : playingLevel.missionList.front().mAmount;
}

int CampaignMode::WorldIndex() const { return GameUtils::GetWordID(PlayerData::LastPlayedCampaign()); }
int CampaignMode::LevelIndex() const { return GameUtils::GetLevelID(PlayerData::LastPlayedCampaign()); }

// ---- set-up and state ----

void CampaignMode::PrepareGame() {
  GameData* data = GameData::instance();
  const int id = PlayerData::LastPlayedCampaign();
  const Level* level = data ? data->GetLevel(id) : nullptr;
  if (!level && data && data->GetLevel(0)) {
    // A stored id outside the level map (edited storage): the first level, recorded as such so
    // that the result is paid and kept for a level that exists.
    engine::Log::Error("campaign: no level {} in the level map; playing the first level", id);
    PlayerData::SetLastPlayedCampaign(0);
    level = data->GetLevel(0);
  }
  if (level) playingLevel = *level;
  if (playingLevel.missionList.empty()) engine::Log::Error("campaign: level {} has no missions", id);
  // WorldIndex reads the stored id again, so after the fallback above the background belongs to
  // the level really played.
  if (data)
    if (const World* world = data->GetWorld(WorldIndex()))
      if (AnimatedBackgroundController* bg = AnimatedBackgroundController::instance()) bg->ShowBackground(world->id);
  Game::PrepareGame();
}

engine::GameObject* CampaignMode::ScreenObject(Screen screen) const {
  switch (screen) {
    case Screen::Pregame: return ObjectOf(pregame);
    case Screen::Ingame: return ObjectOf(ingame);
    case Screen::Pause: return ObjectOf(pausegame);
    case Screen::PostGame: return ObjectOf(postgame);
  }
  return nullptr;
}

void CampaignMode::ShowResultScreen() {
  if (CampaignPostGameUI* result = postgame.get()) result->ShowResult();
}

void CampaignMode::StartGame() {
  // The start button is the only way in, once.
  if (GameState() != Gameplay_State::Pregame) return;
  waittoend = false;
  enemyCount = 0;
  StartMatchClock();
  SpawnPlayer();
  for (int i = 0; i < playingLevel.startEnemies; ++i) SpawnNormalEnemy();
  IsGameWin = false;
  bossSpawned = false;
  SetupLenXuong(canHaveThanhLenXuong());
  Game::StartGame();
  if (VelmoraBridge* v = VelmoraBridge::instance(runtime())) v->LogEvent("play_campaign");
  if (AdMediationBridge* ads = AdMediationBridge::instance(runtime())) ads->ShowBanner();
}

// ---- spawning ----

int CampaignMode::EnemySkillLevel(bool /*boss*/) {
  return engine::Random::Range(playingLevel.minDifficulty, playingLevel.maxDifficulty + 1);
}

void CampaignMode::SpawnNormalEnemy() {
  const int level = WorldIndex() <= 0 ? 0 : playingLevel.botDifficulty();
  SpawnEnemy(false, "Enemy" + std::to_string(enemyCount), level, ArcherLoadout::AllBasic(level));
}

// ---- deaths ----

void CampaignMode::StickmanDie(Stickman* s, Stickman* /*k*/, bool headshot) {
  if (!s) return;
  if (s != PlayerArcher()) {
    if (headshot)
      if (engine::GameObject* spine = s->spine.get()) IncreaseHollidayCount(spine->transform().position());
    StartCoroutine(CSpawnEnemy(engine::Ref<Stickman>(s)));
    const int m = KillTarget();
    if (CampaignIngameUI* ui = ingame.get(); ui && m > 0)
      if (Stickman* p = PlayerArcher())
        ui->ShowGameProgress(static_cast<float>(p->counters.kills) / static_cast<float>(m));
    return;
  }
  PlayerFell();
}

engine::Coroutine CampaignMode::CSpawnEnemy(engine::Ref<Stickman> s) {
  const int m = KillTarget();
  // Spawns reserve their place before they wait, so deaths in quick succession (an arrow rain)
  // still spawn exactly the level's enemies and at most one boss.
  const int index = enemyCount + pendingSpawns_;
  if (!endStarted() && index < m - cSpawnCount) {
    ++pendingSpawns_;
    if (playingLevel.hasBoss && index == m - 1) {
      SetActive(bossFight, true);
      co_await engine::WaitForSeconds{ModesTuning::kBossSpawnDelay};
      --pendingSpawns_;
      if (!endStarted()) {
        bossSpawned = true;
        const int d = playingLevel.maxDifficulty;
        SpawnEnemy(true, "Enemy" + std::to_string(enemyCount), d,
                   {{playingLevel.bossOutfit, d}, {playingLevel.bossBow, d}, {playingLevel.bossJewel, d}});
      }
    } else {
      co_await engine::WaitForSeconds{ModesTuning::kEnemySpawnDelay};
      --pendingSpawns_;
      if (!endStarted()) SpawnNormalEnemy();
    }
  } else if (!endStarted()) {
    // Once the end has begun the result is decided: a kill by an arrow still in flight during
    // the slow motion does not turn a loss into a win.
    Stickman* p = PlayerArcher();
    if (p && p->counters.kills >= m) {
      IsGameWin = true;
      if (!ReviveOfferOpen()) Endgame();
    }
  }
  RetireEnemy(s);
}

}  // namespace game
