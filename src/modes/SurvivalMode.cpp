/*
 * Runs a survival match from the choice of world to the fall of the boss. The static rules turn a
 * level into counts, ranks, chances, a target and gold, and the instance methods feed them
 * ruleLevel(), the clamped currentLevel. Once StartGame has placed the archers, StickmanDie drives
 * the match: it adds the points, then starts a CSpawnEnemy routine for the dead enemy. That
 * routine may bring a replacement, the boss or the win, and it retires the body last, because
 * OnlyThePlayerAndStand counts what is left in sticks.
 */
#include "modes/SurvivalMode.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "duel/PlayerController.h"
#include "duel/Stickman.h"
#include "duel/StickmanAI.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "menus/AnimatedBackgroundController.h"
#include "modes/CampaignIngameUI.h"
#include "modes/ModesTuning.h"
#include "modes/SurvivalPauseUI.h"
#include "modes/SurvivalPostGameUI.h"
#include "modes/SurvivalPregameUI.h"
#include "profile/GameData.h"
#include "profile/GameUtils.h"
#include "profile/PlayerData.h"
#include "services/AdMediationBridge.h"
#include "services/AnalyticsManager.h"

namespace game {

namespace {

template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& c) {
  T* t = c.get();
  return t ? &t->gameObject() : nullptr;
}

}  // namespace

// ---- the level rules ----

int SurvivalMode::RuleLevel(int storedLevel) { return std::clamp(storedLevel, 0, kMaxRuleLevel); }

// Where r chooses between two counts they differ by one, and StartGame relies on that: it draws r
// anew before each spawn, yet only one draw can matter. At level 30 the checks for the first two
// enemies pass whatever r is; the next passes for r below 20 and gives a third.
int SurvivalMode::NumEnemiesStart(int lv, bool freeTry, float r) {
  if (freeTry) return 3;
  if (lv < 10) return 1;
  if (lv < 25) return r < 15 ? 2 : 1;
  if (lv < 80) return r < 20 ? 3 : 2;
  return r < 25 ? 4 : 3;
}

int SurvivalMode::bossRank(int lv) { return lv < 60 ? 3 : lv < 80 ? 4 : 5; }
int SurvivalMode::botRank(int lv) { return lv < 40 ? 3 : lv < 60 ? 4 : 5; }
float SurvivalMode::MoveChance(int lv) { return lv < 10 ? 0.f : lv < 30 ? 15.f : lv < 70 ? 25.f : 35.f; }
float SurvivalMode::BarChance(int lv) { return lv < 5 ? 0.f : lv < 10 ? 10.f : lv < 40 ? 20.f : 30.f; }

float SurvivalMode::GetLevelTarget(int lv, bool freeTry, float start) {
  if (freeTry) return kFreeTryTarget;
  if (lv < 2) return 125;
  if (lv < 4) return 250;
  if (lv < 7) return 375;
  if (lv < 10) return 500;
  if (lv < 13) return 625;
  // With the default start, level 13 gives 100 x 1.08^3 + 1000, about 1126; the cap of 1500 is
  // first reached at level 31, where the sum would be about 1503.
  const float grown = start * std::pow(1.08f, static_cast<float>(lv - 10)) + 1000;
  return engine::Mathf::Clamp(grown, 0.f, 1500.f);
}

SurvivalMode::Range SurvivalMode::NormalLevelRange(int lv) {
  // The inner max keeps the bounds of std::clamp in order, since a low above the high is
  // undefined. Level 12 gives 6 and 8, so a draw of 6 or 7; at level 4 and below both ends are 0.
  auto clamp = [lv](int x) { return std::clamp(x, 0, std::max(lv, 0)); };
  return {clamp(lv - 6), clamp(lv - 4)};
}

SurvivalMode::Range SurvivalMode::BossLevelRange(int lv) {
  auto clamp = [lv](int x) { return std::clamp(x, 0, std::max(lv, 0)); };
  return {clamp(lv - 4), clamp(lv - 2)};
}

std::int64_t SurvivalMode::GoldReward(int lv, float bonusGold, bool won, int kills, int headshots, float reward) {
  // In doubles: the win terms grow with every kill of a long free try.
  double gold = reward * std::pow(1.05, lv) * bonusGold;
  // Both powers are at least 1, so a win without kills still adds twice the reward. At level 0
  // with a bonus of 1, a reward of 160, two kills and one headshot: 160 + 193.6 + 168 = 521.6,
  // paid as 521.
  if (won) gold += reward * std::pow(1.1, std::max(kills, 0)) + reward * std::pow(1.05, std::max(headshots, 0));
  // Written as a negation so that a NaN, which fails the comparison, also pays 0. The upper bound
  // is tested before the cast, as converting a double beyond the integer's range is undefined.
  if (!(gold > 0)) return 0;
  if (gold >= static_cast<double>(PlayerData::kMaxCount)) return PlayerData::kMaxCount;
  return static_cast<std::int64_t>(gold);
}

