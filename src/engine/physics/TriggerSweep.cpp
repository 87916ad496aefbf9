#include "engine/physics/TriggerSweep.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <box2d/b2_time_of_impact.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using namespace physics_internal;

namespace {

// Box2D's own rule: bodies joined without collideConnected do not touch.
bool JointBlocks(const b2Body* a, const b2Body* b) {
  for (const b2JointEdge* je = a->GetJointList(); je; je = je->next)
    if (je->other == b && !je->joint->GetCollideConnected()) return true;
  return false;
}

}  // namespace

TriggerSweep::TriggerSweep(PhysicsWorld& w) : w_(w), targets_(std::make_unique<b2DynamicTree>()) {
  crossings_.reserve(16);
  candidates_.reserve(32);
}

TriggerSweep::~TriggerSweep() = default;

bool TriggerSweep::IsTarget(const ColliderRecord& c) const {
  if (!c.fixture || !c.body->IsEnabled()) return false;
  // Swept bodies (Continuous, bullets to Box2D) are no targets; implicit static bodies are.
  return !c.attached || !c.body->IsBullet();
}

void TriggerSweep::UpdateTarget(ColliderRecord& c) {
  if (!IsTarget(c)) {
    DropTarget(c);
    return;
  }
  b2AABB box;
  c.fixture->GetShape()->ComputeAABB(&box, c.body->GetTransform(), 0);
  if (c.targetProxy < 0)
    c.targetProxy = targets_->CreateProxy(box, c.fixture);
  else
    targets_->MoveProxy(c.targetProxy, box, b2Vec2_zero);
}

void TriggerSweep::DropTarget(ColliderRecord& c) {
  if (c.targetProxy < 0) return;
  targets_->DestroyProxy(c.targetProxy);
  c.targetProxy = -1;
}

void TriggerSweep::UpdateMovedTargets() {
  // Teleports were handled before the step; here only what the step itself moved.
  for (ColliderRecord* c : w_.colliders) {
    if (c->targetProxy < 0) continue;
    const b2Body* b = c->body;
    const bool moved = b->GetType() == b2_dynamicBody
                           ? b->IsAwake()
                           : b->GetType() == b2_kinematicBody && b->IsAwake() &&
                                 (b->GetLinearVelocity().LengthSquared() > 0 || b->GetAngularVelocity() != 0);
    if (moved) UpdateTarget(*c);
  }
}

