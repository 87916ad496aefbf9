// StructureSync: hinges.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using namespace physics_internal;

// `handle` is the hinge's own record_. Its address is kept so that RemoveJoint can clear it, so
// the hinge must stay at the same address while registered. No Box2D joint is made here; the flags
// leave that to a later BuildJoint.
void StructureSync::AddJoint(HingeJoint2D& j, JointRecord*& handle) {
  if (handle) return;
  JointRecord& r = *w_.jointPool.Acquire();
  r.hinge = &j;
  r.transform = &j.transform();
  r.object = &j.gameObject();
  r.handle = &handle;
  handle = &r;
  r.index = static_cast<int>(w_.joints.size());
  w_.joints.push_back(&r);
  r.needsBuild = true;
  w_.structureDirty = true;
}

// Fills the gap with the last record: removing index 1 of 5 moves the record at 4 to 1 and
// corrects its index. The order of w_.joints is therefore not stable.
void StructureSync::RemoveJoint(JointRecord& j) {
  ReleaseJoint(j);
  const int i = j.index;
  w_.joints[i] = w_.joints.back();
  w_.joints[i]->index = i;
  w_.joints.pop_back();
  *j.handle = nullptr;
  // Released last, since the index and handle are still read from the record above.
  w_.jointPool.Release(&j);
}

void StructureSync::JointChanged(JointRecord& j) {
  j.needsBuild = true;
  w_.structureDirty = true;
}

void StructureSync::ConnectedAnchorSet(JointRecord& j) {
  // Otherwise connectedAnchor() would go on returning the computed anchor instead of the value
  // just set.
  j.anchorComputed = false;
  JointChanged(j);
}

void StructureSync::JointLimitsChanged(JointRecord& j) {
  if (!j.joint) return;
  const JointAngleLimits2D limits = j.hinge->limits();
  // Box2D requires lower <= upper, so min 30 and max -10 become -10..30.
  const float lo = std::min(limits.min, limits.max) * Mathf::Deg2Rad;
  const float hi = std::max(limits.min, limits.max) * Mathf::Deg2Rad;
  j.joint->SetLimits(lo, hi);
  j.joint->EnableLimit(j.hinge->useLimits());
  j.joint->GetBodyB()->SetAwake(true);
}

void StructureSync::ReleaseJoint(JointRecord& j) {
  if (!j.joint) return;
  w_.world->DestroyJoint(j.joint);
  j.joint = nullptr;
  // A body that lost its last joint may now qualify for flying.
  w_.flightDirty = true;
}

void StructureSync::MarkJointsOf(const b2Body* body) {
  for (JointRecord* j : w_.joints)
    if (j->joint && (j->joint->GetBodyA() == body || j->joint->GetBodyB() == body)) {
      j->needsBuild = true;
      w_.structureDirty = true;
    }
}

// Replaces any existing joint with one made from the hinge's current settings and poses.
// needsBuild stays true while a body is still awaited, and is cleared when the joint is made or
// when waiting cannot help.
void StructureSync::BuildJoint(JointRecord& j) {
  ReleaseJoint(j);
  j.needsBuild = true;  // until both bodies are there
  const HingeJoint2D& hinge = *j.hinge;
  GameObject& go = *j.object;
  auto it = w_.bodyByObject.find(&go);
  if (it == w_.bodyByObject.end() || !it->second->body) {
    // A Rigidbody2D that exists but has no Box2D body yet is simply waited for, without a warning.
    if (!go.GetComponent<Rigidbody2D>())
      Log::WarnOnce("hinge-without-body:" + go.name,
                    "HingeJoint2D on '" + go.name + "' needs a Rigidbody2D on the same object");
    return;
  }
  BodyRecord& own = *it->second;
  b2Body* other = w_.anchor;
  Rigidbody2D* connected = nullptr;
  if (hinge.hasConnectedBody()) {
    connected = hinge.connectedBody();
    if (!connected) {
      j.needsBuild = false;  // the connected body was destroyed: the joint is gone for good
      return;
    }
    if (!connected->body()) return;
    other = connected->body();
    if (other == own.body) {
      Log::WarnOnce("hinge-self:" + go.name, "HingeJoint2D on '" + go.name + "' is connected to its own body");
      j.needsBuild = false;
      return;
    }
  }
  // Goes through world space because the transform's local space includes scale and mirroring,
  // which a body's frame lacks. Both bodies should already be at their transforms' poses, or the
  // local anchors come out shifted.
  const Vector2 anchorWorld = j.transform->TransformPoint(hinge.anchor());
  b2RevoluteJointDef def;
  def.bodyA = other;
  def.bodyB = own.body;
  def.localAnchorB = own.body->GetLocalPoint(ToB2(anchorWorld));
  if (hinge.autoConfigureConnectedAnchor()) {
    def.localAnchorA = other->GetLocalPoint(ToB2(anchorWorld));
    j.computedAnchor = connected ? Vector2(connected->transform().InverseTransformPoint(anchorWorld)) : anchorWorld;
    j.anchorComputed = true;
  } else {
    // If auto-configuring was just switched off, this still returns the last computed anchor, so
    // the pivot keeps that value until another is set.
    const Vector2 connectedAnchor = hinge.connectedAnchor();
    const Vector2 connectedWorld =
        connected ? Vector2(connected->transform().TransformPoint(connectedAnchor)) : connectedAnchor;
    def.localAnchorA = other->GetLocalPoint(ToB2(connectedWorld));
  }
  // Whole turns only: the angle is measured directly, not from the pose at creation.
  const float relative = own.body->GetAngle() - other->GetAngle();
  // With own at 400 degrees and other at 10, relative is 390, which rounds to one turn; the joint
  // then reads 30 and the limits apply to that.
  def.referenceAngle = kTwoPi * std::round(relative / kTwoPi);
  const JointAngleLimits2D limits = hinge.limits();
  def.enableLimit = hinge.useLimits();
  def.lowerAngle = std::min(limits.min, limits.max) * Mathf::Deg2Rad;
  def.upperAngle = std::max(limits.min, limits.max) * Mathf::Deg2Rad;
  def.collideConnected = hinge.enableCollision();
  j.joint = static_cast<b2RevoluteJoint*>(w_.world->CreateJoint(&def));
  j.needsBuild = false;
  w_.flightDirty = true;  // a jointed body is simulated by Box2D
  // The baseline that CheckJoint compares against.
  j.ownScale = j.transform->lossyScale();
  j.ownVersion = j.transform->version();
  j.connectedScale = connected ? connected->transform().lossyScale() : Vector3{1, 1, 1};
  j.connectedVersion = connected ? connected->transform().version() : 0;
}

// Versions act as a cheap first test, and scales are compared just when one has changed. Plain
// movement updates the stored versions and leaves the joint alone.
void StructureSync::CheckJoint(JointRecord& j) {
  if (!j.joint) return;
  const Rigidbody2D* connected = j.hinge->connectedBody();
  const unsigned ownVersion = j.transform->version();
  const unsigned connectedVersion = connected ? connected->transform().version() : 0;
  if (ownVersion == j.ownVersion && connectedVersion == j.connectedVersion) return;
  j.ownVersion = ownVersion;
  j.connectedVersion = connectedVersion;
  // A flip or rescale changes the body frames the anchors were stored in.
  if (j.transform->lossyScale() != j.ownScale || (connected && connected->transform().lossyScale() != j.connectedScale))
    BuildJoint(j);
}

}  // namespace engine
