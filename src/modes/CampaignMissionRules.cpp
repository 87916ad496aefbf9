/*
 * Turns a mission record into its display text, into the match counter it is measured by, and into
 * a pass or fail on that counter.
 */
#include "modes/CampaignMissionRules.h"

#include "engine/core/Math.h"

namespace game {

std::string CampaignMissionRules::GetDescription(const CampaignMission& mission) {
  const std::string n = std::to_string(mission.mAmount);
  switch (mission.cType) {
    case Campaign_Mission_Type::Kill: return "Kill " + n + " enemies";
    case Campaign_Mission_Type::Headshot: return "Headshot " + n + " enemies";
    case Campaign_Mission_Type::Arrow: return "Shoot less than " + n + " arrows";
    case Campaign_Mission_Type::Time: return "Completed level in " + n + " seconds";
    case Campaign_Mission_Type::KillStreak: return "Make " + n + "-emeies killstreak";
    case Campaign_Mission_Type::Skill_Use: return "Use skills " + n + " times";
    case Campaign_Mission_Type::Skill_Kill: return "Use skills to kill " + n + " enemies";
  }
  // The switch has no default, so a kind it does not list ends here with an empty text.
  return {};
}

int CampaignMissionRules::GetCounter(const CampaignMission& mission, const MatchCounters& c) {
  switch (mission.cType) {
    case Campaign_Mission_Type::Kill: return c.kills;
    case Campaign_Mission_Type::Headshot: return c.headshots;
    case Campaign_Mission_Type::Arrow: return c.arrows;
    // The clock is a float and becomes whole seconds before the comparison: 60.4 counts as 60 and
    // meets a target of 60, while 60.6 counts as 61 and misses it.
    case Campaign_Mission_Type::Time: return engine::Mathf::RoundToInt(c.time);
    case Campaign_Mission_Type::KillStreak: return c.streaks;
    case Campaign_Mission_Type::Skill_Use: return c.skill_use;
    case Campaign_Mission_Type::Skill_Kill: return c.skill_kill;
  }
  return 0;
}

// Tests the value GetCounter returns, so a caller that displays that counter shows the number
// judged here. Both bounds are inclusive: a Kill target of 5 passes at 5 and fails at 4.
bool CampaignMissionRules::IsPassed(const CampaignMission& mission, const MatchCounters& c) {
  const int value = GetCounter(mission, c);
  switch (mission.cType) {
    case Campaign_Mission_Type::Kill:
    case Campaign_Mission_Type::Headshot:
    case Campaign_Mission_Type::KillStreak:
    case Campaign_Mission_Type::Skill_Use:
    case Campaign_Mission_Type::Skill_Kill: return value >= mission.mAmount;
    case Campaign_Mission_Type::Arrow:
    case Campaign_Mission_Type::Time: break;
  }
  // Arrow, Time and any unknown kind: at most the target.
  return value <= mission.mAmount;
}

}  // namespace game
