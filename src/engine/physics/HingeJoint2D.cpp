/*
 * Holds a hinge's settings and passes changes on to the world's StructureSync, which builds and
 * destroys the Box2D joint. OnEnable registers the hinge and fills record_; while that is null,
 * setters just store values for the next registration. Most changes to a registered hinge request
 * a rebuild, but limits go straight to a live joint.
 */
#include "engine/physics/HingeJoint2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

HingeJoint2D::~HingeJoint2D() {
  if (record_) runtime().physics().internals().sync.RemoveJoint(*record_);
}

void HingeJoint2D::OnEnable() { runtime().physics().internals().sync.AddJoint(*this, record_); }

void HingeJoint2D::OnDisable() {
  if (!record_) return;
  // Must come before RemoveJoint, which clears record_ and with it the computed anchor that the
  // getter prefers.
  connectedAnchor_ = connectedAnchor();  // the last one worked out stays readable
  runtime().physics().internals().sync.RemoveJoint(*record_);
}

void HingeJoint2D::ConfigChanged() {
  if (record_) runtime().physics().internals().sync.JointChanged(*record_);
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
  connectedBody_.Reset(body);
  // Kept apart from the reference so that BuildJoint can tell a destroyed body from a hinge to the
  // world.
  hasConnectedBody_ = body != nullptr;
  ConfigChanged();
}

void HingeJoint2D::SetAnchor(Vector2 value) {
  anchor_ = value;
  ConfigChanged();
}

void HingeJoint2D::SetConnectedAnchor(Vector2 value) {
  connectedAnchor_ = value;
  if (record_) runtime().physics().internals().sync.ConnectedAnchorSet(*record_);
}

void HingeJoint2D::SetAutoConfigureConnectedAnchor(bool value) {
  autoConfigureConnectedAnchor_ = value;
  ConfigChanged();
}

void HingeJoint2D::SetUseLimits(bool value) {
  useLimits_ = value;
  if (joint()) runtime().physics().internals().sync.JointLimitsChanged(*record_);
}

void HingeJoint2D::SetLimits(JointAngleLimits2D value) {
  limits_ = value;
  if (joint()) runtime().physics().internals().sync.JointLimitsChanged(*record_);
}

void HingeJoint2D::SetEnableCollision(bool value) {
  enableCollision_ = value;
  ConfigChanged();
}

float HingeJoint2D::jointAngle() const {
  if (const b2RevoluteJoint* j = joint()) return j->GetJointAngle() * Mathf::Rad2Deg;
  const Rigidbody2D* connected = connectedBody_.get();
  const float base = connected ? connected->transform().physicsAngle() : 0.f;
  // Wrapped to the shorter way round: base 170 and own -170 give 20, not -340.
  return Mathf::DeltaAngle(base, transform().physicsAngle());
}

float HingeJoint2D::jointSpeed() const {
  const b2RevoluteJoint* j = joint();
  return j ? j->GetJointSpeed() * Mathf::Rad2Deg : 0.f;
}

}  // namespace engine
