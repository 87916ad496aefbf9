#pragma once
// Shared pieces of the profile tests: a fresh runtime with a simulated clock and a log capture,
// the fixture content folder, and silent clips of a chosen length.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Preferences.h"

namespace game::test {

inline std::int64_t At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return engine::TicksFromCivil({y, mo, d, h, mi, s});
}

// Small content set: 2 worlds (6 and 3 levels), templates of every rank, three tips.
inline std::string FixtureContentDir() { return std::string(QUORVEL_SOURCE_DIR) + "/tests/profile/data/content"; }

struct TestRuntimeOptions {
  std::int64_t clock = At(2024, 3, 7, 12, 0, 0);
  std::uint64_t seed = 7;
  bool content = false;
  std::string dataDir;
};

// A fresh runtime whose log goes to `log` only.
struct ProfileRuntime {
  std::shared_ptr<engine::LogCapture> log = std::make_shared<engine::LogCapture>();
  std::unique_ptr<engine::Runtime> rt;

  explicit ProfileRuntime(const TestRuntimeOptions& o = {}) {
    engine::RuntimeOptions ro;
    ro.clockStartTicks = o.clock;
    ro.seed = o.seed;
    ro.logToStderr = false;
    ro.logCapture = log;
    ro.dataDir = o.dataDir;
    ro.inMemoryPreferences = true;
    if (o.content) ro.contentDir = FixtureContentDir();
    rt = std::make_unique<engine::Runtime>(ro);
  }
  engine::Preferences& prefs() { return rt->prefs(); }
  void SetClock(std::int64_t ticks) { rt->clock().Set(ticks); }
  bool Logged(const std::string& fragment) { return log->Contains(fragment); }
};

// A silent mono clip of `seconds` (what plays is tracked by name in rt.audio()).
inline std::shared_ptr<engine::AudioClip> SilentClip(const std::string& name, double seconds) {
  return engine::AudioClip::FromSamples(
      name, std::vector<float>(static_cast<std::size_t>(seconds * engine::AudioClip::kFrequency), 0.f));
}

}  // namespace game::test
