/*
 * Runs one archer through a match: wake-up, equipping, aiming, shooting, being hit, dying and
 * casting skills. EquipPlayer has to come before any fighting, as it fills the maxima, the damage
 * and the merged effect list that the hit and regeneration code reads. Direct hits go through
 * OnHit, reflected and other damage through TakeDamageFromOtherResources; both end a life in
 * DieCommon, which turns the posed body into a ragdoll. The flags `shifting`, `isFreeze` and
 * `shootingarrow`, set and cleared by the coroutines, decide whether Aim and Attack are accepted.
 */
#include "duel/Stickman.h"

#include <string>

#include "duel/Bow.h"
#include "duel/DamageOverTime.h"
#include "duel/DuelLayers.h"
#include "duel/DuelTuning.h"
#include "duel/DuelView.h"
#include "duel/EffectPrefabs.h"
#include "duel/FloatingTextController.h"
#include "duel/FollowTransform.h"
#include "duel/Game.h"
#include "duel/GroundPixel.h"
#include "duel/Jewel.h"
#include "duel/ParticlesController.h"
#include "duel/StickmanAI.h"
#include "duel/StickmanAnim.h"
#include "duel/StickmanPart.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/CameraShake.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenPosition.h"
#include "engine/ui/UITouchArea.h"
#include "profile/GameData.h"
#include "profile/GameUtils.h"
#include "profile/PlayerData.h"
#include "profile/SoundLibrary.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kRed{1, 0.13f, 0.1f, 1};
constexpr engine::Color kGreen{0.2f, 0.9f, 0.25f, 1};
constexpr engine::Color32 kFireOrange{255, 127, 39, 255};

// An archer counts as a computer only while its StickmanAI is enabled; with the component switched
// off, its hits are dealt without the computer damage factor.
bool IsComputer(const Stickman* s) {
  if (!s) return false;
  const StickmanAI* ai = s->gameObject().GetComponent<StickmanAI>();
  return ai && ai->enabled();
}

}  // namespace

// ---- queries ----

Vector3 Stickman::groundPos() const {
  // The platform can be gone before the archer, since DieCommon destroys it on a timer; the body's
  // own position then stands in.
  if (const engine::GameObject* g = groundUnder.get()) return g->transform().position();
  return transform().position();
}

engine::Transform* Stickman::GroundTF() const {
  engine::GameObject* g = groundUnder.get();
  return g ? &g->transform() : nullptr;
}

int Stickman::HoldingWeaponID() const {
  const Bow* b = holdingWeapon.get();
  return b ? b->ID : 0;
}

// Without an animator the sign of the x scale tells the facing, because SetSide writes 1 for the
// left half and -1 for the right.
float Stickman::Side() const {
  const StickmanAnim* a = anima.get();
  return a ? a->Side() : (transform().localScale().x >= 0 ? 1.f : -1.f);
}

// Gives the first match only. The pointer leads into `playerEquipmentEffects`, so do not keep it
// past an EquipPlayer call, which replaces the list.
const Equipment_Effect* Stickman::FindEffect(Equipment_Effect_Type type) const {
  for (const Equipment_Effect& e : playerEquipmentEffects)
    if (e.eType == type) return &e;
  return nullptr;
}

bool Stickman::IsImmunueLethal() const { return FindEffect(Equipment_Effect_Type::Immunue_Lethal) != nullptr; }

float Stickman::GetBonusGoldAmount() const {
  // A multiplier, not an amount: an effect of 25 gives 1.25, no effect gives 1.
  const Equipment_Effect* e = FindEffect(Equipment_Effect_Type::Bonus_Gold);
  return e ? 1.f + static_cast<float>(e->Effect_Amount) / 100.f : 1.f;
}

// ---- wake-up ----

void Stickman::Awake() {
  DuelLayers::Setup(runtime());
  // A living archer is posed, not simulated.
  for (auto& p : parts)
    if (StickmanPart* part = p.get())
      if (auto* rb = part->Rig2D()) rb->SetBodyType(engine::RigidbodyType2D::Kinematic);

  // The platform leaves the body (it must not lean, bob with a ragdoll or mirror) and follows
  // an anchor that stays where it was.
  if (engine::GameObject* ground = groundUnder.get()) {
    // The anchor is a child of the body at the platform's old local position, so the platform
    // still travels with the archer, for instance to the new place after a phase shift.
    engine::GameObject* anchor = runtime().CreateGameObject("GroundAnchor", &transform());
    anchor->transform().SetLocalPosition(ground->transform().localPosition());
    groundAnchor_ = anchor;
    ground->transform().SetParent(nullptr, true);
    auto* follow = ground->GetComponent<FollowTransform>();
    if (!follow) follow = ground->AddComponent<FollowTransform>();
    follow->SetFollow(&anchor->transform(), true, false);
    ground->layer = 0;
    if (auto* box = ground->GetComponent<engine::BoxCollider2D>()) {
      box->SetSize({6.15f, 2.140777f});
      box->SetOffset({0, 0.3296118f});
    }
  }

  // Arms cannot be hit.
  for (engine::HingeJoint2D* j : {RightArm.get(), RightHand.get(), LeftArm.get(), LeftHand.get()})
    if (j)
      if (auto* c = j->gameObject().GetComponent<engine::Collider2D>()) c->SetEnabled(false);

  // The source has no clip of its own: PlayClip hands it one per call, so nothing is to start on
  // waking.
  auto* source = gameObject().AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->volume = 0.5f;
  aSourcePlayer = source;

  // The drawing arm is drawn in front of the bow and the body.
  if (engine::HingeJoint2D* arm = RightArm.get())
    for (engine::Renderer* r : arm->gameObject().GetComponentsInChildren<engine::Renderer>(true))
      r->sortingOrder += 200;
}

