// The physics service itself: the world's construction, the step pipeline and the layer
// matrix. The stages live in their own files (see PhysicsWorld.h).
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using namespace physics_internal;

namespace {

// An endless ray is this long; the arena is a few hundred units wide.
constexpr float kMaxRayLength = 1e5f;

using StepClock = std::chrono::steady_clock;
double Seconds(StepClock::time_point a, StepClock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

}  // namespace

// Every mask starts with all bits set, so every pair of layers collides until told otherwise.
// `contacts` is both listener and filter; Box2D keeps only raw pointers to it, so it must live as
// long as the world is stepped.
PhysicsWorld::PhysicsWorld(Runtime& runtime, Physics2D& service, Vector2 gravity)
    : rt(runtime), physics(service), world(std::make_unique<b2World>(ToB2(gravity))) {
  std::fill(std::begin(masks), std::end(masks), Physics2D::kAllLayers);
  world->SetContactListener(&contacts);
  world->SetContactFilter(&contacts);
  b2BodyDef anchorDef;
  anchorDef.type = b2_staticBody;
  anchor = world->CreateBody(&anchorDef);
  bodies.reserve(256);
  colliders.reserve(256);
  joints.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
  // Normally empty: the runtime destroys every object first. Anything left loses its handle
  // so that its own destructor does not reach into the freed world.
  for (BodyRecord* r : bodies) *r->handle = {};
  for (ColliderRecord* c : colliders) *c->handle = nullptr;
  for (JointRecord* j : joints) *j->handle = nullptr;
  // Freed here, after the handles are emptied and while the other members still exist.
  world.reset();
}

// Reading one side is enough because IgnoreLayerCollision writes both masks.
bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  return ((masks[ClampLayer(layerA)] >> ClampLayer(layerB)) & 1u) != 0;
}

// ---- Physics2D ----------------------------------------------------------------------

Physics2D::Physics2D(Runtime& rt) : w_(std::make_unique<PhysicsWorld>(rt, *this, Vector2{0, -9.81f})) {}

// Defined here, where PhysicsWorld is a complete type, as unique_ptr needs to delete it.
Physics2D::~Physics2D() = default;

Vector2 Physics2D::gravity() const { return FromB2(w_->world->GetGravity()); }

void Physics2D::SetGravity(Vector2 g) {
  w_->world->SetGravity(ToB2(g));
  // Box2D leaves sleeping bodies asleep; under a new gravity they should fall.
  for (BodyRecord* r : w_->bodies)
    if (r->body && r->body->GetType() == b2_dynamicBody) r->body->SetAwake(true);
}

b2World& Physics2D::world() { return *w_->world; }
const PhysicsStepStats& Physics2D::lastStepStats() const { return w_->stats; }
int Physics2D::bodyCount() const { return static_cast<int>(w_->bodies.size()); }
int Physics2D::handIntegratedCount() const { return static_cast<int>(w_->flights.bodies().size()); }
int Physics2D::colliderCount() const { return static_cast<int>(w_->colliders.size()); }

// A disabled body still counts if its Rigidbody2D is hand-integrated. A body's user data holds the
// component itself, unlike a fixture's, which holds a record; without one, a disabled body does
// not simulate. The const_cast is there only because GetUserData is not const.
bool Physics2D::Simulates(const b2Body* body) {
  if (!body) return false;
  if (body->IsEnabled()) return true;
  const auto* rb = reinterpret_cast<const Rigidbody2D*>(const_cast<b2Body*>(body)->GetUserData().pointer);
  return rb && rb->handIntegrated();
}

// ---- layers -------------------------------------------------------------------------

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
    w_->rt.logger().error("IgnoreLayerCollision: layers {} and {} must be 0..31", layerA, layerB);
    return;
  }
  // The matrix is kept symmetric: ignoring layers 3 and 5 clears bit 5 of masks[3] and bit 3 of
  // masks[5].
  std::uint32_t* masks = w_->masks;
  if (ignore) {
    masks[layerA] &= ~(1u << layerB);
    masks[layerB] &= ~(1u << layerA);
  } else {
    masks[layerA] |= 1u << layerB;
    masks[layerB] |= 1u << layerA;
  }
  // Refilter flags existing contacts for a new filter check and touches the proxies, so that pairs
  // allowed again are found even if nothing moves. This visits every fixture in the world, whether
  // or not the mask changed.
  for (b2Body* b = w_->world->GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

// An out-of-range layer reads as not ignored here, while GetLayerCollisionMask gives it an empty
// mask.
bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
  return !LayersCollide(layerA, layerB);
}

