#pragma once
#include "app/AppOptions.h"

namespace app {

// Runs the game with the given options until it quits; returns the process exit code
// (0, or 1 when a script expectation failed).
int RunGame(const AppOptions& options);

}  // namespace app
