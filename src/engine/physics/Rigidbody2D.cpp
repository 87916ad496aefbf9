/*
 * Keeps a body's settings in plain fields and passes changes on to the Box2D body while one
 * exists. OnEnable and OnDisable hand the component to Physics2D, and body_ tells the other
 * methods whether there is a body to act on; without one, a setter just leaves its value in the
 * field. While driven_ is set, the velocity fields rather than Box2D hold the body's own motion.
 * Calls that depend on mass run EnsureStructure first, so that they see the current colliders.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics2D.h"

namespace engine {

namespace {
b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
}  // namespace

Rigidbody2D::~Rigidbody2D() {
  // Normally already out of the world (OnDisable); the physics service clears index_ if it
  // went first.
  if (index_ >= 0) runtime().physics().RemoveBody(*this);
}

void Rigidbody2D::OnEnable() { runtime().physics().AddBody(*this); }

void Rigidbody2D::OnDisable() { runtime().physics().RemoveBody(*this); }

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  // The field is updated first because the call passes only the body, neither the old type nor the
  // new one.
  if (body_) runtime().physics().BodyTypeChanged(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) runtime().physics().BodySettingsChanged(*this);
}

Vector2 Rigidbody2D::velocity() const {
  if (!body_ || driven_) return velocity_;
  const b2Vec2& v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  velocity_ = v;
  // velocity_ must be stored before this call: DropDrive copies both velocity fields into a driven
  // body, which so takes the new linear velocity and gets its own spin back.
  DropDrive();
  if (body_) body_->SetLinearVelocity(ToB2(v));
}

void Rigidbody2D::DropDrive() {
  // The velocities Box2D holds were the physics' own drive to the transform: the body's own
  // take their place.
  if (!driven_) return;
  // With the flag cleared, velocity() and angularVelocity() read from Box2D again, so both values
  // are written back below even when the caller changes just one.
  driven_ = false;
  if (!body_) return;
  body_->SetLinearVelocity(ToB2(velocity_));
  // Box2D takes radians: 90 degrees/s goes in as about 1.571.
  body_->SetAngularVelocity(angularVelocity_ * Mathf::Deg2Rad);
}

float Rigidbody2D::angularVelocity() const {
  return body_ && !driven_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  DropDrive();
  if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

float Rigidbody2D::mass() const {
  if (!useAutoMass_ || !body_ || body_->GetType() != b2_dynamicBody) return mass_;
  runtime().physics().EnsureStructure();
  // body_ is tested again after EnsureStructure, and mass_ is the answer if it is null by then.
  return body_ ? body_->GetMass() : mass_;
}

void Rigidbody2D::SetMass(float kg) {
  // Written as a negated comparison so that NaN is rejected along with zero and negatives; the old
  // mass then stays.
  if (!(kg > 0)) {
    runtime().logger().warn("Rigidbody2D on '{}': mass must be positive, {} ignored", gameObject().name, kg);
    return;
  }
  mass_ = kg;
  if (body_) runtime().physics().RefreshMass(*this);
}

void Rigidbody2D::SetUseAutoMass(bool value) {
  if (value == useAutoMass_) return;
  useAutoMass_ = value;
  if (body_) runtime().physics().RefreshMass(*this);
}

void Rigidbody2D::SetDrag(float value) {
  drag_ = value < 0 ? 0 : value;
  if (body_) runtime().physics().BodySettingsChanged(*this);
}

void Rigidbody2D::SetAngularDrag(float value) {
  angularDrag_ = value < 0 ? 0 : value;
  if (body_) runtime().physics().BodySettingsChanged(*this);
}

void Rigidbody2D::SetSimulated(bool value) {
  if (value == simulated_) return;
  simulated_ = value;
  if (body_) runtime().physics().BodySimulatedChanged(*this);
}

void Rigidbody2D::SetFixedRotation(bool value) {
  if (value == fixedRotation_) return;
  fixedRotation_ = value;
  if (body_) runtime().physics().BodySettingsChanged(*this);
}

void Rigidbody2D::SetCollisionDetection(CollisionDetectionMode2D mode) {
  if (mode == collisionDetection_) return;
  collisionDetection_ = mode;
  if (body_) runtime().physics().BodySettingsChanged(*this);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  runtime().physics().EnsureStructure();  // the mass must include colliders added this frame
  if (mode == ForceMode2D::Impulse) {
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  } else {
    body_->ApplyForceToCenter(ToB2(force), true);
    // Only continuous forces are recorded for the hand integration; an impulse has already changed
    // the velocity at once.
    runtime().physics().RecordForce(*this, force, 0);
  }
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  runtime().physics().EnsureStructure();
  if (mode == ForceMode2D::Impulse) {
    body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
  } else {
    body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    const b2Vec2 r = ToB2(worldPoint) - body_->GetWorldCenter();
    // The torque is taken about the centre of mass: an arm r of (2, 0) and a force of (0, 3) give
    // 2*3 - 0*0 = 6, counter-clockwise.
    runtime().physics().RecordForce(*this, force, b2Cross(r, ToB2(force)));
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  runtime().physics().EnsureStructure();
  if (mode == ForceMode2D::Impulse) {
    body_->ApplyAngularImpulse(torque, true);
  } else {
    body_->ApplyTorque(torque, true);
    runtime().physics().RecordForce(*this, {}, torque);
  }
}

Vector2 Rigidbody2D::position() const {
  if (!body_) return transform().position();
  const b2Vec2& p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  return body_ ? body_->GetAngle() * Mathf::Rad2Deg : transform().physicsAngle();
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
  if (!body_) return transform().position();
  runtime().physics().EnsureStructure();
  const b2Vec2& c = body_->GetWorldCenter();
  return {c.x, c.y};
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (!body_ || body_->GetType() == b2_staticBody) return;
  // Tested before SetAwake, after which the body would read as awake and the count would never
  // restart.
  if (!body_->IsAwake()) sleepTime_ = 0;  // as Box2D restarts its own count
  body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  if (!body_) return;
  // Box2D also zeroes the velocities and pending forces of a body it puts to sleep.
  body_->SetAwake(false);
  sleepTime_ = 0;
}

}  // namespace engine