std::uint32_t Physics2D::GetLayerCollisionMask(int layer) const {
  return layer >= 0 && layer < kLayerCount ? w_->masks[layer] : 0;
}

bool Physics2D::LayersCollide(int layerA, int layerB) const { return w_->LayersCollide(layerA, layerB); }

// ---- step ---------------------------------------------------------------------------

void Physics2D::SyncTransforms() { w_->sync.SyncTransforms(0); }

// The order of the stages matters, as each reads what the one before left behind. `inStep` stays
// set through delivery, which is how a Step called from a trigger callback gets refused.
void Physics2D::Step(float dt) {
  PhysicsWorld& w = *w_;
  if (w.inStep) {
    w.rt.logger().error("Physics2D::Step called during a physics step (from a trigger callback?); ignored");
    return;
  }
  w.inStep = true;
  const auto t0 = StepClock::now();
  w.stats = {};
  w.sync.SyncTransforms(dt);
  // Must come after the sync and before Box2D moves anything: the sweep starts from the pose
  // before the step, and a teleport made by the sync must not count as part of the path.
  w.sweep.Arm();
  const auto w0 = StepClock::now();
  w.world->Step(dt, kVelocityIterations, kPositionIterations);
  const auto w1 = StepClock::now();
  // Runs before the write-back so that hand-integrated poses reach their transforms in the same
  // step.
  w.flights.Integrate(dt);
  const auto f1 = StepClock::now();
  w.writeBack.Run();
  // Brings the sweep's targets up to date before Run tests against them; its time is counted as
  // write-back.
  w.sweep.UpdateMovedTargets();
  const auto s0 = StepClock::now();
  w.sweep.Run();
  const auto d0 = StepClock::now();
  // Last, because game code may destroy or create bodies here and no stage of this step may still
  // be walking them.
  w.contacts.Deliver();
  const auto d1 = StepClock::now();
  PhysicsStepStats& stats = w.stats;
  stats.syncSeconds = Seconds(t0, w0);
  stats.worldStepSeconds = Seconds(w0, w1);
  stats.flightSeconds = Seconds(w1, f1);
  stats.writeBackSeconds = Seconds(f1, s0);
  stats.sweepSeconds = Seconds(s0, d0);
  // Ends at d0, so delivery is left out and reported on its own below.
  stats.totalSeconds = Seconds(t0, d0);
  stats.deliverySeconds = Seconds(d0, d1);
  w.inStep = false;
}

// ---- queries ------------------------------------------------------------------------

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, std::uint32_t layerMask) {
  const Vector2 dir = direction.normalized();
  // Written as !(distance > 0) so that NaN is refused along with zero and negative lengths.
  if (dir == Vector2::zero() || !(distance > 0)) return {};
  SyncTransforms();
  // The cap keeps the end point finite: infinity times a zero direction component would be NaN. An
  // endless ray becomes 100000 units long, so a hit at fraction 0.0002 is 20 units away.
  return w_->queries.Raycast(origin, dir, std::min(distance, kMaxRayLength), layerMask);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                std::uint32_t layerMask) {
  std::vector<RaycastHit2D> results;
  RaycastAll(origin, direction, distance, layerMask, results);
  return results;
}

int Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, std::uint32_t layerMask,
                          std::vector<RaycastHit2D>& results) {
  // Cleared before the early return, so a refused ray leaves an empty list and not the hits of an
  // earlier call.
  results.clear();
  const Vector2 dir = direction.normalized();
  if (dir == Vector2::zero() || !(distance > 0)) return 0;
  SyncTransforms();
  w_->queries.RaycastAll(origin, dir, std::min(distance, kMaxRayLength), layerMask, results);
  return static_cast<int>(results.size());
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, std::uint32_t layerMask) {
  // Moves bodies to their changed transforms first, so a collider the game has just moved is found
  // at its new place.
  SyncTransforms();
  return w_->queries.OverlapPoint(point, layerMask);
}

}  // namespace engine
