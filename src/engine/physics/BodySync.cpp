// StructureSync: bodies, and the sync that runs before every step and query.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using namespace physics_internal;

namespace {

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}

}  // namespace

StructureSync::StructureSync(PhysicsWorld& w) : w_(w) {}

void StructureSync::AddBody(Rigidbody2D& rb, BodyHandle& handle) {
  if (handle.record) return;
  b2BodyDef def;
  def.type = ToB2(rb.bodyType());
  PoseOf(rb.transform(), def.position, def.angle);
  // Not in the world yet: these read the values kept on the component.
  def.linearVelocity = physics_internal::ToB2(rb.velocity());
  def.angularVelocity = rb.angularVelocity() * Mathf::Deg2Rad;
  def.linearDamping = rb.drag();
  def.angularDamping = rb.angularDrag();
  def.gravityScale = rb.gravityScale();
  def.fixedRotation = rb.fixedRotation();
  def.bullet = rb.collisionDetection() == CollisionDetectionMode2D::Continuous;
  // A new body has neither fixtures nor joints: if it qualifies for hand integration it never
  // enters Box2D's broad-phase, not even for the fixtures about to be built.
  def.enabled = false;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
  BodyRecord& r = *w_.bodyPool.Acquire();
  r.rb = &rb;
  r.transform = &rb.transform();
  r.handle = &handle;
  r.body = w_.world->CreateBody(&def);
  handle = {&r, r.body};
  r.serial = w_.nextSerial++;
  r.syncedVersion = r.transform->version();
  r.index = static_cast<int>(w_.bodies.size());
  w_.bodies.push_back(&r);
  w_.bodyByObject.emplace(&rb.gameObject(), &r);
  w_.flights.Update(r);
  RefreshMass(r);
  // Colliders below may now belong to this body, and joints may now have both their bodies.
  // Only the new body's own subtree can change hands: an arrow leaving its pool must not make
  // every collider of the scene look for its body again.
  MarkSubtreeForReattach(*r.transform);
  w_.writeBack.UpdateEntry(r);
  for (JointRecord* j : w_.joints)
    if (!j->joint) j->needsBuild = true;
  w_.structureDirty = true;
}

void StructureSync::RemoveBody(BodyRecord& r) {
  b2Body* body = r.body;
  // The component has kept its own velocities; a drive was ours and goes with the body.
  r.driven = false;
  for (JointRecord* j : w_.joints)
    if (j->joint && (j->joint->GetBodyA() == body || j->joint->GetBodyB() == body)) {
      ReleaseJoint(*j);
      j->needsBuild = true;
    }
  // The fixtures go with the body; their colliders look for a new body before the next
  // step. Contacts Box2D ends here are the same contacts continuing on that new body.
  for (ColliderRecord* c : w_.colliders)
    if (c->body == body) {
      w_.sweep.DropTarget(*c);
      c->fixture = nullptr;
      c->body = nullptr;
      c->attached = nullptr;
      c->needsBuild = true;
    }
  w_.structural = true;
  w_.world->DestroyBody(body);
  w_.structural = false;
  r.body = nullptr;
  if (r.flying) w_.flights.Update(r);  // without a body it no longer qualifies: off the list
  const int i = r.index;
  w_.bodies[i] = w_.bodies.back();
  w_.bodies[i]->index = i;
  w_.bodies.pop_back();
  r.index = -1;
  r.sweepArmed = false;
  GameObject& go = r.rb->gameObject();
  auto it = w_.bodyByObject.find(&go);
  if (it != w_.bodyByObject.end() && it->second == &r) {
    w_.bodyByObject.erase(it);
    // A second Rigidbody2D on the same object (unusual) takes over.
    for (const auto& comp : go.components())
      if (auto* other = dynamic_cast<Rigidbody2D*>(comp.get()); other && other != r.rb && other->physicsRecord()) {
        w_.bodyByObject.emplace(&go, other->physicsRecord());
        break;
      }
  }
  // Its colliders were marked above; no other collider's nearest body changed.
  w_.writeBack.UpdateEntry(r);
  w_.structureDirty = true;
  *r.handle = {};
  w_.bodyPool.Release(&r);
}

