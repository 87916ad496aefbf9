#pragma once
// One archer in the arena: a jointed stick figure on a small ground platform, holding a bow
// and wearing a jewel, with health and mana, hit rules, death as a ragdoll and the counters
// the modes and daily missions read. The archer template is the outfit (Equipment fields).
//
// Lifetime: built by Game::SpawnStickman (or a test) from the archer prefab; wakes at once
// (parts kinematic, platform detached), is equipped, then lives until its health first
// reaches 0 without a revival. The modes destroy dead archers; the platform goes 2.5 s after
// the death (or with the archer, whichever is first).
//
// Units: health, mana and damage in hit points; times in seconds of scaled game time;
// positions in world units; angles in degrees.
#include <functional>
#include <string>
#include <vector>

#include "duel/DamageType.h"
#include "duel/MatchCounters.h"
#include "duel/Player_Side.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "profile/Equipment.h"
#include "profile/Equipment_Effect.h"

namespace engine {
class AudioSource;
class HingeJoint2D;
}  // namespace engine

namespace game {

class Bow;
class Jewel;
class StickmanPart;
class StickmanAnim;

class Stickman : public engine::Component, public Equipment {
 public:
  // ---- vital values and stats ----
  float PlayerCurrentHealth = 100, PlayerMaxHealth = 100;
  float PlayerCurrentMana = 100, PlayerMaxMana = 100;
  int PlayerLevel = 0;  // the player level it was spawned with
  float PlayerDamage = 0;  // damage carried by each arrow it shoots

  // ---- body (prefab references) ----
  std::vector<engine::Ref<StickmanPart>> parts;
  engine::Ref<StickmanAnim> anima;
  engine::Ref<engine::GameObject> weaponHold;  // the point the bow follows (bow hand)
  engine::Ref<engine::GameObject> chest, spine;
  engine::Ref<engine::HingeJoint2D> RightKnee, LeftKnee, RightHand, LeftHand, RightLeg, LeftLeg, RightArm, LeftArm;
  float pullForce = 200;  // base of the death impulse, N·s
  engine::Ref<engine::GameObject> groundUnder;  // the ground platform

  // ---- team and status ----
  int teamID = 0;  // 0 the player's team (blue), anything else the enemies (red)
  bool isFreeze = false;
  bool triggerRevive = false;
  bool shifting = false;
  bool shootingarrow = false;
  bool aimingYa = false;
  bool raining = false;

  // ---- skill costs (mana points) ----
  int healthManaCost = 0, shieldManaCost = 0, arrowRainManaCost = 0, flashManaCost = 0;

  // ---- kill streak ----
  float streakTimeLeft = 0;
  float streakTimeMax = 3;
  int currentStreakKills = 0;

  // ---- equipment ----
  engine::Ref<Bow> holdingWeapon;
  engine::Ref<Jewel> usingJewel;
  std::vector<Equipment_Effect> playerEquipmentEffects;  // merged, one entry per kind

  engine::Ref<engine::AudioSource> aSourcePlayer;

  // ---- counters (read by the modes and daily missions) ----
  MatchCounters counters;

  // ---- events ----
  engine::Event<Stickman*, Stickman*, bool> OnDie;  // (victim, killer or null, head shot)
  engine::Event<float> OnHealthChange;  // current / maximum health
  engine::Event<float> OnManaChange;  // current / maximum mana

  // ---- queries ----
  bool IsAlive() const { return PlayerCurrentHealth > 0; }
  float GetPlayerMaxHP() const { return PlayerMaxHealth; }
  engine::Vector3 groundPos() const;
  engine::Transform* GroundTF() const;
  int HoldingWeaponID() const;
  // +1 facing right (left half), -1 facing left.
  float Side() const;
  bool IsImmunueLethal() const;
  float GetBonusGoldAmount() const;
  // The merged effect of that kind, or null.
  const Equipment_Effect* FindEffect(Equipment_Effect_Type type) const;

