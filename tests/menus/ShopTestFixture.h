#pragma once
// Shared pieces of the shop layer tests: a fresh runtime with a simulated clock, the
// catalogue (GameData) and the shop layer built as the menu builds it, a rewarded video the
// test finishes or refuses by hand, an analytics journal, and pointer taps on named widgets.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UISystem.h"
#include "menus/ShopLayer.h"
#include "menus/ShopServices.h"
#include "menus/ShopUI.h"
#include "modes/VictorySpinUI.h"
#include "profile/GameData.h"

namespace game::shoptest {

inline std::string FixtureContentDir() { return std::string(QUORVEL_SOURCE_DIR) + "/tests/profile/data/content"; }
inline std::string RepositoryContentDir() { return std::string(QUORVEL_SOURCE_DIR) + "/content"; }
inline std::int64_t At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return engine::TicksFromCivil({y, mo, d, h, mi, s});
}

struct ShopOptions {
  std::uint64_t seed = 11;
  std::int64_t clock = At(2024, 5, 14, 10, 0, 0);
  std::string dataDir;  // empty: preferences in memory
  std::string contentDir = FixtureContentDir();
  bool offscreen = false;  // render into a 1280 x 720 picture
  bool buildLayer = true;
  // Runs before the catalogue and the layer wake (seed the store of a "returning" player).
  std::function<void(engine::Runtime&)> beforeWake;
};

// The rewarded video service as the tests drive it: `available` decides whether a request
// is shown; a shown request waits in `pending` until Finish() or Fail().
struct FakeVideo {
  bool available = true;
  int requests = 0;
  std::function<void()> completed, failed;
  bool pending() const { return static_cast<bool>(completed) || static_cast<bool>(failed); }
  void Finish() {
    auto c = std::move(completed);
    completed = nullptr;
    failed = nullptr;
    if (c) c();
  }
};

struct ShopRuntime {
  std::shared_ptr<engine::LogCapture> log = std::make_shared<engine::LogCapture>();
  std::unique_ptr<engine::Runtime> rt;
  GameData* data = nullptr;
  ShopUI* shop = nullptr;
  FakeVideo video;
  std::vector<std::string> events;  // analytics, in order
  int storeOpened = 0;

  explicit ShopRuntime(const ShopOptions& o = {}) {
    engine::RuntimeOptions ro;
    ro.seed = o.seed;
    ro.clockStartTicks = o.clock;
    ro.logToStderr = false;
    ro.logCapture = log;
    ro.dataDir = o.dataDir;
    ro.inMemoryPreferences = o.dataDir.empty();
    ro.contentDir = o.contentDir;
    ro.screenWidth = 1280;
    ro.screenHeight = 720;
    rt = std::make_unique<engine::Runtime>(ro);
    if (o.offscreen) rt->graphics().UseOffscreen(1280, 720);
    auto& hooks = ShopServices::hooks();
    hooks.showRewardedVideo = [this](std::function<void()> done, std::function<void()> fail) {
      ++video.requests;
      if (!video.available) return false;
      video.completed = std::move(done);
      video.failed = std::move(fail);
      return true;
    };
    hooks.logGameEvent = [this](const std::string& e) { events.push_back(e); };
    hooks.rateGame = [this] { ++storeOpened; };
    for (const char* s : {"menu", "gameplay-campaign", "gameplay-survival", "gameplay-2players"})
      rt->scenes().Register(s, [](engine::Runtime&) {});
    if (o.beforeWake) o.beforeWake(*rt);
    data = rt->CreateGameObject("GameData")->AddComponent<GameData>();
    VictorySpinUI::Register(*rt);  // as the scenes do: the wheel rides on the layer
    if (o.buildLayer) shop = BuildShopLayer(*rt);
    rt->Frame();  // starts: counters, chest tables, timers
  }

  bool Logged(const std::string& fragment) { return log->Contains(fragment); }
  int CountEvent(const std::string& e) const {
    int n = 0;
    for (const auto& x : events) n += x == e;
    return n;
  }

  // Presses and releases a finger on the centre of the widget at `path`, one frame each.
  void Tap(const std::string& path) {
    engine::GameObject* go = rt->Find(path);
    ASSERT_NE(go, nullptr) << path;
    auto c = rt->ui().VirtualCenterOf(*go);
    ASSERT_TRUE(c.has_value()) << path;
    TapAt(*c);
  }
  void TapAt(engine::Vector2 virtualPoint) {
    engine::Vector2 p = rt->ui().VirtualToScreen(virtualPoint);
    rt->input().PushPointer({0, engine::PointerPhase::Down, p});
    rt->Frame();
    rt->input().PushPointer({0, engine::PointerPhase::Up, p});
    rt->Frame();
  }
  bool Active(const std::string& path) {
    engine::GameObject* go = rt->Find(path);
    return go && go->activeInHierarchy();
  }
  std::string Text(const std::string& path) {
    engine::GameObject* go = rt->Find(path);
    if (!go) return "<no " + path + ">";
    auto t = rt->ui().LabelTextOf(*go);
    return t ? t->second : "<no label>";
  }
  std::string Shot(const std::string& name) {
    std::string path = std::string(QUORVEL_BINARY_DIR) + "/" + name;
    rt->graphics().SaveScreenshot(path);
    return path;
  }
};

}  // namespace game::shoptest