void Stickman::OnDestroy() {
  // The platform is not a child: it goes with the archer if the death timer has not taken it.
  if (engine::GameObject* g = groundUnder.get())
    if (!g->destroyRequested()) runtime().Destroy(g);
}

// ---- facing ----

void Stickman::SetSide(Player_Side side) {
  const float sx = side == Player_Side::Left ? 1.f : -1.f;
  // Aim comes here on each call, so the scale is written only when it differs. A body with any
  // other scale is set back to size 1, which is why a display size must be applied after this.
  if (transform().localScale() != Vector3{sx, 1, 1}) transform().SetLocalScale({sx, 1, 1});
  const bool left = side == Player_Side::Left;
  auto limit = [](const engine::Ref<engine::HingeJoint2D>& j, float lo, float hi) {
    if (auto* joint = j.get()) {
      joint->SetUseLimits(true);
      joint->SetLimits({lo, hi});
    }
  };
  // The physics mirrors joint angles with the body, so the right side's ranges are negated.
  limit(RightLeg, left ? 0.f : -90.f, left ? 90.f : 0.f);
  // Negating a range also swaps its ends, so the lower limit stays the smaller one: -90..0 for the
  // left leg facing right becomes 0..90 facing left.
  limit(LeftLeg, left ? -90.f : 0.f, left ? 0.f : 90.f);
  limit(RightKnee, left ? 0.f : -90.f, left ? 90.f : 0.f);
  limit(LeftKnee, left ? 0.f : -90.f, left ? 90.f : 0.f);
  limit(RightHand, left ? -60.f : 0.f, left ? 0.f : 60.f);
  limit(LeftHand, left ? -60.f : 0.f, left ? 0.f : 60.f);
}

// ---- equipment ----

void Stickman::EquipPlayer(Bow* b, Jewel* j) {
  if (engine::GameObject* g = groundUnder.get())
    if (auto* pixel = g->GetComponent<GroundPixel>()) pixel->Set(this);

  holdingWeapon = b;
  if (b) {
    auto* follow = b->gameObject().GetComponent<FollowTransform>();
    if (!follow) follow = b->gameObject().AddComponent<FollowTransform>();
    if (engine::GameObject* hold = weaponHold.get()) {
      follow->SetFollow(&hold->transform(), true, true);
      // Placed now too, so the bow is in the hand before the first physics step.
      b->transform().SetPosition(hold->transform().position());
      b->transform().SetRotation(hold->transform().rotation());
    }
    b->SetWeapon(this);
  }
  usingJewel = j;

  // A missing bow or jewel contributes this empty list here and 0 to each sum below, so either
  // argument may be null.
  static const std::vector<Equipment_Effect> kNone;
  playerEquipmentEffects =
      GameUtils::SumarizeEquipmentEffect(eEffects, b ? b->eEffects : kNone, j ? j->eEffects : kNone);

  const GameData* data = GameData::instance();
  if (!data) engine::Log::Error("Stickman.EquipPlayer: no catalogue; base health and mana are 0");
  // Health is looked up by `Level` and mana by `PlayerLevel`, so both have to be set before
  // equipping.
  const float levelHealth = data ? data->GetPlayerHealth(Level) : 0;
  const float levelMana = data ? data->GetPlayerMana(PlayerLevel) : 0;
  // Current values are set together with the maxima, so equipping also fills health and mana.
  PlayerMaxHealth = PlayerCurrentHealth = levelHealth + Health() + (b ? b->Health() : 0) + (j ? j->Health() : 0);
  PlayerMaxMana = PlayerCurrentMana = levelMana + Mana() + (b ? b->Mana() : 0) + (j ? j->Mana() : 0);
  PlayerDamage = Damage() + (b ? b->Damage() : 0) + (j ? j->Damage() : 0);

  if (const Equipment_Effect* reduce = FindEffect(Equipment_Effect_Type::Mana_Cost_Reduce)) {
    // The cost becomes a per cent of itself, from the whole product c x a.
    const int a = reduce->Effect_Amount;
    // A cost of 50 with a = 80 gives 4000 x 0.01 = 40.
    for (int* cost : {&healthManaCost, &shieldManaCost, &arrowRainManaCost, &flashManaCost})
      *cost = engine::Mathf::RoundToInt(static_cast<float>(*cost * a) * 0.01f);
  }
}

// ---- aiming and shooting ----

