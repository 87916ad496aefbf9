#pragma once
// One campaign level, as read from the level map.
#include <vector>

#include "profile/CampaignMission.h"

namespace game {

struct Level {
  int minDifficulty = 0;  // computer archers' difficulty range, max excluded
  int maxDifficulty = 0;
  int startEnemies = 0;
  bool hasBoss = false;
  int bossOutfit = 0;  // template ids of the boss's equipment (when hasBoss)
  int bossBow = 0;
  int bossJewel = 0;
  std::vector<CampaignMission> missionList;

  // A difficulty drawn uniformly from minDifficulty up to but not including maxDifficulty
  // (minDifficulty when the two are equal). Uses the current runtime's random generator.
  int botDifficulty() const;

  bool operator==(const Level&) const = default;
};

}  // namespace game
