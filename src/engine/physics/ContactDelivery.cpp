#include "engine/physics/ContactDelivery.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using namespace physics_internal;

ContactDelivery::ContactDelivery(PhysicsWorld& w) : w_(w), pairs_(&w.nodePool) {
  events_.reserve(64);
  deliveryQueue_.reserve(64);
  receivers_.reserve(16);
  pairs_.reserve(256);
}

ContactDelivery::PairState* ContactDelivery::Find(std::uint32_t a, std::uint32_t b) {
  auto it = pairs_.find(PairKey(a, b));
  return it != pairs_.end() ? &it->second : nullptr;
}

ContactDelivery::PairState& ContactDelivery::Touch(std::uint32_t a, std::uint32_t b) { return pairs_[PairKey(a, b)]; }

void ContactDelivery::Record(ObjectId a, ObjectId b, float time) { events_.push_back({a, b, time, eventSeq_++}); }

// ---- Box2D's callbacks: record and filter, nothing else (the world is locked) --------------

bool ContactDelivery::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const ColliderRecord* ca = RecordOf(a);
  const ColliderRecord* cb = RecordOf(b);
  if (!ca || !cb) return true;
  return w_.LayersCollide(ca->layer, cb->layer);
}

void ContactDelivery::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  if (!fa->IsSensor() && !fb->IsSensor()) return;
  // The trigger side hears first, as with the sweep's hits.
  if (!fa->IsSensor()) std::swap(fa, fb);
  const ColliderRecord* ca = RecordOf(fa);
  const ColliderRecord* cb = RecordOf(fb);
  if (!ca || !cb) return;
  PairState& st = pairs_[PairKey(ca->serial, cb->serial)];
  ++st.touching;
  st.hold = 0;
  if (st.reported) return;
  st.reported = true;
  Record(ca->collider->instanceId(), cb->collider->instanceId(), -1.f);
}

void ContactDelivery::EndContact(b2Contact* contact) {
  const b2Fixture* fa = contact->GetFixtureA();
  const b2Fixture* fb = contact->GetFixtureB();
  if (!fa->IsSensor() && !fb->IsSensor()) return;
  const ColliderRecord* ca = RecordOf(fa);
  const ColliderRecord* cb = RecordOf(fb);
  if (!ca || !cb) return;
  auto it = pairs_.find(PairKey(ca->serial, cb->serial));
  if (it == pairs_.end()) return;
  PairState& st = it->second;
  if (st.touching > 0) --st.touching;
  if (w_.structural && st.touching == 0) st.hold = std::max(st.hold, kContactHoldSteps);
}

// ---- pairs --------------------------------------------------------------------------

void ContactDelivery::HoldPairsOf(const b2Body* body) {
  if (pairs_.empty()) return;
  std::uint32_t serials[8];
  int n = 0;
  for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    const ColliderRecord* c = RecordOf(f);
    if (!c) continue;
    if (n == 8) {  // more colliders than arrows have: hold every pair for a moment
      for (auto& [key, st] : pairs_) st.hold = std::max(st.hold, kContactHoldSteps);
      return;
    }
    serials[n++] = c->serial;
  }
  for (auto& [key, st] : pairs_) {
    const auto lo = static_cast<std::uint32_t>(key & 0xFFFFFFFFu);
    const auto hi = static_cast<std::uint32_t>(key >> 32);
    for (int i = 0; i < n; ++i)
      if (lo == serials[i] || hi == serials[i]) st.hold = std::max(st.hold, kContactHoldSteps);
  }
}

void ContactDelivery::ErasePairsOf(std::uint32_t serial) {
  if (pairs_.empty()) return;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    const auto lo = static_cast<std::uint32_t>(it->first & 0xFFFFFFFFu);
    const auto hi = static_cast<std::uint32_t>(it->first >> 32);
    if (lo == serial || hi == serial)
      it = pairs_.erase(it);
    else
      ++it;
  }
}

void ContactDelivery::CleanupPairs() {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    PairState& st = it->second;
    if (st.touching > 0) {
      ++it;
    } else if (st.hold > 0) {
      --st.hold;
      ++it;
    } else {
      it = pairs_.erase(it);
    }
  }
}

// ---- delivery -----------------------------------------------------------------------

Collider2D* ContactDelivery::ResolveCollider(ObjectId id) const {
  // The id was taken from a collider, so a live object under it is that collider.
  return static_cast<Collider2D*>(w_.rt.registry().Resolve(id));
}

bool ContactDelivery::IsLive(const Collider2D& c) const {
  // In the simulation as Physics2D::Simulates tells, read from the records: the body is the
  // attached one's, or an implicit static body, which is never disabled.
  const ColliderRecord* r = c.physicsRecord();
  if (!r || !r->fixture || !(r->body->IsEnabled() || (r->attached && r->attached->flying))) return false;
  if (c.destroyRequested() || !c.isActiveAndEnabled()) return false;
  for (const Transform* t = r->transform; t; t = t->parent())
    if (t->gameObject().destroyRequested()) return false;
  return true;
}

void ContactDelivery::Deliver() {
  if (events_.empty()) {
    CleanupPairs();
    return;
  }
  std::sort(events_.begin(), events_.end(), [](const TriggerEvent& x, const TriggerEvent& y) {
    return x.time != y.time ? x.time < y.time : x.seq < y.seq;
  });
  deliveryQueue_.swap(events_);
  for (const TriggerEvent& e : deliveryQueue_) {
    Collider2D* a = ResolveCollider(e.a);
    Collider2D* b = ResolveCollider(e.b);
    // An earlier callback may have taken either collider out of the simulation.
    if (!a || !b || !IsLive(*a) || !IsLive(*b)) continue;
    ++w_.stats.triggerEvents;
    DeliverTo(*a, e.b);
    // The contact happened: the other side hears of it too, as long as both still exist.
    b = ResolveCollider(e.b);
    if (b && ResolveCollider(e.a)) DeliverTo(*b, e.a);
  }
  deliveryQueue_.clear();
  CleanupPairs();
}

void ContactDelivery::DeliverTo(Collider2D& self, ObjectId otherId) {
  // Snapshot by id: a callback may add, remove or destroy components.
  receivers_.clear();
  const GameObject& go = self.gameObject();
  for (const auto& comp : go.components()) receivers_.push_back(comp->instanceId());
  const ColliderRecord* r = self.physicsRecord();
  if (const BodyRecord* rb = r ? r->attached : nullptr; rb && &rb->rb->gameObject() != &go)
    for (const auto& comp : rb->rb->gameObject().components()) receivers_.push_back(comp->instanceId());
  for (std::size_t i = 0; i < receivers_.size(); ++i) {
    Collider2D* other = ResolveCollider(otherId);
    if (!other) return;
    auto* comp = static_cast<Component*>(w_.rt.registry().Resolve(receivers_[i]));
    if (!comp || comp->destroyRequested() || !comp->isActiveAndEnabled()) continue;
    comp->OnTriggerEnter2D(*other);
  }
}

}  // namespace engine
