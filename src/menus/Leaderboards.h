#pragma once
// The game's leaderboards on the platform's game services (ServiceProviders::gameServices):
// the best survival level won, the campaign's stars, and the totals of kills and headshots.
// ReportProfile posts the profile's current values (a board keeps the best, with the day it was
// first reached); the result screens call it once a match is settled, and Show before the
// platform's screen opens.
#include <vector>

#include "services/GameServicesService.h"

namespace engine {
class Runtime;
}

namespace game {

struct Leaderboards {
  static constexpr const char* kSurvivalLevel = "survival_level";
  static constexpr const char* kCampaignStars = "campaign_stars";
  static constexpr const char* kTotalKills = "total_kills";
  static constexpr const char* kTotalHeadshots = "total_headshots";

  // The boards with their titles, in the order the screen lists them.
  static std::vector<GameServicesService::Board> Boards();
  // The stars of every campaign level of the level map, added up.
  static std::int64_t CampaignStars();
  static void ReportProfile(engine::Runtime& rt);
  // The menu's leaderboard button.
  static void Show(engine::Runtime& rt);
};

}  // namespace game
