#pragma once
// Position, z rotation and scale of a GameObject, with its place in the hierarchy.
//
// Units: positions in world units (Box2D metres) for world objects and in virtual screen
// pixels for objects under the UI root; rotations in degrees, counter-clockwise positive.
//
// World rotation follows the usual 2D-engine rule: it is the sum of the local rotations up the
// chain, independent of scale; world position and the drawn picture use the full matrix, so a
// parent scaled (-1, 1, 1) mirrors everything below it. `physicsAngle()` is the angle a rigid
// body needs to match the drawn picture under such a mirror.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local values, relative to the parent.
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  float localRotation() const { return localRotation_; }  // z euler angle, degrees
  void SetLocalRotation(float degrees);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);
  // Position and rotation together: the subtree is marked moved once.
  void SetLocalPose(Vector3 p, float degrees);

  // World values.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  float rotation() const;  // sum of local rotations up the chain, degrees
  void SetRotation(float degrees);
  Vector3 lossyScale() const;  // product of local scales (signs kept)
  // Angle of the drawn x axis in the world, with mirrors folded into the shape (see above).
  float physicsAngle() const;
  // The full world matrix (x, y only; z is carried separately and not transformed).
  const Matrix2D& localToWorld() const;
  Matrix2D worldToLocal() const { return localToWorld().Inverse(); }
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const;  // rotation only
  // Forward (x) axis of the object in the world, unit length.
  Vector3 right() const;
  Vector3 up() const;
  void SetRight(Vector3 dir);  // rotate so that the x axis points along dir

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Re-parents the object. With worldPositionStays the world position, rotation and scale are
  // kept; otherwise the local values are kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  // Room for `count` children without growing (objects that collect children in play).
  void ReserveChildren(std::size_t count) { children_.reserve(count); }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_[static_cast<std::size_t>(i)]; }
  // Direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  Transform* root();
  bool IsChildOf(const Transform* other) const;
  int siblingIndex() const;
  int depth() const;  // 0 for a root

  // Increments whenever this transform or one of its ancestors changes; lets renderers and
  // physics skip work for objects that did not move.
  unsigned version() const { return version_; }

 private:
  friend class GameObject;
  friend class Runtime;
  void MarkDirty();
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  float localRotation_ = 0;
  Vector3 localScale_{1, 1, 1};
  mutable Matrix2D world_{};
  mutable bool dirty_ = true;
  unsigned version_ = 0;
};

}  // namespace engine
