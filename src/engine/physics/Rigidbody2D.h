#pragma once
// A rigid body in the 2D physics world. Colliders on this object and on its children (down to
// the next Rigidbody2D) are attached to it; without one, a collider gets an implicit static
// body that follows its transform.
//
// Units: positions in world units (Box2D metres), angles in degrees (counter-clockwise, in the
// frame of Transform::physicsAngle(), which folds a mirrored parent into the shape), linear
// velocity in units/s, angular velocity in degrees/s, mass in kg, forces in N (kg·units/s²),
// impulses in N·s, torques in N·units.
//
// Who moves what: Dynamic bodies are moved by the simulation and write their pose back to the
// transform after every step; Kinematic and Static bodies follow their transform (teleported
// at the start of each step when the transform changed). Setting the transform of a Dynamic
// body teleports it too (velocity kept), which is how a pooled arrow is put at the bow.
//
// The Box2D body exists while the component is enabled and its object active in the
// hierarchy (created in OnEnable, destroyed in OnDisable). Every setting below may be changed
// at any time; values set before the body exists are applied when it is created. A disabled
// Rigidbody2D counts as absent: its colliders fall back to the next body up or to static.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsRecords.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D {
  Force,  // applied over the next step (N)
  Impulse,  // an instant change of momentum (N·s)
};

enum class CollisionDetectionMode2D {
  Discrete,
  // Solid fixtures use Box2D's bullet CCD. Trigger fixtures are swept along their path every
  // step so a fast small trigger (an arrow) reports every collider it crossed, in order, even
  // one far thinner than its travel in a step.
  //
  // A Dynamic body with only trigger fixtures (or none) and no joint is flown by Physics2D
  // itself instead of by Box2D (see handIntegrated()): it follows the exact ballistic path
  // p0 + v t + 1/2 (gravityScale g) t^2, keeps its true speed above Box2D's clamp (2 units
  // per step), and meets other colliders only through the sweep. Two such bodies never meet.
  Continuous,
};

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  // Switching Kinematic -> Dynamic keeps the current pose (the transform as it is now) and the
  // kinematic velocity (zero for a body that follows its transform): a posed archer becomes a
  // ragdoll where it stands. Joints on the body are re-anchored at the current pose before the
  // next step, so nothing snaps.
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

  // Multiplier of the world gravity for this body (Dynamic only). Default 1.
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);

  // World velocity of the body origin's centre of mass, units/s.
  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  // Degrees per second, counter-clockwise in the physics frame.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // Mass in kg. As in common engines the default is 1 whatever the collider sizes, so tuned
  // impulses do not depend on art; with useAutoMass the mass comes from the colliders'
  // density and area instead. The rotational inertia always follows the collider shapes,
  // scaled to the mass.
  float mass() const;
  void SetMass(float kg);
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool value);

  // Linear and angular damping, 1/s. Default 0.
  float drag() const { return drag_; }
  void SetDrag(float value);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float value);

  // False takes the body and all its colliders out of the simulation (no contacts, no ray
  // hits, no trigger events) without destroying anything; true puts them back.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool value);

  bool fixedRotation() const { return fixedRotation_; }
  void SetFixedRotation(bool value);

  // For hand-integrated bodies (see handIntegrated()): after each step the body's x axis points
  // along its velocity, as a projectile's heading follows its path, and it does not spin.
  // Bodies Box2D steps ignore it. Off by default.
  bool alignsWithFlight() const { return alignWithFlight_; }
  void SetAlignWithFlight(bool value) { alignWithFlight_ = value; }

  CollisionDetectionMode2D collisionDetection() const { return collisionDetection_; }
  void SetCollisionDetection(CollisionDetectionMode2D mode);

  // Dynamic bodies only; ignored (with no effect) otherwise or while the body does not exist.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // The body's own pose (the transform's pose until the body exists).
  Vector2 position() const;
  float rotation() const;  // degrees, physics frame
  Vector2 worldCenterOfMass() const;

  bool IsAwake() const;
  void WakeUp();
  void Sleep();

  // True while the Box2D body exists (enabled, active). Simulated or not.
  bool inWorld() const { return handle_.record != nullptr; }
  // True while Physics2D integrates and sweeps the body itself (a Continuous Dynamic body with
  // only trigger fixtures and no joint, simulated): its Box2D body then stays disabled, so
  // Box2D neither steps it nor reports its contacts, and b2Body::IsEnabled() reads false.
  // Everything above still works as for any body; it turns false by itself when the body
  // stops qualifying (a body type switch, a solid collider, a joint, SetSimulated(false)).
  bool handIntegrated() const { return handle_.record && handle_.record->flying; }
  // The Box2D body, for tools and benchmarks; null while not in the world. Owned by Physics2D.
  b2Body* body() const { return handle_.body; }
  // The physics world's record of this body (engine/physics/PhysicsRecords.h), null while not
  // in the world; for the physics stages.
  BodyRecord* physicsRecord() const { return handle_.record; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Takes the body out of the world, keeping its velocities for when it comes back.
  void LeaveWorld();

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;
  float gravityScale_ = 1;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0;
  bool useAutoMass_ = false;
  bool simulated_ = true;
  bool fixedRotation_ = false;
  bool alignWithFlight_ = false;
  // Kept while the body does not exist, restored when it is created.
  Vector2 velocity_{};
  float angularVelocity_ = 0;  // degrees/s

  // The world's record of this body while it is in the world; set and cleared by the world.
  BodyHandle handle_;
};

}  // namespace engine
