/*
 * Takes a bow from the archer's hand to the ground. SetWeapon arms it for a holder, LineDrag and
 * ShowShootLine follow the draw, a shot resets the string and launches pooled arrows, and ThrowIt
 * turns the bow into a loose physics object. Slot i ties together shoot position i, fake arrow i
 * and guide i, so those lists must keep the same order. LateUpdate redraws the string from its
 * three points, so LineDrag and ResetString only have to move the middle one.
 */
#include "duel/Bow.h"

#include "duel/Arrow.h"
#include "duel/DuelLayers.h"
#include "duel/DuelTuning.h"
#include "duel/FollowTransform.h"
#include "duel/GuideLineDrawer.h"
#include "duel/Stickman.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "profile/GameUtils.h"

namespace game {

using engine::Vector3;

// Slots below numArrow are switched on and spares off, so a one-arrow bow built with three slots
// shows one fake arrow. Colliders stay off while the bow is held, until ThrowIt turns them on. A
// null holder is accepted and leaves the string black.
void Bow::SetWeapon(Stickman* newHolder) {
  for (std::size_t i = 0; i < shootPositions.size(); ++i) {
    const bool used = static_cast<int>(i) < numArrow;
    if (auto* sp = shootPositions[i].get()) sp->SetActive(used);
    if (i < fakeArrow.size())
      if (auto* fake = fakeArrow[i].get()) {
        fake->SetActive(used);
        if (auto* c = fake->GetComponent<engine::Collider2D>()) c->SetEnabled(false);
      }
  }
  if (auto* c = gameObject().GetComponent<engine::Collider2D>()) c->SetEnabled(false);
  holder = newHolder;
  if (engine::LineRenderer* s = bowString.get()) {
    engine::Color ends = engine::Color::black();
    // Only a bow with ID 0 takes team colours: team 0 gets the blue stave, any other team the red
    // one.
    if (ID == 0 && newHolder) {
      ends = GameUtils::TeamColor(newHolder->teamID);
      if (engine::LineRenderer* stave = bowSprite.get()) stave->color = newHolder->teamID != 0 ? bowRed : bowBlue;
    }
    s->startColor = s->endColor = ends;
  }
}

Bow::ShootPositions Bow::GetCurrenShootPositions() const {
  ShootPositions out;
  for (const auto& sp : shootPositions) {
    if (out.count >= kMaxShootPositions) break;
    // An empty slot falls back to the bow's own position instead of being skipped, so index i
    // still means arrow i.
    Vector3 p = sp ? sp->transform().position() : transform().position();
    p.z = 0;
    out.p[static_cast<std::size_t>(out.count++)] = p;
  }
  return out;
}

Vector3 Bow::GetBowPositionWhenShoot() const {
  Vector3 p = transform().position();
  p.z = 0;
  return p;
}

void Bow::LineDrag(Vector3 position) {
  engine::GameObject* mid = stringMidPos.get();
  if (!mid) return;
  engine::Transform* frame = mid->transform().parent();
  // Zeroing local x drops any sideways movement of the hand. With the bow unrotated at the origin
  // and the frame at x -0.55 turned by 90 degrees, a hand at (-1, 0.3) becomes (0.3, 0.45) in the
  // frame, and the middle goes to (0, 0.45).
  const Vector3 local = frame ? frame->InverseTransformPoint(position) : position;
  mid->transform().SetLocalPosition({0, local.y, local.z});
}

void Bow::ResetString() {
  engine::GameObject* mid = stringMidPos.get();
  engine::GameObject* a = stringStartPos.get();
  engine::GameObject* b = stringEndPos.get();
  // Averaging local positions gives the midpoint only because the ends and the middle share one
  // parent.
  if (mid && a && b)
    mid->transform().SetLocalPosition((a->transform().localPosition() + b->transform().localPosition()) * 0.5f);
}

void Bow::ShowFakeArrowAgain() {
  for (std::size_t i = 0; i < fakeArrow.size(); ++i)
    if (auto* fake = fakeArrow[i].get()) fake->SetActive(static_cast<int>(i) < numArrow);
}

void Bow::ShowShootLine(float multiplier) {
  if (multiplier < DuelTuning::kGuideMinDraw) return;
  const ShootPositions sp = GetCurrenShootPositions();
  const Vector3 bowPos = GetBowPositionWhenShoot();
  for (std::size_t i = 0; i < drawer.size(); ++i) {
    GuideLineDrawer* d = drawer[i].get();
    if (!d || static_cast<int>(i) >= sp.count) continue;
    const Vector3 start = sp[static_cast<int>(i)];
    d->ShowShootLine(start - bowPos, start, bowMaxVelocity, multiplier, aimRange);
  }
}

void Bow::HideShootLines() {
  for (auto& d : drawer)
    if (GuideLineDrawer* g = d.get()) g->HideShootLine();
}

// Returns null without a pool, and also when the spawned object carries no Arrow, so callers must
// check.
Arrow* Bow::SpawnArrow(Vector3 at) {
  engine::ObjectPool* pool = arrowPrefab.get();
  if (!pool) {
    engine::Log::WarnOnce("Bow.NoArrows", "Bow: no arrow pool; the bow shoots nothing");
    return nullptr;
  }
  engine::GameObject* go = pool->Spawn(at, 0);
  Arrow* arrow = go->GetComponent<Arrow>();
  if (arrow) arrow->SetArrowSkin(ID);
  return arrow;
}

// The volley stops at the smaller of numArrow and the position count. With the bow unrotated at
// the origin and no `reduce`, a point at (1.2, 0.1) sends its arrow about 4.8 degrees above the
// aim. Without a holder the damage is 0.
void Bow::ShootFrom(float multiplier, engine::Color colour, Vector3 reduce, const ShootPositions& spos,
                    Vector3 bowPos) {
  ResetString();
  Stickman* h = holder.get();
  const float damage = h ? h->PlayerDamage : 0;
  for (int i = 0; i < numArrow && i < spos.count; ++i) {
    if (static_cast<std::size_t>(i) < fakeArrow.size())
      if (auto* fake = fakeArrow[static_cast<std::size_t>(i)].get()) fake->SetActive(false);
    const Vector3 launch = spos[i];
    if (Arrow* arrow = SpawnArrow(launch))
      arrow->Shoot(launch, launch - bowPos - reduce, bowMaxVelocity, multiplier, damage, colour, h);
    if (static_cast<std::size_t>(i) < drawer.size())
      if (GuideLineDrawer* d = drawer[static_cast<std::size_t>(i)].get()) d->HideShootLine();
  }
}

void Bow::Shoot(float multiplier, engine::Color colour, Vector3 reduce) {
  ShootFrom(multiplier, colour, reduce, GetCurrenShootPositions(), GetBowPositionWhenShoot());
}

// Only the positions are the saved ones; arrow count, speed, holder and damage are read at the
// time of the call.
void Bow::Shoot(float multiplier, engine::Color colour, Vector3 reduce, const ShootPositions& spos, Vector3 bowPos) {
  ShootFrom(multiplier, colour, reduce, spos, bowPos);
}

Arrow* Bow::ShootArrowFromPosition(Vector3 shootPos, Vector3 shootVector, engine::Color colour) {
  Arrow* arrow = SpawnArrow(shootPos);
  if (!arrow) return nullptr;
  arrow->fromSkill = true;
  Stickman* h = holder.get();
  arrow->Shoot(shootPos, shootVector, bowMaxVelocity, 1, h ? h->PlayerDamage : 0, colour, h);
  return arrow;
}

void Bow::ThrowIt() {
  ResetString();
  if (auto* c = gameObject().GetComponent<engine::Collider2D>()) c->SetEnabled(true);
  if (auto* rb = gameObject().GetComponent<engine::Rigidbody2D>()) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
  // Following has to stop, or the next physics step would pull the falling bow back to the
  // archer's hold.
  if (auto* follow = gameObject().GetComponent<FollowTransform>()) follow->SetEnabled(false);
  for (auto& f : fakeArrow) {
    engine::GameObject* fake = f.get();
    if (!fake) continue;
    if (auto* c = fake->GetComponent<engine::Collider2D>()) c->SetEnabled(true);
    auto* rb = fake->GetComponent<engine::Rigidbody2D>();
    if (!rb) rb = fake->AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    rb->SetEnabled(true);
  }
  HideShootLines();
}

void Bow::FixString() {
  if (engine::LineRenderer* s = bowString.get()) {
    s->SetSortingLayerName("UpOfUp");
    s->gameObject().layer = DuelLayers::kDummy;
    s->startWidth = s->endWidth = 0.01f;
  }
  for (engine::ParticleSystem* p : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
    p->SetSortingLayerName("UpOfUp");
    // Adding to the current order keeps the particle systems sorted among themselves, but a second
    // call would add the offset again.
    p->sortingOrder += 101;
    p->gameObject().layer = DuelLayers::kDummy;
  }
}

void Bow::LateUpdate() {
  // The string runs through its three points every frame; its line lives in the bow's space, so
  // it stays on the bow however the archer moves later in the frame.
  engine::LineRenderer* s = bowString.get();
  engine::GameObject* a = stringStartPos.get();
  engine::GameObject* m = stringMidPos.get();
  engine::GameObject* b = stringEndPos.get();
  if (!s || !a || !m || !b) return;
  const engine::Transform& t = s->transform();
  if (s->positionCount() != 3) s->SetPositionCount(3);
  s->SetPosition(0, t.InverseTransformPoint(a->transform().position()));
  s->SetPosition(1, t.InverseTransformPoint(m->transform().position()));
  s->SetPosition(2, t.InverseTransformPoint(b->transform().position()));
}

}  // namespace game
