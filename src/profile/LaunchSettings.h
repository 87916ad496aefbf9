#pragma once
// What the command line asked of this run, for the game code that needs it (the loader's
// first scene, the bots). Reached per runtime: `rt.Service<game::LaunchSettings>()`. What the
// local service providers are asked is their own: services/LocalProviderModes.h.
#include <cstdint>
#include <string>

namespace game {

struct LaunchSettings {
  std::string firstScene = "menu";  // what the loader opens after booting
  bool autoplay = false;  // bots play the human side
  std::string mode = "campaign";  // what the bots play: campaign, survival, try, all or two-players
  int matches = 0;  // stop after this many finished matches (0: no limit)
  int aiLevel = 10;  // duel sandbox opponent level
  double reviveChance = 0.6;  // how often the bot takes the revive video (0 to 1)
  bool headless = true;
};

}  // namespace game