void Stickman::Aim(Vector3 direction, float force) {
  // Attack has the same gate. A drag that goes on while the archer is frozen or shifting changes
  // nothing until the flag clears, and then the next call takes effect.
  if (!IsAlive() || shifting || isFreeze || shootingarrow) return;
  // An x of exactly 0, straight up or down, takes the Right branch and so faces left.
  SetSide(direction.x > 0 ? Player_Side::Left : Player_Side::Right);
  if (StickmanAnim* a = anima.get()) a->PlayAim(direction, force);
  // The holder is read after PlayAim so that the string is dragged to the hand's new position
  // rather than its previous one.
  if (Bow* b = holdingWeapon.get()) {
    b->ShowShootLine(force);
    if (engine::HingeJoint2D* hand = RightHand.get())
      if (engine::GameObject* holder = hand->gameObject().FindChild("RightHolder"))
        b->LineDrag(holder->transform().position());
  }
  // Aim is called again and again during one draw; the flag lets the sound play on the first call
  // only. Attack and LowerBow clear it for the next draw.
  if (!aimingYa) {
    PlayClip(SoundLibrary::kBowDraw);
    aimingYa = true;
  }
}

// The force is ignored: PlayAim gets the angle and SlowDraw runs the pull over time, while the
// vector form takes the pull from its force on each call. This form neither turns the body nor
// shows the shoot line.
void Stickman::Aim(float euler, float /*force*/) {
  if (!IsAlive() || shifting || isFreeze || shootingarrow) return;
  if (StickmanAnim* a = anima.get()) a->PlayAim(euler, true, 0);
  if (!aimingYa) {
    PlayClip(SoundLibrary::kBowDraw);
    aimingYa = true;
  }
  StartCoroutine(SlowDraw());
}

engine::Coroutine Stickman::SlowDraw() {
  // The draw goes up in steps of 1 / kDrawFrames and stops one step short of 1: with 20 frames it
  // would run 0, 0.05, ... 0.95.
  for (int i = 0; i < DuelTuning::kDrawFrames; ++i) {
    // A death during the draw lets the remaining passes run through without waiting, so the
    // coroutine ends at once and poses nothing more.
    if (!IsAlive()) continue;
    if (StickmanAnim* a = anima.get())
      a->PlayDrawAnimation(static_cast<float>(i) / static_cast<float>(DuelTuning::kDrawFrames));
    // Waiting one delta time makes a step last about a frame. Bow and hand are looked up only
    // after the wait, because either may have gone in the meantime.
    co_await engine::WaitForSeconds{runtime().time().deltaTime()};
    Bow* b = holdingWeapon.get();
    engine::HingeJoint2D* hand = RightHand.get();
    if (!b || !hand) continue;
    if (engine::GameObject* holder = hand->gameObject().FindChild("RightHolder"))
      b->LineDrag(holder->transform().position());
  }
}

void Stickman::Attack(float multiplier) {
  if (!IsAlive() || shifting || isFreeze || shootingarrow) return;
  // Cleared before the shot, so the next Aim plays the draw sound again and a LowerBow that
  // follows finds no aim to end.
  aimingYa = false;
  StartCoroutine(ShootRoutine(multiplier));
}

// Ends an aim without a shot. It acts only while an aim is under way, so a stray call does not
// restart the idle pose, and unlike Aim it also works while the archer is frozen or shifting.
void Stickman::LowerBow() {
  if (!IsAlive() || shootingarrow || !aimingYa) return;
  aimingYa = false;
  if (Bow* b = holdingWeapon.get()) b->HideShootLines();
  if (StickmanAnim* a = anima.get()) a->PlayIdleAnim({});
}

engine::Coroutine Stickman::ShootRoutine(float multiplier) {
  // Held as a Ref because the bow may be destroyed during the waits of a volley; the loop below
  // gets the pointer anew after each wait.
  engine::Ref<Bow> bowRef = holdingWeapon;
  Bow* bow = bowRef.get();
  if (!bow) co_return;
  // Covers the first shot only. It is cleared before the volley's waits, so the archer can aim
  // again while later arrows are still leaving.
  shootingarrow = true;
  // Both positions are taken before the first shot and reused for the whole volley. By the time
  // the later arrows leave, the body has gone back to idle and the bow no longer points along the
  // aim.
  const Bow::ShootPositions spos = bow->GetCurrenShootPositions();
  const Vector3 bowPos = bow->GetBowPositionWhenShoot();
  ++counters.arrows;
  const engine::Color colour = GameUtils::TeamColor(teamID);
  bow->Shoot(multiplier, colour, {});
  if (StickmanAnim* a = anima.get())
    a->PlayIdleAnim([bowRef] {
      if (Bow* b = bowRef.get()) b->ShowFakeArrowAgain();
    });
  shootingarrow = false;
  const int repeats = bow->repeatArrow;
  // Starts at 1 because the first arrow has gone. A `repeatArrow` of 3 adds two arrows, offset by
  // one and two times kVolleyDrop; a value of 1 or less adds none.
  for (int i = 1; i < repeats; ++i) {
    co_await engine::WaitForSeconds{DuelTuning::kVolleyInterval};
    ++counters.arrows;
    Bow* b = bowRef.get();
    if (!b) co_return;
    b->Shoot(multiplier, colour, {0, DuelTuning::kVolleyDrop * static_cast<float>(i), 0}, spos, bowPos);
    b->ShowFakeArrowAgain();
  }
}

// ---- hits and damage ----

void Stickman::ShowNumber(float damage, engine::Color color, Vector3 position) {
  // Rounded before the test, so a tiny tick of 0.4 or a dodged hit of 0 shows no number.
  const int n = engine::Mathf::RoundToInt(damage);
  if (n < 1) return;
  if (FloatingTextController* texts = FloatingTextController::instance())
    texts->ShowFloatingText(std::to_string(n), color, 1, position);
}

