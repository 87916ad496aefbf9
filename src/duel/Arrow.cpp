/*
 * Carries one arrow from bow to impact and back to its pool. OnSpawned undoes what the last flight
 * left behind and must come before Shoot, because it clears damage, shooter and fromSkill. In
 * flight, FixedUpdate keeps the tip's place in lastTip_, from which Stick works out where the
 * arrow entered what it hit. OnTriggerEnter2D decides whether a contact sticks, breaks a shield or
 * is ignored, and `flying` keeps a stopped arrow from hurting a second body part.
 */
#include "duel/Arrow.h"

#include <cmath>

#include "duel/ArrowRenderer.h"
#include "duel/DuelTuning.h"
#include "duel/DuelView.h"
#include "duel/FloatingTextController.h"
#include "duel/ParticlesController.h"
#include "duel/Stickman.h"
#include "duel/StickmanPart.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "profile/PlayerData.h"
#include "profile/SoundLibrary.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {

// Makes `child` a child of `parent` with the same picture on screen, a mirrored parent
// included (the plain rotation-sum rule would turn a stuck arrow's angle around).
void AttachKeepingPicture(engine::Transform& child, engine::Transform& parent) {
  // Read before SetParent, which changes what the child's matrix is built from.
  const engine::Matrix2D world = child.localToWorld();
  const float z = child.position().z;
  child.SetParent(&parent, false);
  const engine::Matrix2D local = parent.worldToLocal() * world;
  // The angle and sy come from the y axis, so a mirror ends up in the sign of sx. An arrow at 30
  // degrees under a parent mirrored in x has the local axes (-0.87, 0.5) and (0.5, 0.87): the
  // angle comes out as -30, sx as -1 and sy as 1.
  const float sy = std::sqrt(local.c * local.c + local.d * local.d);
  const float angle = std::atan2(-local.c, local.d);
  const float sx = local.a * std::cos(angle) + local.b * std::sin(angle);
  child.SetLocalScale({sx, sy, 1});
  child.SetLocalRotation(angle * engine::Mathf::Rad2Deg);
  child.SetLocalPosition({local.tx, local.ty, z - parent.position().z});
}

}  // namespace

bool Arrow::OutOfBox(Vector3 p, Vector2 half) {
  // The box is centred on the world origin. With a factor of 1.5 and a half view of 10 by 6, an
  // arrow is out beyond 15 to either side or below -9.
  constexpr float k = DuelTuning::kArrowOutOfViewFactor;
  return std::fabs(p.x) > k * half.x || p.y < -k * half.y;
}

void Arrow::Awake() {
  // Pools build their instances as their children; an arrow made on its own has none.
  if (engine::Transform* parent = transform().parent()) pool_ = parent->gameObject().GetComponent<engine::ObjectPool>();
  hits_.reserve(8);
}

// Stick leaves the body disabled and kinematic and the box off, so a reused arrow could not fly or
// hit without this. skinId_ is kept, which lets SetArrowSkin see that the effect is already set
// up.
void Arrow::OnSpawned() {
  aliveTime = 0;
  flying = false;
  fromSkill = false;
  damage = 0;
  shooter = nullptr;
  if (auto* b = body.get()) {
    b->SetEnabled(true);
    b->SetBodyType(engine::RigidbodyType2D::Dynamic);
    b->SetVelocity({0, 0});
    b->SetAngularVelocity(0);
  }
  if (auto* box = hitBox.get()) box->SetEnabled(true);
  if (auto* t = trailDefault.get())
    if (auto* trail = t->GetComponent<engine::TrailRenderer>()) {
      trail->SetEnabled(true);
      trail->Clear();
    }
  if (auto* fx = effect.get()) fx->Clear();
  lastTip_ = transform().position();
}