// ---- properties ----

bool SurvivalMode::canMovePlayer() const { return GameUtils::CanTriggerThis(MoveChance(ruleLevel())); }
bool SurvivalMode::canHaveThanhLenXuong() const { return GameUtils::CanTriggerThis(BarChance(ruleLevel())); }

float SurvivalMode::GetLevelTarget() const { return GetLevelTarget(ruleLevel(), freeTry, startPoint); }

// The level comes from currentLevel, fixed at the start of play, so raising the stored level at
// settlement does not alter the amount. Without a player archer, kills and headshots count as 0.
std::int64_t SurvivalMode::GetGoldReward() const {
  Stickman* p = PlayerArcher();
  const int kills = p ? p->counters.kills : 0;
  const int headshots = p ? p->counters.headshots : 0;
  return GoldReward(ruleLevel(), BonusGold(), IsGameWin, kills, headshots, levelReward);
}

void SurvivalMode::SetCurrentLevelPoint(float value) {
  currentLevelPoint_ = value;
  OnLevelPointChange.Invoke(currentLevelPoint_, GetLevelTarget());
}

void SurvivalMode::EnemyDie(bool headshot) {
  SetCurrentLevelPoint(currentLevelPoint_ + (headshot ? headshotReward : killReward));
}

// ---- set-up ----

void SurvivalMode::PrepareGame() {
  GameData* data = GameData::instance();
  freeTry = data && data->IsFreeTrial;
  currentLevel = PlayerData::LevelSurvival();
  // The world is drawn among those that have both a name and a picture.
  const int worlds = std::min(data ? data->GetWorldCount() : 0, static_cast<int>(worldSprs.size()));
  currentWorld = worlds > 0 ? engine::Random::Range(0, worlds) : 0;
  if (data)
    if (const World* world = data->GetWorld(currentWorld))
      if (AnimatedBackgroundController* bg = AnimatedBackgroundController::instance()) bg->ShowBackground(world->id);
  Game::PrepareGame();
}

engine::GameObject* SurvivalMode::ScreenObject(Screen screen) const {
  switch (screen) {
    case Screen::Pregame: return ObjectOf(pregame);
    case Screen::Ingame: return ObjectOf(ingame);
    case Screen::Pause: return ObjectOf(pausegame);
    case Screen::PostGame: return ObjectOf(postgame);
  }
  return nullptr;
}

void SurvivalMode::ShowResultScreen() {
  if (SurvivalPostGameUI* result = postgame.get()) result->ShowResult();
}

void SurvivalMode::StartGame() {
  if (GameState() != Gameplay_State::Pregame) return;
  waittoend = false;
  enemyCount = 0;
  bossSpawned = false;
  currentLevel = PlayerData::LevelSurvival();
  StartMatchClock();
  SpawnPlayer();
  // The rule is read again before each spawn: the same counts and odds as the table.
  for (int spawned = 0; spawned < NumEnemiesStart(ruleLevel(), freeTry, engine::Random::Range(0.f, 100.f)); ++spawned)
    SpawnSurvivalEnemy(false);
  IsGameWin = false;
  SetupLenXuong(canHaveThanhLenXuong());
  Game::StartGame();
  if (AnalyticsManager* a = AnalyticsManager::instance(runtime())) a->LogGameEvent("play_survival");
  if (AdMediationBridge* ads = AdMediationBridge::instance(runtime())) ads->ShowBanner();
  if (CampaignIngameUI* ui = ingame.get()) ui->ShowGameProgress(0);
}

// ---- spawning ----

ArcherLoadout SurvivalMode::PlayerGear() const {
  ArcherLoadout gear = SoloMode::PlayerGear();
  if (!freeTry) return gear;
  // The lent outfit and bow at the survival level, the basic jewel; a day with nothing to lend
  // keeps the player's own piece for that slot.
  const GameData* data = GameData::instance();
  const int lv = ruleLevel();
  const int outfit = data ? data->TryOutfit() : -1;
  const int bow = data ? data->TryBow() : -1;
  if (outfit >= 0) gear.outfit = {outfit, lv};
  if (bow >= 0) gear.bow = {bow, lv};
  if (outfit < 0 || bow < 0) engine::Log::Warn("survival: no lent gear today (outfit {}, bow {})", outfit, bow);
  gear.jewel = {0, 0};
  return gear;
}

int SurvivalMode::EnemySkillLevel(bool boss) { return boss ? ruleLevel() : normalSkill_; }

