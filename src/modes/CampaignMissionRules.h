#pragma once
// The rules of a campaign level's missions: the text shown for each kind, which of the player
// archer's match counters it reads, and when it counts as completed. The mission itself is the
// plain record of the level map (profile/CampaignMission.h); the result screen and the
// pregame screen use these.
//
// Kinds and their tests ({0} is the target `mAmount`):
//   Kill        "Kill {0} enemies"                 kills      >= target
//   Headshot    "Headshot {0} enemies"             headshots  >= target
//   Arrow       "Shoot less than {0} arrows"       arrows     <= target
//   Time        "Completed level in {0} seconds"   time, rounded to the nearest whole second
//                                                  (halves to the even one)  <= target
//   KillStreak  "Make {0}-emeies killstreak"       streaks    >= target
//   Skill_Use   "Use skills {0} times"             skill_use  >= target
//   Skill_Kill  "Use skills to kill {0} enemies"   skill_kill >= target
// A kind outside these has no text, counts 0 and passes with 0 <= target.
#include <string>

#include "duel/MatchCounters.h"
#include "profile/CampaignMission.h"

namespace game {

class CampaignMissionRules {
 public:
  CampaignMissionRules() = delete;

  static std::string GetDescription(const CampaignMission& mission);
  // The counter the mission compares (Time: the rounded seconds). The counters are the player
  // archer's (both lives of a revived player are in the second archer's counters).
  static int GetCounter(const CampaignMission& mission, const MatchCounters& counters);
  // The mission's test on those counters (whether the match was won is the caller's part).
  static bool IsPassed(const CampaignMission& mission, const MatchCounters& counters);
};

}  // namespace game