void StructureSync::MarkSubtreeForReattach(const Transform& top) {
  for (const auto& comp : top.gameObject().components())
    if (auto* c = dynamic_cast<Collider2D*>(comp.get())) {
      ColliderRecord* cr = c->physicsRecord();
      if (cr && !cr->needsBuild && NearestBody(*cr->object) != cr->attached) cr->needsBuild = true;
    }
  for (const Transform* child : top.children()) MarkSubtreeForReattach(*child);
}

void StructureSync::DriveBody(BodyRecord& r, float dt) {
  b2Body* b = r.body;
  // A kinematic body that its transform moves by a step's worth goes there with Box2D's own
  // motion: the velocity that reaches the new pose at the end of the step (Box2D moves its
  // fixtures then, and dynamic bodies it touches feel the push). Jumps, and bodies someone
  // gave a velocity, are teleported.
  const bool drivable = b->GetType() == b2_kinematicBody && b->IsEnabled() &&
                        (r.driven || (b->GetLinearVelocity().LengthSquared() == 0 && b->GetAngularVelocity() == 0));
  if (!drivable) {
    TeleportBody(r);
    return;
  }
  b2Vec2 p;
  float angle;
  PoseOf(*r.transform, p, angle);
  angle = NearestAngle(b->GetAngle(), angle);
  const b2Vec2 move = p - b->GetPosition();
  const float turn = angle - b->GetAngle();
  constexpr float kMaxMove = 0.5f * b2_maxTranslation, kMaxTurn = 0.5f * b2_maxRotation;
  if (b2Dot(move, move) > kMaxMove * kMaxMove || std::fabs(turn) > kMaxTurn) {
    TeleportBody(r);
    return;
  }
  r.syncedVersion = r.transform->version();
  r.drivePos = {p.x, p.y};
  r.driveRot = {std::cos(angle), std::sin(angle)};
  r.driven = true;
  b->SetLinearVelocity((1.f / dt) * move);
  b->SetAngularVelocity(turn / dt);
  b->SetAwake(true);
}

void StructureSync::DropDrive(BodyRecord& r) {
  if (!r.driven) return;
  // While driven the component's getters read its own velocities.
  const Vector2 v = r.rb->velocity();
  const float degrees = r.rb->angularVelocity();
  r.driven = false;
  if (!r.body) return;
  r.body->SetLinearVelocity(physics_internal::ToB2(v));
  r.body->SetAngularVelocity(degrees * Mathf::Deg2Rad);
}

void StructureSync::TeleportBody(BodyRecord& r) {
  DropDrive(r);
  b2Body* b = r.body;
  b2Vec2 p;
  float angle;
  PoseOf(*r.transform, p, angle);
  b->SetTransform(p, NearestAngle(b->GetAngle(), angle));
  if (b->GetType() != b2_staticBody) b->SetAwake(true);
  r.syncedVersion = r.transform->version();
}

void StructureSync::BodyTypeChanged(BodyRecord& r) {
  b2Body* b = r.body;
  // The pose the game sees now is the one the new type starts from, at rest.
  DropDrive(r);
  if (r.transform->version() != r.syncedVersion) TeleportBody(r);
  w_.structural = true;
  b->SetType(ToB2(r.rb->bodyType()));
  w_.structural = false;
  b->SetBullet(r.rb->collisionDetection() == CollisionDetectionMode2D::Continuous);
  if (b->GetType() != b2_staticBody) b->SetAwake(true);
  RefreshMass(r);
  MarkJointsOf(b);
  w_.writeBack.UpdateEntry(r);
  w_.flights.Update(r);
}

void StructureSync::BodySettingsChanged(BodyRecord& r) {
  b2Body* b = r.body;
  const Rigidbody2D& rb = *r.rb;
  b->SetGravityScale(rb.gravityScale());
  b->SetLinearDamping(rb.drag());
  b->SetAngularDamping(rb.angularDrag());
  b->SetBullet(rb.collisionDetection() == CollisionDetectionMode2D::Continuous);
  if (b->IsFixedRotation() != rb.fixedRotation()) b->SetFixedRotation(rb.fixedRotation());
  if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
  RefreshMass(r);
  w_.flights.Update(r);
  for (ColliderRecord* c : w_.colliders)
    if (c->body == b) w_.sweep.UpdateTarget(*c);  // a swept body is no target
}

