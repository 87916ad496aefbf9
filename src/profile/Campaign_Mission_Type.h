#pragma once
// What a campaign level's mission counts. Values are the numbers written in the level map.
namespace game {

enum class Campaign_Mission_Type : int {
  Kill = 0,
  Headshot = 1,
  Arrow = 2,
  Time = 3,
  KillStreak = 4,
  Skill_Use = 5,
  Skill_Kill = 6,
};

inline constexpr int kCampaignMissionTypeCount = 7;

}  // namespace game
