#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>

#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Steps a contact stays reported without Box2D seeing it touch: Box2D needs one or two steps
// to restart a contact after a body type switch or a fixture rebuild, and to notice an overlap
// that the sweep already reported.
constexpr int kContactHoldSteps = 3;
constexpr float kTwoPi = 2.f * Mathf::PI;
// An endless ray is this long; the arena is a few hundred units wide.
constexpr float kMaxRayLength = 1e5f;

using StepClock = std::chrono::steady_clock;
double Seconds(StepClock::time_point a, StepClock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (std::uint64_t{a} << 32) | b;
}

int ClampLayer(int layer) { return layer < 0 ? 0 : (layer >= Physics2D::kLayerCount ? Physics2D::kLayerCount - 1 : layer); }

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}

// The angle equal to `target` modulo a turn that is nearest `current`: bodies keep continuous
// angles, so a limb animated across +-180 degrees does not turn a whole circle against its
// joint.
float NearestAngle(float current, float target) { return current + std::remainder(target - current, kTwoPi); }

// The pose a body on this transform must have: its origin and Transform::physicsAngle().
void PoseOf(const Transform& t, b2Vec2& p, float& angle) {
  const Matrix2D& m = t.localToWorld();
  p.Set(m.tx, m.ty);
  angle = t.physicsAngle() * Mathf::Deg2Rad;
}

// The object's local space (scale and mirror included) in the frame of a body at `xf`.
Matrix2D ToBodyFrame(const Transform& t, const b2Transform& xf) {
  const Matrix2D& m = t.localToWorld();
  const float c = xf.q.c, s = xf.q.s;
  Matrix2D r;
  r.a = c * m.a + s * m.b;
  r.b = -s * m.a + c * m.b;
  r.c = c * m.c + s * m.d;
  r.d = -s * m.c + c * m.d;
  const float dx = m.tx - xf.p.x, dy = m.ty - xf.p.y;
  r.tx = c * dx + s * dy;
  r.ty = -s * dx + c * dy;
  return r;
}

// Writing a pose back and reading it again is not exact; only a real change of the
// collider's place on its body rebuilds the fixture.
bool SameFrame(const Matrix2D& x, const Matrix2D& y) {
  constexpr float kLinear = 1e-4f, kOffset = 1e-3f;
  return std::fabs(x.a - y.a) <= kLinear && std::fabs(x.b - y.b) <= kLinear && std::fabs(x.c - y.c) <= kLinear &&
         std::fabs(x.d - y.d) <= kLinear && std::fabs(x.tx - y.tx) <= kOffset && std::fabs(x.ty - y.ty) <= kOffset;
}

// Box2D's own rule: bodies joined without collideConnected do not touch.
bool JointBlocks(const b2Body* a, const b2Body* b) {
  for (const b2JointEdge* je = a->GetJointList(); je; je = je->next)
    if (je->other == b && !je->joint->GetCollideConnected()) return true;
  return false;
}

void WritePose(Transform& t, const b2Body& body) {
  const b2Vec2& p = body.GetPosition();
  const float bodyDegrees = body.GetAngle() * Mathf::Rad2Deg;
  const Transform* parent = t.parent();
  const Matrix2D* pm = parent ? &parent->localToWorld() : nullptr;
  const Vector3 own = t.localScale();
  if ((!pm || (pm->a == 1 && pm->b == 0 && pm->c == 0 && pm->d == 1)) && own.x > 0 && own.y > 0) {
    // Under a parent that only moves (a pool, a scene root), world and local frames differ by
    // a shift: no matrix inverse and no angle read back from the drawn axis.
    const Vector3 lp = t.localPosition();
    const float r = t.localRotation();
    t.SetLocalPose({p.x - (pm ? pm->tx : 0.f), p.y - (pm ? pm->ty : 0.f), lp.z},
                   r + Mathf::DeltaAngle(r, bodyDegrees));
    return;
  }
  const float z = t.position().z;
  t.SetPosition({p.x, p.y, z});
  const float delta = Mathf::DeltaAngle(t.physicsAngle(), bodyDegrees);
  if (std::fabs(delta) > 1e-5f) {
    // Under a mirrored parent a larger local rotation turns the drawn picture the other way.
    const float sign = pm && pm->Determinant() < 0 ? -1.f : 1.f;
    t.SetLocalRotation(t.localRotation() + sign * delta);
  }
}

}  // namespace

// Box2D's listener and filter: records contacts and applies the layer matrix, nothing else
// (the world is locked while these run).
class Physics2D::ContactRecorder final : public b2ContactListener, public b2ContactFilter {
 public:
  explicit ContactRecorder(Physics2D& physics) : physics_(physics) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return physics_.FixturesCollide(a, b); }
  void BeginContact(b2Contact* contact) override { physics_.OnBeginContact(contact); }
  void EndContact(b2Contact* contact) override { physics_.OnEndContact(contact); }

 private:
  Physics2D& physics_;
};

Physics2D::Physics2D(Runtime& rt) : rt_(rt) {
  std::fill(std::begin(masks_), std::end(masks_), kAllLayers);
  recorder_ = std::make_unique<ContactRecorder>(*this);
  world_ = std::make_unique<b2World>(ToB2(gravity_));
  world_->SetContactListener(recorder_.get());
  world_->SetContactFilter(recorder_.get());
  b2BodyDef anchorDef;
  anchorDef.type = b2_staticBody;
  worldAnchor_ = world_->CreateBody(&anchorDef);
  targets_ = std::make_unique<b2DynamicTree>();
  bodies_.reserve(256);
  colliders_.reserve(256);
  joints_.reserve(64);
  writeOrder_.reserve(256);
  events_.reserve(64);
  deliveryQueue_.reserve(64);
  receivers_.reserve(16);
  crossings_.reserve(16);
  candidates_.reserve(32);
  pairs_.reserve(256);
}

Physics2D::~Physics2D() {
  // Normally empty: the runtime destroys every object first. Anything left loses its Box2D
  // pointers so that its own destructor does not reach into the freed world.
  for (Rigidbody2D* rb : bodies_) {
    rb->body_ = nullptr;
    rb->index_ = -1;
  }
  for (Collider2D* c : colliders_) {
    c->fixture_ = nullptr;
    c->body_ = nullptr;
    c->ownBody_ = nullptr;
    c->index_ = -1;
    c->targetProxy_ = -1;
  }
  for (HingeJoint2D* j : joints_) {
    j->joint_ = nullptr;
    j->index_ = -1;
  }
  world_.reset();
}

void Physics2D::SetGravity(Vector2 g) {
  gravity_ = g;
  world_->SetGravity(ToB2(g));
  // Box2D leaves sleeping bodies asleep; under a new gravity they should fall.
  for (Rigidbody2D* rb : bodies_)
    if (rb->body_ && rb->body_->GetType() == b2_dynamicBody) rb->body_->SetAwake(true);
}

// ---- layers -------------------------------------------------------------------------

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
    rt_.logger().error("IgnoreLayerCollision: layers {} and {} must be 0..31", layerA, layerB);
    return;
  }
  if (ignore) {
    masks_[layerA] &= ~(1u << layerB);
    masks_[layerB] &= ~(1u << layerA);
  } else {
    masks_[layerA] |= 1u << layerB;
    masks_[layerB] |= 1u << layerA;
  }
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
  return !LayersCollide(layerA, layerB);
}

std::uint32_t Physics2D::GetLayerCollisionMask(int layer) const {
  return layer >= 0 && layer < kLayerCount ? masks_[layer] : 0;
}

