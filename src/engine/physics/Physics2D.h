#pragma once
// The 2D physics service of a runtime (`rt.physics()`): a Box2D world, the layer collision
// matrix, ray casts and the step pipeline that keeps Box2D and the transform hierarchy in
// agreement. Each stage of the step below is a class of its own over the world's shared
// state and its records of bodies, colliders and hinges (see PhysicsWorld.h); this class is
// the face the game sees.
//
// Hand-integrated bodies: a Dynamic, Continuous, simulated Rigidbody2D whose fixtures are all
// triggers and that has no joint (an arrow in flight) is not simulated by Box2D at all: its
// b2Body stays disabled (out of the broad-phase, the islands and the contact list) and this
// service moves it and finds its contacts by sweeping it. Box2D's cost of a fast dynamic body
// (bullet TOI against every nearby proxy, a long fat proxy re-inserted every step) would
// otherwise dominate a step with a hundred arrows. See Rigidbody2D::handIntegrated().
//
// One step (Step, called by the runtime once per fixed step, after FixedUpdate):
//   1. pending structure is built (fixtures of new colliders, joints); bodies whose transform
//      changed since they last matched it are teleported there: Kinematic and Static bodies
//      follow their transforms, and a Dynamic body moved by the game restarts from there;
//      bodies start or stop being hand-integrated as they come to qualify or stop;
//   2. b2World::Step(dt, 8, 3);
//   3. hand-integrated bodies move: v' = (v + dt (gravityScale g + F / m)) / (1 + dt drag),
//      w' = (w + dt T / I) / (1 + dt angularDrag) as Box2D does, then their centre of mass
//      advances by dt (v + v') / 2 and their angle by dt (w + w') / 2. Without forces and drag
//      that is exactly p0 + v t + 1/2 (gravityScale g) t^2 at every step, the path an aiming
//      guide draws (Box2D's own position update, dt v', lands 1/2 a dt t lower after t
//      seconds). No speed clamp; they fall asleep as Box2D bodies do;
//   4. Dynamic bodies (hand-integrated ones included) write their pose back to their
//      transforms, parents before children, so nested ragdoll parts stay right;
//   5. Continuous bodies with trigger fixtures are swept from their pose before the step to
//      the one after it (a shape cast per candidate), so a fast arrow reports every collider
//      it crossed. The candidates are the colliders of bodies that are not swept themselves
//      (limbs, ground, shields), solid or trigger alike; swept bodies never meet each other
//      through the sweep. For a hand-integrated body the sweep is its only contact test: a
//      contact lasts while its shapes still overlap at the end of a step;
//   6. new trigger contacts (Box2D's and the sweep's, merged, in the order they happened) are
//      delivered to both objects' components as OnTriggerEnter2D.
// Box2D callbacks only record; all game code runs in 6, where it may destroy objects, disable
// colliders, switch body types or create bodies: a contact whose collider left the simulation
// (or whose object was marked for destruction) before its turn is dropped, and one contact is
// reported once until it ended and began again. A contact that Box2D itself restarts because
// of a body type switch or a fixture rebuild, or that passes between Box2D and the sweep when a
// body starts or stops being hand-integrated, is still the same contact.
//
// Units: world units are Box2D metres, seconds, degrees at this API (radians only inside).
// Queries (Raycast, OverlapPoint) first bring the world up to date with the transforms, as
// the step does in 1; they see hand-integrated bodies too.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class b2World;
class b2Body;

namespace engine {

class Runtime;
class GameObject;
class Transform;
class Rigidbody2D;
class Collider2D;
class HingeJoint2D;
struct PhysicsWorld;

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // null: nothing hit
  Rigidbody2D* rigidbody = nullptr;  // the collider's attached body, if any
  Vector2 point{};  // world point where the ray entered the shape
  Vector2 normal{};  // unit surface normal there
  float distance = 0;  // from the origin, world units
  float fraction = 0;  // distance / the ray's length
  explicit operator bool() const { return collider != nullptr; }
};

// What the last Step did, for benchmarks and profiling.
struct PhysicsStepStats {
  double totalSeconds = 0;  // the whole Step, trigger delivery excluded
  double worldStepSeconds = 0;  // inside b2World::Step
  double deliverySeconds = 0;  // trigger callbacks (game code)
  double syncSeconds = 0;  // structure and transform sync before the step
  double writeBackSeconds = 0;  // poses written to transforms
  double sweepSeconds = 0;  // continuous trigger sweeps
  double flightSeconds = 0;  // hand integration
  int handIntegrated = 0;  // bodies moved by hand this step
  int sweptBodies = 0;
  int sweepQueries = 0;  // swept boxes that reached the tree
  int sweepCandidates = 0;  // shape casts run
  int sweepHits = 0;
  int triggerEvents = 0;  // contacts delivered
};

class Physics2D {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit Physics2D(Runtime& rt);
  // Every body, fixture and joint still in the world goes with it (the runtime destroys all
  // objects first, so normally there are none).
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // Runtime hook: one physics step of `dt` seconds (see above). Not re-entrant: calling it
  // from a trigger callback is refused with an error in the log.
  void Step(float dt);

  // Units/s². Default (0, -9.81).
  Vector2 gravity() const;
  void SetGravity(Vector2 g);

  // ---- layers (GameObject::layer, 0..31) ----
  // Contacts (solid and trigger) between the two layers stop (ignore) or come back; existing
  // contacts are re-filtered before the next step. Out-of-range layers are logged and ignored.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  // Bit b set: `layer` collides with layer b.
  std::uint32_t GetLayerCollisionMask(int layer) const;
  bool LayersCollide(int layerA, int layerB) const;

  // ---- queries ----
  // Whether ray casts and OverlapPoint see trigger colliders. Default true.
  bool queriesHitTriggers = true;
  // Nearest collider along the ray from `origin` in `direction` (any length, normalised
  // here) within `distance` units, whose layer is in `layerMask`. A ray that starts inside a
  // shape does not hit that shape.
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = std::numeric_limits<float>::infinity(),
                       std::uint32_t layerMask = kAllLayers);
  // Every collider along the ray, nearest first.
  std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                       float distance = std::numeric_limits<float>::infinity(),
                                       std::uint32_t layerMask = kAllLayers);
  // The same into `results` (cleared first, capacity kept); returns the count.
  int RaycastAll(Vector2 origin, Vector2 direction, float distance, std::uint32_t layerMask,
                 std::vector<RaycastHit2D>& results);
  // A collider containing the point (the first found), or null.
  Collider2D* OverlapPoint(Vector2 point, std::uint32_t layerMask = kAllLayers);

  // Builds pending fixtures and joints and moves bodies to their changed transforms (step 1
  // above). Steps and queries do this themselves; call it when reading Box2D directly.
  void SyncTransforms();

  // The Box2D world, for tools and benchmarks. Do not create or destroy bodies in it that
  // belong to components.
  b2World& world();
  const PhysicsStepStats& lastStepStats() const;
  int bodyCount() const;
  // Bodies hand-integrated now (see above); their b2Bodies are disabled.
  int handIntegratedCount() const;
  // Whether a body of this world takes part in the simulation: enabled in Box2D, or
  // hand-integrated.
  static bool Simulates(const b2Body* body);
  int colliderCount() const;

  // The records and stages behind this service (engine/physics/PhysicsWorld.h), for the
  // physics components; game code has no use for them.
  PhysicsWorld& internals() { return *w_; }

 private:
  std::unique_ptr<PhysicsWorld> w_;
};

}  // namespace engine
