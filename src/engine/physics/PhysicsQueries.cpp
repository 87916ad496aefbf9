/*
 * Answers a ray or point query in two passes behind one filter: first Box2D's tree walk through
 * FilteredCallback, then a plain loop over the bodies in w_.flights. A fixture must pass Accepts
 * in either pass before it can become a result. The nearest-ray query carries its best hit into
 * the second pass, the list query sorts once both passes have appended, and the point query runs
 * the second only if the first found nothing. Transforms are not synced here, so poses are those
 * of the caller's last sync.
 */
#include "engine/physics/PhysicsQueries.h"

#include <algorithm>
#include <type_traits>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using namespace physics_internal;

namespace {

// Box2D's query callbacks with the layer and trigger filter in front: `visit` sees only the
// fixtures the query accepts. A ray visitor takes (fixture, point, normal, fraction) and
// returns Box2D's clip fraction; a box visitor takes the fixture and returns whether to go on.
template <class Visit>
struct FilteredCallback final : b2RayCastCallback, b2QueryCallback {
  // Both Box2D bases are abstract, so both ReportFixture overloads must exist; this flag, read
  // from the visitor's signature, keeps the one that cannot call `visit` from compiling the call.
  static constexpr bool kRay = std::is_invocable_v<Visit&, b2Fixture*, const b2Vec2&, const b2Vec2&, float>;

  FilteredCallback(const PhysicsQueries& q, std::uint32_t mask, Visit v) : queries(q), layerMask(mask), visit(v) {}

  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    if constexpr (kRay) {
      if (!queries.Accepts(f, layerMask)) return -1.f;  // not this one; go on
      return visit(f, point, normal, fraction);
    } else {
      return -1.f;
    }
  }
  bool ReportFixture(b2Fixture* f) override {
    if constexpr (!kRay) {
      if (!queries.Accepts(f, layerMask)) return true;
      return visit(f);
    } else {
      return true;
    }
  }

  const PhysicsQueries& queries;
  std::uint32_t layerMask;
  Visit visit;
};

}  // namespace

PhysicsQueries::PhysicsQueries(PhysicsWorld& w) : w_(w) {}

// A fixture without a record is never seen. The layer must be 0..31 for the shift: layer 3 under
// mask 0b1000 leaves bit 0 set and passes.
bool PhysicsQueries::Accepts(const b2Fixture* f, std::uint32_t layerMask) const {
  const ColliderRecord* c = RecordOf(f);
  if (!c) return false;
  if (((layerMask >> c->layer) & 1u) == 0) return false;
  return w_.physics.queriesHitTriggers || !f->IsSensor();
}

// Call only after Accepts, since the record is used unchecked. The direction is unit length, so
// fraction 0.25 of a 40 unit ray is distance 10.
RaycastHit2D PhysicsQueries::HitOf(const b2Fixture* f, Vector2 point, Vector2 normal, float fraction,
                                   float length) const {
  const ColliderRecord* c = RecordOf(f);
  const BodyRecord* rb = c->attached;
  return {c->collider, rb ? rb->rb : nullptr, point, normal, fraction * length, fraction};
}

RaycastHit2D PhysicsQueries::Raycast(Vector2 origin, Vector2 direction, float length, std::uint32_t layerMask) const {
  RaycastHit2D best;
  FilteredCallback cb(*this, layerMask, [&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
    // The tree does not report in order of distance. With 0.6 kept, a later 0.3 replaces it and
    // clips the ray there; on a tie the first hit stays.
    if (best.collider && fraction >= best.fraction) return best.fraction;
    best = HitOf(f, FromB2(point), FromB2(normal), fraction, length);
    return fraction;  // clip: only nearer shapes from now on
  });
  const b2Vec2 p1 = ToB2(origin), p2 = ToB2(origin + direction * length);
  w_.world->RayCast(&cb, p1, p2);
  AddFlightHits({p1, p2, 1.f}, length, layerMask, &best, nullptr);
  return best;
}

void PhysicsQueries::RaycastAll(Vector2 origin, Vector2 direction, float length, std::uint32_t layerMask,
                                std::vector<RaycastHit2D>& results) const {
  FilteredCallback cb(*this, layerMask, [&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
    results.push_back(HitOf(f, FromB2(point), FromB2(normal), fraction, length));
    return 1.f;  // keep going: every hit is wanted
  });
  const b2Vec2 p1 = ToB2(origin), p2 = ToB2(origin + direction * length);
  w_.world->RayCast(&cb, p1, p2);
  AddFlightHits({p1, p2, 1.f}, length, layerMask, nullptr, &results);
  // Needed because the tree walk is unordered and the flight hits come after it; hits at equal
  // fractions land in no particular order.
  std::sort(results.begin(), results.end(),
            [](const RaycastHit2D& x, const RaycastHit2D& y) { return x.fraction < y.fraction; });
}

Collider2D* PhysicsQueries::OverlapPoint(Vector2 point, std::uint32_t layerMask) const {
  const b2Vec2 p = ToB2(point);
  Collider2D* found = nullptr;
  FilteredCallback cb(*this, layerMask, [&](b2Fixture* f) {
    // The box query compares bounding boxes only, so the shape itself must confirm the point.
    if (!f->TestPoint(p)) return true;
    found = RecordOf(f)->collider;
    return false;
  });
  b2AABB box;
  box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
  w_.world->QueryAABB(&cb, box);
  if (found) return found;
  for (const BodyRecord* r : w_.flights.bodies())
    for (b2Fixture* f = r->body->GetFixtureList(); f; f = f->GetNext())
      if (Accepts(f, layerMask) && f->TestPoint(p)) return RecordOf(f)->collider;
  return nullptr;
}

void PhysicsQueries::AddFlightHits(const b2RayCastInput& input, float length, std::uint32_t layerMask,
                                   RaycastHit2D* best, std::vector<RaycastHit2D>* all) const {
  // Hand-integrated bodies are not in Box2D's broad-phase: a few dozen arrows at most, each
  // tested directly.
  b2RayCastInput in = input;
  for (const BodyRecord* r : w_.flights.bodies())
    for (b2Fixture* f = r->body->GetFixtureList(); f; f = f->GetNext()) {
      if (!Accepts(f, layerMask)) continue;
      // Shortens the ray to the best hit so far, from either pass, so farther shapes fail early.
      // When collecting all hits, `best` is null and the ray keeps its full length.
      if (best && best->collider) in.maxFraction = best->fraction;
      b2RayCastOutput out;
      if (!f->RayCast(&out, in, 0)) continue;
      const b2Vec2 point = in.p1 + out.fraction * (in.p2 - in.p1);
      const RaycastHit2D hit = HitOf(f, FromB2(point), FromB2(out.normal), out.fraction, length);
      if (all) all->push_back(hit);
      if (best && (!best->collider || hit.fraction < best->fraction)) *best = hit;
    }
}

}  // namespace engine