bool Physics2D::LayersCollide(int layerA, int layerB) const {
  return ((masks_[ClampLayer(layerA)] >> ClampLayer(layerB)) & 1u) != 0;
}

bool Physics2D::FixturesCollide(b2Fixture* a, b2Fixture* b) const {
  const Collider2D* ca = ColliderOf(a);
  const Collider2D* cb = ColliderOf(b);
  if (!ca || !cb) return true;
  return LayersCollide(ca->layer_, cb->layer_);
}

bool Physics2D::QueryAccepts(const b2Fixture* f, std::uint32_t layerMask) const {
  const Collider2D* c = ColliderOf(f);
  if (!c) return false;
  if (((layerMask >> c->layer_) & 1u) == 0) return false;
  return queriesHitTriggers || !f->IsSensor();
}

// ---- bodies -------------------------------------------------------------------------

void Physics2D::AddBody(Rigidbody2D& rb) {
  if (rb.body_) return;
  b2BodyDef def;
  def.type = ToB2(rb.bodyType_);
  PoseOf(rb.transform(), def.position, def.angle);
  def.linearVelocity = ToB2(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_ * Mathf::Deg2Rad;
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.fixedRotation_;
  def.bullet = rb.collisionDetection_ == CollisionDetectionMode2D::Continuous;
  // A new body has neither fixtures nor joints: if it qualifies for hand integration it never
  // enters Box2D's broad-phase, not even for the fixtures about to be built.
  def.enabled = false;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
  rb.serial_ = nextSerial_++;
  rb.syncedVersion_ = rb.transform().version();
  rb.writtenVersion_ = rb.writtenFrom_ = 0;
  rb.pendingForce_ = {};
  rb.pendingTorque_ = 0;
  rb.sleepTime_ = 0;
  rb.index_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&rb);
  bodyByObject_.emplace(&rb.gameObject(), &rb);
  UpdateFlight(rb);
  RefreshMass(rb);
  // Colliders below may now belong to this body, and joints may now have both their bodies.
  // Only the new body's own subtree can change hands: an arrow leaving its pool must not make
  // every collider of the scene look for its body again.
  MarkSubtreeForReattach(rb.transform());
  UpdateWriteEntry(rb);
  for (HingeJoint2D* j : joints_)
    if (!j->joint_) j->needsBuild_ = true;
  structureDirty_ = true;
}

void Physics2D::RemoveBody(Rigidbody2D& rb) {
  if (rb.index_ < 0) return;
  b2Body* body = rb.body_;
  if (body) {
    if (rb.driven_) {
      rb.driven_ = false;  // the drive was ours; the body's own velocity stays as it was set
    } else {
      rb.velocity_ = FromB2(body->GetLinearVelocity());
      rb.angularVelocity_ = body->GetAngularVelocity() * Mathf::Rad2Deg;
    }
    for (HingeJoint2D* j : joints_)
      if (j->joint_ && (j->joint_->GetBodyA() == body || j->joint_->GetBodyB() == body)) {
        ReleaseJoint(*j);
        j->needsBuild_ = true;
      }
    // The fixtures go with the body; their colliders look for a new body before the next
    // step. Contacts Box2D ends here are the same contacts continuing on that new body.
    for (Collider2D* c : colliders_)
      if (c->body_ == body) {
        DropTarget(*c);
        c->fixture_ = nullptr;
        c->body_ = nullptr;
        c->attached_.Reset();
        c->needsBuild_ = true;
      }
    structural_ = true;
    world_->DestroyBody(body);
    structural_ = false;
    rb.body_ = nullptr;
  }
  if (rb.flying_) UpdateFlight(rb);  // without a body it no longer qualifies: off the list
  const int i = rb.index_;
  bodies_[i] = bodies_.back();
  bodies_[i]->index_ = i;
  bodies_.pop_back();
  rb.index_ = -1;
  rb.sweepArmed_ = false;
  auto it = bodyByObject_.find(&rb.gameObject());
  if (it != bodyByObject_.end() && it->second == &rb) {
    bodyByObject_.erase(it);
    // A second Rigidbody2D on the same object (unusual) takes over.
    for (const auto& comp : rb.gameObject().components())
      if (auto* other = dynamic_cast<Rigidbody2D*>(comp.get()); other && other != &rb && other->index_ >= 0) {
        bodyByObject_.emplace(&rb.gameObject(), other);
        break;
      }
  }
  // Its colliders were marked above; no other collider's nearest body changed.
  UpdateWriteEntry(rb);
  structureDirty_ = true;
}

void Physics2D::MarkSubtreeForReattach(const Transform& top) {
  for (const auto& comp : top.gameObject().components())
    if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->index_ >= 0 && !c->needsBuild_)
      if (NearestBody(c->gameObject()) != c->attached_.get()) c->needsBuild_ = true;
  for (const Transform* child : top.children()) MarkSubtreeForReattach(*child);
}

void Physics2D::UpdateWriteEntry(Rigidbody2D& rb) {
  const bool wanted = rb.index_ >= 0 && rb.body_ && rb.bodyType_ == RigidbodyType2D::Dynamic;
  auto it = std::find_if(writeOrder_.begin(), writeOrder_.end(), [&rb](const WriteEntry& e) { return e.body == &rb; });
  const bool listed = it != writeOrder_.end();
  if (wanted && !listed)
    writeOrder_.push_back({rb.transform().depth(), rb.serial_, &rb});  // the write-back sorts it in
  else if (!wanted && listed)
    writeOrder_.erase(it);  // keeps the others in order
}

void Physics2D::DriveBody(Rigidbody2D& rb, float dt) {
  b2Body* b = rb.body_;
  // A kinematic body that its transform moves by a step's worth goes there with Box2D's own
  // motion: the velocity that reaches the new pose at the end of the step (Box2D moves its
  // fixtures then, and dynamic bodies it touches feel the push). Jumps, and bodies someone
  // gave a velocity, are teleported.
  const bool drivable = b->GetType() == b2_kinematicBody && b->IsEnabled() &&
                        (rb.driven_ || (b->GetLinearVelocity().LengthSquared() == 0 && b->GetAngularVelocity() == 0));
  if (!drivable) {
    TeleportBody(rb);
    return;
  }
  b2Vec2 p;
  float angle;
  PoseOf(rb.transform(), p, angle);
  angle = NearestAngle(b->GetAngle(), angle);
  const b2Vec2 move = p - b->GetPosition();
  const float turn = angle - b->GetAngle();
  constexpr float kMaxMove = 0.5f * b2_maxTranslation, kMaxTurn = 0.5f * b2_maxRotation;
  if (b2Dot(move, move) > kMaxMove * kMaxMove || std::fabs(turn) > kMaxTurn) {
    TeleportBody(rb);
    return;
  }
  rb.syncedVersion_ = rb.transform().version();
  rb.drivePos_ = {p.x, p.y};
  rb.driveRot_ = {std::cos(angle), std::sin(angle)};
  rb.driven_ = true;
  b->SetLinearVelocity((1.f / dt) * move);
  b->SetAngularVelocity(turn / dt);
  b->SetAwake(true);
}

void Physics2D::TeleportBody(Rigidbody2D& rb) {
  rb.DropDrive();
  b2Body* b = rb.body_;
  b2Vec2 p;
  float angle;
  PoseOf(rb.transform(), p, angle);
  b->SetTransform(p, NearestAngle(b->GetAngle(), angle));
  if (b->GetType() != b2_staticBody) b->SetAwake(true);
  rb.syncedVersion_ = rb.transform().version();
}

