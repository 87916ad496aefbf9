#pragma once
// The survival ladder's match mode ("gameplay-survival"). Each match plays the player's
// survival level PlayerData.LevelSurvival (0 for a new player, shown as level 1): enemies keep
// coming while the player collects points for kills (125, or 250 for a kill by a head hit);
// once the level's point target is reached no ordinary enemy comes any more, and when the last
// of them is dead a boss enters. The boss dead with no other enemy standing wins the level,
// which raises LevelSurvival by one. Everything about the enemies and the target grows with the
// level (the rules below, each a function of the level alone so that tests can read them).
//
// The same scene serves the day's free try (GameData.IsFreeTrial): the player wears the lent
// outfit and bow, three enemies start, the target is 3125 and the level never advances.
//
// A stored level past every table (a very large or a damaged value) plays with the rules of
// kMaxRuleLevel, so no number derived from it overflows; a negative one reads as 0.
//
// The revive offer and the end are SoloMode's, shared with the campaign: the result is locked at
// the first Endgame. The result screen (SurvivalPostGameUI) settles the match when it shows.
//
// Lifetime: one per scene and match; a new match reloads the scene. Main thread only; several
// CSpawnEnemy routines may wait at once (a routine that began before the target was reached
// still spawns its ordinary enemy, so the boss may come later than the moment the target is met).
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "modes/SoloMode.h"

namespace game {

class SurvivalPauseUI;
class SurvivalPostGameUI;
class SurvivalPregameUI;
class Stickman;

class SurvivalMode : public SoloMode {
 public:
  // Levels above this play with its rules (its targets, enemy levels and gold base): the
  // tables have all reached their last row long before, and 1.08^500 still fits a float.
  static constexpr int kMaxRuleLevel = 500;
  // Points of the free try's target.
  static constexpr float kFreeTryTarget = 3125;
  // Enemies deal this share of their normal damage in survival.
  static constexpr float kEnemyDamageShare = 0.85f;

  // ---- the level rules (lv: the rule level, 0..kMaxRuleLevel) ----
  // `r` is a real number drawn from 0 to 100 inclusive.
  static int NumEnemiesStart(int lv, bool freeTry, float r);
  static int bossRank(int lv);
  static int botRank(int lv);
  // Percent chances.
  static float MoveChance(int lv);
  static float BarChance(int lv);
  // The point target of a level.
  static float GetLevelTarget(int lv, bool freeTry, float startPoint = 100);
  // The archer levels an enemy is drawn from: [low, high) of a whole-number draw; an empty
  // range yields `low`. Normal enemies draw from NormalLevelRange, the boss from BossLevelRange.
  struct Range {
    int low = 0, high = 0;
  };
  static Range NormalLevelRange(int lv);
  static Range BossLevelRange(int lv);
  // truncate(levelReward x 1.05^lv x bonusGold + (won: levelReward x 1.1^kills + levelReward x
  // 1.05^headshots)), kept within 0..2^53.
  static std::int64_t GoldReward(int lv, float bonusGold, bool won, int kills, int headshots, float levelReward = 160);
  // LevelSurvival as the rules read it: 0..kMaxRuleLevel.
  static int RuleLevel(int storedLevel);

  // ---- scene references ----
  engine::Ref<SurvivalPregameUI> pregame;
  engine::Ref<SurvivalPostGameUI> postgame;
  engine::Ref<SurvivalPauseUI> pausegame;

  // ---- tuning (editor values) ----
  float startPoint = 100;  // base of the point target from level 13 on
  float killReward = 125;  // points for a kill
  float headshotReward = 250;  // points for a kill by a head hit
  float levelReward = 160;  // base of the gold reward

  // ---- match state ----
  int currentWorld = 0;  // the world whose background, name and picture dress this match
  int currentLevel = 0;  // LevelSurvival at the start of play (as stored)
  bool bossKilled = false;
  bool freeTry = false;  // GameData.IsFreeTrial when the scene was set up
  // (points, target) whenever the points change.
  engine::Event<float, float> OnLevelPointChange;

  // ---- properties ----
  bool canMovePlayer() const override;
  bool canHaveThanhLenXuong() const override;
  float CurrentLevelPoint() const { return currentLevelPoint_; }
  float GetLevelTarget() const;
  bool IsCompleted() const { return currentLevelPoint_ >= GetLevelTarget(); }
  // The gold this match pays (the player archer's counters and gold multiplier).
  std::int64_t GetGoldReward() const;
  // The level the rules use for this match.
  int ruleLevel() const { return RuleLevel(currentLevel); }

  // ---- operations ----
  void StartGame() override;
  // A kill's points (and the event).
  void EnemyDie(bool headshot);

 protected:
  void PrepareGame() override;
  void StickmanDie(Stickman* s, Stickman* k, bool headshot) override;
  engine::GameObject* ScreenObject(Screen screen) const override;
  void ShowResultScreen() override;
  ArcherLoadout PlayerGear() const override;
  DailyMissionType PlayedMission() const override { return DailyMissionType::PlaySurvival; }
  bool HidesBossFightAtEnd() const override { return false; }
  int EnemySkillLevel(bool boss) override;
  void OnPlayerRevived() override;
  const char* ModeName() const override { return "survival"; }

 private:
  void SetCurrentLevelPoint(float value);
  Stickman* SpawnSurvivalEnemy(bool boss);
  bool OnlyThePlayerAndStand(const Stickman* s) const;
  engine::Coroutine CSpawnEnemy(engine::Ref<Stickman> s);

  float currentLevelPoint_ = 0;
  int normalSkill_ = 0;  // the skill level of the enemy being spawned
};

}  // namespace game
