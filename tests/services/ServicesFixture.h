#pragma once
// Shared fixture of the service tests: a fresh headless runtime over the game's content
// folder, with a simulated local clock, in-memory preferences (or a data folder of its own),
// a log capture, and helpers to run frames until something happens.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "scenes/LaunchSettings.h"

namespace game::test {

inline const std::string kContentDir = std::string(QUORVEL_SOURCE_DIR) + "/content";
inline const std::int64_t kStartTicks = engine::TicksFromCivil({2025, 3, 1, 18, 0, 0});

// A folder under the build tree, emptied when made.
inline std::string FreshDataDir(const std::string& name) {
  auto dir = std::filesystem::path(QUORVEL_BINARY_DIR) / "test-data" / name;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir);
  return dir.string();
}

class ServicesFixture : public ::testing::Test {
 protected:
  struct Options {
    std::string dataDir;  // empty: no files, preferences in memory
    std::string ads = "fill";
    std::string remoteConfig = "ok";
    std::uint64_t seed = 7;
  };

  void Make(Options o) {
    rt.reset();
    capture = std::make_shared<engine::LogCapture>();
    engine::RuntimeOptions ro;
    ro.contentDir = kContentDir;
    ro.dataDir = o.dataDir;
    ro.inMemoryPreferences = o.dataDir.empty();
    ro.clockStartTicks = kStartTicks;
    ro.seed = o.seed;
    ro.logToStderr = false;
    ro.logCapture = capture;
    rt = std::make_unique<engine::Runtime>(ro);
    auto& launch = rt->Service<LaunchSettings>();
    launch.ads = o.ads;
    launch.remoteConfig = o.remoteConfig;
  }
  void Make() { Make(Options{}); }

  // Runs frames until `done` holds (true) or `maxSeconds` of frames passed (false). Between
  // frames it gives other threads a moment, for reports that come from a service's thread.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds = 30) {
    const int frames = static_cast<int>(maxSeconds * 60);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      rt->Frame();
      std::this_thread::yield();
    }
    return done();
  }
  // Waits (in real time, without frames) for another thread to make `done` true.
  static bool WaitFor(const std::function<bool()>& done, double seconds = 5) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  }
  bool Logged(const std::string& fragment) { return capture->Contains(fragment); }
  int CountLogged(const std::string& fragment) {
    int n = 0;
    for (auto& e : capture->entries())
      if (e.text.find(fragment) != std::string::npos) ++n;
    return n;
  }

  std::shared_ptr<engine::LogCapture> capture;
  std::unique_ptr<engine::Runtime> rt;
};

}  // namespace game::test
