// The replay reader on any bytes: reading never crashes and either refuses with a line-named
// reason or gives a replay whose frames all have a length and whose events are in order; such
// a replay then plays its first frames into a runtime without crashing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "app/Replay.h"
#include "engine/core/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::unique_ptr<engine::Runtime> rt = [] {
    engine::RuntimeOptions o;
    o.logToStderr = false;
    return std::make_unique<engine::Runtime>(o);
  }();
  std::string error;
  auto replay = app::ParseReplay(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!replay) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(replay->endFrame >= 0);
  std::int64_t last = 0;
  for (const auto& e : replay->events) {
    if (e.kind == app::ReplayEventKind::FrameTimes) continue;
    FUZZ_CHECK(e.frame >= last);
    last = e.frame;
    if (replay->complete) FUZZ_CHECK(e.frame < replay->endFrame);
  }
  (void)app::ReplayMismatch(replay->header, "0.1.0", "fnv1a64:0000000000000000");
  app::ReplayPlayer player(*replay);
  // The fuzzer's own runtime: the recorded screen size and focus changes land on it; every
  // frame is played at its recorded length (a few, so that a long replay stays fast).
  for (std::int64_t f = 0; f < 120 && !player.Done(f); ++f) {
    player.BeforeFrame(*rt, f);
    const double seconds = player.FrameSeconds(f);
    FUZZ_CHECK(seconds >= 0 && seconds <= 1000.0 + 1e-9);
    rt->Frame(seconds);
    player.AfterFrame(*rt, f);
  }
  rt->SetApplicationPaused(false);
  return 0;
}
