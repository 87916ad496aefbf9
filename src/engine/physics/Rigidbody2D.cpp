/*
 * Keeps a body's settings and last known velocities in the component and passes changes on to the
 * physics world while the body has a record there. Setters store the value first, so one made with
 * no body in the world still has its value kept. Getters prefer the live Box2D body and fall back
 * to the stored fields or the transform. Methods that depend on mass or centre of mass first let
 * StructureSync build pending fixtures. Angles are degrees at this interface and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
}  // namespace

Rigidbody2D::~Rigidbody2D() {
  // Normally already out of the world (OnDisable); the world clears the handle if it went
  // first.
  LeaveWorld();
}

// The handle goes by reference because the world fills it in and clears it; this class only reads
// it.
void Rigidbody2D::OnEnable() { runtime().physics().internals().sync.AddBody(*this, handle_); }

void Rigidbody2D::OnDisable() { LeaveWorld(); }

void Rigidbody2D::LeaveWorld() {
  if (!handle_.record) return;
  // Both velocities must be read before RemoveBody, while the body still exists. Going through the
  // getters also keeps a driven body's own velocity rather than the drive.
  velocity_ = velocity();
  angularVelocity_ = angularVelocity();
  runtime().physics().internals().sync.RemoveBody(*handle_.record);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (handle_.record) runtime().physics().internals().sync.BodyTypeChanged(*handle_.record);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (handle_.record) runtime().physics().internals().sync.BodySettingsChanged(*handle_.record);
}

Vector2 Rigidbody2D::velocity() const {
  // While a body is driven, Box2D's velocity is only what carries it to its transform, so the
  // stored one is reported.
  if (!handle_.body || handle_.record->driven) return velocity_;
  const b2Vec2& v = handle_.body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  velocity_ = v;
  if (!handle_.record) return;
  // DropDrive puts the body's own velocities back in place of the drive, so the spin is right too
  // and not just the linear part set next.
  runtime().physics().internals().sync.DropDrive(*handle_.record);
  handle_.body->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
  return handle_.body && !handle_.record->driven ? handle_.body->GetAngularVelocity() * Mathf::Rad2Deg
                                                 : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (!handle_.record) return;
  runtime().physics().internals().sync.DropDrive(*handle_.record);
  handle_.body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

float Rigidbody2D::mass() const {
  // Box2D gives static and kinematic bodies a mass of zero, so those report the stored value even
  // with auto mass on.
  if (!useAutoMass_ || !handle_.body || handle_.body->GetType() != b2_dynamicBody) return mass_;
  runtime().physics().internals().sync.EnsureStructure();
  return handle_.body ? handle_.body->GetMass() : mass_;
}

void Rigidbody2D::SetMass(float kg) {
  // Written as a negation so that NaN is refused too; kg <= 0 would let it through.
  if (!(kg > 0)) {
    runtime().logger().warn("Rigidbody2D on '{}': mass must be positive, {} ignored", gameObject().name, kg);
    return;
  }
  // With auto mass on, a dynamic body in the world goes on reporting Box2D's mass; this value
  // shows again once auto mass is off.
  mass_ = kg;
  if (handle_.record) runtime().physics().internals().sync.RefreshMass(*handle_.record);
}

void Rigidbody2D::SetUseAutoMass(bool value) {
  if (value == useAutoMass_) return;
  useAutoMass_ = value;
  if (handle_.record) runtime().physics().internals().sync.RefreshMass(*handle_.record);
}

void Rigidbody2D::SetDrag(float value) {
  // Negative damping would speed the body up, so -0.5 is stored as 0.
  drag_ = value < 0 ? 0 : value;
  if (handle_.record) runtime().physics().internals().sync.BodySettingsChanged(*handle_.record);
}

void Rigidbody2D::SetAngularDrag(float value) {
  angularDrag_ = value < 0 ? 0 : value;
  if (handle_.record) runtime().physics().internals().sync.BodySettingsChanged(*handle_.record);
}

void Rigidbody2D::SetSimulated(bool value) {
  if (value == simulated_) return;
  simulated_ = value;
  if (handle_.record) runtime().physics().internals().sync.BodySimulatedChanged(*handle_.record);
}

void Rigidbody2D::SetFixedRotation(bool value) {
  if (value == fixedRotation_) return;
  fixedRotation_ = value;
  if (handle_.record) runtime().physics().internals().sync.BodySettingsChanged(*handle_.record);
}

void Rigidbody2D::SetCollisionDetection(CollisionDetectionMode2D mode) {
  if (mode == collisionDetection_) return;
  collisionDetection_ = mode;
  if (handle_.record) runtime().physics().internals().sync.BodySettingsChanged(*handle_.record);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!handle_.body || handle_.body->GetType() != b2_dynamicBody) return;
  StructureSync& sync = runtime().physics().internals().sync;
  sync.EnsureStructure();  // the mass must include colliders added this frame
  b2Body* body = handle_.body;
  if (mode == ForceMode2D::Impulse) {
    // Changes the velocity at once by impulse over mass: 6 N·s on 2 kg adds 3 units/s.
    body->ApplyLinearImpulseToCenter(ToB2(force), true);
  } else {
    body->ApplyForceToCenter(ToB2(force), true);
    // The torque is 0 because a force through the centre of mass has no lever arm.
    sync.RecordForce(*handle_.record, force, 0);
  }
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
  if (!handle_.body || handle_.body->GetType() != b2_dynamicBody) return;
  StructureSync& sync = runtime().physics().internals().sync;
  sync.EnsureStructure();
  b2Body* body = handle_.body;
  if (mode == ForceMode2D::Impulse) {
    body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
  } else {
    body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    // The lever arm runs from the centre of mass, not the body origin. With r = (2, 0) and force
    // (0, 3) the cross product is 2*3 - 0*0 = 6, a counter-clockwise torque.
    const b2Vec2 r = ToB2(worldPoint) - body->GetWorldCenter();
    sync.RecordForce(*handle_.record, force, b2Cross(r, ToB2(force)));
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!handle_.body || handle_.body->GetType() != b2_dynamicBody) return;
  StructureSync& sync = runtime().physics().internals().sync;
  sync.EnsureStructure();
  b2Body* body = handle_.body;
  if (mode == ForceMode2D::Impulse) {
    body->ApplyAngularImpulse(torque, true);
  } else {
    body->ApplyTorque(torque, true);
    sync.RecordForce(*handle_.record, {}, torque);
  }
}

Vector2 Rigidbody2D::position() const {
  if (!handle_.body) return transform().position();
  const b2Vec2& p = handle_.body->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  // Box2D does not wrap its angle, so a body turned by 3 pi reads 540 here, not 180.
  return handle_.body ? handle_.body->GetAngle() * Mathf::Rad2Deg : transform().physicsAngle();
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
  if (!handle_.body) return transform().position();
  // Attached fixtures shift the centre of mass, so pending ones are built before it is read.
  runtime().physics().internals().sync.EnsureStructure();
  const b2Vec2& c = handle_.body->GetWorldCenter();
  return {c.x, c.y};
}

bool Rigidbody2D::IsAwake() const { return handle_.body && handle_.body->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (!handle_.body || handle_.body->GetType() == b2_staticBody) return;
  // Goes through the flight stage because a hand-integrated body is disabled in Box2D.
  runtime().physics().internals().flights.WakeUp(*handle_.record);
}

void Rigidbody2D::Sleep() {
  if (!handle_.record) return;
  runtime().physics().internals().flights.Sleep(*handle_.record);
}

}  // namespace engine