void TriggerSweep::Arm() {
  // Bodies that Box2D simulates and that carry triggers: Kinematic ones, and Dynamic ones with
  // solid fixtures or joints too. The hand-integrated ones arm as they fly. A Continuous body
  // is a bullet to Box2D, so the body alone tells.
  for (BodyRecord* r : w_.bodies) {
    r->sweepArmed = false;
    if (r->flying) continue;
    const b2Body* b = r->body;
    if (!b || !b->IsBullet() || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
    bool sensor = false;
    for (const b2Fixture* f = b->GetFixtureList(); f && !sensor; f = f->GetNext()) sensor = f->IsSensor();
    if (!sensor) continue;
    r->sweepArmed = true;
    r->sweepStartPos = FromB2(b->GetPosition());
    r->sweepStartAngle = b->GetAngle();
    r->sweepStartRot = {b->GetTransform().q.c, b->GetTransform().q.s};
  }
}

void TriggerSweep::UpdateTargetBounds() {
  boundsStep_ = w_.stepCount;
  layersWithTargets_ = 0;
  for (const ColliderRecord* c : w_.colliders) {
    if (c->targetProxy < 0) continue;
    const b2AABB& box = targets_->GetFatAABB(c->targetProxy);
    const int layer = c->layer;
    LayerBounds& lb = layerBounds_[layer];
    if (!((layersWithTargets_ >> layer) & 1u)) {
      layersWithTargets_ |= 1u << layer;
      lb = {FromB2(box.lowerBound), FromB2(box.upperBound)};
      continue;
    }
    lb.lower = {std::min(lb.lower.x, box.lowerBound.x), std::min(lb.lower.y, box.lowerBound.y)};
    lb.upper = {std::max(lb.upper.x, box.upperBound.x), std::max(lb.upper.y, box.upperBound.y)};
  }
}

void TriggerSweep::Run() {
  for (BodyRecord* r : w_.bodies) {
    if (!r->sweepArmed) continue;
    r->sweepArmed = false;
    b2Body* b = r->body;
    if (!b || r->flying) continue;
    const b2Vec2 moved = b->GetPosition() - ToB2(r->sweepStartPos);
    if (b2Dot(moved, moved) < 1e-12f && std::fabs(b->GetAngle() - r->sweepStartAngle) < 1e-6f) continue;
    ++w_.stats.sweptBodies;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
      if (f->IsSensor()) SweepFixture(*r, *f, false);
  }
  // Hand-integrated bodies sweep even when still: the sweep is their only contact test, and a
  // target may have moved onto them.
  const std::vector<BodyRecord*>& flying = w_.flights.bodies();
  for (std::size_t i = 0; i < flying.size(); ++i) {
    BodyRecord& r = *flying[i];
    ++w_.stats.sweptBodies;
    for (b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext()) SweepFixture(r, *f, true);
  }
}

void TriggerSweep::SweepFixture(BodyRecord& r, b2Fixture& f, bool flight) {
  b2Body* body = f.GetBody();
  const ColliderRecord* self = RecordOf(&f);
  if (!self) return;
  b2Transform xf0;
  xf0.p = ToB2(r.sweepStartPos);
  xf0.q.c = r.sweepStartRot.x;
  xf0.q.s = r.sweepStartRot.y;
  const b2Transform& xf1 = body->GetTransform();
  const b2Shape* shape = f.GetShape();
  b2AABB box, box1;
  shape->ComputeAABB(&box, xf0, 0);
  shape->ComputeAABB(&box1, xf1, 0);
  box.Combine(box1);
  // Most of a lob's flight is above every archer: nothing there to ask the tree about.
  if (boundsStep_ != w_.stepCount) UpdateTargetBounds();
  const std::uint32_t layerMask = w_.masks[self->layer];
  bool near = false;
  for (std::uint32_t layers = layerMask & layersWithTargets_; layers && !near; layers &= layers - 1) {
    const LayerBounds& lb = layerBounds_[std::countr_zero(layers)];
    near = box.upperBound.x >= lb.lower.x && box.upperBound.y >= lb.lower.y && box.lowerBound.x <= lb.upper.x &&
           box.lowerBound.y <= lb.upper.y;
  }
  if (!near) return;
  ++w_.stats.sweepQueries;

  struct Query final {
    const b2DynamicTree* tree = nullptr;
    const b2Body* body = nullptr;
    std::uint32_t layerMask = 0;
    bool dynamic = false;
    std::vector<b2Fixture*>* out = nullptr;
    bool QueryCallback(int proxyId) {
      auto* fixture = static_cast<b2Fixture*>(tree->GetUserData(proxyId));
      const b2Body* other = fixture->GetBody();
      if (other == body || (!dynamic && other->GetType() != b2_dynamicBody)) return true;
      const ColliderRecord* c = RecordOf(fixture);
      if (c && ((layerMask >> c->layer) & 1u)) out->push_back(fixture);
      return true;
    }
  } query;
  candidates_.clear();
  query.tree = targets_.get();
  query.body = body;
  query.layerMask = layerMask;
  query.dynamic = body->GetType() == b2_dynamicBody;
  query.out = &candidates_;
  targets_->Query(&query, box);
  if (candidates_.empty()) return;

  b2Sweep sweepA;
  sweepA.localCenter = body->GetLocalCenter();
  sweepA.c0 = b2Mul(xf0, sweepA.localCenter);
  sweepA.c = b2Mul(xf1, sweepA.localCenter);
  sweepA.a0 = r.sweepStartAngle;
  sweepA.a = body->GetAngle();
  sweepA.alpha0 = 0;

  ContactDelivery& contacts = w_.contacts;
  crossings_.clear();
  for (b2Fixture* g : candidates_) {
    b2Body* ob = g->GetBody();
    const ColliderRecord* other = RecordOf(g);
    if (flight) {
      // Box2D does not see this body: a contact lasts while the shapes overlap after the step.
      if (ContactDelivery::PairState* st = contacts.Find(self->serial, other->serial)) {
        if (b2TestOverlap(shape, 0, g->GetShape(), 0, xf1, ob->GetTransform())) st->hold = std::max(st->hold, 1);
        continue;
      }
    } else {
      if (JointBlocks(body, ob)) continue;
      if (contacts.Find(self->serial, other->serial)) continue;  // already touching
    }
    ++w_.stats.sweepCandidates;
    b2TOIInput in;
    in.proxyA.Set(shape, 0);
    in.proxyB.Set(g->GetShape(), 0);
    in.sweepA = sweepA;
    in.sweepB.localCenter.SetZero();
    in.sweepB.c0 = in.sweepB.c = ob->GetPosition();
    in.sweepB.a0 = in.sweepB.a = ob->GetAngle();
    in.sweepB.alpha0 = 0;
    in.tMax = 1;
    b2TOIOutput out;
    b2TimeOfImpact(&out, &in);
    float time;
    if (out.state == b2TOIOutput::e_touching) {
      time = out.t;
    } else if (out.state == b2TOIOutput::e_overlapped) {
      time = 0;  // touching from the start; Box2D will agree next step
    } else if (out.state == b2TOIOutput::e_failed) {
      // The root finder gave up (large turn in one step): fall back to the centre's path.
      b2RayCastInput ray{sweepA.c0, sweepA.c, 1.f};
      b2RayCastOutput hit;
      if (!g->RayCast(&hit, ray, 0)) continue;
      time = hit.fraction;
    } else {
      continue;
    }
    crossings_.push_back({time, g});
  }
  // Delivery sorts all of a step's contacts by the time they began, nearest crossing first.
  for (const Crossing& cr : crossings_) {
    const ColliderRecord* other = RecordOf(cr.other);
    ContactDelivery::PairState& st = contacts.Touch(self->serial, other->serial);
    st.reported = true;
    // Swept by hand, a contact crossed within the step ends with it; one that Box2D also
    // tests is held until Box2D has seen it.
    st.hold =
        !flight ? kContactHoldSteps
                : (b2TestOverlap(shape, 0, cr.other->GetShape(), 0, xf1, cr.other->GetBody()->GetTransform()) ? 1 : 0);
    contacts.Record(self->collider->instanceId(), other->collider->instanceId(), cr.time);
    ++w_.stats.sweepHits;
  }
}

}  // namespace engine