void Stickman::OnHit(StickmanPart* part, float damage, float damageMultipiler, float forceMultiplier, Vector2 direction,
                     bool head, Stickman* attacker, bool fromSkill) {
  // A phase-shifting archer cannot be hit, but TakeDamageFromOtherResources does not look at
  // `shifting` and still hurts it.
  if (!IsAlive() || shifting) return;
  const Vector3 at = part ? part->transform().position() : transform().position();
  Stickman* owner = part && part->MainStick() ? part->MainStick() : this;
  // The order decides the result. Freeze, burn and poison work from the raw damage, then come the
  // attacker's modifiers, then this archer's own, then the computer factor and the part
  // multiplier. A raw 40 from a human without modifiers, against Damage_Reduce 25 on a part that
  // counts double, gives 40 x 0.75 x 2 = 60.
  if (attacker) {
    attacker->AdditionalEffectOnHit(this, damage);
    damage = attacker->DamageModifierOnHit(damage, owner, at);
  }
  damage = DamageModifierOnTake(damage, attacker, at);
  if (IsComputer(attacker)) damage *= DuelTuning::kComputerDamageFactor;
  damage *= damageMultipiler;

  if (attacker) attacker->counters.damage_dealt += damage;
  // Not clamped: health may drop below 0, and the ratio sent to OnHealthChange with it, so
  // listeners have to cope with a negative value.
  PlayerCurrentHealth -= damage;
  // The hit sequence, for whoever compares two runs of one match (a replay against its run).
  runtime().logger().debug("hit: {} {} damage {:.3f} health {:.3f} at frame {}", gameObject().name,
                           part ? part->gameObject().name : std::string("body"), damage, PlayerCurrentHealth,
                           runtime().time().frameCount());
  ShowNumber(damage, head ? kRed : kWhite, at);
  OnHealthChange.Invoke(PlayerCurrentHealth / PlayerMaxHealth);

  // `triggerRevive` stays set, so the effect saves the archer from one deadly hit only. The refill
  // brings health above 0, and the code goes on to the survivor's branch below.
  if (PlayerCurrentHealth <= 0 && !triggerRevive && FindEffect(Equipment_Effect_Type::Immortal)) {
    triggerRevive = true;
    // Full again however far below zero the hit went (a lethal hit is a hundred times the
    // maximum), so the revival never fails to revive.
    PlayerCurrentHealth = 0;
    RegenerateHealth(PlayerMaxHealth, true);
    RestoreMana(PlayerMaxMana, true);
    if (ParticlesController* fx = ParticlesController::instance())
      if (engine::Transform* ground = GroundTF())
        fx->PlayParticleAndFollow(fx->Respawn, ground, ground->position(), false);
  }
  if (PlayerCurrentHealth > 0) {
    if (StickmanAnim* a = anima.get()) a->HitAnim();
    return;
  }

  // Only the kind of kill is counted here; the kill itself and the streak are counted in
  // DieCommon, which the other damage path shares.
  if (attacker) {
    if (head) ++attacker->counters.headshots;
    if (fromSkill) ++attacker->counters.skill_kill;
  }
  // DieCommon has to come before Impulse: it makes the bodies dynamic, and a kinematic body does
  // not react to a force. OnDie follows both, so its listeners find the counters up to date and
  // the ragdoll moving.
  DieCommon(attacker);
  if (part) Impulse(part, direction, forceMultiplier, head, attacker);
  OnDie.Invoke(this, attacker, head);
  PlayClip(SoundLibrary::kArcherDies);
}

// Health loss without a hit: of the equipment effects only the matching resistance counts, not
// Dodge or Damage_Reduce, and a death here brings no impulse and no headshot.
void Stickman::TakeDamageFromOtherResources(float damage, Stickman* attacker, DamageType type) {
  if (!IsAlive()) return;
  int n = engine::Mathf::RoundToInt(damage);
  const Vector3 at = chest ? chest->transform().position() : transform().position();
  switch (type) {
    case DamageType::Poison:
      // Resistances multiply rather than add: two entries of 50 would leave a quarter of the tick,
      // not nothing.
      for (const Equipment_Effect& e : playerEquipmentEffects)
        if (e.eType == Equipment_Effect_Type::Resist_Poison)
          damage *= 1.f - static_cast<float>(e.Effect_Amount) * 0.01f;
      // The number shown is the tick before the resistance.
      ShowNumber(static_cast<float>(n), kGreen, at);
      break;
    case DamageType::Fire:
      for (const Equipment_Effect& e : playerEquipmentEffects)
        if (e.eType == Equipment_Effect_Type::Resist_Fire) damage *= 1.f - static_cast<float>(e.Effect_Amount) * 0.01f;
      // Fire shows the number after the resistance: a tick of 20 against Resist_Fire 50 shows 10.
      n = engine::Mathf::RoundToInt(damage);
      ShowNumber(static_cast<float>(n), kFireOrange, at);
      break;
    case DamageType::Plain: ShowNumber(static_cast<float>(n), kWhite, at); break;
    default: break;
  }
  // Applied after the number was shown, so the figure on screen leaves the computer factor out
  // while health and `damage_dealt` include it.
  if (IsComputer(attacker)) damage *= DuelTuning::kComputerDamageFactor;
  if (attacker) attacker->counters.damage_dealt += damage;
  PlayerCurrentHealth -= damage;
  OnHealthChange.Invoke(PlayerCurrentHealth / PlayerMaxHealth);
  if (PlayerCurrentHealth > 0) return;
  DieCommon(attacker);
  OnDie.Invoke(this, attacker, false);
  PlayClip(SoundLibrary::kArcherDies);
}