void Physics2D::BodyTypeChanged(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  if (!b) return;
  // The pose the game sees now is the one the new type starts from, at rest.
  rb.DropDrive();
  if (rb.transform().version() != rb.syncedVersion_) TeleportBody(rb);
  structural_ = true;
  b->SetType(ToB2(rb.bodyType_));
  structural_ = false;
  b->SetBullet(rb.collisionDetection_ == CollisionDetectionMode2D::Continuous);
  if (b->GetType() != b2_staticBody) b->SetAwake(true);
  RefreshMass(rb);
  MarkJointsOf(b);
  UpdateWriteEntry(rb);
  UpdateFlight(rb);
}

void Physics2D::BodySettingsChanged(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  if (!b) return;
  b->SetGravityScale(rb.gravityScale_);
  b->SetLinearDamping(rb.drag_);
  b->SetAngularDamping(rb.angularDrag_);
  b->SetBullet(rb.collisionDetection_ == CollisionDetectionMode2D::Continuous);
  if (b->IsFixedRotation() != rb.fixedRotation_) b->SetFixedRotation(rb.fixedRotation_);
  if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
  RefreshMass(rb);
  UpdateFlight(rb);
  for (Collider2D* c : colliders_)
    if (c->body_ == b) UpdateTarget(*c);  // a swept body is no target
}

void Physics2D::BodySimulatedChanged(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  if (!b || Simulates(b) == rb.simulated_) return;
  UpdateFlight(rb);
  // Leaving the simulation ends the contacts for good: coming back is a new contact.
  for (Collider2D* c : colliders_)
    if (c->body_ == b) {
      ErasePairsOf(c->serial_);
      UpdateTarget(*c);
    }
  rb.sweepArmed_ = false;
}

void Physics2D::RefreshMass(Rigidbody2D& rb) {
  rb.massDirty_ = false;
  b2Body* b = rb.body_;
  if (!b || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();  // centre and inertia from the shapes (Box2D uses mass 1 without any)
  if (rb.useAutoMass_) return;
  b2MassData md;
  b->GetMassData(&md);
  const float target = rb.mass_ > 0 ? rb.mass_ : 1.f;
  const float c2 = b2Dot(md.center, md.center);
  const float centralI = md.mass > 0 ? (md.I - md.mass * c2) * (target / md.mass) : 0.f;
  md.I = centralI + target * c2;
  md.mass = target;
  b->SetMassData(&md);
}

void Physics2D::RefreshDirtyMasses() {
  if (!massDirty_) return;
  massDirty_ = false;
  for (Rigidbody2D* rb : bodies_)
    if (rb->massDirty_) RefreshMass(*rb);
}

void Physics2D::RecordForce(Rigidbody2D& rb, Vector2 force, float torque) {
  // Forces added before the step (FixedUpdate) act in it; those added during trigger delivery
  // act in the next one, as with Box2D's own force accumulator.
  if (rb.forceStep_ != stepCount_) {
    rb.forceStep_ = stepCount_;
    rb.pendingForce_ = {};
    rb.pendingTorque_ = 0;
  }
  rb.pendingForce_ += force;
  rb.pendingTorque_ += torque;
}

bool Physics2D::Simulates(const b2Body* body) {
  if (!body) return false;
  if (body->IsEnabled()) return true;
  const auto* rb = reinterpret_cast<const Rigidbody2D*>(const_cast<b2Body*>(body)->GetUserData().pointer);
  return rb && rb->flying_;
}

bool Physics2D::ShouldFly(const Rigidbody2D& rb) const {
  const b2Body* b = rb.body_;
  if (!b || !rb.simulated_ || rb.bodyType_ != RigidbodyType2D::Dynamic ||
      rb.collisionDetection_ != CollisionDetectionMode2D::Continuous || b->GetJointList())
    return false;
  for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
    if (!f->IsSensor()) return false;
  return true;
}

void Physics2D::UpdateFlight(Rigidbody2D& rb) {
  const bool fly = ShouldFly(rb);
  if (fly != rb.flying_) {
    if (fly) {
      rb.flying_ = true;
      rb.flightIndex_ = static_cast<int>(flying_.size());
      rb.sleepTime_ = 0;
      flying_.push_back(&rb);
    } else {
      const int i = rb.flightIndex_;
      flying_[i] = flying_.back();
      flying_[i]->flightIndex_ = i;
      flying_.pop_back();
      rb.flying_ = false;
      rb.flightIndex_ = -1;
      // Box2D takes over its contacts; the ones still touching begin again there next step.
      if (rb.body_) HoldPairsOf(rb.body_);
    }
  }
  b2Body* b = rb.body_;
  const bool enabled = rb.simulated_ && !rb.flying_;
  if (b && b->IsEnabled() != enabled) {
    // Contacts Box2D ends here continue in the sweep (or, off the simulation, are erased).
    structural_ = true;
    b->SetEnabled(enabled);
    structural_ = false;
  }
}

void Physics2D::UpdateAllFlights() {
  flightDirty_ = false;
  for (Rigidbody2D* rb : bodies_)
    if (rb->flying_ != ShouldFly(*rb)) UpdateFlight(*rb);
}

Rigidbody2D* Physics2D::NearestBody(const GameObject& go) const {
  if (bodyByObject_.empty()) return nullptr;
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    auto it = bodyByObject_.find(&t->gameObject());
    if (it != bodyByObject_.end()) return it->second;
  }
  return nullptr;
}

// ---- colliders ----------------------------------------------------------------------

void Physics2D::AddCollider(Collider2D& c) {
  if (c.index_ >= 0) return;
  c.serial_ = nextSerial_++;
  c.index_ = static_cast<int>(colliders_.size());
  colliders_.push_back(&c);
  c.needsBuild_ = true;
  structureDirty_ = true;
}

void Physics2D::RemoveCollider(Collider2D& c) {
  if (c.index_ < 0) return;
  ReleaseFixture(c);
  ReleaseOwnBody(c);
  ErasePairsOf(c.serial_);
  const int i = c.index_;
  colliders_[i] = colliders_.back();
  colliders_[i]->index_ = i;
  colliders_.pop_back();
  c.index_ = -1;
  c.attached_.Reset();
  c.needsBuild_ = false;
}

void Physics2D::ColliderChanged(Collider2D& c) {
  if (c.index_ < 0) return;
  c.needsBuild_ = true;
  structureDirty_ = true;
}

void Physics2D::ColliderMaterialChanged(Collider2D& c) {
  if (!c.fixture_) return;
  c.fixture_->SetFriction(c.friction_);
  c.fixture_->SetRestitution(c.bounciness_);
  if (c.fixture_->GetDensity() != c.density_) {
    c.fixture_->SetDensity(c.density_);
    if (Rigidbody2D* rb = c.attached_.get()) {
      rb->massDirty_ = true;
      massDirty_ = true;
      structureDirty_ = true;  // so that the next sync applies it
    }
  }
}

void Physics2D::ReleaseFixture(Collider2D& c) {
  DropTarget(c);
  if (c.fixture_) {
    Rigidbody2D* rb = c.attached_.get();
    c.body_->DestroyFixture(c.fixture_);
    c.fixture_ = nullptr;
    if (rb && rb->body_ == c.body_) {
      rb->massDirty_ = true;
      massDirty_ = true;
      flightDirty_ = true;  // its last solid fixture may have gone
    }
  }
  c.body_ = nullptr;
}

