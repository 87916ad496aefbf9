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
float BarChance(int id) { return id < 5 ? 0.f : id < 15 ? 5.f : id < 110 ? 10.f : 15.f; }

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (engine::GameObject* g = go.get()) g->SetActive(active);
}
template <class T>
void SetActive(const engine::Ref<T>& c, bool active) {
  if (T* t = c.get()) t->gameObject().SetActive(active);
}

DailyMissionController* DailyMissions() {
  GameData* data = GameData::instance();
  if (!data) return nullptr;
  if (DailyMissionController* dm = data->dmController.get()) return dm;
  return data->gameObject().GetComponentInChildren<DailyMissionController>(true);
}

}  // namespace

// ---- properties ----

bool CampaignMode::canMovePlayer() const {
  return GameUtils::CanTriggerThis(MoveChance(PlayerData::LastPlayedCampaign()));
}

bool CampaignMode::canHaveThanhLenXuong() const {
  return GameUtils::CanTriggerThis(BarChance(PlayerData::LastPlayedCampaign()));
}

PlayerController* CampaignMode::PController() const { return controller.get(); }

Stickman* CampaignMode::PlayerArcher() const {
  PlayerController* c = controller.get();
  return c ? c->archer.get() : nullptr;
}

float CampaignMode::BonusGold() const {
  Stickman* p = PlayerArcher();
  return p ? p->GetBonusGoldAmount() : 1.f;
}

int CampaignMode::PlayerOutfit() const {
  Stickman* p = PlayerArcher();
  return p ? p->ID : 0;
}

int CampaignMode::KillTarget() const {
  return playingLevel.missionList.empty() ? 0 : playingLevel.missionList.front().mAmount;
}

int CampaignMode::WorldIndex() const { return GameUtils::GetWordID(PlayerData::LastPlayedCampaign()); }
int CampaignMode::LevelIndex() const { return GameUtils::GetLevelID(PlayerData::LastPlayedCampaign()); }

float CampaignMode::MatchSeconds() const {
  if (startTime_ < 0) return 0;
  const float end = endTime_ >= 0 ? endTime_ : runtime().time().time();
  return end - startTime_;
}

bool CampaignMode::ReviveOfferOpen() const {
  CampaignIngameUI* ui = ingame.get();
  return ui && ui->countingSurvive;
}

// ---- set-up and state ----

void CampaignMode::Awake() { Game::Awake(); }

void CampaignMode::Start() {
  OnGameStateChange.Subscribe(this, [this](Gameplay_State s) { OnStateChange(s); });
  PrepareGame();
}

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
  if (data)
    if (const World* world = data->GetWorld(WorldIndex()))
      if (AnimatedBackgroundController* bg = AnimatedBackgroundController::instance()) bg->ShowBackground(world->id);
  Game::PrepareGame();
}

void CampaignMode::OnStateChange(Gameplay_State state) {
  switch (state) {
    case Gameplay_State::Pregame:
      SetActive(pregame, true);
      SetActive(ingame, false);
      SetActive(postgame, false);
      SetActive(pausegame, false);
      break;
    case Gameplay_State::Ingame:
      SetActive(pregame, false);
      SetActive(ingame, true);
      SetActive(postgame, false);
      SetActive(pausegame, false);
      break;
    case Gameplay_State::Pause: SetActive(pausegame, true); break;
    case Gameplay_State::PostGame:
      SetActive(pregame, false);
      SetActive(ingame, false);
      SetActive(pausegame, false);
      if (CampaignPostGameUI* result = postgame.get()) result->ShowResult();
      break;
    case Gameplay_State::None: break;
  }
}