void Arrow::SetArrowSkin(int id) {
  const ArrowSkinTable* table = skinTable.get();
  ArrowSkinPixel skin;
  // With no table or an id outside it, the default colours stay, and the same test below falls
  // back to the plain trail.
  if (table && id >= 0 && id < static_cast<int>(table->skins.size())) skin = table->skins[static_cast<std::size_t>(id)];
  if (ArrowRenderer* r = look.get()) r->skin = skin;

  const engine::ParticleSystemConfig* config = nullptr;
  if (table && id >= 0 && id < static_cast<int>(table->effects.size()) && table->effects[static_cast<std::size_t>(id)])
    config = &*table->effects[static_cast<std::size_t>(id)];
  engine::ParticleSystem* fx = effect.get();
  if (config && fx) {
    if (auto* t = trailDefault.get()) t->SetActive(false);
    fx->gameObject().SetActive(true);
    // An arrow reused with the same bow id keeps its config. This relies on the table's effect for
    // an id staying the same.
    if (skinId_ != id) fx->SetConfig(*config);
    fx->Play();
  } else {
    if (auto* t = trailDefault.get()) t->SetActive(true);
    if (fx) fx->gameObject().SetActive(false);
  }
  skinId_ = id;
  // Sticking rewrites the local scale to suit the new parent, so the size is set afresh.
  transform().SetLocalScale({1.05f, 1.05f, 1.05f});
}

void Arrow::Shoot(Vector3 position, Vector3 direction, float maxVelocity, float multiplier, float arrowDamage,
                  engine::Color colour, Stickman* by) {
  shooter = by;
  // Team and side are copied so that a contact can still be judged once the shooter is gone. No
  // shooter counts as team 0, side 1.
  shooterTeam_ = by ? by->teamID : 0;
  shooterSide_ = by ? by->Side() : 1;
  if (auto* t = trailDefault.get())
    if (auto* trail = t->GetComponent<engine::TrailRenderer>()) {
      trail->startColor = {colour.r, colour.g, colour.b, 0.85f};
      trail->endColor = {colour.r, colour.g, colour.b, 0.2f};
    }
  damage = arrowDamage;
  halfView_ = ScreenWorldSize();  // the view of the flight's start; a flight lasts seconds
  const Vector3 dir = direction.normalized();
  transform().SetPosition(position);
  transform().SetRight(dir);
  if (auto* b = body.get()) {
    b->SetBodyType(engine::RigidbodyType2D::Dynamic);
    b->SetVelocity(Vector2(dir) * (maxVelocity * multiplier));
  }
  // The arrow has just jumped to the bow; older trail points would be joined to it by a streak.
  if (auto* t = trailDefault.get())
    if (auto* trail = t->GetComponent<engine::TrailRenderer>()) trail->Clear();
  flying = true;
  lastTip_ = position;
  PlaySound(SoundLibrary::kArrowShot);
}

void Arrow::PlaySound(int clip) {
  if (PlayerData::Sound() != 1) return;
  engine::AudioSource* s = source.get();
  if (!s || !s->isActiveAndEnabled()) return;
  const auto& clips = runtime().Service<SoundLibrary>().EffectClips();
  if (clip >= 0 && clip < static_cast<int>(clips.size())) s->PlayOneShot(clips[static_cast<std::size_t>(clip)], 0.75f);
}

void Arrow::FixedUpdate() {
  aliveTime += runtime().time().deltaTime();
  if (!flying) return;
  engine::Rigidbody2D* b = body.get();
  if (!b) return;
  // The body turns along its flight by itself (Rigidbody2D::SetAlignWithFlight).
  const Vector2 at = b->position();
  if (aliveTime > kOutOfBoxGrace && OutOfBox(at, halfView_)) {
    Release(0);
    return;
  }
  // Taken before the physics step moves the body, so it marks the start of the path Stick traces.
  lastTip_ = {at.x, at.y, 0};
}

void Arrow::Release(float delay) {
  if (auto* pool = pool_.get()) {
    pool->Despawn(&gameObject(), delay);
    return;
  }
  runtime().Destroy(&gameObject(), delay);
}

