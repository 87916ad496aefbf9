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

#include "duel/Game.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "profile/Level.h"

namespace game {

class CampaignIngameUI;
class CampaignPauseUI;
class CampaignPostGameUI;
class CampaignPregameUI;
class PlayerController;
class Stickman;

class CampaignMode : public Game {
 public:
  // ---- scene references ----
  engine::Ref<PlayerController> controller;  // its `archer` is the player's current archer
  engine::Ref<CampaignPregameUI> pregame;
  engine::Ref<CampaignIngameUI> ingame;
  engine::Ref<CampaignPostGameUI> postgame;
  engine::Ref<CampaignPauseUI> pausegame;
  engine::Ref<engine::GameObject> winEffect, loseEffect;
  engine::Ref<engine::GameObject> bossFight;  // the boss announcement
  // Subtracted from the number of enemies to spawn (a level designer's knob; 0 by default).
  int cSpawnCount = 0;

  // ---- match state ----
  Level playingLevel;  // a copy of the level being played (set by PrepareGame)
  int enemyCount = 0;  // enemies spawned so far; also the number in an enemy's name
  bool IsGameWin = false;
  bool bossSpawned = false;
  bool waittoend = false;  // the end sequence runs
  bool IsCallRespawn = false;  // the revive offer was used in this match

  // ---- read-only properties ----
  // A new draw on every read (see the tables in the .cpp): whether an archer bobs up and down,
  // whether the moving bar is shown. Both grow with the campaign id.
  bool canMovePlayer() const;
  bool canHaveThanhLenXuong() const;
  PlayerController* PController() const;
  // The player archer's gold multiplier (1 + Bonus_Gold / 100); 1 without an archer.
  float BonusGold() const;
  // Template id of the player archer's outfit; 0 without an archer.
  int PlayerOutfit() const;
  // The player's current archer, or null.
  Stickman* PlayerArcher() const;
  // The level's kill target m (the first mission's mAmount); 0 for a level without missions.
  int KillTarget() const;
  // World and level index of the match, from LastPlayedCampaign.
  int WorldIndex() const;
  int LevelIndex() const;
  // Scaled seconds from StartGame to the result screen (so far, while the match runs).
  float MatchSeconds() const;
  // The end sequence has begun (the result is decided; later Endgame calls are ignored).
  bool endStarted() const { return endStarted_; }

  // ---- operations ----
  // The pregame screen's start button: the archers, the bar, state Ingame.
  void StartGame() override;
  // The in-match screen, when the revive video completed: a new archer where the old one fell,
  // with its match counters.
  void RespawnPlayer();
  // Starts the end sequence (WaitThenEnd) unless the revive offer is open or the end has
  // already begun; the outcome is IsGameWin as it stands then. The in-match screen's decline
  // and time-out call it for a loss.
  void Endgame() override;
  // Endgame for a screen button.
  void CallEndgame() { Endgame(); }

  void Awake() override;
  void Start() override;
  // The debug key K: the player's archer dies (a press a frame).
  void Update() override;
  // A scene left during the slow-motion end must not leave the next scene slowed.
  void OnDestroy() override;

 protected:
  void PrepareGame() override;
  void StickmanDie(Stickman* s, Stickman* k, bool headshot) override;

 private:
  void OnStateChange(Gameplay_State state);
  void SpawnPlayer();
  Stickman* SpawnPlayerAt(engine::Vector3 position, bool move);
  void SubscribeScreens(Stickman& archer);
  Stickman* SpawnEnemy(bool boss, int sticklevel, const ArcherLoadout& gear);
  void SpawnNormalEnemy();
  void RemoveFromSticks(Stickman* s);
  engine::Coroutine WaitThenEnd();
  engine::Coroutine cRespawn();
  engine::Coroutine CSpawnEnemy(engine::Ref<Stickman> s);
  bool ReviveOfferOpen() const;

  int pendingSpawns_ = 0;  // CSpawnEnemy routines that reserved an enemy and wait to spawn it
  bool endStarted_ = false;
  bool slowMotion_ = false;
  float startTime_ = -1;
  float endTime_ = -1;
};

}  // namespace game
