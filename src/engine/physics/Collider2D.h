#pragma once
// Base of the 2D colliders. A collider puts one Box2D fixture on the body of the nearest
// enabled Rigidbody2D on its object or its parents, placed where the collider is drawn
// relative to that body; without such a Rigidbody2D it gets an implicit static body of its
// own that follows its transform.
//
// Scale and mirrors: the shape scales with the object's lossy scale, and under a parent scaled
// (-1, 1, 1) it is mirrored in the body frame (whose angle is Transform::physicsAngle()), so
// the physics picture matches the drawn one. The fixture is rebuilt when the collider's place
// relative to its body changes (a SetSide flip, a rescale, a child collider moved).
//
// A collider is in the simulation while it is enabled, its object active in the hierarchy and
// its body simulated; otherwise it has no fixture (or its body is disabled) and takes no part
// in contacts, triggers or ray casts.
//
// Triggers: a trigger (isTrigger) collider reports OnTriggerEnter2D to the components of both
// objects (and of the attached rigidbodies' objects when those differ), after the physics step,
// once per new contact. Contacts only happen when at least one of the two bodies is Dynamic,
// and only between layers that the Physics2D collision matrix lets collide.
//
// Units: world units (Box2D metres); density in kg per square unit.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsRecords.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

// A shape in the body frame, as the colliders describe themselves to Physics2D.
struct ColliderShape {
  bool circle = false;
  Vector2 points[4];  // polygon corners, any winding
  int count = 0;
  Vector2 center{};  // circle
  float radius = 0;  // circle
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);

  // Centre of the shape in the object's local space (before scale).
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 value);

  // Material. Density matters for the inertia and, with useAutoMass, the mass.
  float density() const { return density_; }
  void SetDensity(float value);
  float friction() const { return friction_; }
  void SetFriction(float value);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float value);

  // The Rigidbody2D the collider is attached to, or null for an implicit static body (or
  // while not in the simulation). Builds pending fixtures first.
  Rigidbody2D* attachedRigidbody() const;
  // True while the collider has a fixture in the simulation (see above).
  bool inSimulation() const;
  // World axis-aligned bounds of the shape (Box2D's skin included); empty when not in the
  // simulation. Like the queries, these bring the world up to date with the transforms first.
  Rect bounds() const;
  bool OverlapPoint(Vector2 worldPoint) const;

  // The Box2D fixture, for tools and tests; null while absent. Owned by Physics2D.
  b2Fixture* fixture() const { return record_ ? record_->fixture : nullptr; }
  // The physics world's record of this collider (engine/physics/PhysicsRecords.h), null
  // while not registered; for the physics stages.
  ColliderRecord* physicsRecord() const { return record_; }

  // Writes the shape into `out`, in the frame of the body: `toBody` maps the object's local
  // space (scale and mirror included) to the body frame. The world calls it when it builds
  // the fixture.
  virtual void BuildShape(const Matrix2D& toBody, ColliderShape& out) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider2D() = default;
  // Derived setters call this when the geometry changed.
  void ShapeChanged();

 private:
  float density_ = 1;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  Vector2 offset_{};
  bool isTrigger_ = false;

  // The world's record of this collider while it is registered; set and cleared by the world.
  ColliderRecord* record_ = nullptr;
};

}  // namespace engine
