#pragma once
// Spawn points of the arena: a grid over the outer parts of both halves, and the pick of a
// free point for a new archer or a phase shift. Sizes come from the camera view's half size
// (W, H) taken when the component wakes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class SpawnGrid : public engine::Component {
 public:
  engine::Vector2 ScreenSize;  // (W, H), world units
  std::vector<engine::Vector3> LeftSpawn;  // candidates, creation order
  std::vector<engine::Vector3> RightSpawn;
  bool gridCreated = false;
  float gridSize = 7;  // the grid step g, world units
  float bestY = 0;  // y of the highest row visited; the bobbing amplitudes use it

  // Builds the lists for a view of half size `screen` (Awake does it with the camera's).
  void CreateGrid(engine::Vector2 screen);

  // A point on the requested half away from `existPoints` (the archers already there):
  // preferred are candidates inside `boxed` (a component of 0: no limit that way) that keep 2g
  // from every archer and avoid their columns; otherwise one at least g from every archer, or
  // outside the box. Picked at random, then jittered by up to g/25 on each axis. A half with
  // no candidate at all gives the middle of that half (logged).
  engine::Vector3 GetNextSpawnPoint(const std::vector<engine::Vector3>& existPoints, bool left, engine::Vector2 boxed);

  void Awake() override;
};

}  // namespace game