void Stickman::ShowWord(const char* word, engine::Color color, Vector3 position) {
  if (FloatingTextController* texts = FloatingTextController::instance())
    texts->ShowFloatingText(word, color, 1, position);
}

// Effects act in list order, each on the damage as the earlier ones left it. Life_Steal behind
// Critical heals from the raised damage, ahead of it from the plain one.
float Stickman::DamageModifierOnHit(float damage, Stickman* victim, Vector3 position) {
  for (const Equipment_Effect& e : playerEquipmentEffects) {
    const float a = static_cast<float>(e.Effect_Amount);
    switch (e.eType) {
      case Equipment_Effect_Type::Life_Steal:
        // An arrow still flying when its shooter died must not bring the ragdoll back.
        if (IsAlive()) RegenerateHealth(damage * a * 0.01f, false);
        break;
      case Equipment_Effect_Type::Mana_Steal:
        // A flat amount per hit, unlike Life_Steal, which is a per cent of the damage.
        if (IsAlive()) RestoreMana(a, false);
        break;
      case Equipment_Effect_Type::Critical:
        if (GameUtils::CanTriggerThis(a)) {
          damage *= DuelTuning::kCriticalMultiplier;
          ShowWord("Critical", kRed, position);
        }
        break;
      case Equipment_Effect_Type::Lethal:
        if (GameUtils::CanTriggerThis(a) && victim && !victim->IsImmunueLethal()) {
          // Replaces the damage instead of scaling it, so a critical rolled earlier in the list is
          // lost, while one later in the list still multiplies the new value.
          damage = victim->PlayerMaxHealth * DuelTuning::kLethalMaxHealthMultiple;
          ShowWord("Lethal", engine::Color::black(), position);
        }
        break;
      default: break;
    }
  }
  return damage;
}

float Stickman::DamageModifierOnTake(float damage, Stickman* attacker, Vector3 position) {
  for (const Equipment_Effect& e : playerEquipmentEffects) {
    const float a = static_cast<float>(e.Effect_Amount);
    switch (e.eType) {
      // Two archers with this effect do not bounce damage back and forth, because
      // TakeDamageFromOtherResources never calls this method.
      case Equipment_Effect_Type::Damage_Attacker:
        // The whole current damage goes back, whatever the amount, before this archer's own
        // share meets the computer factor and the part multiplier.
        if (attacker) attacker->TakeDamageFromOtherResources(damage, this, DamageType::Plain);
        break;
      case Equipment_Effect_Type::Damage_Reduce: damage *= 1.f - a * 0.01f; break;
      case Equipment_Effect_Type::Dodge:
        if (GameUtils::CanTriggerThis(a)) {
          // The loop goes on after a dodge: a Damage_Attacker entry further down sends back 0,
          // while one further up has already sent the damage as it then stood.
          damage *= 0;
          ShowWord("Dodge", kWhite, position);
        }
        break;
      default: break;
    }
  }
  return damage;
}

void Stickman::AdditionalEffectOnHit(Stickman* target, float damage) {
  if (!target) return;
  // `damage` is the raw value of the hit, before criticals or reductions. A Burn of 20 on a hit of
  // 50 hands 20 x 50 x 0.01 = 10 to the effect.
  for (const Equipment_Effect& e : playerEquipmentEffects) {
    const float a = static_cast<float>(e.Effect_Amount);
    switch (e.eType) {
      case Equipment_Effect_Type::Freeze:
        if (GameUtils::CanTriggerThis(a)) target->Freeze();
        break;
      case Equipment_Effect_Type::Burn: Burn(target, a * damage * 0.01f); break;
      case Equipment_Effect_Type::Poison: Poison(target, a * damage * 0.01f); break;
      default: break;
    }
  }
}

void Stickman::Burn(Stickman* target, float damage) { DamageOverTimeOn(target, damage, DamageType::Fire); }

void Stickman::Poison(Stickman* target, float damage) { DamageOverTimeOn(target, damage, DamageType::Poison); }

void Stickman::DamageOverTimeOn(Stickman* target, float damage, DamageType type) {
  ParticlesController* fx = ParticlesController::instance();
  engine::Transform* ground = target ? target->GroundTF() : nullptr;
  // The damage is carried by the effect object, which follows the target's platform. Without the
  // particles controller or a platform there is therefore no burn or poison at all, not just no
  // picture.
  if (!fx || !ground) return;
  engine::GameObject* effect = fx->PlayParticleAndFollow(type == DamageType::Fire ? fx->Fire_Burn : fx->Poison_Toxic,
                                                         ground, ground->position(), false);
  DamageOverTime* ticker = effect ? effect->GetComponent<DamageOverTime>() : nullptr;
  if (!ticker) {
    // A scene that swapped the template for one without a ticker still burns.
    engine::Log::WarnOnce("Stickman.NoTicker", "Stickman: the burn/poison effect has no DamageOverTime; added one");
    if (!effect) return;
    ticker = effect->AddComponent<DamageOverTime>();
  }
  ticker->Set(this, target, damage, type, DuelTuning::kDamageOverTimeSeconds);
}