void Physics2D::ReleaseOwnBody(Collider2D& c) {
  if (!c.ownBody_) return;
  if (c.body_ == c.ownBody_) ReleaseFixture(c);
  world_->DestroyBody(c.ownBody_);
  c.ownBody_ = nullptr;
}

void Physics2D::BuildCollider(Collider2D& c) {
  c.needsBuild_ = false;
  structural_ = true;
  ReleaseFixture(c);
  structural_ = false;
  Transform& t = c.transform();
  Rigidbody2D* rb = NearestBody(c.gameObject());
  b2Body* body = nullptr;
  if (rb) {
    // The shape is placed against the body's pose: a driven body goes there now.
    if (rb->driven_ && rb->body_) TeleportBody(*rb);
    ReleaseOwnBody(c);
    body = rb->body_;
  } else {
    b2Vec2 p;
    float angle;
    PoseOf(t, p, angle);
    if (!c.ownBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = p;
      def.angle = angle;
      c.ownBody_ = world_->CreateBody(&def);
    } else {
      c.ownBody_->SetTransform(p, NearestAngle(c.ownBody_->GetAngle(), angle));
    }
    body = c.ownBody_;
  }
  const Matrix2D frame = ToBodyFrame(t, body->GetTransform());
  ColliderShape shape;
  c.BuildShape(frame, shape);
  b2PolygonShape polygon;
  b2CircleShape circle;
  b2FixtureDef fd;
  if (shape.circle) {
    circle.m_p = ToB2(shape.center);
    circle.m_radius = std::max(shape.radius, b2_linearSlop);
    fd.shape = &circle;
  } else {
    b2Vec2 points[4];
    const int n = std::clamp(shape.count, 3, 4);
    for (int i = 0; i < n; ++i) points[i] = ToB2(shape.points[i]);
    polygon.Set(points, n);
    fd.shape = &polygon;
  }
  fd.density = c.density_;
  fd.friction = c.friction_;
  fd.restitution = c.bounciness_;
  fd.isSensor = c.isTrigger_;
  fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
  c.layer_ = ClampLayer(c.gameObject().layer);
  c.fixture_ = body->CreateFixture(&fd);
  c.body_ = body;
  c.attached_.Reset(rb);
  c.builtFrame_ = frame;
  c.seenVersion_ = t.version();
  if (rb) {
    rb->massDirty_ = true;
    massDirty_ = true;
    flightDirty_ = true;  // a solid fixture takes the body back to Box2D
  }
  UpdateTarget(c);
}

void Physics2D::CheckCollider(Collider2D& c) {
  if (!c.fixture_) return;
  const int layer = ClampLayer(c.gameObject().layer);
  if (layer != c.layer_) {
    c.layer_ = layer;
    c.fixture_->Refilter();
  }
  const Transform& t = c.transform();
  const unsigned version = t.version();
  if (version == c.seenVersion_) return;
  // Moved only by its own body's write-back: still where it was on that body.
  if (const Rigidbody2D* own = c.attached_.get();
      own && &own->transform() == &t && own->writtenVersion_ == version && own->writtenFrom_ == c.seenVersion_) {
    c.seenVersion_ = version;
    return;
  }
  c.seenVersion_ = version;
  // A re-parented collider may belong to another body now. One on its body's own object
  // stays with it whatever the hierarchy does (the search starts at the collider's object;
  // a second body there takes over only when this one leaves, and that rebuilds everything).
  Rigidbody2D* attached = c.attached_.get();
  Rigidbody2D* rb = attached && attached->index_ >= 0 && &attached->gameObject() == &c.gameObject()
                        ? attached
                        : NearestBody(c.gameObject());
  if (rb != attached) {
    BuildCollider(c);
    return;
  }
  if (c.ownBody_) {
    b2Vec2 p;
    float angle;
    PoseOf(t, p, angle);
    c.ownBody_->SetTransform(p, NearestAngle(c.ownBody_->GetAngle(), angle));
  }
  // A driven body is where its transform is only at the end of the step.
  b2Transform xf = c.body_->GetTransform();
  const bool driven = attached && attached->driven_ && c.body_ == attached->body_;
  if (driven) {
    xf.p = ToB2(attached->drivePos_);
    xf.q.c = attached->driveRot_.x;
    xf.q.s = attached->driveRot_.y;
  }
  if (!SameFrame(ToBodyFrame(t, xf), c.builtFrame_))
    BuildCollider(c);
  else if (!driven)
    UpdateTarget(c);  // a driven body's targets move with it after the step
}

bool Physics2D::IsSweepTarget(const Collider2D& c) const {
  if (!c.fixture_ || !c.body_->IsEnabled()) return false;
  const Rigidbody2D* rb = c.attached_.get();
  return !rb || rb->collisionDetection_ != CollisionDetectionMode2D::Continuous;
}

void Physics2D::UpdateTarget(Collider2D& c) {
  if (!IsSweepTarget(c)) {
    DropTarget(c);
    return;
  }
  b2AABB box;
  c.fixture_->GetShape()->ComputeAABB(&box, c.body_->GetTransform(), 0);
  if (c.targetProxy_ < 0)
    c.targetProxy_ = targets_->CreateProxy(box, c.fixture_);
  else
    targets_->MoveProxy(c.targetProxy_, box, b2Vec2_zero);
}

void Physics2D::DropTarget(Collider2D& c) {
  if (c.targetProxy_ < 0) return;
  targets_->DestroyProxy(c.targetProxy_);
  c.targetProxy_ = -1;
}

void Physics2D::UpdateMovedTargets() {
  // Teleports were handled before the step; here only what the step itself moved.
  for (Collider2D* c : colliders_) {
    if (c->targetProxy_ < 0) continue;
    const b2Body* b = c->body_;
    const bool moved = b->GetType() == b2_dynamicBody
                           ? b->IsAwake()
                           : b->GetType() == b2_kinematicBody && b->IsAwake() &&
                                 (b->GetLinearVelocity().LengthSquared() > 0 || b->GetAngularVelocity() != 0);
    if (moved) UpdateTarget(*c);
  }
}

void Physics2D::HoldPairsOf(const b2Body* body) {
  if (pairs_.empty()) return;
  std::uint32_t serials[8];
  int n = 0;
  for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    const Collider2D* c = ColliderOf(f);
    if (!c) continue;
    if (n == 8) {  // more colliders than arrows have: hold every pair for a moment
      for (auto& [key, st] : pairs_) st.hold = std::max(st.hold, kContactHoldSteps);
      return;
    }
    serials[n++] = c->serial_;
  }
  for (auto& [key, st] : pairs_) {
    const auto lo = static_cast<std::uint32_t>(key & 0xFFFFFFFFu);
    const auto hi = static_cast<std::uint32_t>(key >> 32);
    for (int i = 0; i < n; ++i)
      if (lo == serials[i] || hi == serials[i]) st.hold = std::max(st.hold, kContactHoldSteps);
  }
}

void Physics2D::ErasePairsOf(std::uint32_t serial) {
  if (pairs_.empty()) return;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    const auto lo = static_cast<std::uint32_t>(it->first & 0xFFFFFFFFu);
    const auto hi = static_cast<std::uint32_t>(it->first >> 32);
    if (lo == serial || hi == serial)
      it = pairs_.erase(it);
    else
      ++it;
  }
}

// ---- joints -------------------------------------------------------------------------

