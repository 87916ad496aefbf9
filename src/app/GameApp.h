#pragma once
#include "app/AppOptions.h"

namespace app {

// Runs the game with the given options until it quits; returns the process exit code
// (0, 1 when a script expectation failed, 2 for bad options, 3 when the content is broken).
int RunGame(const AppOptions& options);

}  // namespace app
