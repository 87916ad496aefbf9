/*
 * Stores each object's pose relative to its parent and works out world values only when asked. The
 * local setters save a value and mark the whole subtree dirty; localToWorld later rebuilds the
 * cached matrix, parents first, and clears the flag. World setters convert into the parent's space
 * and then go through the local setters, so dirty flags and versions are handled in one place.
 * Rotation, scale and z are gathered by walking up the parents, not read from the matrix.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void Transform::MarkDirty() {
  ++version_;
  if (dirty_) {
    // Every descendant of a dirty transform is dirty too (computing one cleans its ancestors),
    // but the versions below must still move on.
    for (Transform* c : children_) c->MarkDirty();
    return;
  }
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(Vector3 p) {
  // An equal value leaves the version alone, so code comparing versions doesn't take this for a
  // move.
  if (p == localPosition_) return;
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(float degrees) {
  if (degrees == localRotation_) return;
  localRotation_ = degrees;
  MarkDirty();
}

void Transform::SetLocalPose(Vector3 p, float degrees) {
  if (p == localPosition_ && degrees == localRotation_) return;
  localPosition_ = p;
  localRotation_ = degrees;
  MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  MarkDirty();
}

const Matrix2D& Transform::localToWorld() const {
  if (dirty_) {
    Matrix2D local =
        Matrix2D::TRS({localPosition_.x, localPosition_.y}, localRotation_, {localScale_.x, localScale_.y});
    world_ = parent_ ? parent_->localToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

Vector3 Transform::position() const {
  const Matrix2D& m = localToWorld();
  float z = localPosition_.z;
  for (Transform* p = parent_; p; p = p->parent_) z += p->localPosition_.z;
  return {m.tx, m.ty, z};
}

void Transform::SetPosition(Vector3 p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  // Undoes the parent's matrix for x and y, while z is a plain difference: a target z of 5 under a
  // parent at z 2 stores 3.
  Vector2 local = parent_->localToWorld().Inverse().Apply({p.x, p.y});
  float pz = parent_->position().z;
  SetLocalPosition({local.x, local.y, p.z - pz});
}

float Transform::rotation() const {
  float r = localRotation_;
  for (Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
  return r;
}

// A world angle of 90 under a parent at 30 is stored as 60.
void Transform::SetRotation(float degrees) { SetLocalRotation(parent_ ? degrees - parent_->rotation() : degrees); }

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) {
    s.x *= p->localScale_.x;
    s.y *= p->localScale_.y;
    s.z *= p->localScale_.z;
  }
  return s;
}

float Transform::physicsAngle() const {
  const Matrix2D& m = localToWorld();
  float a = m.a, b = m.b;
  // With a scale of (-1, 1) and no rotation the x axis maps to (-1, 0), which would read as 180
  // degrees; negating it gives 0.
  if (m.Determinant() < 0) {  // fold the mirror into the shape: use the image of -x
    a = -a;
    b = -b;
  }
  return std::atan2(b, a) * Mathf::Rad2Deg;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector2 w = localToWorld().Apply({local.x, local.y});
  return {w.x, w.y, position().z + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector2 l = localToWorld().Inverse().Apply({world.x, world.y});
  return {l.x, l.y, world.z - position().z};
}

Vector3 Transform::TransformDirection(Vector3 local) const {
  float r = rotation() * Mathf::Deg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {c * local.x - s * local.y, s * local.x + c * local.y, local.z};
}

Vector3 Transform::right() const { return TransformDirection({1, 0, 0}); }
Vector3 Transform::up() const { return TransformDirection({0, 1, 0}); }

void Transform::SetRight(Vector3 dir) {
  if (dir.x == 0 && dir.y == 0) return;
  SetRotation(std::atan2(dir.y, dir.x) * Mathf::Rad2Deg);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // The walk starts at the new parent itself, so parenting an object to itself is refused too.
  for (Transform* p = newParent; p; p = p->parent_)
    if (p == this) return;  // refusing a cycle
  Vector3 wp{};
  float wr = 0;
  Vector3 ws{};
  // Read before unlinking, since all three walk the old parent chain.
  if (worldPositionStays) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
  }
  parent_ = newParent;
  if (parent_) {
    // Room for a few from the first: things attached and detached all game long (stuck
    // arrows, pooled effects) then rarely grow a list mid-play.
    auto& sib = parent_->children_;
    if (sib.capacity() == 0) sib.reserve(8);
    sib.push_back(this);
  }
  // Needed even if no local value changes below, because the same local pose means another world
  // pose under the new parent.
  MarkDirty();
  if (worldPositionStays) {
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
    // World scale 6 under a parent scale of 2 becomes 3; under a parent scale of 0 the world value
    // is stored as it is.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    SetLocalScale({safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)});
    SetRotation(wr);
    SetPosition(wp);
  }
  owner_->OnParentChanged();
}

// Takes the first child matching each name and never backtracks: if two children are called "a"
// and only the second has a "b", "a/b" gives null. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->owner_->name == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

int Transform::depth() const {
  int d = 0;
  for (Transform* p = parent_; p; p = p->parent_) ++d;
  return d;
}

}  // namespace engine