void Stickman::Freeze() { StartCoroutine(FreezeRoutine()); }

engine::Coroutine Stickman::FreezeRoutine() {
  // Checked before the effect is played, so an immune archer shows no ice either.
  if (FindEffect(Equipment_Effect_Type::Cant_Be_Frozen)) co_return;
  if (ParticlesController* fx = ParticlesController::instance())
    if (engine::Transform* ground = GroundTF())
      fx->PlayParticleAndFollow(fx->Freeze, ground, ground->position() + Vector3{0, 3, 0}, false);
  // The flag bars Aim and Attack; the skills and LowerBow do not look at it.
  isFreeze = true;
  co_await engine::WaitForSeconds{DuelTuning::kFreezeSeconds};
  isFreeze = false;
}

// ---- death ----

void Stickman::DieCommon(Stickman* attacker) {
  if (engine::GameObject* g = groundUnder.get()) runtime().Destroy(g, DuelTuning::kPlatformLingerSeconds);
  if (attacker) {
    ++attacker->counters.kills;
    ++attacker->currentStreakKills;
    // Each kill starts the window afresh; the attacker's FixedUpdate counts it down and zeroes the
    // streak when it runs out.
    attacker->streakTimeLeft = streakTimeMax;
    // Each kill from the threshold on counts: with a threshold of 3, a run of five kills adds
    // three.
    if (attacker->currentStreakKills >= DuelTuning::kStreakKills) ++attacker->counters.streaks;
  }
  // Posing has to stop before the bodies become dynamic, or the animators would overwrite what the
  // physics does with the limbs.
  if (StickmanAnim* a = anima.get()) a->StopAllAnimators();
  Ragdoll();
  if (Bow* b = holdingWeapon.get()) b->ThrowIt();
  if (StickmanAnim* a = anima.get()) a->SetEnabled(false);
}

// Hands the body over to the physics: the parts Awake made kinematic become dynamic, and their
// colliders are switched on whatever state they were in.
void Stickman::Ragdoll() {
  for (auto& p : parts) {
    StickmanPart* part = p.get();
    if (!part) continue;
    if (auto* rb = part->Rig2D()) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    if (auto* c = part->Col2D()) c->SetEnabled(true);
  }
}

// Pushes only the part that was hit; the joints pass the motion on to the rest of the body. `part`
// must not be null, which OnHit checks before calling.
void Stickman::Impulse(StickmanPart* part, Vector2 direction, float forceMultiplier, bool head, Stickman* attacker) {
  engine::Rigidbody2D* rb = part->Rig2D();
  const float p = pullForce, f = forceMultiplier;
  ParticlesController* fx = ParticlesController::instance();
  const Vector3 at = part->transform().position();
  if (head) {
    // The chance is in per cent, drawn from 0 to 100. When the roll fails the head stays on and
    // gets the sideways push below.
    if (engine::Random::Range(0.f, 100.f) < DuelTuning::kDecapitationChance) {
      // Off comes the head: the blood stays on the body it was joined to.
      if (auto* joint = part->gameObject().GetComponent<engine::HingeJoint2D>()) {
        if (fx)
          if (engine::Rigidbody2D* neck = joint->connectedBody())
            fx->PlayParticleAndFollow(fx->Tear_Blood, &neck->transform(), at, false);
        joint->SetEnabled(false);  // gone before the impulse acts
        runtime().Destroy(joint);
      }
      if (rb) rb->AddForce(direction * (p * f * DuelTuning::kDecapitationImpulse), engine::ForceMode2D::Impulse);
    } else if (rb) {
      // Only the x share of the direction is kept, so the head is not lifted: (3, 4) normalises to
      // 0.6 and pushes with 0.6 x p x f.
      rb->AddForce({direction.normalized().x * p * f, 0}, engine::ForceMode2D::Impulse);
    }
    if (attacker)
      if (engine::CameraShake* shake = engine::CameraShake::main())
        shake->Shake(attacker->transform().position() - transform().position());
    if (fx) fx->PlayParticle(fx->Headshot, at + Vector3{0, 2.5f, 0}, 5);
  } else if (rb) {
    // The random factor makes bodies fall differently under equal hits.
    const float r = engine::Random::Range(DuelTuning::kBodyImpulseMin, DuelTuning::kBodyImpulseMax);
    rb->AddForce(direction.normalized() * (p * f * r), engine::ForceMode2D::Impulse);
  }
}

// ---- per step ----