void Arrow::Stick(engine::Collider2D& other) {
  // The hit is heard after the step, when the arrow has flown on by up to a step's travel:
  // it goes back to where it entered, a little deep.
  const Vector3 now = transform().position();
  Vector2 travel = Vector2(now) - Vector2(lastTip_);
  Vector2 dir = travel.normalized();
  if (dir.x == 0 && dir.y == 0) dir = transform().right();
  // The ray starts 0.5 behind the last tip and ends 1 beyond the present one. For a move from x =
  // 0 to 2 it covers -0.5 to 3; an entry at 1.2 puts the tip at 1.75. If the ray misses this
  // collider, the arrow stays where it is.
  const Vector2 from = Vector2(lastTip_) - dir * 0.5f;
  const float reach = travel.magnitude() + 1.5f;
  Vector3 tip = now;
  runtime().physics().RaycastAll(from, dir, reach, 1u << other.gameObject().layer, hits_);
  for (const engine::RaycastHit2D& h : hits_)
    if (h.collider == &other) {
      const Vector2 t = h.point + dir * kPenetration;
      tip = {t.x, t.y, now.z};
      break;
    }
  flying = false;
  if (engine::Rigidbody2D* b = body.get()) {
    b->SetVelocity({0, 0});
    b->SetAngularVelocity(0);
    b->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // A stuck arrow only rides along with what it hit: with its collider off, its kinematic
    // body would do nothing but be moved to its transform every step, so it leaves the world
    // until the arrow flies again.
    b->SetEnabled(false);
  }
  if (auto* box = hitBox.get()) box->SetEnabled(false);
  // The place must be set first, since attaching preserves whatever the world transform is at that
  // moment.
  transform().SetPosition(tip);
  AttachKeepingPicture(transform(), other.gameObject().transform());
}

void Arrow::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!isActiveAndEnabled()) return;
  engine::GameObject& o = other.gameObject();
  auto trailOff = [this] {
    if (auto* t = trailDefault.get())
      if (auto* trail = t->GetComponent<engine::TrailRenderer>()) trail->SetEnabled(false);
  };
  if (StickmanPart* part = o.GetComponent<StickmanPart>(); part && flying) {
    Stickman* victim = part->MainStick();
    const int team = shooter ? shooter->teamID : shooterTeam_;
    if (victim && victim->teamID == team) return;  // a teammate: it flies on
    const Vector3 partPos = part->transform().position();
    Stick(other);
    const bool head = part->TakeDamage(damage, transform().right(), shooter.get(), fromSkill);
    PlaySound(head ? SoundLibrary::kHitHead : SoundLibrary::kHitBody);
    trailOff();
    if (ParticlesController* fx = ParticlesController::instance()) fx->PlayParticle(fx->Hit_Blood, partPos, 8);
    Release(kStickSeconds);
    return;
  }
  if (o.CompareTag("Ground")) {
    Stick(other);
    trailOff();
    Release(kStickSeconds);
    PlaySound(SoundLibrary::kHitGround);
    return;
  }
  if (o.CompareTag("Shield")) {
    // For side 1, a shield at x = -4 gives a negative product and the arrow flies on, while one at
    // x = 6 stops it.
    const float side = shooter ? shooter->Side() : shooterSide_;
    // Only a shield on the half the shooter faces stops its arrows.
    if (engine::Mathf::Sign(side * o.transform().position().x) < 0) return;
    const Vector3 at = transform().position();
    if (ParticlesController* fx = ParticlesController::instance()) fx->PlayParticle(fx->Shield_Break, at, 5);
    if (FloatingTextController* texts = FloatingTextController::instance())
      texts->ShowFloatingText("Blocked", engine::Color::white(), 1, at);
    flying = false;
    if (auto* box = hitBox.get()) box->SetEnabled(false);
    Release(0);
    engine::Transform* shieldRoot = o.transform().parent();
    // One blocked arrow uses up the shield: its parent object goes, or the collider's own object
    // if it has no parent.
    runtime().Destroy(shieldRoot ? &shieldRoot->gameObject() : &o);
  }
}

}  // namespace game
