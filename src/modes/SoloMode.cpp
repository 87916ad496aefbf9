/*
 * Runs a match of one player archer against computer archers, from spawning to the result. State
 * changes switch the screens; spawned archers are wired to the in-match screen and to the AI that
 * targets them. A fall goes through PlayerFell, which either opens the revive offer or calls
 * Endgame, and an open offer holds Endgame back until RespawnPlayer or the screen settles it.
 * WaitThenEnd then fixes the outcome, plays the slow-motion end and passes on to the base class.
 * The flags IsCallRespawn, endStarted_ and IsGameWin carry these decisions between the routines.
 */
#include "modes/SoloMode.h"

#include <algorithm>

#include "duel/DuelView.h"
#include "duel/ParticlesController.h"
#include "duel/PlayerController.h"
#include "duel/Stickman.h"
#include "duel/StickmanAI.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/tween/TweenPosition.h"
#include "menus/ArmoryUI.h"
#include "modes/CampaignIngameUI.h"
#include "modes/ModesTuning.h"
#include "profile/DailyMissionController.h"
#include "profile/GameData.h"
#include "profile/InventorySystem.h"
#include "profile/PlayerData.h"
#include "services/AdMediationBridge.h"
#include "services/AnalyticsManager.h"
#include "services/VelmoraBridge.h"

namespace game {

using engine::Vector3;

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (engine::GameObject* g = go.get()) g->SetActive(active);
}
void SetActive(engine::GameObject* go, bool active) {
  if (go) go->SetActive(active);
}

DailyMissionController* DailyMissions() {
  GameData* data = GameData::instance();
  if (!data) return nullptr;
  if (DailyMissionController* dm = data->dmController.get()) return dm;
  return data->gameObject().GetComponentInChildren<DailyMissionController>(true);
}

}  // namespace

// ---- properties ----

PlayerController* SoloMode::PController() const { return controller.get(); }

Stickman* SoloMode::PlayerArcher() const {
  PlayerController* c = controller.get();
  return c ? c->archer.get() : nullptr;
}

float SoloMode::BonusGold() const {
  Stickman* p = PlayerArcher();
  return p ? p->GetBonusGoldAmount() : 1.f;
}

int SoloMode::PlayerOutfit() const {
  Stickman* p = PlayerArcher();
  return p ? p->ID : 0;
}

float SoloMode::MatchSeconds() const {
  // Negative times mean not set: 0 before the clock starts. endTime_ is taken as the end sequence
  // begins, so the slow motion adds nothing; a start at 12 and an end at 75 give 63.
  if (startTime_ < 0) return 0;
  const float end = endTime_ >= 0 ? endTime_ : runtime().time().time();
  return end - startTime_;
}

bool SoloMode::ReviveOfferOpen() const {
  CampaignIngameUI* ui = ingame.get();
  return ui && ui->countingSurvive;
}

// ---- set-up and state ----

void SoloMode::Start() {
  // Subscribed before PrepareGame, so that a state change made during the set-up reaches the
  // handler.
  OnGameStateChange.Subscribe(this, [this](Gameplay_State s) { OnStateChange(s); });
  PrepareGame();
}

void SoloMode::OnStateChange(Gameplay_State state) {
  engine::GameObject* pregame = ScreenObject(Screen::Pregame);
  engine::GameObject* ingameScreen = ScreenObject(Screen::Ingame);
  engine::GameObject* postgame = ScreenObject(Screen::PostGame);
  engine::GameObject* pausegame = ScreenObject(Screen::Pause);
  switch (state) {
    case Gameplay_State::Pregame:
      SetActive(pregame, true);
      SetActive(ingameScreen, false);
      SetActive(postgame, false);
      SetActive(pausegame, false);
      break;
    case Gameplay_State::Ingame:
      SetActive(pregame, false);
      SetActive(ingameScreen, true);
      SetActive(postgame, false);
      SetActive(pausegame, false);
      break;
    // Only the pause screen is added; the in-match screen stays on beneath it, and going back to
    // Ingame hides the pause screen again.
    case Gameplay_State::Pause: SetActive(pausegame, true); break;
    case Gameplay_State::PostGame:
      SetActive(pregame, false);
      SetActive(ingameScreen, false);
      SetActive(pausegame, false);
      // The PostGame object is not switched on here; that is left to the mode's result screen.
      ShowResultScreen();
      break;
    case Gameplay_State::None: break;
  }
}

void SoloMode::StartMatchClock() { startTime_ = runtime().time().time(); }

// ---- spawning ----

ArcherLoadout SoloMode::PlayerGear() const {
  // What the armory shows: an equipped item that left the inventory or lost its template is the
  // default piece of its slot (logged once), so the match never fails to make the archer.
  return ArmoryUI::EquippedLoadout();
}