void Stickman::FixedUpdate() {
  if (!IsAlive()) return;
  const float dt = runtime().time().deltaTime();
  // Stops at death with the rest of this method, so it holds the time the archer was alive.
  counters.time += dt;
  // The outer test lets the reset happen once, in the step where the window runs out, and skips it
  // while no streak is running.
  if (streakTimeLeft > 0) {
    streakTimeLeft -= dt;
    if (streakTimeLeft <= 0) currentStreakKills = 0;
  }
  // The amounts are per cent of the maximum per second: a Life_Regen of 2 with 500 maximum health
  // gives 10 a second, or 0.2 in a step of 0.02 s. The checks against the maximum keep a full
  // archer from raising a change event in each step.
  for (const Equipment_Effect& e : playerEquipmentEffects) {
    const float a = static_cast<float>(e.Effect_Amount);
    if (e.eType == Equipment_Effect_Type::Life_Regen && PlayerCurrentHealth < PlayerMaxHealth)
      RegenerateHealth(dt * PlayerMaxHealth * a * 0.01f, false);
    else if (e.eType == Equipment_Effect_Type::Mana_Regen && PlayerCurrentMana < PlayerMaxMana)
      RestoreMana(dt * PlayerMaxMana * a * 0.01f, false);
  }
}

// ---- restores and skills ----

void Stickman::RestoreMana(float amount, bool showEffect) {
  // What exceeds the maximum is lost: 90 of 100 plus 30 gives 100. The event below is raised even
  // when nothing changed.
  PlayerCurrentMana = engine::Mathf::Clamp(PlayerCurrentMana + amount, 0.f, PlayerMaxMana);
  if (showEffect) {
    if (ParticlesController* fx = ParticlesController::instance()) fx->PlayParticle(fx->Mana, groundPos(), 3);
    PlayClip(SoundLibrary::kRestore);
  }
  OnManaChange.Invoke(PlayerCurrentMana / PlayerMaxMana);
}

void Stickman::RegenerateHealth(float amount, bool showEffect) {
  PlayerCurrentHealth = engine::Mathf::Clamp(PlayerCurrentHealth + amount, 0.f, PlayerMaxHealth);
  if (showEffect) {
    if (ParticlesController* fx = ParticlesController::instance()) fx->PlayParticle(fx->Heal, groundPos(), 3);
    PlayClip(SoundLibrary::kRestore);
  }
  OnHealthChange.Invoke(PlayerCurrentHealth / PlayerMaxHealth);
}

// Adding the whole maximum fills the bar from any level, since the clamp cuts off the excess.
void Stickman::ManaUp() { RestoreMana(PlayerMaxMana, true); }

// Mana is a float and the costs whole numbers: exactly the cost is enough.
template <class Effect>
bool Stickman::CastSkill(int cost, Effect&& effect) {
  // With a cost of 30, exactly 30 mana casts and leaves 0; 29.9 is refused with nothing spent and
  // no event raised.
  if (PlayerCurrentMana < static_cast<float>(cost)) return false;
  PlayerCurrentMana -= static_cast<float>(cost);
  // The effect runs between the payment and the event, so listeners are told of the mana as the
  // effect left it.
  effect();
  OnManaChange.Invoke(PlayerCurrentMana / PlayerMaxMana);
  ++counters.skill_use;
  return true;
}

void Stickman::HealUp() {
  // A dead archer's heal would stand the ragdoll up again as a living archer.
  if (!IsAlive()) return;
  // The price is paid even at full health, where the heal adds nothing.
  CastSkill(healthManaCost, [this] { RegenerateHealth(PlayerMaxHealth, true); });
}

void Stickman::ShieldUp() {
  const bool cast = CastSkill(shieldManaCost, [this] {
    engine::GameObject* sp = spine.get();
    // The shield hangs on the spine's parent, or on the body when there is none. ShieldCount looks
    // in the same place, so change the two together.
    engine::Transform* holder = sp && sp->transform().parent() ? sp->transform().parent() : &transform();
    if (ParticlesController* fx = ParticlesController::instance())
      fx->PlayParticleAndFollow(fx->Shield, holder, holder->position(), false);
  });
  // Played only for a paid cast; a refused one is silent.
  if (cast) PlayClip(SoundLibrary::kShieldUp);
}

int Stickman::ShieldCount() const {
  const engine::GameObject* sp = spine.get();
  const engine::Transform* holder = sp && sp->transform().parent() ? sp->transform().parent() : &transform();
  // A shield is recognised by its collider child, which needs both the name and the tag; one
  // already due for destruction no longer counts.
  int n = 0;
  for (const engine::Transform* child : holder->children())
    // A shield hidden by a phase shift still stands.
    if (!child->gameObject().destroyRequested())
      if (const engine::GameObject* c = child->gameObject().FindChild(EffectPrefabs::kShieldColliderName))
        if (c->CompareTag("Shield")) ++n;
  return n;
}

void Stickman::ArrowShower() {
  // Asked before CastSkill, so a cast during a running rain costs no mana.
  if (raining) return;
  // The routine sets `raining` at once, before a second cast in the same frame can look.
  CastSkill(arrowRainManaCost, [this] { StartCoroutine(RainRoutine()); });
}

engine::Coroutine Stickman::RainRoutine() {
  raining = true;
  const engine::Color colour = GameUtils::TeamColor(teamID);
  // Mirrors the starting x for the two teams, so their rains start from opposite sides.
  const float t = teamID == 0 ? 1.f : -1.f;
  for (int i = 0; i < DuelTuning::kRainArrows; ++i) {
    // The bow is looked up for each arrow; without one the pass only waits, and the rain still
    // ends on time.
    if (Bow* b = holdingWeapon.get()) {
      const engine::Vector2 half = ScreenWorldSize();
      const Vector3 c = chest ? chest->transform().position() : transform().position();
      // Spreads the starting heights over half a view above and below the chest, read anew for
      // each arrow so the rain follows a moving archer. With half.y 10 and r -0.5 an arrow starts
      // 5 units below the chest.
      const float r = engine::Random::Range(-1.f, 1.f);
      b->ShootArrowFromPosition({half.x * t * DuelTuning::kRainStartX, c.y + half.y * r, c.z},
                                {engine::Mathf::Sign(Side()), DuelTuning::kRainRise, 0}, colour);
    }
    co_await engine::WaitForSeconds{DuelTuning::kRainInterval};
  }
  raining = false;
}