void Physics2D::AddJoint(HingeJoint2D& j) {
  if (j.index_ >= 0) return;
  j.index_ = static_cast<int>(joints_.size());
  joints_.push_back(&j);
  j.needsBuild_ = true;
  structureDirty_ = true;
}

void Physics2D::RemoveJoint(HingeJoint2D& j) {
  if (j.index_ < 0) return;
  ReleaseJoint(j);
  const int i = j.index_;
  joints_[i] = joints_.back();
  joints_[i]->index_ = i;
  joints_.pop_back();
  j.index_ = -1;
  j.needsBuild_ = false;
}

void Physics2D::JointChanged(HingeJoint2D& j) {
  if (j.index_ < 0) return;
  j.needsBuild_ = true;
  structureDirty_ = true;
}

void Physics2D::JointLimitsChanged(HingeJoint2D& j) {
  if (!j.joint_) return;
  const float lo = std::min(j.limits_.min, j.limits_.max) * Mathf::Deg2Rad;
  const float hi = std::max(j.limits_.min, j.limits_.max) * Mathf::Deg2Rad;
  j.joint_->SetLimits(lo, hi);
  j.joint_->EnableLimit(j.useLimits_);
  j.joint_->GetBodyB()->SetAwake(true);
}

void Physics2D::ReleaseJoint(HingeJoint2D& j) {
  if (!j.joint_) return;
  world_->DestroyJoint(j.joint_);
  j.joint_ = nullptr;
  flightDirty_ = true;
}

void Physics2D::MarkJointsOf(const b2Body* body) {
  for (HingeJoint2D* j : joints_)
    if (j->joint_ && (j->joint_->GetBodyA() == body || j->joint_->GetBodyB() == body)) {
      j->needsBuild_ = true;
      structureDirty_ = true;
    }
}

void Physics2D::BuildJoint(HingeJoint2D& j) {
  ReleaseJoint(j);
  j.needsBuild_ = true;  // until both bodies are there
  auto it = bodyByObject_.find(&j.gameObject());
  if (it == bodyByObject_.end() || !it->second->body_) {
    if (!j.gameObject().GetComponent<Rigidbody2D>())
      Log::WarnOnce("hinge-without-body:" + j.gameObject().name,
                    "HingeJoint2D on '" + j.gameObject().name + "' needs a Rigidbody2D on the same object");
    return;
  }
  Rigidbody2D& own = *it->second;
  b2Body* other = worldAnchor_;
  Rigidbody2D* connected = nullptr;
  if (j.hasConnectedBody_) {
    connected = j.connectedBody_.get();
    if (!connected) {
      j.needsBuild_ = false;  // the connected body was destroyed: the joint is gone for good
      return;
    }
    if (!connected->body_) return;
    other = connected->body_;
    if (other == own.body_) {
      Log::WarnOnce("hinge-self:" + j.gameObject().name,
                    "HingeJoint2D on '" + j.gameObject().name + "' is connected to its own body");
      j.needsBuild_ = false;
      return;
    }
  }
  const Vector2 anchorWorld = j.transform().TransformPoint(j.anchor_);
  b2RevoluteJointDef def;
  def.bodyA = other;
  def.bodyB = own.body_;
  def.localAnchorB = own.body_->GetLocalPoint(ToB2(anchorWorld));
  if (j.autoConfigureConnectedAnchor_) {
    def.localAnchorA = other->GetLocalPoint(ToB2(anchorWorld));
    j.connectedAnchor_ = connected ? Vector2(connected->transform().InverseTransformPoint(anchorWorld)) : anchorWorld;
  } else {
    const Vector2 connectedWorld =
        connected ? Vector2(connected->transform().TransformPoint(j.connectedAnchor_)) : j.connectedAnchor_;
    def.localAnchorA = other->GetLocalPoint(ToB2(connectedWorld));
  }
  // Whole turns only: the angle is measured directly, not from the pose at creation.
  const float relative = own.body_->GetAngle() - other->GetAngle();
  def.referenceAngle = kTwoPi * std::round(relative / kTwoPi);
  def.enableLimit = j.useLimits_;
  def.lowerAngle = std::min(j.limits_.min, j.limits_.max) * Mathf::Deg2Rad;
  def.upperAngle = std::max(j.limits_.min, j.limits_.max) * Mathf::Deg2Rad;
  def.collideConnected = j.enableCollision_;
  j.joint_ = static_cast<b2RevoluteJoint*>(world_->CreateJoint(&def));
  j.needsBuild_ = false;
  flightDirty_ = true;  // a jointed body is simulated by Box2D
  j.ownScale_ = j.transform().lossyScale();
  j.ownVersion_ = j.transform().version();
  j.connectedScale_ = connected ? connected->transform().lossyScale() : Vector3{1, 1, 1};
  j.connectedVersion_ = connected ? connected->transform().version() : 0;
}

void Physics2D::CheckJoint(HingeJoint2D& j) {
  if (!j.joint_) return;
  const Rigidbody2D* connected = j.connectedBody_.get();
  const unsigned ownVersion = j.transform().version();
  const unsigned connectedVersion = connected ? connected->transform().version() : 0;
  if (ownVersion == j.ownVersion_ && connectedVersion == j.connectedVersion_) return;
  j.ownVersion_ = ownVersion;
  j.connectedVersion_ = connectedVersion;
  // A flip or rescale changes the body frames the anchors were stored in.
  if (j.transform().lossyScale() != j.ownScale_ ||
      (connected && connected->transform().lossyScale() != j.connectedScale_))
    BuildJoint(j);
}

// ---- sync ---------------------------------------------------------------------------

void Physics2D::SyncTransforms() { SyncTransforms(0); }

void Physics2D::SyncTransforms(float stepDt) {
  // Bodies first, so that fixtures built below are placed against the current poses.
  for (Rigidbody2D* rb : bodies_) {
    if (!rb->body_) continue;
    if (rb->transform().version() != rb->syncedVersion_) {
      if (stepDt > 0)
        DriveBody(*rb, stepDt);
      else
        TeleportBody(*rb);
    } else if (rb->driven_) {
      rb->DropDrive();  // it stands still this step
    }
  }
  Flush();
  for (Collider2D* c : colliders_) CheckCollider(*c);
  for (HingeJoint2D* j : joints_) CheckJoint(*j);
  RefreshDirtyMasses();
  if (flightDirty_) UpdateAllFlights();
}

void Physics2D::EnsureStructure() {
  if (structureDirty_ || massDirty_ || flightDirty_) SyncTransforms();
}

void Physics2D::Flush() {
  if (!structureDirty_) return;
  structureDirty_ = false;
  // Index loops: building never adds or removes colliders or joints, but stay safe.
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    Collider2D& c = *colliders_[i];
    if (c.needsBuild_ || !c.fixture_) BuildCollider(c);
  }
  for (std::size_t i = 0; i < joints_.size(); ++i)
    if (joints_[i]->needsBuild_) BuildJoint(*joints_[i]);
  RefreshDirtyMasses();
}

// ---- step ---------------------------------------------------------------------------

