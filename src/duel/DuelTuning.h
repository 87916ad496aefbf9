#pragma once
// The fight's tuning in one place: the numbers the duel's rules are built from, so that a
// balance pass reads and changes them here rather than hunting through the code. Changing any
// of them changes the game (and the recorded autoplay fingerprint).
//
// Units: seconds of scaled game time, world units, degrees, per cents where said; factors are
// plain multipliers.
#include "engine/core/Math.h"

namespace game {

struct DuelTuning {
  DuelTuning() = delete;

  // ---- hit pipeline and death ----
  // A computer archer's damage (arrows and other sources alike) is this share of a human's.
  static constexpr float kComputerDamageFactor = 0.7f;
  static constexpr float kCriticalMultiplier = 2.f;
  // A lethal hit deals this many times the victim's maximum health.
  static constexpr float kLethalMaxHealthMultiple = 100.f;
  // Kills inside one streak window that make a streak.
  static constexpr int kStreakKills = 2;
  // The ground platform (with its health bar) stays this long after its archer's death.
  static constexpr float kPlatformLingerSeconds = 2.5f;
  // Death impulse, in multiples of the archer's pullForce x the part's force multiplier: a head
  // comes off with kDecapitationChance per cent and flies at kDecapitationImpulse; a body part
  // flies at a draw between kBodyImpulseMin and kBodyImpulseMax.
  static constexpr float kDecapitationChance = 30.f;
  static constexpr float kDecapitationImpulse = 0.3f;
  static constexpr float kBodyImpulseMin = 1.5f, kBodyImpulseMax = 2.f;

  // ---- shooting ----
  static constexpr int kDrawFrames = 8;  // frames of a computer archer's draw
  static constexpr float kVolleyInterval = 0.1f;  // seconds between the volleys of one shot
  static constexpr float kVolleyDrop = 0.12f;  // each later volley aims this much lower
  static constexpr float kGuideMinDraw = 0.3f;  // draw strength below which no guide shows
  static constexpr float kArrowOutOfViewFactor = 1.5f;  // arrows beyond 1.5 half-views are done

  // ---- skills and effects ----
  // Phase shift: hidden, then moved, then back; the new place lies within this box of the
  // centre (|x| and |y|).
  static constexpr float kShiftOutSeconds = 1.f, kShiftInSeconds = 0.15f;
  static constexpr engine::Vector2 kPhaseShiftBox{40, 10};
  // Arrow rain: arrows, seconds between them, where they start (a multiple of half the view's
  // width, behind the caster's own edge) and how steeply they rise.
  static constexpr int kRainArrows = 25;
  static constexpr float kRainInterval = 0.02f;
  static constexpr float kRainStartX = -1.25f;
  static constexpr float kRainRise = 0.5f;
  static constexpr float kFreezeSeconds = 3.f;
  // Burn and poison: seconds of ticking, seconds between ticks, and how long the effect stays
  // after its last tick.
  static constexpr float kDamageOverTimeSeconds = 4.f;
  static constexpr float kDamageOverTimeTick = 0.2f;
  static constexpr float kDamageOverTimeLinger = 1.f;

  // ---- the computer archer ----
  // Seconds between shot decisions: clamp(kAiSlowestDelay (1 - (Level - kAiDelayLevelOffset) /
  // kAiDelayLevelSpan), kAiFastestDelay, kAiSlowestDelay) x a personal tempo in
  // [kAiTempoMin, kAiTempoMax].
  static constexpr float kAiSlowestDelay = 2.f, kAiFastestDelay = 1.f;
  static constexpr float kAiDelayLevelOffset = 10.f, kAiDelayLevelSpan = 140.f;
  static constexpr float kAiTempoMin = 0.85f, kAiTempoMax = 1.15f;
  // Chance of a close point: clamp(1 - kAiChanceBase^Level, kAiChanceMin, kAiChanceMax).
  static constexpr double kAiChanceBase = 0.999;
  static constexpr float kAiChanceMin = 0.001f, kAiChanceMax = 0.3f;
  // How far above or below the target's spine a close point and a clear miss lie.
  static constexpr float kAiCloseOffsetMax = 6.5f;
  static constexpr float kAiMissOffsetMin = 9.f, kAiMissOffsetMax = 30.f;
  // Elevation bands (degrees) for a target more than kAiHeightBand above, below, or level.
  static constexpr float kAiHeightBand = 5.f;
  static constexpr float kAiUphillMin = 16.f, kAiUphillMax = 17.f;
  static constexpr float kAiDownhillMin = 12.f, kAiDownhillMax = 12.5f;
  static constexpr float kAiLevelMin = 14.f, kAiLevelMax = 14.5f;
  // The distance the elevation bands are tuned for; StickmanAI::fixedXAngle corrects beyond it.
  static constexpr float kAiReferenceDistance = 80.f;
  static constexpr float kAiReleaseDelay = 0.4f;  // seconds from the aim to the release

  // ---- the match base ----
  // A bobbing archer: amplitude (a share of the spawn grid's bestY) and period bounds.
  static constexpr float kBobAmplitudeMin = 0.55f, kBobAmplitudeMax = 0.75f;
  static constexpr float kBobSecondsMin = 1.8f, kBobSecondsMax = 2.4f;
  // The moving bar: amplitude (share of bestY), period, and its spin's period when it spins.
  static constexpr float kBarAmplitudeMin = 0.7f, kBarAmplitudeMax = 0.9f;
  static constexpr float kBarSecondsMin = 1.8f, kBarSecondsMax = 2.4f;
  static constexpr float kBarSpinSecondsMin = 1.f, kBarSpinSecondsMax = 1.5f;
  // Holiday boxes: at most this many a match; the upward impulse is a whole number drawn from
  // [kBoxLiftMin, kBoxLiftEnd), the sideways one a float in [-kBoxSideImpulse, kBoxSideImpulse];
  // a box is shown this long.
  static constexpr int kMaxHollidayBoxes = 10;
  static constexpr int kBoxLiftMin = 10, kBoxLiftEnd = 20;
  static constexpr float kBoxSideImpulse = 15.f;
  static constexpr float kBoxSeconds = 3.f;
  // The health bar under every archer: scale and height above its ground platform.
  static constexpr float kHPBarScale = 3.5f;
  static constexpr float kHPBarHeight = 1.6f;
  // Arrows the scene's pool is made with when the scene gave none.
  static constexpr int kArrowPoolSize = 24;
};

}  // namespace game