void Stickman::Flash() {
  CastSkill(flashManaCost, [this] { StartCoroutine(PhaseShiftRoutine()); });
}

engine::Coroutine Stickman::PhaseShiftRoutine() {
  // Set before anything else, so that from here to the end OnHit ignores hits and Aim and Attack
  // are refused.
  shifting = true;
  // Without a match to ask for a free point, the archer reappears where it stood.
  Vector3 target = transform().position();
  if (Game* match = runtime().FindObjectOfType<Game>())
    target = match->GetSpawnPosition(teamID == 0, DuelTuning::kPhaseShiftBox);
  ParticlesController* fx = ParticlesController::instance();
  // Evaluated at each call, so the second flash plays at the new place and not where the archer
  // left.
  auto spinePos = [this] { return spine ? spine->transform().position() : transform().position(); };
  if (fx) fx->PlayParticle(fx->Flash_Out, spinePos(), 5);
  // Body, bow, guides and shields vanish with the direct children; the platform is not one and
  // stays with its health bar.
  for (engine::Transform* child : transform().children()) child->gameObject().SetActive(false);
  // These are the colliders on the body object itself; those on the children went with their
  // objects just above.
  for (const auto& c : gameObject().components())
    if (auto* col = dynamic_cast<engine::Collider2D*>(c.get())) col->SetEnabled(false);
  PlayClip(SoundLibrary::kPhaseShiftOut);
  co_await engine::WaitForSeconds{DuelTuning::kShiftOutSeconds};

  transform().SetPosition(target);
  // A bobbing archer bobs about its new place, not back at the old one.
  if (auto* bob = gameObject().GetComponent<engine::TweenPosition>()) {
    bob->from.x = target.x;
    bob->to.x = target.x;
  }
  // The archer is already at its new place but stays hidden for this second wait.
  co_await engine::WaitForSeconds{DuelTuning::kShiftInSeconds};

  PlayClip(SoundLibrary::kPhaseShiftIn);
  if (fx) fx->PlayParticle(fx->Flash_In, spinePos(), 5);
  for (engine::Transform* child : transform().children()) child->gameObject().SetActive(true);
  // From now on arms and hands can be hit too. The bow and its nocked arrows keep their
  // colliders off: they only collide once thrown.
  const engine::Transform* bowTf = holdingWeapon ? &holdingWeapon->transform() : nullptr;
  for (engine::Collider2D* col : gameObject().GetComponentsInChildren<engine::Collider2D>(true))
    if (!bowTf || !col->transform().IsChildOf(bowTf)) col->SetEnabled(true);
  // Cleared last, so hits count again only once the body is shown and its colliders are on.
  shifting = false;
}

// ---- menu display and sound ----

void Stickman::SetDummyMode() {
  // Reaches only the renderers that are under the body now, so bow and jewel have to be attached
  // before this is called.
  std::vector<engine::Renderer*> renderers;
  gameObject().GetComponentsInChildren<engine::Renderer>(renderers, true);
  for (engine::Renderer* r : renderers) {
    const bool particles = dynamic_cast<engine::ParticleSystem*>(r) != nullptr;
    r->SetSortingLayerName("UpOfUp");
    // Added rather than set, so the pieces of the figure keep their order among themselves: a
    // sprite at 3 goes to 53, a particle system at 3 to 104. A second call would add the offset
    // again.
    r->sortingOrder += particles ? 101 : 50;
    r->gameObject().layer = DuelLayers::kDummy;
  }
  // A display figure takes no touches, so these areas must not catch taps meant for the screen
  // around it.
  for (engine::UITouchArea* area : gameObject().GetComponentsInChildren<engine::UITouchArea>(true))
    area->SetEnabled(false);
  // The platform left the body in Awake, so hiding or moving the figure does not reach it and it
  // is switched off by itself.
  if (engine::GameObject* g = groundUnder.get()) g->SetActive(false);
  if (Bow* b = holdingWeapon.get()) b->FixString();
}

void Stickman::PlayShowAudio() { PlayClip(SoundLibrary::kArcherEnters); }

void Stickman::PlayClip(int slot) {
  // The sound setting silences every effect, the archers' as well as the arrows'.
  if (PlayerData::Sound() != 1) return;
  engine::AudioSource* source = aSourcePlayer.get();
  if (!source || !source->isActiveAndEnabled()) return;
  const auto& clips = runtime().Service<SoundLibrary>().EffectClips();
  // A slot outside the clip list is silently skipped, so a shorter library only loses sounds.
  if (slot < 0 || slot >= static_cast<int>(clips.size())) return;
  source->PlayOneShot(clips[static_cast<std::size_t>(slot)], 1);
}

}  // namespace game
