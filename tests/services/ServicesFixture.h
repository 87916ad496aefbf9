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
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/ui/UISystem.h"
#include "services/LocalAdMediation.h"
#include "services/LocalProviderModes.h"
#include "services/ServiceComponents.h"
#include "services/ServiceProviders.h"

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
    servicesStarted = false;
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
    auto& modes = rt->Service<LocalProviderModes>();
    modes.ads = o.ads;
    modes.remoteConfig = o.remoteConfig;
  }
  void Make() { Make(Options{}); }

  // Runs frames until `done` holds (true) or `maxSeconds` of frames passed (false). After each
  // frame it lets the local mediation provider's reporting thread catch up: headless frames
  // take microseconds, far less than a thread takes to wake, and a phone's 16 ms frames would
  // hear those reports by the next frame.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds = 30) {
    const int frames = static_cast<int>(maxSeconds * 60);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      rt->Frame();
      Settle();
    }
    return done();
  }
  void RunSettled(double seconds) {
    const double until = rt->time().unscaledTimeAsDouble() + seconds - 1e-6;
    while (rt->time().unscaledTimeAsDouble() < until) {
      rt->Frame();
      Settle();
    }
  }
  void Settle() {
    if (!servicesStarted) return;
    auto local = std::dynamic_pointer_cast<LocalAdMediation>(ServiceProviders::Of(*rt).mediationShared());
    if (local) WaitFor([&] { return local->reportsDelivered() >= local->reportsPosted(); }, 2);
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
  // Puts the service components up and runs their Start.
  ServiceComponents StartServices() {
    ServiceComponents c = AddServiceComponents(*rt);
    servicesStarted = true;
    rt->Frame();
    return c;
  }

  // A press and release at the centre of the widget at `path`, as a finger would (one frame
  // each). False when there is no such widget.
  bool Tap(const std::string& path) {
    engine::GameObject* go = rt->Find(path);
    if (!go) return false;
    auto centre = rt->ui().VirtualCenterOf(*go);
    if (!centre) return false;
    TapAt(*centre);
    return true;
  }
  void TapAt(engine::Vector2 virtualPoint) {
    const engine::Vector2 screen = rt->ui().VirtualToScreen(virtualPoint);
    rt->input().PushPointer({0, engine::PointerPhase::Down, screen});
    rt->Frame();
    rt->input().PushPointer({0, engine::PointerPhase::Up, screen});
    rt->Frame();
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
  bool servicesStarted = false;
};

}  // namespace game::test
