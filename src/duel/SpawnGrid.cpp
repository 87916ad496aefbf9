/*
 * Lays out candidate points once as two mirrored lists, then picks from one of them on request.
 * The pick sorts candidates into a preferred and a fallback list and uses the fallback only when
 * nothing is preferred. CreateGrid must have filled the lists first, which Awake does.
 */
#include "duel/SpawnGrid.h"

#include <cmath>

#include "duel/DuelView.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

void SpawnGrid::Awake() { CreateGrid(ScreenWorldSize()); }

void SpawnGrid::CreateGrid(engine::Vector2 screen) {
  ScreenSize = screen;
  LeftSpawn.clear();
  RightSpawn.clear();
  const float g = gridSize;
  const int cols = static_cast<int>(screen.x / g);
  const int rows = static_cast<int>(screen.y / g);
  // Columns start three steps out, so with a step of 7 nobody spawns within 21 units of the
  // middle.
  for (int i = 3; i <= cols - 1; ++i) {
    for (int j = 0; j <= rows - 1; ++j) {
      const float b = g * static_cast<float>(j);
      // Counted before the fit test below: with H = 30 and g = 7 bestY reaches 21, while points
      // are kept only at 0, 7 and 14.
      if (b > bestY) bestY = b;
      const float gx = g * static_cast<float>(i);
      if (gx < screen.x && b < screen.y - 2 * g) {
        // The seventh column would touch the edge of a 16:9 view; it is pulled in to 45.
        const float c = gx == 49.f ? 45.f : gx;
        RightSpawn.push_back({c, b, 0});
        LeftSpawn.push_back({-c, b, 0});
        // Row 0 is its own mirror image and would otherwise be listed twice.
        if (j != 0) {
          RightSpawn.push_back({c, -b, 0});
          LeftSpawn.push_back({-c, -b, 0});
        }
      }
    }
  }
  gridCreated = true;
}

engine::Vector3 SpawnGrid::GetNextSpawnPoint(const std::vector<engine::Vector3>& existPoints, bool left,
                                             engine::Vector2 boxed) {
  const float g = gridSize;
  std::vector<engine::Vector3> preferred, fallback;
  const std::vector<engine::Vector3>& candidates = left ? LeftSpawn : RightSpawn;
  for (const engine::Vector3& p : candidates) {
    if ((boxed.x > 0 && std::fabs(p.x) > boxed.x) || (boxed.y > 0 && std::fabs(p.y) > boxed.y)) {
      fallback.push_back(p);
      continue;
    }
    bool clear = true, blocked = false;
    for (const engine::Vector3& e : existPoints) {
      const float d = engine::Vector3::Distance(p, e);
      if (d < g) clear = false;
      // An archer 21 units higher but only 3 to the side still blocks the point, because it shares
      // the column.
      if (d < 2 * g || std::fabs(e.x - p.x) < g) {
        blocked = true;
        break;
      }
    }
    if (!blocked) preferred.push_back(p);
    if (clear) fallback.push_back(p);
  }
  const std::vector<engine::Vector3>& from = preferred.empty() ? fallback : preferred;
  if (from.empty()) {
    engine::Log::Warn("SpawnGrid: no spawn point on the {} half", left ? "left" : "right");
    return {(left ? -0.5f : 0.5f) * ScreenSize.x, 0, 0};
  }
  const engine::Vector3 pick = from[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(from.size())))];
  // For a step of 7 the jitter stays within 0.28 units, small beside the spacing.
  const float jx = engine::Random::Range(-g / 25, g / 25);
  const float jy = engine::Random::Range(-g / 25, g / 25);
  return pick + engine::Vector3{jx, jy, 0};
}

}  // namespace game
