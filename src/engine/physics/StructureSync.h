#pragma once
// Keeps Box2D's structure in agreement with the components and the transform hierarchy:
// records made and dropped as components come and go, fixtures built on the nearest body,
// joints, masses, and bodies moved to the transforms that changed since they last matched
// (step 1 in Physics2D.h). Bodies are in BodySync.cpp, colliders in ColliderSync.cpp,
// joints in JointSync.cpp.
#include <cstdint>

#include "engine/core/Math.h"

class b2Body;

namespace engine {

struct PhysicsWorld;
struct BodyRecord;
struct BodyHandle;
struct ColliderRecord;
struct JointRecord;
class GameObject;
class Transform;
class Rigidbody2D;
class Collider2D;
class HingeJoint2D;

class StructureSync {
 public:
  explicit StructureSync(PhysicsWorld& w);

  // ---- bodies ----
  void AddBody(Rigidbody2D& rb, BodyHandle& handle);
  void RemoveBody(BodyRecord& r);
  void BodyTypeChanged(BodyRecord& r);
  void BodySettingsChanged(BodyRecord& r);
  void BodySimulatedChanged(BodyRecord& r);
  void RefreshMass(BodyRecord& r);
  void RecordForce(BodyRecord& r, Vector2 force, float torque);
  // The velocities Box2D holds were the drive to the transform: the body's own take their
  // place.
  void DropDrive(BodyRecord& r);
  void TeleportBody(BodyRecord& r);
  BodyRecord* NearestBody(const GameObject& go) const;

  // ---- colliders ----
  void AddCollider(Collider2D& c, ColliderRecord*& handle);
  void RemoveCollider(ColliderRecord& c);
  void ColliderChanged(ColliderRecord& c);  // geometry or trigger flag: rebuild
  void ColliderMaterialChanged(ColliderRecord& c);

  // ---- joints ----
  void AddJoint(HingeJoint2D& j, JointRecord*& handle);
  void RemoveJoint(JointRecord& j);
  void JointChanged(JointRecord& j);
  void ConnectedAnchorSet(JointRecord& j);
  void JointLimitsChanged(JointRecord& j);

  // ---- sync ----
  // Builds pending fixtures and joints and moves bodies to their changed transforms. With a
  // step's `stepDt` a kinematic body moved by its transform goes there by velocity during the
  // step (see DriveBody); queries and everything else teleport (0).
  void SyncTransforms(float stepDt);
  void EnsureStructure();  // SyncTransforms when something is pending

 private:
  void Flush();
  void RefreshDirtyMasses();
  void DriveBody(BodyRecord& r, float dt);
  // Colliders in this subtree whose nearest body changed are rebuilt before the next step.
  void MarkSubtreeForReattach(const Transform& top);
  void BuildCollider(ColliderRecord& c);
  void ReleaseFixture(ColliderRecord& c);
  void ReleaseOwnBody(ColliderRecord& c);
  void CheckCollider(ColliderRecord& c);
  void BuildJoint(JointRecord& j);
  void ReleaseJoint(JointRecord& j);
  void MarkJointsOf(const b2Body* body);
  void CheckJoint(JointRecord& j);

  PhysicsWorld& w_;
};

}  // namespace engine
