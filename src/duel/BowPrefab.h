#pragma once
// The bow prefab, built in code from a bow template: the stave of its shape (short, long,
// recurve, compound, double) in its colours, the grip, the string through three points, the
// shoot positions (fanned for multi-arrow bows) and the fake arrows nocked on the string.
//
// Bow space: the origin is the grip (the archer's bow hand), +x the aim, +y up the stave. The
// string rests at x = -0.55 for every shape, and arrow i flies along the line from the origin
// through shoot position i.
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "profile/BowTemplate.h"

namespace engine {
class ObjectPool;
}

namespace game {

class BowPrefab {
 public:
  static constexpr float kStringX = -0.55f;
  static constexpr float kShootX = 1.2f;  // shoot positions ahead of the grip

  // `arrows`: the pool its shots come from.
  static engine::Prefab Build(const BowTemplate& bow, engine::Ref<engine::ObjectPool> arrows);
  // Half the stave's height for a shape, world units.
  static float HalfHeight(BowShape shape);
  // Shoot position i of a bow with n arrows per volley (bow space).
  static engine::Vector2 ShootPosition(int n, int i);
};

}  // namespace game
