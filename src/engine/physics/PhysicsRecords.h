#pragma once
// What the physics world keeps of each body, collider and hinge: everything beyond the user's
// settings that stay on the component. The world owns the records, as a physics engine's
// world owns its bodies; a component holds a pointer to its record (its handle) while it is
// registered, and the world fills and empties that pointer. Records are recycled, so an
// arrow taken from its pool and shot again touches no heap.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

class b2Body;
class b2Fixture;
class b2RevoluteJoint;

namespace engine {

class GameObject;
class Transform;
class Rigidbody2D;
class Collider2D;
class HingeJoint2D;

struct BodyRecord;

// A Rigidbody2D's hold on its record. The Box2D body rides along, so that reading a pose (every
// arrow, every step) costs no trip to the record.
struct BodyHandle {
  BodyRecord* record = nullptr;
  b2Body* body = nullptr;
};

struct BodyRecord {
  Rigidbody2D* rb = nullptr;
  Transform* transform = nullptr;  // the component's own, for the loops of every step
  BodyHandle* handle = nullptr;  // the component's hold on this record
  b2Body* body = nullptr;
  int index = -1;  // place in the world's body list
  std::uint32_t serial = 0;  // fresh per registration, orders bodies deterministically
  unsigned syncedVersion = 0;  // transform version the body last matched
  // Kinematic and moved by its transform this step: Box2D's velocities are the drive that
  // takes it to drivePos/driveRot (cosine, sine) by the step's end, not the body's own.
  bool driven = false;
  Vector2 drivePos{}, driveRot{1, 0};
  bool massDirty = false;
  // Forces and torques added during physics step `forceStep` (the world's step counter), for
  // the hand integration; stale once that step has been run.
  Vector2 pendingForce{};
  float pendingTorque = 0;
  unsigned forceStep = 0;
  // Sweep of the step being run: the pose before it.
  Vector2 sweepStartPos{};
  float sweepStartAngle = 0;  // radians
  Vector2 sweepStartRot{1, 0};  // its cosine and sine
  bool sweepArmed = false;
  // Hand integration (see Rigidbody2D::handIntegrated()).
  bool flying = false;
  int flightIndex = -1;  // place in the list of hand-integrated bodies
  float sleepTime = 0;  // seconds spent below Box2D's sleep tolerances, as Box2D counts it
  // The write-back of the last step moved the transform from version writtenFrom to
  // writtenVersion; colliders on this object that had seen writtenFrom need no check.
  unsigned writtenFrom = 0;
  unsigned writtenVersion = 0;
};

struct ColliderRecord {
  Collider2D* collider = nullptr;
  Transform* transform = nullptr;
  GameObject* object = nullptr;
  ColliderRecord** handle = nullptr;
  b2Fixture* fixture = nullptr;  // its user data points back here
  b2Body* body = nullptr;  // the body carrying the fixture
  b2Body* ownBody = nullptr;  // implicit static body, when there is no Rigidbody2D
  // The body's record, null for the implicit static body. A body leaving the world clears it
  // on every collider it carried.
  BodyRecord* attached = nullptr;
  Matrix2D builtFrame{};  // object local -> body frame when the fixture was built
  int index = -1;
  int targetProxy = -1;  // in the sweep's tree of targets
  std::uint32_t serial = 0;
  unsigned seenVersion = 0;
  int layer = 0;
  bool needsBuild = false;
};

struct JointRecord {
  HingeJoint2D* hinge = nullptr;
  Transform* transform = nullptr;
  GameObject* object = nullptr;
  JointRecord** handle = nullptr;
  b2RevoluteJoint* joint = nullptr;
  int index = -1;
  bool needsBuild = false;
  Vector3 ownScale{1, 1, 1};  // lossy scales when the joint was built
  Vector3 connectedScale{1, 1, 1};
  unsigned ownVersion = 0;
  unsigned connectedVersion = 0;
  // The connected anchor worked out when the joint was last built with
  // autoConfigureConnectedAnchor; it stands for the component's own until that is set again.
  bool anchorComputed = false;
  Vector2 computedAnchor{};
};

// Records in chunks that never move, handed out and taken back without the heap once the
// pool has grown to the game's peak.
template <class Record>
class RecordPool {
 public:
  RecordPool() = default;
  RecordPool(const RecordPool&) = delete;
  RecordPool& operator=(const RecordPool&) = delete;

  Record* Acquire() {
    if (free_.empty()) Grow();
    Record* r = free_.back();
    free_.pop_back();
    *r = Record{};
    return r;
  }
  void Release(Record* r) { free_.push_back(r); }

 private:
  static constexpr int kChunk = 64;
  void Grow() {
    chunks_.push_back(std::make_unique<Record[]>(kChunk));
    free_.reserve(chunks_.size() * kChunk);
    Record* chunk = chunks_.back().get();
    for (int i = kChunk - 1; i >= 0; --i) free_.push_back(&chunk[i]);
  }
  std::vector<std::unique_ptr<Record[]>> chunks_;
  std::vector<Record*> free_;
};

}  // namespace engine
