#pragma once
// The seven kinds of daily mission. Stored by value in the preferences.
namespace game {

enum class DailyMissionType : int {
  Kill = 0,
  Shoot = 1,
  Win = 2,
  DealDamage = 3,
  PlaySurvival = 4,
  PlayCampaign = 5,
  Headshot = 6,
};

inline constexpr int kDailyMissionTypeCount = 7;

}  // namespace game
