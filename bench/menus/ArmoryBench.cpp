// The armory with a full inventory (1000 items, the limit) in the real menu scene, drawn into a
// 1280 x 720 offscreen picture every frame as a window would be (or with no pictures at all). One run prints, as
// counters of BM_ArmoryFullInventory (each the worst or the median over the rounds):
//   open_max_ms     the longest frame while the armory opens and its grid fills
//   open_frames     frames from the tap to a full grid
//   equip_max_ms    the longest frame from Equip (a new preview archer and the grid again) to a
//                   full grid
//   scroll_ms       the median frame while a finger drags the grid
//   idle_ms         the median frame of the open armory left alone
// The window must stay responsive: no frame of the rebuild over 50 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISystem.h"
#include "menus/ArmoryItemStatsUI.h"
#include "menus/ArmorySlot.h"
#include "menus/ArmoryUI.h"
#include "menus/PanelsController.h"
#include "profile/Equipment.h"
#include "profile/InventorySystem.h"
#include "profile/PlayerData.h"
#include "scenes/Scenes.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Menu {
  std::unique_ptr<engine::Runtime> rt;
  game::ArmoryUI* armory = nullptr;

  Menu(int items, bool pictures) {
    engine::RuntimeOptions ro;
    ro.contentDir = std::string(QUORVEL_SOURCE_DIR) + "/content";
    ro.inMemoryPreferences = true;
    ro.logToStderr = false;
    ro.logCapture = std::make_shared<engine::LogCapture>();
    ro.screenWidth = 1280;
    ro.screenHeight = 720;
    ro.seed = 5;
    rt = std::make_unique<engine::Runtime>(ro);
    if (pictures) rt->graphics().UseOffscreen(1280, 720);
    game::PlayerData::SetMusic(0);
    game::RegisterScenes(*rt);
    rt->scenes().LoadScene("boot");
    for (int i = 0; i < 300 && rt->scenes().activeScene() != "menu"; ++i) rt->Frame();
    rt->RunFor(1.5);
    Click("LocalConsent/Form/Card/Consent/Accept");
    Click("ClaimButton");
    rt->RunFor(1.5);
    // Fill the inventory: every kind and rank, levels 0 to 9.
    std::vector<game::InventoryItem> kinds;
    for (game::ItemType type : {game::ItemType::Outfit, game::ItemType::Bow, game::ItemType::Jewel})
      for (int id = 0; id < 60; ++id)
        if (game::ArmorySlot::TemplateOf({0, type, id, 0})) kinds.push_back({0, type, id, 0});
    for (int i = 0; game::InventorySystem::GetInventorySize() < items; ++i) {
      const game::InventoryItem& k = kinds[static_cast<std::size_t>(i) % kinds.size()];
      game::InventorySystem::AddItem(k.type, k.itemID, i % 10);
    }
    armory = game::PanelsController::instance()->armory.get();
  }
  void Click(const char* path) {
    if (engine::GameObject* go = rt->Find(path); go && go->activeInHierarchy())
      if (auto* b = go->GetComponent<engine::UIButton>()) b->Click();
    rt->Frame();
  }
  // Frames until the grid is full; the longest one.
  double FillFrames(int& frames) {
    double worst = 0;
    frames = 0;
    do {
      const auto t0 = Clock::now();
      rt->Frame();
      worst = std::max(worst, Ms(Clock::now() - t0));
      ++frames;
    } while (armory->rebuilding() && frames < 1000);
    return worst;
  }
  double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
  }
};

void BM_ArmoryFullInventory(benchmark::State& state) {
  Menu m(static_cast<int>(state.range(0)), state.range(1) != 0);
  std::vector<double> open, equip, scroll, idle;
  int openFrames = 0;
  for (auto _ : state) {
    m.Click("ArmoryBackButton");
    m.rt->RunFor(1.5);
    // The tap on the menu's button, with its frame counted as part of the opening.
    if (auto* b = m.rt->Find("ArmoryButton")->GetComponent<engine::UIButton>()) b->Click();
    open.push_back(m.FillFrames(openFrames));
    m.rt->RunFor(0.5);

    // Equip the first grid item: the panel's Equip closes it and rebuilds everything.
    int frames = 0;
    if (!m.armory->ItemSlots.empty()) {
      m.armory->ItemSlots.front()->ClickItem();
      m.rt->Frame();
      m.armory->statPanel->Equip();
    } else {
      m.armory->ShowLoadOut(true);
      m.armory->ShowInventory();
    }
    equip.push_back(m.FillFrames(frames));
    m.rt->RunFor(0.5);

    // A finger drags the grid up and down.
    engine::UISystem& ui = m.rt->ui();
    engine::Vector2 at = ui.VirtualToScreen({300, -50});
    m.rt->input().PushPointer({1, engine::PointerPhase::Down, at});
    m.rt->Frame();
    for (int i = 0; i < 60; ++i) {
      at.y += (i < 30 ? 12.f : -12.f);
      m.rt->input().PushPointer({1, engine::PointerPhase::Move, at});
      const auto t0 = Clock::now();
      m.rt->Frame();
      scroll.push_back(Ms(Clock::now() - t0));
    }
    m.rt->input().PushPointer({1, engine::PointerPhase::Up, at});
    m.rt->Frame();
    for (int i = 0; i < 30; ++i) {
      const auto t0 = Clock::now();
      m.rt->Frame();
      idle.push_back(Ms(Clock::now() - t0));
    }
  }
  state.counters["open_max_ms"] = *std::max_element(open.begin(), open.end());
  state.counters["open_frames"] = openFrames;
  state.counters["equip_max_ms"] = *std::max_element(equip.begin(), equip.end());
  state.counters["scroll_ms"] = m.Median(scroll);
  state.counters["idle_ms"] = m.Median(idle);
  state.counters["tiles"] = static_cast<double>(m.armory->ItemSlots.size());
}
// Arguments: the inventory size (3: the fresh profile's default pieces only, an empty grid: the
// cost of the menu itself) and whether pictures are made (1: SDL's software renderer draws every
// frame, which costs far more than a window's GPU would; 0: the game's side alone, the UI laid
// out but nothing drawn).
BENCHMARK(BM_ArmoryFullInventory)
    ->Args({3, 1})
    ->Args({1000, 1})
    ->Args({3, 0})
    ->Args({1000, 0})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
