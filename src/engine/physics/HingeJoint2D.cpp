/*
 * Keeps the settings of a hinge and tells Physics2D when they change. Enabling adds the joint and
 * disabling removes it. Changes to bodies, anchors or collision go through ConfigChanged, which
 * needs a registered joint, while limit changes take a separate call that needs an existing Box2D
 * joint.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

HingeJoint2D::~HingeJoint2D() {
  if (index_ >= 0) runtime().physics().RemoveJoint(*this);
}

void HingeJoint2D::OnEnable() { runtime().physics().AddJoint(*this); }

void HingeJoint2D::OnDisable() { runtime().physics().RemoveJoint(*this); }

void HingeJoint2D::ConfigChanged() {
  if (index_ >= 0) runtime().physics().JointChanged(*this);
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
  connectedBody_.Reset(body);
  // Remembered apart from the reference, which becomes null when the body is destroyed, so that
  // case still differs from never having had one.
  hasConnectedBody_ = body != nullptr;
  ConfigChanged();
}

void HingeJoint2D::SetAnchor(Vector2 value) {
  anchor_ = value;
  ConfigChanged();
}

void HingeJoint2D::SetConnectedAnchor(Vector2 value) {
  connectedAnchor_ = value;
  ConfigChanged();
}

void HingeJoint2D::SetAutoConfigureConnectedAnchor(bool value) {
  autoConfigureConnectedAnchor_ = value;
  ConfigChanged();
}

void HingeJoint2D::SetUseLimits(bool value) {
  useLimits_ = value;
  if (joint_) runtime().physics().JointLimitsChanged(*this);
}

void HingeJoint2D::SetLimits(JointAngleLimits2D value) {
  limits_ = value;
  if (joint_) runtime().physics().JointLimitsChanged(*this);
}

void HingeJoint2D::SetEnableCollision(bool value) {
  enableCollision_ = value;
  ConfigChanged();
}

float HingeJoint2D::jointAngle() const {
  if (joint_) return joint_->GetJointAngle() * Mathf::Rad2Deg;
  // With no Box2D joint to ask, the angle comes from the two transforms, measured from 0 when
  // nothing is connected.
  const Rigidbody2D* connected = connectedBody_.get();
  const float base = connected ? connected->transform().physicsAngle() : 0.f;
  return Mathf::DeltaAngle(base, transform().physicsAngle());
}

float HingeJoint2D::jointSpeed() const { return joint_ ? joint_->GetJointSpeed() * Mathf::Rad2Deg : 0.f; }

}  // namespace engine
