#pragma once
// A hinge (Box2D revolute joint) between the Rigidbody2D on this object and `connectedBody`
// (or a fixed point in the world when no connected body was ever set).
//
// Angle convention: Box2D bodyA is the connected body, bodyB is this object's body, and the
// joint angle is (own body angle - connected body angle) in the physics frame of
// Transform::physicsAngle(), measured directly rather than relative to the pose at creation
// (the reference angle is the whole number of turns nearest the pose at creation, so the
// angle reads in -180..180 then). Under a parent scaled (-1, 1, 1) that frame is mirrored
// against the drawn one: a limb that the drawing bends by +a bends by -a here, which is why
// an archer facing left negates its limits.
//
// Units: anchors in the owning object's local space (before scale), angles in degrees.
//
// The joint exists while this component is enabled and active and both bodies are in the
// world; it is built (or rebuilt, re-anchored at the current pose) before the next physics
// step or query after any of that changes, after a body type switch of either body, and after
// either object's scale changes. Disabling or destroying the component removes the joint at
// once (a head coming off). If the connected body is destroyed the joint goes with it and is
// not rebuilt against the world.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsRecords.h"

class b2RevoluteJoint;

namespace engine {

class Rigidbody2D;

struct JointAngleLimits2D {
  float min = 0;  // degrees
  float max = 0;  // degrees
};

class HingeJoint2D : public Component {
 public:
  ~HingeJoint2D() override;

  Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
  // Whether a connected body was set (it may have been destroyed since).
  bool hasConnectedBody() const { return hasConnectedBody_; }
  // Null connects to the world at the anchor's place.
  void SetConnectedBody(Rigidbody2D* body);

  // Pivot in this object's local space.
  Vector2 anchor() const { return anchor_; }
  void SetAnchor(Vector2 value);
  // Pivot in the connected object's local space (in world space when connected to the
  // world). With autoConfigureConnectedAnchor (the default) it is computed from the anchor's
  // world position whenever the joint is built; reading it before then returns the last value.
  Vector2 connectedAnchor() const {
    return record_ && record_->anchorComputed ? record_->computedAnchor : connectedAnchor_;
  }
  void SetConnectedAnchor(Vector2 value);
  bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool value);

  // Limits apply at once on a live joint. min > max is read as the range between them.
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool value);
  JointAngleLimits2D limits() const { return limits_; }
  void SetLimits(JointAngleLimits2D value);

  // Whether the two joined bodies collide with each other. Default false.
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool value);

  // Current joint angle (see the convention above), degrees. Without a live joint it is
  // computed from the two transforms.
  float jointAngle() const;
  // Angular speed of own body relative to the connected one, degrees/s (0 without a joint).
  float jointSpeed() const;
  bool hasJoint() const { return joint() != nullptr; }
  // The Box2D joint, for tools and tests; null while absent. Owned by Physics2D.
  b2RevoluteJoint* joint() const { return record_ ? record_->joint : nullptr; }
  // The physics world's record of this hinge (engine/physics/PhysicsRecords.h), null while
  // not registered; for the physics stages.
  JointRecord* physicsRecord() const { return record_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ConfigChanged();

  Ref<Rigidbody2D> connectedBody_;
  bool hasConnectedBody_ = false;
  Vector2 anchor_{};
  Vector2 connectedAnchor_{};
  bool autoConfigureConnectedAnchor_ = true;
  bool useLimits_ = false;
  JointAngleLimits2D limits_{};
  bool enableCollision_ = false;

  // The world's record of this hinge while it is registered; set and cleared by the world.
  JointRecord* record_ = nullptr;
};

}  // namespace engine
