#pragma once
// A run that dies on a fatal signal (a crash, an abort, a sanitizer's report) says where its
// replay is. Nothing is written at that moment but the message: the recorder has already put
// every finished frame in the file (ReplayRecorder), which is what a handler cannot do safely.
#include <cstdint>
#include <string>

namespace app {

// From now on a fatal signal prints "quorvel: fatal signal N at frame F; this run's replay
// (every finished frame): PATH" before the process dies as it would have. `frame` is read at
// that moment and must outlive the call to ForgetReplayOnFatalSignals.
void NameReplayOnFatalSignals(const std::string& path, const std::int64_t* frame);
void ForgetReplayOnFatalSignals();

}  // namespace app
