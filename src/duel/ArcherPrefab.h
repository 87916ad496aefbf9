#pragma once
// The archer prefab, built in code from an outfit template: one figure for every outfit,
// dressed in the outfit's look. Facing right; Stickman::SetSide mirrors it.
//
// Bones (each bone object pivots at its own origin; limbs hang along their local -y, so a
// local rotation of 0 is a straight limb and the joint angles read as the ragdoll's table):
//
//   root (Stickman, StickmanAnim, StickmanAI disabled) at the pelvis
//   ├ Spine ── Chest ─┬ Head                      torso parts, the head part
//   │                 ├ LeftArm ── LeftHand ── weaponHold        the bow arm (behind)
//   │                 └ RightArm ── RightHand ── RightHolder     the drawing arm (in front)
//   ├ RightLeg ── RightKnee, LeftLeg ── LeftKnee                 thighs and shins
//   └ Ground                                      the platform under the feet (detached at wake)
//
// About 11 units from the soles to the top of the head, 6 wide on its platform. Per-part
// damage multipliers: head 2.0 (a head part), torso 1.0, thighs 0.8, shins and arms 0.6.
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "profile/OutfitTemplate.h"

namespace game {

class ArcherPrefab {
 public:
  // Sizes, world units.
  static constexpr float kThigh = 2.4f, kShin = 2.4f, kSpine = 1.9f, kChest = 1.8f;
  static constexpr float kHeadRadius = 1.05f, kHeadCenter = 1.45f;  // above the neck's base
  static constexpr float kUpperArm = 1.75f, kForearm = 1.75f;
  static constexpr float kShoulderY = 1.55f;  // on the chest
  static constexpr float kGroundY = -6.35f;  // the platform's origin below the pelvis
  // Where the drawing hand is at rest on the string and at full draw, along the bow's axis,
  // in units behind the grip.
  static constexpr float kRestDraw = 0.55f, kFullDraw = 3.33f;

  // `blue`: the team colour of the sash (blue for the player's side, red otherwise).
  static engine::Prefab Build(const OutfitTemplate& outfit, bool blue = true);

  // Poses, degrees of local rotation (see the bone comment above). The draw is keyed at five
  // evenly spaced draw strengths from 0 to 1.
  struct ArmPose {
    float upper, fore;
  };
  static ArmPose BowArmAim() { return {98, -6}; }
  static ArmPose DrawArm(float draw);  // by two-bone reach from the shoulder
  static ArmPose BowArmIdle() { return {62, -10}; }
  static ArmPose DrawArmIdle() { return {-8, -18}; }
};

}  // namespace game
