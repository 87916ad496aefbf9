#include "engine/physics/FlightIntegration.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using namespace physics_internal;

FlightIntegration::FlightIntegration(PhysicsWorld& w) : w_(w) {}

bool FlightIntegration::ShouldFly(const BodyRecord& r) const {
  const b2Body* b = r.body;
  const Rigidbody2D& rb = *r.rb;
  if (!b || !rb.simulated() || rb.bodyType() != RigidbodyType2D::Dynamic ||
      rb.collisionDetection() != CollisionDetectionMode2D::Continuous || b->GetJointList())
    return false;
  for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
    if (!f->IsSensor()) return false;
  return true;
}

void FlightIntegration::Update(BodyRecord& r) {
  const bool fly = ShouldFly(r);
  if (fly != r.flying) {
    if (fly) {
      r.flying = true;
      r.flightIndex = static_cast<int>(flying_.size());
      r.sleepTime = 0;
      flying_.push_back(&r);
    } else {
      const int i = r.flightIndex;
      flying_[i] = flying_.back();
      flying_[i]->flightIndex = i;
      flying_.pop_back();
      r.flying = false;
      r.flightIndex = -1;
      // Box2D takes over its contacts; the ones still touching begin again there next step.
      if (r.body) w_.contacts.HoldPairsOf(r.body);
    }
  }
  b2Body* b = r.body;
  const bool enabled = r.rb->simulated() && !r.flying;
  if (b && b->IsEnabled() != enabled) {
    // Contacts Box2D ends here continue in the sweep (or, off the simulation, are erased).
    w_.structural = true;
    b->SetEnabled(enabled);
    w_.structural = false;
  }
}

void FlightIntegration::UpdateAll() {
  w_.flightDirty = false;
  for (BodyRecord* r : w_.bodies)
    if (r->flying != ShouldFly(*r)) Update(*r);
}

void FlightIntegration::WakeUp(BodyRecord& r) {
  if (!r.body->IsAwake()) r.sleepTime = 0;  // as Box2D restarts its own count
  r.body->SetAwake(true);
}

void FlightIntegration::Sleep(BodyRecord& r) {
  r.body->SetAwake(false);
  r.sleepTime = 0;
}

void FlightIntegration::Integrate(float dt) {
  // Box2D's velocity update (b2Island::Solve), in its order and float expressions, then the
  // trapezoid rule for the position (see Physics2D.h).
  const b2Vec2 g = w_.world->GetGravity();
  const bool worldSleeps = w_.world->GetAllowSleeping();
  constexpr float kLinearSleep2 = b2_linearSleepTolerance * b2_linearSleepTolerance;
  constexpr float kAngularSleep2 = b2_angularSleepTolerance * b2_angularSleepTolerance;
  for (BodyRecord* r : flying_) {
    b2Body* b = r->body;
    r->sweepStartPos = FromB2(b->GetPosition());
    r->sweepStartAngle = b->GetAngle();
    r->sweepStartRot = {b->GetTransform().q.c, b->GetTransform().q.s};
    if (!b->IsAwake()) continue;
    ++w_.stats.handIntegrated;
    const float mass = b->GetMass();
    const float invMass = mass > 0 ? 1.f / mass : 0.f;
    const b2Vec2 lc = b->GetLocalCenter();
    const float centralI = b->GetInertia() - mass * b2Dot(lc, lc);
    const float invI = centralI > 0 ? 1.f / centralI : 0.f;
    const bool forced = r->forceStep == w_.stepCount;
    const b2Vec2 force = forced ? ToB2(r->pendingForce) : b2Vec2_zero;
    const float torque = forced ? r->pendingTorque : 0.f;
    const b2Vec2 v0 = b->GetLinearVelocity();
    const float w0 = b->GetAngularVelocity();
    b2Vec2 v = v0 + dt * invMass * (b->GetGravityScale() * mass * g + force);
    float w = w0 + dt * invI * torque;
    v *= 1.f / (1.f + dt * b->GetLinearDamping());
    w *= 1.f / (1.f + dt * b->GetAngularDamping());
    const float half = 0.5f * dt;
    const b2Vec2 center = b->GetWorldCenter() + half * (v0 + v);
    float angle = b->GetAngle() + half * (w0 + w);
    b2Rot q;
    if (r->rb->alignsWithFlight() && (v.x != 0 || v.y != 0)) {
      angle = NearestAngle(b->GetAngle(), std::atan2(v.y, v.x));
      w = 0;
      // The heading's rotation is the velocity's direction itself: no sine and cosine of the
      // angle just taken from it.
      const float inv = 1.f / v.Length();
      q.c = v.x * inv;
      q.s = v.y * inv;
    } else {
      q.Set(angle);
    }
    b->SetTransform(center - b2Mul(q, lc), angle);
    b->SetLinearVelocity(v);
    b->SetAngularVelocity(w);
    if (worldSleeps && b->IsSleepingAllowed()) {
      if (w * w > kAngularSleep2 || b2Dot(v, v) > kLinearSleep2) {
        r->sleepTime = 0;
      } else if ((r->sleepTime += dt) >= b2_timeToSleep) {
        b->SetAwake(false);  // as Box2D: velocities cleared
        r->sleepTime = 0;
      }
    }
  }
  // Forces added from now on (trigger delivery) act in the next step.
  ++w_.stepCount;
}

}  // namespace engine
