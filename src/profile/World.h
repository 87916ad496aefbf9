#pragma once
// One campaign world, as read from the level map.
#include <string>
#include <vector>

#include "profile/Level.h"

namespace game {

struct World {
  int id = 0;  // index of the animated background (and its music) of this world's matches
  std::string name;
  int price = 0;  // carried by the level map, not used
  std::vector<Level> levelList;

  int LevelCount() const { return static_cast<int>(levelList.size()); }

  bool operator==(const World&) const = default;
};

}  // namespace game