void Physics2D::Step(float dt) {
  if (inStep_) {
    rt_.logger().error("Physics2D::Step called during a physics step (from a trigger callback?); ignored");
    return;
  }
  inStep_ = true;
  const auto t0 = StepClock::now();
  stats_ = {};
  SyncTransforms(dt);
  PrepareStep();
  const auto w0 = StepClock::now();
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  const auto w1 = StepClock::now();
  IntegrateFlights(dt);
  const auto f1 = StepClock::now();
  WriteBack();
  UpdateMovedTargets();
  const auto s0 = StepClock::now();
  Sweep();
  const auto d0 = StepClock::now();
  DeliverTriggers();
  const auto d1 = StepClock::now();
  stats_.syncSeconds = Seconds(t0, w0);
  stats_.worldStepSeconds = Seconds(w0, w1);
  stats_.flightSeconds = Seconds(w1, f1);
  stats_.writeBackSeconds = Seconds(f1, s0);
  stats_.sweepSeconds = Seconds(s0, d0);
  stats_.totalSeconds = Seconds(t0, d0);
  stats_.deliverySeconds = Seconds(d0, d1);
  inStep_ = false;
}

void Physics2D::PrepareStep() {
  // Bodies that Box2D simulates and that carry triggers: Kinematic ones, and Dynamic ones with
  // solid fixtures or joints too. The hand-integrated ones arm in IntegrateFlights.
  for (Rigidbody2D* rb : bodies_) {
    rb->sweepArmed_ = false;
    if (rb->collisionDetection_ != CollisionDetectionMode2D::Continuous || rb->flying_) continue;
    const b2Body* b = rb->body_;
    if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
    bool sensor = false;
    for (const b2Fixture* f = b->GetFixtureList(); f && !sensor; f = f->GetNext()) sensor = f->IsSensor();
    if (!sensor) continue;
    rb->sweepArmed_ = true;
    rb->sweepStartPos_ = FromB2(b->GetPosition());
    rb->sweepStartAngle_ = b->GetAngle();
    rb->sweepStartRot_ = {b->GetTransform().q.c, b->GetTransform().q.s};
  }
}

void Physics2D::IntegrateFlights(float dt) {
  // Box2D's velocity update (b2Island::Solve), in its order and float expressions, then the
  // trapezoid rule for the position (see the header).
  const b2Vec2 g = world_->GetGravity();
  const bool worldSleeps = world_->GetAllowSleeping();
  constexpr float kLinearSleep2 = b2_linearSleepTolerance * b2_linearSleepTolerance;
  constexpr float kAngularSleep2 = b2_angularSleepTolerance * b2_angularSleepTolerance;
  for (Rigidbody2D* rb : flying_) {
    b2Body* b = rb->body_;
    rb->sweepStartPos_ = FromB2(b->GetPosition());
    rb->sweepStartAngle_ = b->GetAngle();
    rb->sweepStartRot_ = {b->GetTransform().q.c, b->GetTransform().q.s};
    if (!b->IsAwake()) continue;
    ++stats_.handIntegrated;
    const float mass = b->GetMass();
    const float invMass = mass > 0 ? 1.f / mass : 0.f;
    const b2Vec2 lc = b->GetLocalCenter();
    const float centralI = b->GetInertia() - mass * b2Dot(lc, lc);
    const float invI = centralI > 0 ? 1.f / centralI : 0.f;
    const bool forced = rb->forceStep_ == stepCount_;
    const b2Vec2 force = forced ? ToB2(rb->pendingForce_) : b2Vec2_zero;
    const float torque = forced ? rb->pendingTorque_ : 0.f;
    const b2Vec2 v0 = b->GetLinearVelocity();
    const float w0 = b->GetAngularVelocity();
    b2Vec2 v = v0 + dt * invMass * (b->GetGravityScale() * mass * g + force);
    float w = w0 + dt * invI * torque;
    v *= 1.f / (1.f + dt * b->GetLinearDamping());
    w *= 1.f / (1.f + dt * b->GetAngularDamping());
    const float half = 0.5f * dt;
    const b2Vec2 center = b->GetWorldCenter() + half * (v0 + v);
    float angle = b->GetAngle() + half * (w0 + w);
    b2Rot q;
    if (rb->alignWithFlight_ && (v.x != 0 || v.y != 0)) {
      angle = NearestAngle(b->GetAngle(), std::atan2(v.y, v.x));
      w = 0;
      // The heading's rotation is the velocity's direction itself: no sine and cosine of the
      // angle just taken from it.
      const float inv = 1.f / v.Length();
      q.c = v.x * inv;
      q.s = v.y * inv;
    } else {
      q.Set(angle);
    }
    b->SetTransform(center - b2Mul(q, lc), angle);
    b->SetLinearVelocity(v);
    b->SetAngularVelocity(w);
    if (worldSleeps && b->IsSleepingAllowed()) {
      if (w * w > kAngularSleep2 || b2Dot(v, v) > kLinearSleep2) {
        rb->sleepTime_ = 0;
      } else if ((rb->sleepTime_ += dt) >= b2_timeToSleep) {
        b->SetAwake(false);  // as Box2D: velocities cleared
        rb->sleepTime_ = 0;
      }
    }
  }
  // Forces added from now on (trigger delivery) act in the next step.
  ++stepCount_;
}

void Physics2D::WriteBack() {
  // Parents before children. The list changes by one body at a time and depths only when
  // objects are re-parented, so it is nearly always sorted: an insertion pass costs a compare
  // per entry.
  auto before = [](const WriteEntry& x, const WriteEntry& y) {
    return x.depth != y.depth ? x.depth < y.depth : x.serial < y.serial;
  };
  for (std::size_t i = 0; i < writeOrder_.size(); ++i) {
    writeOrder_[i].depth = writeOrder_[i].body->transform().depth();
    for (std::size_t j = i; j > 0 && before(writeOrder_[j], writeOrder_[j - 1]); --j)
      std::swap(writeOrder_[j], writeOrder_[j - 1]);
  }
  for (const WriteEntry& e : writeOrder_) {
    Rigidbody2D& rb = *e.body;
    const b2Body* b = rb.body_;
    if (!b || !(b->IsEnabled() || rb.flying_)) continue;
    Transform& t = rb.transform();
    const unsigned from = t.version();
    // A sleeping body did not move, unless a parent written above carried its transform away.
    if (!b->IsAwake() && from == rb.syncedVersion_) continue;
    WritePose(t, *b);
    rb.syncedVersion_ = t.version();
    rb.writtenFrom_ = from;
    rb.writtenVersion_ = rb.syncedVersion_;
  }
}

// ---- sweep --------------------------------------------------------------------------

void Physics2D::UpdateTargetBounds() {
  boundsStep_ = stepCount_;
  layersWithTargets_ = 0;
  for (const Collider2D* c : colliders_) {
    if (c->targetProxy_ < 0) continue;
    const b2AABB& box = targets_->GetFatAABB(c->targetProxy_);
    const int layer = LayerOf(*c);
    LayerBounds& lb = layerBounds_[layer];
    if (!((layersWithTargets_ >> layer) & 1u)) {
      layersWithTargets_ |= 1u << layer;
      lb = {FromB2(box.lowerBound), FromB2(box.upperBound)};
      continue;
    }
    lb.lower = {std::min(lb.lower.x, box.lowerBound.x), std::min(lb.lower.y, box.lowerBound.y)};
    lb.upper = {std::max(lb.upper.x, box.upperBound.x), std::max(lb.upper.y, box.upperBound.y)};
  }
}