Stickman* SoloMode::SpawnPlayer() {
  const engine::Vector2 half = ScreenWorldSize();
  // The box follows the view: half sizes of 28.45 by 16 give a box of 20 by 5.
  return SpawnPlayerAt(GetSpawnPosition(true, ModesTuning::PlayerSpawnBox(half)), canMovePlayer());
}

Stickman* SoloMode::SpawnPlayerAt(Vector3 position, bool move) {
  ArcherDefinition player{.name = "Player",
                          .position = position,
                          .side = Player_Side::Left,
                          .team = 0,
                          .playerLevel = PlayerData::PlayerLevel(),
                          .loadout = PlayerGear(),
                          .move = move};
  Stickman* s = SpawnStickman(player);
  if (!s) {
    engine::Log::Error("{}: the player's archer could not be made; the basic one is used", ModeName());
    player.loadout = ArcherLoadout::AllBasic(0);
    s = SpawnStickman(player);
  }
  if (!s) return nullptr;
  // The controller's archer is what PlayerArcher returns, so from here on the enemies' target, the
  // gold bonus and the counters come from the new one.
  if (PlayerController* c = controller.get()) c->archer = s;
  SubscribeScreens(*s);
  return s;
}

void SoloMode::SubscribeScreens(Stickman& archer) {
  CampaignIngameUI* ui = ingame.get();
  if (!ui) return;
  engine::Ref<CampaignIngameUI> ref(ui);
  // The reference is looked up at every event, so one that arrives after the screen is gone does
  // nothing.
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

Stickman* SoloMode::SpawnEnemy(bool boss, const std::string& name, int sticklevel, const ArcherLoadout& gear) {
  ArcherDefinition enemy{.name = name,
                         .position = GetSpawnPosition(false, {0, 0}),
                         .side = Player_Side::Right,
                         .team = 1,
                         .playerLevel = sticklevel,
                         .loadout = gear,
                         .move = canMovePlayer()};
  Stickman* s = SpawnStickman(enemy);
  if (!s) {
    // Gear the catalogue does not have (content out of step with the templates): the basic
    // gear, so that the match still has its enemy and can be won.
    engine::Log::Error("{}: {} falls back to the basic gear", ModeName(), enemy.name);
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
    ai->Level = EnemySkillLevel(boss);
    // The target is the player's archer of this moment, so the player has to be spawned first; a
    // revive points the enemies at the new archer.
    ai->enemy = PlayerArcher();
  }
  if (ParticlesController* fx = ParticlesController::instance())
    fx->PlayParticle(boss ? fx->Boss_Appear : fx->Creep_Appear, s->groundPos(), 5);
  return s;
}

void SoloMode::RemoveFromSticks(Stickman* s) {
  // Entries whose archer is already gone are dropped in the same pass.
  std::erase_if(sticks, [s](const engine::Ref<Stickman>& r) { return !r || r.get() == s; });
}

void SoloMode::RetireEnemy(const engine::Ref<Stickman>& s) {
  if (Stickman* dead = s.get()) {
    // Taken off the list at once, while the body stays in the scene until the delayed destroy.
    RemoveFromSticks(dead);
    runtime().Destroy(&dead->gameObject(), ModesTuning::kDeadArcherSeconds);
  }
}

// ---- the player's fall and the revive ----

void SoloMode::PlayerFell() {
  if (IsGameWin) return;
  // The flag is not cleared by a revive: the first fall sets it and opens the offer, the second
  // finds it set and ends the match.
  if (IsCallRespawn) {
    IsGameWin = false;
    Endgame();
  } else {
    IsCallRespawn = true;
    StartCoroutine(cRespawn());
  }
}

engine::Coroutine SoloMode::cRespawn() {
  // Set before the delay, not with the offer: if the last enemy dies 0.2 s after the player,
  // Endgame must already find the offer open and hold back.
  if (CampaignIngameUI* ui = ingame.get()) ui->countingSurvive = true;
  co_await engine::WaitForSeconds{ModesTuning::kReviveOfferDelay};
  if (CampaignIngameUI* ui = ingame.get()) ui->ShowRespawn();
}

void SoloMode::RespawnPlayer() {
  Stickman* dead = PlayerArcher();
  if (!dead || endStarted_) return;
  // Read from the old archer's tween, because canMovePlayer draws anew on every read and could
  // change how the archer moves.
  const bool move = dead->gameObject().GetComponent<engine::TweenPosition>() != nullptr;
  const Vector3 at = dead->transform().position();
  Stickman* fresh = SpawnPlayerAt(at, move);
  if (!fresh) return;
  // The counters carry over so that the daily missions count the kills and arrows of both lives.
  fresh->counters = dead->counters;
  RemoveFromSticks(dead);
  runtime().Destroy(&dead->gameObject());
  for (const auto& ref : sticks)
    if (Stickman* other = ref.get())
      if (StickmanAI* ai = other->gameObject().GetComponent<StickmanAI>(); ai && ai->enabled()) ai->enemy = fresh;
  OnPlayerRevived();
  // A win while the player was down had its Endgame call dropped, so it is repeated here.
  // countingSurvive must be false by now, or this call is dropped too.
  if (IsGameWin) Endgame();
  if (AnalyticsManager* a = AnalyticsManager::instance(runtime())) a->LogGameEvent("reward_revive");
}

// ---- the end ----

void SoloMode::Endgame() {
  // A refused call is not remembered; whoever closes the offer has to call again.
  if (ReviveOfferOpen() || waittoend || endStarted_) return;
  endStarted_ = true;
  StartCoroutine(WaitThenEnd());
}

engine::Coroutine SoloMode::WaitThenEnd() {
  waittoend = true;
  engine::Runtime& rt = runtime();
  endTime_ = rt.time().time();
  // Copied before the first wait, since IsGameWin can still change during the slow motion; the
  // copy is written back before the result shows.
  const bool won = IsGameWin;
  // Progress is added before the waits, so leaving the scene during the slow motion does not lose
  // it. Without a player archer the match, and a win, still count.
  if (DailyMissionController* dm = DailyMissions()) {
    if (Stickman* p = PlayerArcher()) {
      dm->AddMissionProgress(DailyMissionType::Kill, static_cast<float>(p->counters.kills));
      dm->AddMissionProgress(DailyMissionType::Headshot, static_cast<float>(p->counters.headshots));
      dm->AddMissionProgress(DailyMissionType::Shoot, static_cast<float>(p->counters.arrows));
      dm->AddMissionProgress(DailyMissionType::DealDamage, p->counters.damage_dealt);
    }
    dm->AddMissionProgress(PlayedMission(), 1);
    if (won) dm->AddMissionProgress(DailyMissionType::Win, 1);
  }

  rt.time().SetTimeScale(ModesTuning::kSlowMotionTimeScale);
  // The step is halved along with the time scale, which keeps 60 physics steps per real second:
  // 0.5 / (1/120) equals 1 / (1/60).
  rt.time().SetFixedDeltaTime(ModesTuning::kSlowStep);
  slowMotion_ = true;
  // A win shows its banner over the slow-motion end, as a loss shows its own after it; the
  // end keeps its length either way.
  SetActive(winEffect, won);
  co_await engine::WaitForSeconds{ModesTuning::kSlowMotionSeconds};

  if (CampaignIngameUI* ui = ingame.get()) ui->ShowMask();
  if (GameData* data = GameData::instance()) data->PlayUISoundFx(won ? GameData::kSoundWin : GameData::kSoundLose);
  SetActive(loseEffect, !won);
  // The waits run on scaled time: at half speed the first 0.5 s lasts 1 real second, and a loss
  // adds 3 more.
  if (!won) co_await engine::WaitForSeconds{ModesTuning::kLoseHoldSeconds};

  rt.time().SetTimeScale(1);
  rt.time().SetFixedDeltaTime(ModesTuning::kNormalStep);
  slowMotion_ = false;
  // The result stays locked: endStarted_ keeps every later Endgame out, and the outcome is the
  // one taken when the end began.
  waittoend = false;
  SetActive(winEffect, false);
  SetActive(loseEffect, false);
  if (HidesBossFightAtEnd()) SetActive(bossFight, false);
  IsGameWin = won;
  // Calls the base version by name; this class's own Endgame would return at once because
  // endStarted_ is set.
  Game::Endgame();

  if (AdMediationBridge* ads = AdMediationBridge::instance(runtime())) {
    if (ads->ShowInterAdsVant())
      if (VelmoraBridge* v = VelmoraBridge::instance(runtime())) v->LogEvent("player_view_intersitital");
    ads->HiddenBanner();
  }
}

void SoloMode::Update() {
  if (GameState() != Gameplay_State::Ingame) return;
  if (runtime().input().GetKeyDown(engine::Key::K)) {
    // No attacker: the debug kill is not a kill, nor damage dealt, of the archer itself.
    if (Stickman* p = PlayerArcher(); p && p->IsAlive())
      p->TakeDamageFromOtherResources(ModesTuning::kDebugKillDamage, nullptr, DamageType::Plain);
  }
}

void SoloMode::OnDestroy() {
  // The time scale and step belong to the runtime, not the scene, so leaving from the pause screen
  // restores them as well.
  if (slowMotion_ || GameState() == Gameplay_State::Pause) {
    runtime().time().SetTimeScale(1);
    runtime().time().SetFixedDeltaTime(ModesTuning::kNormalStep);
  }
}

}  // namespace game
