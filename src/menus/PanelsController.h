#pragma once
// Which full-screen panel of the menu scene is visible. Exactly one panel of `panels` is active
// after scene entry; overlays (the shop layer, offers) come and go on top without changing it.
//
// One per menu scene: a new controller replaces the previous menu's as `instance()` when it
// wakes. The scene builds it before the panels, so its entry step (Start) runs before the main
// menu's own entry step.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class ArmoryUI;

class PanelsController : public engine::Component {
 public:
  // Fixed panel indices.
  static constexpr int kMainMenu = 0;
  static constexpr int kDailyReward = 1;
  static constexpr int kSettings = 2;
  static constexpr int kDailyMissions = 3;
  static constexpr int kArmory = 4;
  static constexpr int kCampaignMap = 5;
  static constexpr int kPanelCount = 6;

  // The controller of the current menu scene, or null.
  static PanelsController* instance();
  static PanelsController* Instance() { return instance(); }

  // The panel objects in index order (scene data).
  std::vector<engine::Ref<engine::GameObject>> panels;
  // The armory screen on panel 4 (scene data).
  engine::Ref<ArmoryUI> armory;

  // Deactivates every panel, then activates panel `i`. An index outside the list is logged and
  // changes nothing.
  void ShowPanel(int i);
  // Deactivates every panel, then activates `panel` (which need not be in the list).
  void ShowPanel(engine::GameObject& panel);
  // Panel 0. Every full-screen screen's close or back button ends here.
  void ShowOutMenu() { ShowPanel(kMainMenu); }
  // The armory's loadout view (without forcing a new preview archer) and its forge view.
  void ShowLoadout();
  void ShowCraft();

  // Index of the active panel of the list, or -1 when none (or an object outside the list).
  int currentPanel() const;

  void Awake() override;
  // Scene entry: time scale 1, the main menu, the currency bar, the once-per-run app-open
  // advertisement, no banner.
  void Start() override;
};

}  // namespace game