void Physics2D::Sweep() {
  for (Rigidbody2D* rb : bodies_) {
    if (!rb->sweepArmed_) continue;
    rb->sweepArmed_ = false;
    b2Body* b = rb->body_;
    if (!b || rb->flying_) continue;
    const b2Vec2 moved = b->GetPosition() - ToB2(rb->sweepStartPos_);
    if (b2Dot(moved, moved) < 1e-12f && std::fabs(b->GetAngle() - rb->sweepStartAngle_) < 1e-6f) continue;
    ++stats_.sweptBodies;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
      if (f->IsSensor()) SweepFixture(*rb, *f, false);
  }
  // Hand-integrated bodies sweep even when still: the sweep is their only contact test, and a
  // target may have moved onto them.
  for (std::size_t i = 0; i < flying_.size(); ++i) {
    Rigidbody2D& rb = *flying_[i];
    ++stats_.sweptBodies;
    for (b2Fixture* f = rb.body_->GetFixtureList(); f; f = f->GetNext()) SweepFixture(rb, *f, true);
  }
}

void Physics2D::SweepFixture(Rigidbody2D& rb, b2Fixture& f, bool flight) {
  b2Body* body = f.GetBody();
  Collider2D* self = ColliderOf(&f);
  if (!self) return;
  b2Transform xf0;
  xf0.p = ToB2(rb.sweepStartPos_);
  xf0.q.c = rb.sweepStartRot_.x;
  xf0.q.s = rb.sweepStartRot_.y;
  const b2Transform& xf1 = body->GetTransform();
  const b2Shape* shape = f.GetShape();
  b2AABB box, box1;
  shape->ComputeAABB(&box, xf0, 0);
  shape->ComputeAABB(&box1, xf1, 0);
  box.Combine(box1);
  // Most of a lob's flight is above every archer: nothing there to ask the tree about.
  if (boundsStep_ != stepCount_) UpdateTargetBounds();
  bool near = false;
  for (std::uint32_t layers = masks_[self->layer_] & layersWithTargets_; layers && !near; layers &= layers - 1) {
    const LayerBounds& lb = layerBounds_[std::countr_zero(layers)];
    near = box.upperBound.x >= lb.lower.x && box.upperBound.y >= lb.lower.y && box.lowerBound.x <= lb.upper.x &&
           box.lowerBound.y <= lb.upper.y;
  }
  if (!near) return;
  ++stats_.sweepQueries;

  struct Query final {
    const b2DynamicTree* tree = nullptr;
    const b2Body* body = nullptr;
    std::uint32_t layerMask = 0;
    bool dynamic = false;
    std::vector<b2Fixture*>* out = nullptr;
    bool QueryCallback(int proxyId) {
      auto* fixture = static_cast<b2Fixture*>(tree->GetUserData(proxyId));
      const b2Body* other = fixture->GetBody();
      if (other == body || (!dynamic && other->GetType() != b2_dynamicBody)) return true;
      const Collider2D* c = ColliderOf(fixture);
      if (c && ((layerMask >> Physics2D::LayerOf(*c)) & 1u)) out->push_back(fixture);
      return true;
    }
  } query;
  candidates_.clear();
  query.tree = targets_.get();
  query.body = body;
  query.layerMask = masks_[self->layer_];
  query.dynamic = body->GetType() == b2_dynamicBody;
  query.out = &candidates_;
  targets_->Query(&query, box);
  if (candidates_.empty()) return;

  b2Sweep sweepA;
  sweepA.localCenter = body->GetLocalCenter();
  sweepA.c0 = b2Mul(xf0, sweepA.localCenter);
  sweepA.c = b2Mul(xf1, sweepA.localCenter);
  sweepA.a0 = rb.sweepStartAngle_;
  sweepA.a = body->GetAngle();
  sweepA.alpha0 = 0;

  crossings_.clear();
  for (b2Fixture* g : candidates_) {
    b2Body* ob = g->GetBody();
    const Collider2D* other = ColliderOf(g);
    if (flight) {
      // Box2D does not see this body: a contact lasts while the shapes overlap after the step.
      auto it = pairs_.find(PairKey(self->serial_, other->serial_));
      if (it != pairs_.end()) {
        if (b2TestOverlap(shape, 0, g->GetShape(), 0, xf1, ob->GetTransform()))
          it->second.hold = std::max(it->second.hold, 1);
        continue;
      }
    } else {
      if (JointBlocks(body, ob)) continue;
      if (pairs_.count(PairKey(self->serial_, other->serial_))) continue;  // already touching
    }
    ++stats_.sweepCandidates;
    b2TOIInput in;
    in.proxyA.Set(shape, 0);
    in.proxyB.Set(g->GetShape(), 0);
    in.sweepA = sweepA;
    in.sweepB.localCenter.SetZero();
    in.sweepB.c0 = in.sweepB.c = ob->GetPosition();
    in.sweepB.a0 = in.sweepB.a = ob->GetAngle();
    in.sweepB.alpha0 = 0;
    in.tMax = 1;
    b2TOIOutput out;
    b2TimeOfImpact(&out, &in);
    float time;
    if (out.state == b2TOIOutput::e_touching) {
      time = out.t;
    } else if (out.state == b2TOIOutput::e_overlapped) {
      time = 0;  // touching from the start; Box2D will agree next step
    } else if (out.state == b2TOIOutput::e_failed) {
      // The root finder gave up (large turn in one step): fall back to the centre's path.
      b2RayCastInput ray{sweepA.c0, sweepA.c, 1.f};
      b2RayCastOutput hit;
      if (!g->RayCast(&hit, ray, 0)) continue;
      time = hit.fraction;
    } else {
      continue;
    }
    crossings_.push_back({time, g});
  }
  // Delivery sorts all of a step's contacts by the time they began, nearest crossing first.
  for (const Crossing& cr : crossings_) {
    const Collider2D* other = ColliderOf(cr.other);
    PairState& st = pairs_[PairKey(self->serial_, other->serial_)];
    st.reported = true;
    // Swept by hand, a contact crossed within the step ends with it; one that Box2D also
    // tests is held until Box2D has seen it.
    st.hold = !flight ? kContactHoldSteps
                      : (b2TestOverlap(shape, 0, cr.other->GetShape(), 0, xf1, cr.other->GetBody()->GetTransform()) ? 1 : 0);
    events_.push_back({self->instanceId(), other->instanceId(), cr.time, eventSeq_++});
    ++stats_.sweepHits;
  }
}

// ---- contacts and delivery ----------------------------------------------------------

void Physics2D::OnBeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  if (!fa->IsSensor() && !fb->IsSensor()) return;
  // The trigger side hears first, as with the sweep's hits.
  if (!fa->IsSensor()) std::swap(fa, fb);
  Collider2D* ca = ColliderOf(fa);
  Collider2D* cb = ColliderOf(fb);
  if (!ca || !cb) return;
  PairState& st = pairs_[PairKey(ca->serial_, cb->serial_)];
  ++st.touching;
  st.hold = 0;
  if (st.reported) return;
  st.reported = true;
  events_.push_back({ca->instanceId(), cb->instanceId(), -1.f, eventSeq_++});
}

void Physics2D::OnEndContact(b2Contact* contact) {
  const b2Fixture* fa = contact->GetFixtureA();
  const b2Fixture* fb = contact->GetFixtureB();
  if (!fa->IsSensor() && !fb->IsSensor()) return;
  const Collider2D* ca = ColliderOf(fa);
  const Collider2D* cb = ColliderOf(fb);
  if (!ca || !cb) return;
  auto it = pairs_.find(PairKey(ca->serial_, cb->serial_));
  if (it == pairs_.end()) return;
  PairState& st = it->second;
  if (st.touching > 0) --st.touching;
  if (structural_ && st.touching == 0) st.hold = std::max(st.hold, kContactHoldSteps);
}

Collider2D* Physics2D::ResolveCollider(ObjectId id) const {
  // The id was taken from a collider, so a live object under it is that collider.
  return static_cast<Collider2D*>(rt_.registry().Resolve(id));
}

