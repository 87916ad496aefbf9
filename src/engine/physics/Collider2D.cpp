/*
 * Keeps a collider's own settings and passes each change to the physics world through `record_`,
 * which is null while the collider is unregistered. Enabling registers it; shape and trigger
 * changes only mark the record for a later rebuild, while material changes go straight to an
 * existing fixture. The getters bring the world up to date before they read the record.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Collider2D::~Collider2D() {
  // RemoveCollider nulls `record_` through the stored handle, so a collider already disabled is
  // not removed twice.
  if (record_) runtime().physics().internals().sync.RemoveCollider(*record_);
}

void Collider2D::OnEnable() { runtime().physics().internals().sync.AddCollider(*this, record_); }

void Collider2D::OnDisable() {
  if (record_) runtime().physics().internals().sync.RemoveCollider(*record_);
}

void Collider2D::SetIsTrigger(bool value) {
  if (value == isTrigger_) return;
  isTrigger_ = value;
  if (!record_) return;
  // A collider that changes its nature starts its contacts over.
  PhysicsWorld& w = runtime().physics().internals();
  // Without this, the rebuild would hold the old pair as reported and no new enter event would
  // follow.
  w.contacts.ErasePairsOf(record_->serial);
  w.sync.ColliderChanged(*record_);
}

void Collider2D::SetOffset(Vector2 value) {
  if (value == offset_) return;
  offset_ = value;
  ShapeChanged();
}

void Collider2D::SetDensity(float value) {
  density_ = value < 0 ? 0 : value;
  // With no fixture yet, the stored value is enough: BuildCollider reads it.
  if (fixture()) runtime().physics().internals().sync.ColliderMaterialChanged(*record_);
}

void Collider2D::SetFriction(float value) {
  friction_ = value < 0 ? 0 : value;
  if (fixture()) runtime().physics().internals().sync.ColliderMaterialChanged(*record_);
}

void Collider2D::SetBounciness(float value) {
  bounciness_ = value < 0 ? 0 : value;
  if (fixture()) runtime().physics().internals().sync.ColliderMaterialChanged(*record_);
}

void Collider2D::ShapeChanged() {
  if (record_) runtime().physics().internals().sync.ColliderChanged(*record_);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (record_) runtime().physics().internals().sync.EnsureStructure();
  return record_ && record_->attached ? record_->attached->rb : nullptr;
}

bool Collider2D::inSimulation() const {
  if (record_) runtime().physics().internals().sync.EnsureStructure();
  return fixture() && Physics2D::Simulates(record_->body);
}

Rect Collider2D::bounds() const {
  // Must precede the fixture check, as syncing may build or replace the fixture.
  if (record_) runtime().physics().SyncTransforms();
  if (!fixture() || !Physics2D::Simulates(record_->body)) return {};
  b2AABB box;
  record_->fixture->GetShape()->ComputeAABB(&box, record_->body->GetTransform(), 0);
  // Corners to origin and size: (1, 2) and (4, 3) give {1, 2, 3, 1}.
  return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y};
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  if (record_) runtime().physics().SyncTransforms();
  return fixture() && Physics2D::Simulates(record_->body) && record_->fixture->TestPoint({worldPoint.x, worldPoint.y});
}

}  // namespace engine
