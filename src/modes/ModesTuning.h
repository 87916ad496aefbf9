#pragma once
// The match modes' tuning in one place: the pacing of a campaign match (spawns, the revive
// offer, the slow-motion end) and where the player's archer may stand. Changing any of them
// changes the game (and the recorded autoplay fingerprint). The fight's own numbers are in
// duel/DuelTuning.h.
//
// Units: seconds of scaled game time unless said; world units; per cents where said.
#include "engine/core/Math.h"

namespace game {

struct ModesTuning {
  ModesTuning() = delete;

  // ---- the player's spawn box ----
  // The box was laid out on a view of half-width 56.9 and half-height 32 units as 40 by 10;
  // it scales with the view's half size `half` (world units), the same on every screen shape.
  static constexpr float kSpawnBoxX = 40.f, kLayoutHalfWidth = 56.9f;
  static constexpr float kSpawnBoxY = 10.f, kLayoutHalfHeightInverse = 0.03125f;  // 1 / 32
  static constexpr engine::Vector2 PlayerSpawnBox(engine::Vector2 half) {
    return {half.x * kSpawnBoxX / kLayoutHalfWidth, half.y * kSpawnBoxY * kLayoutHalfHeightInverse};
  }

  // ---- campaign pacing ----
  static constexpr float kEnemySpawnDelay = 0.25f;  // from an enemy's death to the next enemy
  static constexpr float kBossSpawnDelay = 1.f;  // from the boss announcement to the boss
  static constexpr float kDeadArcherSeconds = 5.f;  // a dead enemy's ragdoll stays this long
  static constexpr float kReviveOfferDelay = 0.5f;  // from the player's first death to the offer
  // The debug key's damage: more than any archer's health.
  static constexpr float kDebugKillDamage = 100000;

  // ---- the end of a match ----
  // Slow motion: time scale and physics step (1/120 s) until the result shows, then the normal
  // scale and step (1/60 s). The steps are the nearest floats to those fractions.
  static constexpr float kSlowMotionTimeScale = 0.5f;
  static constexpr float kSlowStep = 0.008333334f;
  static constexpr float kNormalStep = 0.016666668f;
  static constexpr float kSlowMotionSeconds = 0.5f;  // before the result mask shows
  static constexpr float kLoseHoldSeconds = 1.5f;  // a lost match holds its lose effect longer

  // ---- campaign results ----
  // A level won before pays this share of its gold (every mission's prize and the total).
  static constexpr float kReplayPayShare = 0.4f;
  static constexpr int kWinEnergy = 2;  // energy given back for a won match
  // A lost match pays a whole number of gold drawn from [kLossGoldMin, the first mission's
  // reward), kLossGoldMin when there is no mission.
  static constexpr int kLossGoldMin = 50;
  // The result video's gold multiplier: a whole number from [kVideoMultipleMin, kVideoMultipleEnd).
  static constexpr int kVideoMultipleMin = 3, kVideoMultipleEnd = 11;
};

}  // namespace game
