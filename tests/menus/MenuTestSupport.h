#pragma once
// The menu tests' fixture: a fresh runtime on the game's own content with a simulated clock,
// in-memory preferences and a log capture; the game's scenes registered; helpers to boot into
// the menu, tap buttons by name and move the clock. The shop layer and the services are stood
// in for through MenuBridge's hooks, which record what the menu asked of them.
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
#include "engine/prefs/Preferences.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "menus/MenuBridge.h"
#include "profile/GameData.h"
#include "profile/PlayerData.h"
#include "scenes/Scenes.h"

namespace game::test {

inline std::int64_t At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return engine::TicksFromCivil({y, mo, d, h, mi, s});
}

inline std::string ContentDir() { return std::string(QUORVEL_SOURCE_DIR) + "/content"; }

// What the stand-ins for the shop layer and the services saw.
struct BridgeLog {
  std::vector<int> chests;  // kinds opened
  int currencyShown = 0;
  int appOpenAds = 0;
  int bannersHidden = 0;
  int shopChestTab = 0;
  int privacyForms = 0;
  std::vector<std::string> events;
  // Rewarded videos: when `videoAvailable`, the completion is kept here until the test runs it.
  bool videoAvailable = true;
  std::function<void()> pendingVideo;
  bool pors = false;
};

class MenuRuntime {
 public:
  struct Options {
    std::int64_t clock = At(2024, 3, 7, 12, 0, 0);
    std::uint64_t seed = 11;
    int width = 1920, height = 1080;
    // Music off keeps the tests from making 40-second tracks; tests about music turn it on.
    bool music = false;
    // Preferences in an SQLite store in this folder; empty: in memory.
    std::string dataDir;
  };

  std::shared_ptr<engine::LogCapture> log = std::make_shared<engine::LogCapture>();
  std::unique_ptr<engine::Runtime> rt;
  std::shared_ptr<BridgeLog> bridge = std::make_shared<BridgeLog>();

  MenuRuntime() : MenuRuntime(Options{}) {}
  explicit MenuRuntime(const Options& o) {
    engine::RuntimeOptions ro;
    ro.clockStartTicks = o.clock;
    ro.seed = o.seed;
    ro.logToStderr = false;
    ro.logCapture = log;
    ro.inMemoryPreferences = o.dataDir.empty();
    ro.dataDir = o.dataDir;
    ro.contentDir = ContentDir();
    ro.screenWidth = o.width;
    ro.screenHeight = o.height;
    rt = std::make_unique<engine::Runtime>(ro);
    if (!o.music) PlayerData::SetMusic(0);
    InstallBridge();
    RegisterScenes(*rt);
  }

  void InstallBridge() {
    auto& h = MenuBridge::hooks();
    auto b = bridge;
    h.showCurrency = [b](bool show) { b->currencyShown += show ? 1 : 0; };
    h.openChest = [b](int kind) { b->chests.push_back(kind); };
    h.openShopChest = [b] { ++b->shopChestTab; };
    h.showAppOpenAd = [b] { ++b->appOpenAds; };
    h.hiddenBanner = [b] { ++b->bannersHidden; };
    h.showRewardedVideo = [b](std::function<void()> done, std::function<void()>) {
      if (!b->videoAvailable) return false;
      b->pendingVideo = std::move(done);
      return true;
    };
    h.privacyOptionsRequired = [b] { return b->pors; };
    h.showPrivacyOptionsForm = [b] { ++b->privacyForms; };
    h.logGameEvent = [b](const std::string& e) { b->events.push_back(e); };
  }

  // Boots as the app does (boot scene, then the loader opens the menu) and lets the menu's
  // entrance finish.
  void BootToMenu() {
    rt->scenes().LoadScene("boot");
    RunUntilScene("menu");
    rt->RunFor(1.5);
    // The first start asks for consent over everything; a player answers it first.
    if (Active(kConsentAccept)) {
      Tap(kConsentAccept);
      rt->RunFor(0.5);
    }
  }
  static constexpr const char* kConsentAccept = "LocalConsent/Form/Card/Consent/Accept";
  // Loads the menu again as a match's return does.
  void ReturnToMenu() {
    GameData::instance()->LoadMenu();
    RunUntilScene("menu");
    rt->RunFor(1.5);
  }
  void RunUntilScene(const std::string& name, int maxFrames = 120) {
    for (int i = 0; i < maxFrames; ++i) {
      rt->Frame();
      if (rt->scenes().activeScene() == name && !rt->scenes().switchPending()) {
        rt->Frame();
        return;
      }
    }
    ADD_FAILURE() << "scene " << name << " did not load; active: " << rt->scenes().activeScene();
  }

  engine::GameObject* Find(const std::string& pathOrName) const { return rt->Find(pathOrName); }
  template <class T>
  T* Get(const std::string& pathOrName) const {
    engine::GameObject* go = Find(pathOrName);
    return go ? go->GetComponent<T>() : nullptr;
  }
  bool Active(const std::string& pathOrName) const {
    engine::GameObject* go = Find(pathOrName);
    return go && go->activeInHierarchy();
  }
  // Presses and releases a finger on the centre of a button, a frame apart, as a player (and a
  // test script) does: whatever is drawn on top of the button there takes the touch.
  void Tap(const std::string& pathOrName) {
    auto* b = Get<engine::UIButton>(pathOrName);
    ASSERT_NE(b, nullptr) << pathOrName;
    ASSERT_TRUE(b->gameObject().activeInHierarchy()) << pathOrName << " is hidden";
    auto center = rt->ui().VirtualCenterOf(b->gameObject());
    ASSERT_TRUE(center) << pathOrName;
    engine::Vector2 screen = rt->ui().VirtualToScreen(*center);
    ASSERT_EQ(rt->ui().TouchAreaAt(*center), b->touchArea()) << pathOrName << " is covered by something else";
    rt->input().PushPointer({1, engine::PointerPhase::Down, screen});
    rt->Frame();
    rt->input().PushPointer({1, engine::PointerPhase::Up, screen});
    rt->Frame();
  }
  // The label's text on the object, or else of the first active label below it (a caption).
  std::string Text(const std::string& pathOrName) const {
    engine::GameObject* go = Find(pathOrName);
    if (!go) return "<no object " + pathOrName + ">";
    auto t = rt->ui().LabelTextOf(*go);
    return t ? t->second : "<no label " + pathOrName + ">";
  }
  std::string SpriteOf(const std::string& pathOrName) const {
    auto* s = Get<engine::UISprite>(pathOrName);
    return s ? s->spriteName() : "<no sprite " + pathOrName + ">";
  }
  void SetClock(std::int64_t ticks) { rt->clock().Set(ticks); }
  bool Logged(const std::string& fragment) { return log->Contains(fragment); }
};

}  // namespace game::test
