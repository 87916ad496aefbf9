#pragma once
#include "app/AppOptions.h"

namespace app {

// Exit codes of a replay that cannot be played here (unreadable, or recorded with another
// version or content) and of one whose game took another course than the recording's.
inline constexpr int kReplayRefusedExitCode = 5;
inline constexpr int kReplayDivergedExitCode = 6;
// A scripted or autoplayed run's own replay, under <data-dir>/replays/, and the folder a
// replay plays in (remade each time) beside it.
inline constexpr const char* kRunReplayName = "run.qvr";
inline constexpr const char* kPlaybackFolder = "playback";
// A run's replay found without its closing line at the next start (the run died) is kept as this.
inline constexpr const char* kDiedReplayName = "died.qvr";

// Runs the game with the given options until it quits; returns the process exit code
// (0, 1 when a script expectation failed, 2 for bad options, 3 when the content is broken,
// 4 when the autoplay watchdog fired, 5 and 6 for replays, above).
int RunGame(const AppOptions& options);

}  // namespace app
