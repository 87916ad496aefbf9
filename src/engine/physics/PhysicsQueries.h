#pragma once
// Ray casts and point tests over Box2D's broad-phase, and over the hand-integrated bodies,
// which are not in it. Callers bring the world up to date first (Physics2D does).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"

class b2Fixture;
struct b2RayCastInput;

namespace engine {

struct PhysicsWorld;
class Collider2D;

class PhysicsQueries {
 public:
  explicit PhysicsQueries(PhysicsWorld& w);

  // `direction` is unit length and `length` positive and finite.
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float length, std::uint32_t layerMask) const;
  // Every hit into `results` (cleared by the caller), nearest first.
  void RaycastAll(Vector2 origin, Vector2 direction, float length, std::uint32_t layerMask,
                  std::vector<RaycastHit2D>& results) const;
  Collider2D* OverlapPoint(Vector2 point, std::uint32_t layerMask) const;

  // Whether a query over `layerMask` sees the fixture.
  bool Accepts(const b2Fixture* f, std::uint32_t layerMask) const;

 private:
  void AddFlightHits(const b2RayCastInput& input, float length, std::uint32_t layerMask, RaycastHit2D* best,
                     std::vector<RaycastHit2D>* all) const;
  RaycastHit2D HitOf(const b2Fixture* f, Vector2 point, Vector2 normal, float fraction, float length) const;

  PhysicsWorld& w_;
};

}  // namespace engine
