/*
 * Holds a collider's settings and passes changes on to Physics2D, which attaches the fixture and
 * body that the queries read. Enabling registers the collider and disabling removes it; in
 * between, index_ is expected to be non-negative, and most calls into Physics2D depend on that.
 * Setters used outside that time just store their value.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/core/Runtime.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Collider2D::~Collider2D() {
  // Covers destruction while still registered.
  if (index_ >= 0) runtime().physics().RemoveCollider(*this);
}

void Collider2D::OnEnable() { runtime().physics().AddCollider(*this); }

void Collider2D::OnDisable() { runtime().physics().RemoveCollider(*this); }

void Collider2D::SetIsTrigger(bool value) {
  if (value == isTrigger_) return;
  isTrigger_ = value;
  if (index_ < 0) return;
  // A collider that changes its nature starts its contacts over.
  Physics2D& physics = runtime().physics();
  physics.ErasePairsOf(serial_);
  physics.ColliderChanged(*this);
}

void Collider2D::SetOffset(Vector2 value) {
  if (value == offset_) return;
  offset_ = value;
  ShapeChanged();
}

void Collider2D::SetDensity(float value) {
  density_ = value < 0 ? 0 : value;
  // Without a fixture the value is only stored.
  if (fixture_) runtime().physics().ColliderMaterialChanged(*this);
}

void Collider2D::SetFriction(float value) {
  friction_ = value < 0 ? 0 : value;
  if (fixture_) runtime().physics().ColliderMaterialChanged(*this);
}

void Collider2D::SetBounciness(float value) {
  bounciness_ = value < 0 ? 0 : value;
  if (fixture_) runtime().physics().ColliderMaterialChanged(*this);
}

void Collider2D::ShapeChanged() {
  if (index_ >= 0) runtime().physics().ColliderChanged(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // Pending structure changes can alter attached_, so they are settled before it is read.
  if (index_ >= 0) runtime().physics().EnsureStructure();
  return attached_.get();
}

bool Collider2D::inSimulation() const {
  if (index_ >= 0) runtime().physics().EnsureStructure();
  return fixture_ && Physics2D::Simulates(body_);
}

Rect Collider2D::bounds() const {
  // Bounds depend on where the body is, so the transforms are synced too, before fixture_ and
  // body_ are read.
  if (index_ >= 0) runtime().physics().SyncTransforms();
  if (!fixture_ || !Physics2D::Simulates(body_)) return {};
  b2AABB box;
  // Child index 0 is the whole shape, as circles and polygons have a single child.
  fixture_->GetShape()->ComputeAABB(&box, body_->GetTransform(), 0);
  return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
          box.upperBound.y - box.lowerBound.y};
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  if (index_ >= 0) runtime().physics().SyncTransforms();
  return fixture_ && Physics2D::Simulates(body_) && fixture_->TestPoint({worldPoint.x, worldPoint.y});
}

}  // namespace engine
