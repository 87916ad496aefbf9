#pragma once
// What the command line asked of this run, for the game code that needs it (the boot scene's
// first scene, the bots, the local service providers). Reached per runtime:
// `rt.Service<game::LaunchSettings>()`.
#include <cstdint>
#include <string>

namespace game {

struct LaunchSettings {
  std::string firstScene = "menu";  // what the loader opens after booting
  bool autoplay = false;            // bots play the human side
  int matches = 0;                  // stop after this many finished matches (0: no limit)
  int aiLevel = 10;                 // duel sandbox opponent level
  std::string ads = "fill";         // local ad provider: fill | empty | flaky
  std::string remoteConfig = "ok";  // local remote configuration: ok | fail
  bool headless = true;
};

}  // namespace game
