/*
 * Posts the profile's totals to the platform's leaderboards and opens their screen. ReportProfile
 * gathers the values, adding up the campaign stars from the level map, and Show runs it first so
 * the newest scores are sent before the screen is requested.
 */
#include "menus/Leaderboards.h"

#include "engine/core/Runtime.h"
#include "profile/GameData.h"
#include "profile/PlayerData.h"
#include "services/ServiceProviders.h"

namespace game {

std::vector<GameServicesService::Board> Leaderboards::Boards() {
  return {{kSurvivalLevel, "Survival level"},
          {kCampaignStars, "Campaign stars"},
          {kTotalKills, "Kills"},
          {kTotalHeadshots, "Headshots"}};
}

std::int64_t Leaderboards::CampaignStars() {
  const GameData* data = GameData::instance();
  // Without game data the sum is 0, which ReportProfile does not post.
  if (!data) return 0;
  std::int64_t stars = 0;
  // A world that cannot be fetched is skipped and the rest still count.
  for (int w = 0; w < data->GetWorldCount(); ++w)
    if (const World* world = data->GetWorld(w))
      for (int l = 0; l < world->LevelCount(); ++l) stars += PlayerData::GetCampaignStar(w, l);
  return stars;
}

void Leaderboards::ReportProfile(engine::Runtime& rt) {
  GameServicesService& s = ServiceProviders::Of(rt).gameServices();
  // Nothing is posted before it was earned: a new player's boards say "not yet".
  auto post = [&s](const char* board, std::int64_t value) {
    if (value > 0) s.SubmitScore(board, value);
  };
  post(kSurvivalLevel, PlayerData::LevelSurvival());
  post(kCampaignStars, CampaignStars());
  post(kTotalKills, PlayerData::PlayerTotalKills());
  post(kTotalHeadshots, PlayerData::PlayerTotalHeadshots());
}

void Leaderboards::Show(engine::Runtime& rt) {
  ReportProfile(rt);
  ServiceProviders::Of(rt).gameServices().ShowLeaderboards(Boards());
}

}  // namespace game
