// StructureSync: colliders and their fixtures.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using namespace physics_internal;

namespace {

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

}  // namespace

void StructureSync::AddCollider(Collider2D& c, ColliderRecord*& handle) {
  if (handle) return;
  ColliderRecord& r = *w_.colliderPool.Acquire();
  r.collider = &c;
  r.transform = &c.transform();
  r.object = &c.gameObject();
  r.handle = &handle;
  handle = &r;
  r.serial = w_.nextSerial++;
  r.index = static_cast<int>(w_.colliders.size());
  w_.colliders.push_back(&r);
  r.needsBuild = true;
  w_.structureDirty = true;
}

void StructureSync::RemoveCollider(ColliderRecord& c) {
  ReleaseFixture(c);
  ReleaseOwnBody(c);
  w_.contacts.ErasePairsOf(c.serial);
  const int i = c.index;
  w_.colliders[i] = w_.colliders.back();
  w_.colliders[i]->index = i;
  w_.colliders.pop_back();
  *c.handle = nullptr;
  w_.colliderPool.Release(&c);
}

void StructureSync::ColliderChanged(ColliderRecord& c) {
  c.needsBuild = true;
  w_.structureDirty = true;
}

void StructureSync::ColliderMaterialChanged(ColliderRecord& c) {
  if (!c.fixture) return;
  const Collider2D& collider = *c.collider;
  c.fixture->SetFriction(collider.friction());
  c.fixture->SetRestitution(collider.bounciness());
  if (c.fixture->GetDensity() != collider.density()) {
    c.fixture->SetDensity(collider.density());
    if (BodyRecord* rb = c.attached) {
      rb->massDirty = true;
      w_.massDirty = true;
      w_.structureDirty = true;  // so that the next sync applies it
    }
  }
}

void StructureSync::ReleaseFixture(ColliderRecord& c) {
  w_.sweep.DropTarget(c);
  if (c.fixture) {
    BodyRecord* rb = c.attached;
    c.body->DestroyFixture(c.fixture);
    c.fixture = nullptr;
    if (rb && rb->body == c.body) {
      rb->massDirty = true;
      w_.massDirty = true;
      w_.flightDirty = true;  // its last solid fixture may have gone
    }
  }
  c.body = nullptr;
}

void StructureSync::ReleaseOwnBody(ColliderRecord& c) {
  if (!c.ownBody) return;
  if (c.body == c.ownBody) ReleaseFixture(c);
  w_.world->DestroyBody(c.ownBody);
  c.ownBody = nullptr;
}

void StructureSync::BuildCollider(ColliderRecord& c) {
  c.needsBuild = false;
  w_.structural = true;
  ReleaseFixture(c);
  w_.structural = false;
  Transform& t = *c.transform;
  BodyRecord* rb = NearestBody(*c.object);
  b2Body* body = nullptr;
  if (rb) {
    // The shape is placed against the body's pose: a driven body goes there now.
    if (rb->driven && rb->body) TeleportBody(*rb);
    ReleaseOwnBody(c);
    body = rb->body;
  } else {
    b2Vec2 p;
    float angle;
    PoseOf(t, p, angle);
    if (!c.ownBody) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = p;
      def.angle = angle;
      c.ownBody = w_.world->CreateBody(&def);
    } else {
      c.ownBody->SetTransform(p, NearestAngle(c.ownBody->GetAngle(), angle));
    }
    body = c.ownBody;
  }
  const Matrix2D frame = ToBodyFrame(t, body->GetTransform());
  ColliderShape shape;
  const Collider2D& collider = *c.collider;
  collider.BuildShape(frame, shape);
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
  fd.density = collider.density();
  fd.friction = collider.friction();
  fd.restitution = collider.bounciness();
  fd.isSensor = collider.isTrigger();
  fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
  c.layer = ClampLayer(c.object->layer);
  c.fixture = body->CreateFixture(&fd);
  c.body = body;
  c.attached = rb;
  c.builtFrame = frame;
  c.seenVersion = t.version();
  if (rb) {
    rb->massDirty = true;
    w_.massDirty = true;
    w_.flightDirty = true;  // a solid fixture takes the body back to Box2D
  }
  w_.sweep.UpdateTarget(c);
}

void StructureSync::CheckCollider(ColliderRecord& c) {
  if (!c.fixture) return;
  const int layer = ClampLayer(c.object->layer);
  if (layer != c.layer) {
    c.layer = layer;
    c.fixture->Refilter();
  }
  const Transform& t = *c.transform;
  const unsigned version = t.version();
  if (version == c.seenVersion) return;
  // Moved only by its own body's write-back: still where it was on that body.
  if (const BodyRecord* own = c.attached;
      own && own->transform == &t && own->writtenVersion == version && own->writtenFrom == c.seenVersion) {
    c.seenVersion = version;
    return;
  }
  c.seenVersion = version;
  // A re-parented collider may belong to another body now. One on its body's own object
  // stays with it whatever the hierarchy does (the search starts at the collider's object;
  // a second body there takes over only when this one leaves, and that rebuilds everything).
  BodyRecord* attached = c.attached;
  BodyRecord* rb = attached && attached->index >= 0 && attached->transform == &t ? attached : NearestBody(*c.object);
  if (rb != attached) {
    BuildCollider(c);
    return;
  }
  if (c.ownBody) {
    b2Vec2 p;
    float angle;
    PoseOf(t, p, angle);
    c.ownBody->SetTransform(p, NearestAngle(c.ownBody->GetAngle(), angle));
  }
  // A driven body is where its transform is only at the end of the step.
  b2Transform xf = c.body->GetTransform();
  const bool driven = attached && attached->driven && c.body == attached->body;
  if (driven) {
    xf.p = ToB2(attached->drivePos);
    xf.q.c = attached->driveRot.x;
    xf.q.s = attached->driveRot.y;
  }
  if (!SameFrame(ToBodyFrame(t, xf), c.builtFrame))
    BuildCollider(c);
  else if (!driven)
    w_.sweep.UpdateTarget(c);  // a driven body's targets move with it after the step
}

}  // namespace engine
