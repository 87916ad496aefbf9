#pragma once
// What the command line asked of the local service providers (`--ads`, `--remote-config`,
// `--store`), so a run can be played with ads that never fill, a configuration fetch that
// always fails or a store that declines every payment.
// Reached per runtime: `rt.Service<game::LocalProviderModes>()`; the app sets it before the
// first scene.
#include <string>

namespace game {

struct LocalProviderModes {
  std::string ads = "fill";  // local ad provider: fill | empty | flaky
  std::string remoteConfig = "ok";  // local remote configuration: ok | fail
  std::string store = "ok";  // local store: ok | cancel | fail | pending | flaky
  bool storeGiven = false;  // `--store` was on the command line (the autoplay then spends money)
  // Answers made on worker threads wait for their worker and arrive at their game time, as in
  // headless runs, also in a window: recorded and replayed runs must meet them on one frame.
  bool lockstep = false;
};

}  // namespace game