void CampaignMode::StartGame() {
  // The start button is the only way in, once.
  if (GameState() != Gameplay_State::Pregame) return;
  waittoend = false;
  enemyCount = 0;
  startTime_ = runtime().time().time();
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

void CampaignMode::SpawnPlayer() {
  const engine::Vector2 half = ScreenWorldSize();
  SpawnPlayerAt(GetSpawnPosition(true, ModesTuning::PlayerSpawnBox(half)), canMovePlayer());
}

Stickman* CampaignMode::SpawnPlayerAt(Vector3 position, bool move) {
  auto piece = [](int uniqueId, const char* what) {
    if (auto item = InventorySystem::GetInventoryItemByID(uniqueId)) return GearPiece{item->itemID, item->level};
    engine::Log::Error("campaign: the equipped {} (item {}) is not in the inventory; the basic one is used", what,
                       uniqueId);
    return GearPiece{};
  };
  const ArcherLoadout gear{piece(PlayerData::UsingOutfitUniqueID(), "outfit"),
                           piece(PlayerData::UsingBowUniqueID(), "bow"),
                           piece(PlayerData::UsingJewelUniqueID(), "jewel")};
  ArcherDefinition player{.name = "Player",
                          .position = position,
                          .side = Player_Side::Left,
                          .team = 0,
                          .playerLevel = PlayerData::PlayerLevel(),
                          .loadout = gear,
                          .move = move};
  Stickman* s = SpawnStickman(player);
  if (!s) {
    engine::Log::Error("campaign: the player's archer could not be made; the basic one is used");
    player.loadout = ArcherLoadout::AllBasic(0);
    s = SpawnStickman(player);
  }
  if (!s) return nullptr;
  if (PlayerController* c = controller.get()) c->archer = s;
  SubscribeScreens(*s);
  return s;
}

void CampaignMode::SubscribeScreens(Stickman& archer) {
  CampaignIngameUI* ui = ingame.get();
  if (!ui) return;
  engine::Ref<CampaignIngameUI> ref(ui);
  archer.OnHealthChange.Subscribe(ui, [ref](float v) {
    if (CampaignIngameUI* u = ref.get()) u->ShowPlayerHealth(v);
  });
  archer.OnManaChange.Subscribe(ui, [ref](float v) {
    if (CampaignIngameUI* u = ref.get()) u->ShowPlayerMana(v);
  });
  if (PlayerController* c = controller.get())
    c->OnUseMana.Subscribe(ui, [ref] {
      if (CampaignIngameUI* u = ref.get()) u->ShowManaPotions();
    });
}

Stickman* CampaignMode::SpawnEnemy(bool boss, int sticklevel, const ArcherLoadout& gear) {
  ArcherDefinition enemy{.name = "Enemy" + std::to_string(enemyCount),
                         .position = GetSpawnPosition(false, {0, 0}),
                         .side = Player_Side::Right,
                         .team = 1,
                         .playerLevel = sticklevel,
                         .loadout = gear,
                         .move = canMovePlayer()};
  Stickman* s = SpawnStickman(enemy);
  if (!s) {
    // Gear the catalogue does not have (a level map out of step with the templates): the basic
    // gear, so that the level still has its enemy and can be won.
    engine::Log::Error("campaign: {} falls back to the basic gear", enemy.name);
    enemy.loadout = gear.Basic();
    enemy.move = false;
    s = SpawnStickman(enemy);
  }
  ++enemyCount;
  if (!s) return nullptr;
  s->PlayShowAudio();
  if (StickmanAI* ai = s->gameObject().GetComponent<StickmanAI>()) {
    ai->boss = boss;
    ai->SetEnabled(true);
    ai->Level = engine::Random::Range(playingLevel.minDifficulty, playingLevel.maxDifficulty + 1);
    ai->enemy = PlayerArcher();
  }
  if (ParticlesController* fx = ParticlesController::instance())
    fx->PlayParticle(boss ? fx->Boss_Appear : fx->Creep_Appear, s->groundPos(), 5);
  return s;
}

void CampaignMode::SpawnNormalEnemy() {
  const int level = WorldIndex() <= 0 ? 0 : playingLevel.botDifficulty();
  SpawnEnemy(false, level, ArcherLoadout::AllBasic(level));
}

void CampaignMode::RemoveFromSticks(Stickman* s) {
  std::erase_if(sticks, [s](const engine::Ref<Stickman>& r) { return !r || r.get() == s; });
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
  if (IsGameWin) return;
  if (IsCallRespawn) {
    IsGameWin = false;
    Endgame();
  } else {
    IsCallRespawn = true;
    StartCoroutine(cRespawn());
  }
}

engine::Coroutine CampaignMode::CSpawnEnemy(engine::Ref<Stickman> s) {
  const int m = KillTarget();
  // Spawns reserve their place before they wait, so deaths in quick succession (an arrow rain)
  // still spawn exactly the level's enemies and at most one boss.
  const int index = enemyCount + pendingSpawns_;
  if (!endStarted_ && index < m - cSpawnCount) {
    ++pendingSpawns_;
    if (playingLevel.hasBoss && index == m - 1) {
      SetActive(bossFight, true);
      co_await engine::WaitForSeconds{ModesTuning::kBossSpawnDelay};
      --pendingSpawns_;
      if (!endStarted_) {
        bossSpawned = true;
        const int d = playingLevel.maxDifficulty;
        SpawnEnemy(true, d, {{playingLevel.bossOutfit, d}, {playingLevel.bossBow, d}, {playingLevel.bossJewel, d}});
      }
    } else {
      co_await engine::WaitForSeconds{ModesTuning::kEnemySpawnDelay};
      --pendingSpawns_;
      if (!endStarted_) SpawnNormalEnemy();
    }
  } else if (!endStarted_) {
    // Once the end has begun the result is decided: a kill by an arrow still in flight during
    // the slow motion does not turn a loss into a win.
    Stickman* p = PlayerArcher();
    if (p && p->counters.kills >= m) {
      IsGameWin = true;
      if (!ReviveOfferOpen()) Endgame();
    }
  }
  if (Stickman* dead = s.get()) {
    RemoveFromSticks(dead);
    runtime().Destroy(&dead->gameObject(), ModesTuning::kDeadArcherSeconds);
  }
}

// ---- revive ----

engine::Coroutine CampaignMode::cRespawn() {
  if (CampaignIngameUI* ui = ingame.get()) ui->countingSurvive = true;
  co_await engine::WaitForSeconds{ModesTuning::kReviveOfferDelay};
  if (CampaignIngameUI* ui = ingame.get()) ui->ShowRespawn();
}

void CampaignMode::RespawnPlayer() {
  Stickman* dead = PlayerArcher();
  if (!dead || endStarted_) return;
  const bool move = dead->gameObject().GetComponent<engine::TweenPosition>() != nullptr;
  const Vector3 at = dead->transform().position();
  Stickman* fresh = SpawnPlayerAt(at, move);
  if (!fresh) return;
  fresh->counters = dead->counters;
  RemoveFromSticks(dead);
  runtime().Destroy(&dead->gameObject());
  for (const auto& ref : sticks)
    if (Stickman* other = ref.get())
      if (StickmanAI* ai = other->gameObject().GetComponent<StickmanAI>(); ai && ai->enabled()) ai->enemy = fresh;
  if (IsGameWin) Endgame();
  if (AnalyticsManager* a = AnalyticsManager::instance(runtime())) a->LogGameEvent("reward_revive");
}

// ---- the end ----

void CampaignMode::Endgame() {
  if (ReviveOfferOpen() || waittoend || endStarted_) return;
  endStarted_ = true;
  StartCoroutine(WaitThenEnd());
}

engine::Coroutine CampaignMode::WaitThenEnd() {
  waittoend = true;
  engine::Runtime& rt = runtime();
  endTime_ = rt.time().time();
  const bool won = IsGameWin;
  if (DailyMissionController* dm = DailyMissions()) {
    if (Stickman* p = PlayerArcher()) {
      dm->AddMissionProgress(DailyMissionType::Kill, static_cast<float>(p->counters.kills));
      dm->AddMissionProgress(DailyMissionType::Headshot, static_cast<float>(p->counters.headshots));
      dm->AddMissionProgress(DailyMissionType::Shoot, static_cast<float>(p->counters.arrows));
      dm->AddMissionProgress(DailyMissionType::DealDamage, p->counters.damage_dealt);
    }
    dm->AddMissionProgress(DailyMissionType::PlayCampaign, 1);
    if (won) dm->AddMissionProgress(DailyMissionType::Win, 1);
  }

  rt.time().SetTimeScale(ModesTuning::kSlowMotionTimeScale);
  rt.time().SetFixedDeltaTime(ModesTuning::kSlowStep);
  slowMotion_ = true;
  co_await engine::WaitForSeconds{ModesTuning::kSlowMotionSeconds};

  if (CampaignIngameUI* ui = ingame.get()) ui->ShowMask();
  if (GameData* data = GameData::instance()) data->PlayUISoundFx(won ? GameData::kSoundWin : GameData::kSoundLose);
  SetActive(loseEffect, !won);
  if (!won) co_await engine::WaitForSeconds{ModesTuning::kLoseHoldSeconds};

  rt.time().SetTimeScale(1);
  rt.time().SetFixedDeltaTime(ModesTuning::kNormalStep);
  slowMotion_ = false;
  waittoend = false;
  SetActive(winEffect, false);
  SetActive(loseEffect, false);
  SetActive(bossFight, false);
  IsGameWin = won;
  Game::Endgame();

  if (AdMediationBridge* ads = AdMediationBridge::instance(runtime())) {
    if (ads->ShowInterAdsVant())
      if (VelmoraBridge* v = VelmoraBridge::instance(runtime())) v->LogEvent("player_view_intersitital");
    ads->HiddenBanner();
  }
}

void CampaignMode::Update() {
  if (GameState() != Gameplay_State::Ingame) return;
  if (runtime().input().GetKeyDown(engine::Key::K)) {
    // No attacker: the debug kill is not a kill, nor damage dealt, of the archer itself.
    if (Stickman* p = PlayerArcher(); p && p->IsAlive())
      p->TakeDamageFromOtherResources(ModesTuning::kDebugKillDamage, nullptr, DamageType::Plain);
  }
}

void CampaignMode::OnDestroy() {
  if (slowMotion_ || GameState() == Gameplay_State::Pause) {
    runtime().time().SetTimeScale(1);
    runtime().time().SetFixedDeltaTime(ModesTuning::kNormalStep);
  }
}

}  // namespace game