void StructureSync::BodySimulatedChanged(BodyRecord& r) {
  b2Body* b = r.body;
  if (Physics2D::Simulates(b) == r.rb->simulated()) return;
  w_.flights.Update(r);
  // Leaving the simulation ends the contacts for good: coming back is a new contact.
  for (ColliderRecord* c : w_.colliders)
    if (c->body == b) {
      w_.contacts.ErasePairsOf(c->serial);
      w_.sweep.UpdateTarget(*c);
    }
  r.sweepArmed = false;
}

void StructureSync::RefreshMass(BodyRecord& r) {
  r.massDirty = false;
  b2Body* b = r.body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();  // centre and inertia from the shapes (Box2D uses mass 1 without any)
  if (r.rb->useAutoMass()) return;
  b2MassData md;
  b->GetMassData(&md);
  const float kg = r.rb->mass();  // the setting: not auto
  const float target = kg > 0 ? kg : 1.f;
  const float c2 = b2Dot(md.center, md.center);
  const float centralI = md.mass > 0 ? (md.I - md.mass * c2) * (target / md.mass) : 0.f;
  md.I = centralI + target * c2;
  md.mass = target;
  b->SetMassData(&md);
}

void StructureSync::RefreshDirtyMasses() {
  if (!w_.massDirty) return;
  w_.massDirty = false;
  for (BodyRecord* r : w_.bodies)
    if (r->massDirty) RefreshMass(*r);
}

void StructureSync::RecordForce(BodyRecord& r, Vector2 force, float torque) {
  // Forces added before the step (FixedUpdate) act in it; those added during trigger delivery
  // act in the next one, as with Box2D's own force accumulator.
  if (r.forceStep != w_.stepCount) {
    r.forceStep = w_.stepCount;
    r.pendingForce = {};
    r.pendingTorque = 0;
  }
  r.pendingForce += force;
  r.pendingTorque += torque;
}

BodyRecord* StructureSync::NearestBody(const GameObject& go) const {
  if (w_.bodyByObject.empty()) return nullptr;
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    auto it = w_.bodyByObject.find(&t->gameObject());
    if (it != w_.bodyByObject.end()) return it->second;
  }
  return nullptr;
}

// ---- sync ---------------------------------------------------------------------------

void StructureSync::SyncTransforms(float stepDt) {
  // Bodies first, so that fixtures built below are placed against the current poses.
  for (BodyRecord* r : w_.bodies) {
    if (!r->body) continue;
    if (r->transform->version() != r->syncedVersion) {
      if (stepDt > 0)
        DriveBody(*r, stepDt);
      else
        TeleportBody(*r);
    } else if (r->driven) {
      DropDrive(*r);  // it stands still this step
    }
  }
  Flush();
  for (ColliderRecord* c : w_.colliders) CheckCollider(*c);
  for (JointRecord* j : w_.joints) CheckJoint(*j);
  RefreshDirtyMasses();
  if (w_.flightDirty) w_.flights.UpdateAll();
}

void StructureSync::EnsureStructure() {
  if (w_.structureDirty || w_.massDirty || w_.flightDirty) SyncTransforms(0);
}

void StructureSync::Flush() {
  if (!w_.structureDirty) return;
  w_.structureDirty = false;
  // Index loops: building never adds or removes colliders or joints, but stay safe.
  for (std::size_t i = 0; i < w_.colliders.size(); ++i) {
    ColliderRecord& c = *w_.colliders[i];
    if (c.needsBuild || !c.fixture) BuildCollider(c);
  }
  for (std::size_t i = 0; i < w_.joints.size(); ++i)
    if (w_.joints[i]->needsBuild) BuildJoint(*w_.joints[i]);
  RefreshDirtyMasses();
}

}  // namespace engine
