#pragma once
// The campaign's match mode: one level of the campaign, the player's archer on the left
// against computer archers on the right. The level is PlayerData.LastPlayedCampaign (world *
// 100 + level), stored by GameData.LoadGame before it loaded the scene.
//
// A level is a fixed number of enemies in waves: `startEnemies` at the start and one more after
// every enemy death until the first mission's target m has been spawned (the last one is the
// boss when the level has one). The player wins on the kill that leaves nothing to spawn once
// it has m kills. The first death of the player's archer opens a ten-second revive offer (a
// rewarded video, on the in-match screen); a second death ends the match. The end runs in slow
// motion (time scale 0.5, physics step 1/120 s), adds the match to the daily missions and hands
// over to the result screen, which pays and records it.
//
// Lifetime: one per scene and match; replay and the next level reload the scene, so every
// flag starts false and every counter 0. Set-up (Start): the state handler is subscribed, then
// PrepareGame. The scene wires the references below before the object wakes.
//
// Main thread only; the routines (spawns, revive, end) run on scaled time, so a pause holds them.
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "modes/SoloMode.h"
#include "profile/Level.h"

namespace game {

class CampaignPauseUI;
class CampaignPostGameUI;
class CampaignPregameUI;
class Stickman;

class CampaignMode : public SoloMode {
 public:
  // ---- scene references ----
  engine::Ref<CampaignPregameUI> pregame;
  engine::Ref<CampaignPostGameUI> postgame;
  engine::Ref<CampaignPauseUI> pausegame;
  // Subtracted from the number of enemies to spawn (a level designer's knob; 0 by default).
  int cSpawnCount = 0;

  // ---- match state ----
  Level playingLevel;  // a copy of the level being played (set by PrepareGame)

  // ---- read-only properties ----
  // A new draw on every read (see the tables in the .cpp): whether an archer bobs up and down,
  // whether the moving bar is shown. Both grow with the campaign id.
  bool canMovePlayer() const override;
  bool canHaveThanhLenXuong() const override;
  // The level's kill target m (the first mission's mAmount); 0 for a level without missions.
  int KillTarget() const;
  // World and level index of the match, from LastPlayedCampaign.
  int WorldIndex() const;
  int LevelIndex() const;

  // ---- operations ----
  // The pregame screen's start button: the archers, the bar, state Ingame.
  void StartGame() override;

 protected:
  void PrepareGame() override;
  void StickmanDie(Stickman* s, Stickman* k, bool headshot) override;
  engine::GameObject* ScreenObject(Screen screen) const override;
  void ShowResultScreen() override;
  DailyMissionType PlayedMission() const override { return DailyMissionType::PlayCampaign; }
  int EnemySkillLevel(bool boss) override;
  const char* ModeName() const override { return "campaign"; }

 private:
  void SpawnNormalEnemy();
  engine::Coroutine CSpawnEnemy(engine::Ref<Stickman> s);

  int pendingSpawns_ = 0;  // CSpawnEnemy routines that reserved an enemy and wait to spawn it
};

}  // namespace game