  // ---- commands ----
  // Facing and the ragdoll's leg and elbow limits.
  void SetSide(Player_Side side);
  // Takes the bow and jewel (already made children of this archer): stats, effects, costs.
  void EquipPlayer(Bow* b, Jewel* j);
  // Human aim: direction from the finger back to the press point, draw strength 0..1.
  void Aim(engine::Vector3 direction, float force);
  // Computer aim: an aim angle in degrees (positive upwards on either side); force unused.
  void Aim(float euler, float force);
  // Starts a shot with draw strength `multiplier` (0..1).
  void Attack(float multiplier);
  // A human aim given up without a shot (the finger was taken away): the guides go and the
  // archer stands at ease again. Nothing while a shot is under way.
  void LowerBow();

  // An arrow hit on `part` (see StickmanPart::TakeDamage).
  void OnHit(StickmanPart* part, float damage, float damageMultipiler, float forceMultiplier, engine::Vector2 direction,
             bool head, Stickman* attacker, bool fromSkill);
  // Damage that is not an arrow hit: plain (reflected), fire or poison.
  void TakeDamageFromOtherResources(float damage, Stickman* attacker, DamageType type);

  // Effect stages of an arrow hit, in the pipeline's order. Each visits the merged effect
  // list in its order, every effect acting on the damage as it is at its turn, and returns the
  // damage to go on with. `position` is the hit part's (where the words "Critical", "Lethal",
  // "Dodge" show).
  //   OnHit (on the attacker): Life_Steal, Mana_Steal, Critical, Lethal.
  //   OnTake (on the victim): Damage_Attacker (reflects the whole current damage), Damage_Reduce,
  //   Dodge.
  //   AdditionalEffectOnHit (on the attacker, with the raw arrow damage): Freeze, Burn, Poison.
  float DamageModifierOnHit(float damage, Stickman* victim, engine::Vector3 position);
  float DamageModifierOnTake(float damage, Stickman* attacker, engine::Vector3 position);
  void AdditionalEffectOnHit(Stickman* target, float damage);
  // A burn (poisoning) of `target` by this archer: a ticker dealing `damage` per second for 4 s
  // on its ground platform. Every call stacks another one.
  void Burn(Stickman* target, float damage);
  void Poison(Stickman* target, float damage);
  // Freezes this archer for 3 s (no aiming, no shooting) unless it has Cant_Be_Frozen. The
  // first freeze to end unfreezes it.
  void Freeze();

  // Skills, cast only with mana >= their cost (then spent): a full heal; a shield on the upper
  // body that stops one enemy arrow; a rain of arrows from behind the own edge of the view
  // (refused while one runs); a phase shift to a free spot of the own half (hidden and
  // untouchable meanwhile). Each raises OnManaChange and counts a skill use. Their numbers are
  // in DuelTuning.
  void HealUp();
  void ShieldUp();
  void ArrowShower();
  void Flash();
  // The mana potion's refill: mana full, with its effect. Costs nothing, not a skill.
  void ManaUp();
  // Shields standing on this archer now.
  int ShieldCount() const;

  // Turns the archer into a menu display.
  void SetDummyMode();
  void PlayShowAudio();
  // Plays effect slot `slot` of the catalogue's sound list through aSourcePlayer.
  void PlayClip(int slot);

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  // The cast every skill shares: with mana >= `cost` the cost is spent, `effect` runs, then
  // OnManaChange is raised and the use counted. False (nothing spent) with too little mana.
  template <class Effect>
  bool CastSkill(int cost, Effect&& effect);
  void RestoreMana(float amount, bool showEffect);
  void RegenerateHealth(float amount, bool showEffect);
  void ShowNumber(float damage, engine::Color color, engine::Vector3 position);
  // Shared steps of both deaths: platform, kill counters, freeze, ragdoll, bow, animation.
  void DieCommon(Stickman* attacker);
  void Ragdoll();
  void Impulse(StickmanPart* part, engine::Vector2 direction, float forceMultiplier, bool head, Stickman* attacker);
  engine::Coroutine ShootRoutine(float multiplier);
  engine::Coroutine SlowDraw();
  engine::Coroutine FreezeRoutine();
  engine::Coroutine RainRoutine();
  engine::Coroutine PhaseShiftRoutine();
  void DamageOverTimeOn(Stickman* target, float damage, DamageType type);
  void ShowWord(const char* word, engine::Color color, engine::Vector3 position);
  engine::Ref<engine::GameObject> groundAnchor_;
};

}  // namespace game
