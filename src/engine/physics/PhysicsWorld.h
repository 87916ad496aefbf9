#pragma once
// Inside the 2D physics service: the state every stage shares (the Box2D world, the records
// of bodies, colliders and hinges, the layer matrix) and the stages of a step, in the order
// Physics2D::Step runs them (see Physics2D.h):
//   StructureSync      registration, fixtures, joints, masses, transforms -> bodies
//   FlightIntegration  which bodies are flown by hand, and flying them
//   WriteBack          poses -> transforms, parents first
//   TriggerSweep       continuous trigger sweeps against a tree of their targets
//   ContactDelivery    contact records (Box2D's and the sweep's) and OnTriggerEnter2D
//   PhysicsQueries     ray casts and point tests
// Game code includes Physics2D.h and the component headers, never this one.
#include <cmath>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/ContactDelivery.h"
#include "engine/physics/FlightIntegration.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/StructureSync.h"
#include "engine/physics/TriggerSweep.h"
#include "engine/physics/WriteBack.h"

namespace engine {

class Runtime;
class GameObject;

struct PhysicsWorld {
  PhysicsWorld(Runtime& rt, Physics2D& physics, Vector2 gravity);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  bool LayersCollide(int layerA, int layerB) const;

  Runtime& rt;
  Physics2D& physics;
  std::unique_ptr<b2World> world;
  b2Body* anchor = nullptr;  // static body for joints connected to the world

  RecordPool<BodyRecord> bodyPool;
  RecordPool<ColliderRecord> colliderPool;
  RecordPool<JointRecord> jointPool;
  // Map nodes come from a pool so that bodies and contacts made and ended all game long
  // (arrows) reuse memory instead of touching the heap.
  std::pmr::unsynchronized_pool_resource nodePool;
  std::vector<BodyRecord*> bodies;
  std::vector<ColliderRecord*> colliders;
  std::vector<JointRecord*> joints;
  std::pmr::unordered_map<const GameObject*, BodyRecord*> bodyByObject{&nodePool};
  std::uint32_t masks[Physics2D::kLayerCount];
  std::uint32_t nextSerial = 1;
  unsigned stepCount = 1;  // steps integrated so far (+1), for BodyRecord::forceStep
  bool structureDirty = false;
  bool massDirty = false;
  bool flightDirty = false;  // fixtures or joints changed: check who is hand-integrated
  bool inStep = false;
  bool structural = false;  // Box2D contacts ending now are restarts, not real ends
  PhysicsStepStats stats;

  // The stages (they keep a reference to this world; declared after what they use).
  ContactDelivery contacts{*this};
  FlightIntegration flights{*this};
  WriteBack writeBack{*this};
  TriggerSweep sweep{*this};
  StructureSync sync{*this};
  PhysicsQueries queries{*this};
};

namespace physics_internal {

// Steps a contact stays reported without Box2D seeing it touch: Box2D needs one or two steps
// to restart a contact after a body type switch or a fixture rebuild, and to notice an overlap
// that the sweep already reported.
constexpr int kContactHoldSteps = 3;
constexpr float kTwoPi = 2.f * Mathf::PI;

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline ColliderRecord* RecordOf(const b2Fixture* f) {
  return reinterpret_cast<ColliderRecord*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

inline std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (std::uint64_t{a} << 32) | b;
}

inline int ClampLayer(int layer) {
  return layer < 0 ? 0 : (layer >= Physics2D::kLayerCount ? Physics2D::kLayerCount - 1 : layer);
}

// The angle equal to `target` modulo a turn that is nearest `current`: bodies keep continuous
// angles, so a limb animated across +-180 degrees does not turn a whole circle against its
// joint.
inline float NearestAngle(float current, float target) { return current + std::remainder(target - current, kTwoPi); }

// The pose a body on this transform must have: its origin and Transform::physicsAngle().
inline void PoseOf(const Transform& t, b2Vec2& p, float& angle) {
  const Matrix2D& m = t.localToWorld();
  p.Set(m.tx, m.ty);
  angle = t.physicsAngle() * Mathf::Deg2Rad;
}

}  // namespace physics_internal

}  // namespace engine
