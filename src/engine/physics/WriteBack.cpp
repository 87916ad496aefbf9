#include "engine/physics/WriteBack.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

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
    t.SetLocalPose({p.x - (pm ? pm->tx : 0.f), p.y - (pm ? pm->ty : 0.f), lp.z}, r + Mathf::DeltaAngle(r, bodyDegrees));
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

WriteBack::WriteBack(PhysicsWorld& w) : w_(w) { order_.reserve(256); }

void WriteBack::UpdateEntry(BodyRecord& r) {
  const bool wanted = r.index >= 0 && r.body && r.rb->bodyType() == RigidbodyType2D::Dynamic;
  auto it = std::find_if(order_.begin(), order_.end(), [&r](const Entry& e) { return e.body == &r; });
  const bool listed = it != order_.end();
  if (wanted && !listed)
    order_.push_back({r.transform->depth(), r.serial, &r});  // Run sorts it in
  else if (!wanted && listed)
    order_.erase(it);  // keeps the others in order
}

void WriteBack::Run() {
  // Parents before children. The list changes by one body at a time and depths only when
  // objects are re-parented, so it is nearly always sorted: an insertion pass costs a compare
  // per entry.
  auto before = [](const Entry& x, const Entry& y) {
    return x.depth != y.depth ? x.depth < y.depth : x.serial < y.serial;
  };
  for (std::size_t i = 0; i < order_.size(); ++i) {
    order_[i].depth = order_[i].body->transform->depth();
    for (std::size_t j = i; j > 0 && before(order_[j], order_[j - 1]); --j) std::swap(order_[j], order_[j - 1]);
  }
  for (const Entry& e : order_) {
    BodyRecord& r = *e.body;
    const b2Body* b = r.body;
    if (!b || !(b->IsEnabled() || r.flying)) continue;
    Transform& t = *r.transform;
    const unsigned from = t.version();
    // A sleeping body did not move, unless a parent written above carried its transform away.
    if (!b->IsAwake() && from == r.syncedVersion) continue;
    WritePose(t, *b);
    r.syncedVersion = t.version();
    r.writtenFrom = from;
    r.writtenVersion = r.syncedVersion;
  }
}

}  // namespace engine