bool Physics2D::IsLive(const Collider2D& c) const {
  if (!c.fixture_ || !Simulates(c.body_)) return false;
  if (c.destroyRequested() || !c.isActiveAndEnabled()) return false;
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (t->gameObject().destroyRequested()) return false;
  return true;
}

void Physics2D::DeliverTriggers() {
  if (events_.empty()) {
    CleanupPairs();
    return;
  }
  std::sort(events_.begin(), events_.end(), [](const TriggerEvent& x, const TriggerEvent& y) {
    return x.time != y.time ? x.time < y.time : x.seq < y.seq;
  });
  deliveryQueue_.swap(events_);
  for (const TriggerEvent& e : deliveryQueue_) {
    Collider2D* a = ResolveCollider(e.a);
    Collider2D* b = ResolveCollider(e.b);
    // An earlier callback may have taken either collider out of the simulation.
    if (!a || !b || !IsLive(*a) || !IsLive(*b)) continue;
    ++stats_.triggerEvents;
    DeliverTo(*a, e.b);
    // The contact happened: the other side hears of it too, as long as both still exist.
    b = ResolveCollider(e.b);
    if (b && ResolveCollider(e.a)) DeliverTo(*b, e.a);
  }
  deliveryQueue_.clear();
  CleanupPairs();
}

void Physics2D::DeliverTo(Collider2D& self, ObjectId otherId) {
  // Snapshot by id: a callback may add, remove or destroy components.
  receivers_.clear();
  const GameObject& go = self.gameObject();
  for (const auto& comp : go.components()) receivers_.push_back(comp->instanceId());
  if (const Rigidbody2D* rb = self.attached_.get(); rb && &rb->gameObject() != &go)
    for (const auto& comp : rb->gameObject().components()) receivers_.push_back(comp->instanceId());
  for (std::size_t i = 0; i < receivers_.size(); ++i) {
    Collider2D* other = ResolveCollider(otherId);
    if (!other) return;
    auto* comp = static_cast<Component*>(rt_.registry().Resolve(receivers_[i]));
    if (!comp || comp->destroyRequested() || !comp->isActiveAndEnabled()) continue;
    comp->OnTriggerEnter2D(*other);
  }
}

void Physics2D::CleanupPairs() {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    PairState& st = it->second;
    if (st.touching > 0) {
      ++it;
    } else if (st.hold > 0) {
      --st.hold;
      ++it;
    } else {
      it = pairs_.erase(it);
    }
  }
}

// ---- queries ------------------------------------------------------------------------

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, std::uint32_t layerMask) {
  RaycastHit2D best;
  const Vector2 dir = direction.normalized();
  if (dir == Vector2::zero() || !(distance > 0)) return best;
  SyncTransforms();
  const float length = std::min(distance, kMaxRayLength);
  struct Callback final : b2RayCastCallback {
    const Physics2D* physics = nullptr;
    std::uint32_t mask = 0;
    float length = 0;
    RaycastHit2D* best = nullptr;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      if (!physics->QueryAccepts(f, mask)) return -1.f;  // not this one; go on
      if (best->collider && fraction >= best->fraction) return best->fraction;
      Collider2D* c = ColliderOf(f);
      *best = {c, physics->AttachedOf(*c), FromB2(point), FromB2(normal), fraction * length, fraction};
      return fraction;  // clip: only nearer shapes from now on
    }
  } cb;
  cb.physics = this;
  cb.mask = layerMask;
  cb.length = length;
  cb.best = &best;
  const b2Vec2 p1 = ToB2(origin), p2 = ToB2(origin + dir * length);
  world_->RayCast(&cb, p1, p2);
  AddFlightHits({p1, p2, 1.f}, length, layerMask, &best, nullptr);
  return best;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                std::uint32_t layerMask) {
  std::vector<RaycastHit2D> results;
  RaycastAll(origin, direction, distance, layerMask, results);
  return results;
}

int Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, std::uint32_t layerMask,
                          std::vector<RaycastHit2D>& results) {
  results.clear();
  const Vector2 dir = direction.normalized();
  if (dir == Vector2::zero() || !(distance > 0)) return 0;
  SyncTransforms();
  const float length = std::min(distance, kMaxRayLength);
  struct Callback final : b2RayCastCallback {
    const Physics2D* physics = nullptr;
    std::uint32_t mask = 0;
    float length = 0;
    std::vector<RaycastHit2D>* out = nullptr;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      if (!physics->QueryAccepts(f, mask)) return -1.f;
      Collider2D* c = ColliderOf(f);
      out->push_back({c, physics->AttachedOf(*c), FromB2(point), FromB2(normal), fraction * length, fraction});
      return 1.f;  // keep going: every hit is wanted
    }
  } cb;
  cb.physics = this;
  cb.mask = layerMask;
  cb.length = length;
  cb.out = &results;
  const b2Vec2 p1 = ToB2(origin), p2 = ToB2(origin + dir * length);
  world_->RayCast(&cb, p1, p2);
  AddFlightHits({p1, p2, 1.f}, length, layerMask, nullptr, &results);
  std::sort(results.begin(), results.end(),
            [](const RaycastHit2D& x, const RaycastHit2D& y) { return x.fraction < y.fraction; });
  return static_cast<int>(results.size());
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, std::uint32_t layerMask) {
  SyncTransforms();
  struct Callback final : b2QueryCallback {
    const Physics2D* physics = nullptr;
    std::uint32_t mask = 0;
    b2Vec2 point;
    Collider2D* found = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      if (!physics->QueryAccepts(f, mask) || !f->TestPoint(point)) return true;
      found = ColliderOf(f);
      return false;
    }
  } cb;
  cb.physics = this;
  cb.mask = layerMask;
  cb.point = ToB2(point);
  b2AABB box;
  box.lowerBound = cb.point - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = cb.point + b2Vec2(1e-4f, 1e-4f);
  world_->QueryAABB(&cb, box);
  if (cb.found) return cb.found;
  for (const Rigidbody2D* rb : flying_)
    for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext())
      if (QueryAccepts(f, layerMask) && f->TestPoint(cb.point)) return ColliderOf(f);
  return nullptr;
}

void Physics2D::AddFlightHits(const b2RayCastInput& input, float length, std::uint32_t layerMask, RaycastHit2D* best,
                              std::vector<RaycastHit2D>* all) const {
  // Hand-integrated bodies are not in Box2D's broad-phase: a few dozen arrows at most, each
  // tested directly.
  b2RayCastInput in = input;
  for (const Rigidbody2D* rb : flying_)
    for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext()) {
      if (!QueryAccepts(f, layerMask)) continue;
      if (best && best->collider) in.maxFraction = best->fraction;
      b2RayCastOutput out;
      if (!f->RayCast(&out, in, 0)) continue;
      Collider2D* c = ColliderOf(f);
      const b2Vec2 point = in.p1 + out.fraction * (in.p2 - in.p1);
      const RaycastHit2D hit{c, AttachedOf(*c), FromB2(point), FromB2(out.normal), out.fraction * length, out.fraction};
      if (all) all->push_back(hit);
      if (best && (!best->collider || hit.fraction < best->fraction)) *best = hit;
    }
}

Rigidbody2D* Physics2D::AttachedOf(const Collider2D& c) const { return c.attached_.get(); }

int Physics2D::LayerOf(const Collider2D& c) { return c.layer_; }

}  // namespace engine
