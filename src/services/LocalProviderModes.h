#pragma once
// What the command line asked of the local service providers (`--ads`, `--remote-config`), so
// a run can be played with ads that never fill or a configuration fetch that always fails.
// Reached per runtime: `rt.Service<game::LocalProviderModes>()`; the app sets it before the
// first scene.
#include <string>

namespace game {

struct LocalProviderModes {
  std::string ads = "fill";  // local ad provider: fill | empty | flaky
  std::string remoteConfig = "ok";  // local remote configuration: ok | fail
};

}  // namespace game