Stickman* SurvivalMode::SpawnSurvivalEnemy(bool boss) {
  const int lv = ruleLevel();
  auto draw = [](Range r) { return r.high > r.low ? engine::Random::Range(r.low, r.high) : r.low; };
  const int a = draw(NormalLevelRange(lv));
  const int b = draw(BossLevelRange(lv));
  // At level 20 a boss gets 16 or 17 and an ordinary enemy 14 or 15. In the free try both get 0,
  // as do ordinary enemies below level 10.
  const int level = boss ? (freeTry ? 0 : b) : (freeTry || lv < 10 ? 0 : a);
  ArcherLoadout gear = ArcherLoadout::AllBasic(level);
  const GameData* data = GameData::instance();
  if (boss && data) {
    const int rank = bossRank(lv);
    gear.outfit.id = data->GetRandomStickmanIDByRankEqualOrLower(rank, false, lv < 20);
    gear.bow.id = data->GetRandomBowIDByRankEqualOrLower(rank, lv < 20);
    gear.jewel.id = data->GetRandomJewelIDByRankEqualOrLower(rank, lv < 20);
  } else if (data) {
    // An ordinary enemy changes only its bow and keeps the rest of the basic gear; the boss draws
    // all three pieces.
    gear.bow.id = data->GetRandomBowIDByRankEqualOrLower(botRank(lv), lv < 30);
  }
  // Stored before SpawnEnemy so that EnemySkillLevel(false) answers with this enemy's level; for a
  // boss it answers with ruleLevel() instead.
  normalSkill_ = level;
  Stickman* s = SpawnEnemy(boss, (boss ? "Boss" : "Enemy") + std::to_string(enemyCount), level, gear);
  if (s) s->PlayerDamage *= kEnemyDamageShare;
  return s;
}

// ---- deaths ----

void SurvivalMode::StickmanDie(Stickman* s, Stickman* /*k*/, bool headshot) {
  if (!s) return;
  if (s != PlayerArcher()) {
    if (headshot)
      if (engine::GameObject* spine = s->spine.get()) IncreaseHollidayCount(spine->transform().position());
    // Set before the routine starts, because CSpawnEnemy reads bossKilled to decide the win.
    if (StickmanAI* ai = s->gameObject().GetComponent<StickmanAI>(); ai && ai->boss) bossKilled = true;
    // The points go in first, so IsCompleted() in this enemy's own routine already counts the
    // kill. At level 5, with a target of 375, one body kill and one head hit are enough.
    EnemyDie(headshot);
    StartCoroutine(CSpawnEnemy(engine::Ref<Stickman>(s)));
    // The ratio can pass 1: a head hit at level 0 gives 250 / 125.
    if (CampaignIngameUI* ui = ingame.get()) ui->ShowGameProgress(currentLevelPoint_ / GetLevelTarget());
    return;
  }
  PlayerFell();
}

bool SurvivalMode::OnlyThePlayerAndStand(const Stickman* s) const {
  // `sticks` holds the player's archer (alive or fallen), and every enemy until its routine has
  // retired it: two entries means nobody else stands or waits to be replaced.
  if (sticks.size() != 2) return false;
  bool hasS = false, hasPlayer = false;
  for (const auto& r : sticks) {
    const Stickman* x = r.get();
    hasS = hasS || x == s;
    hasPlayer = hasPlayer || (x && x->teamID == 0);
  }
  return hasS && hasPlayer;
}

engine::Coroutine SurvivalMode::CSpawnEnemy(engine::Ref<Stickman> s) {
  if (!IsCompleted()) {
    co_await engine::WaitForSeconds{ModesTuning::kEnemySpawnDelay};
    // The end may have begun during the wait, and no enemy may join a match already decided.
    if (!endStarted()) SpawnSurvivalEnemy(false);
  } else if (OnlyThePlayerAndStand(s.get())) {
    if (!bossSpawned) {
      if (engine::GameObject* banner = bossFight.get()) banner->SetActive(true);
      co_await engine::WaitForSeconds{ModesTuning::kBossSpawnDelay};
      if (!bossSpawned && !endStarted()) {
        bossSpawned = true;
        SpawnSurvivalEnemy(true);
      }
    } else if (bossKilled && !endStarted()) {
      // Once the end has begun the result is decided (SoloMode locks it).
      IsGameWin = true;
      // While the revive offer is open the win is only recorded, and the match is not ended from
      // here.
      if (!ReviveOfferOpen()) Endgame();
    }
  }
  // Comes after any wait: until then the dead enemy stays in sticks, so another death finds more
  // than two entries and cannot bring the boss while a replacement is pending.
  RetireEnemy(s);
}

void SurvivalMode::OnPlayerRevived() {
  // The boss fell while the player was down and nobody else stands: the level is won, and the
  // revived match ends as a win. With another enemy still standing the match goes on.
  if (!bossKilled || IsGameWin) return;
  for (const auto& r : sticks)
    if (const Stickman* x = r.get(); x && x->teamID != 0 && x->IsAlive()) return;
  IsGameWin = true;
}

}  // namespace game
