#pragma once
// The campaign map (panel 5 of the menu): the worlds side by side on one wide, horizontally
// scrolling map, one section per world with its level buttons, a cover over each world that is
// still locked. Opening it scrolls to the world of the level last started from the map.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class UIScrollView;
}

namespace game {

class GridLevelItem;
class PanelsController;

class CampaignUI : public engine::Component {
 public:
  // Horizontal position of `contentMap` (virtual pixels) that shows each world.
  static constexpr std::array<float, 5> kWorldPositions{0.f, -2812.456f, -5458.161f, -7991.695f, -10656.03f};
  // The position for world `world`; nothing for a world the map has no section for.
  static std::optional<float> WorldPosition(int world);

  // ---- scene data ----
  std::vector<engine::Ref<GridLevelItem>> maps;  // section k shows world k
  std::vector<engine::Ref<engine::GameObject>> lockMaps;  // per section, may be null
  engine::Ref<engine::GameObject> contentMap;  // holds every section
  engine::Ref<engine::GameObject> mapVerPixel;  // the map's artwork
  engine::Ref<PanelsController> controller;
  engine::Ref<engine::UIScrollView> scrollView;  // the view that drags contentMap (optional)
  // The arrows to the neighbouring worlds (optional); each shows only while there is a world
  // that way.
  engine::Ref<engine::GameObject> previousWorldButton, nextWorldButton;

  // Opening: artwork on, every section filled, the chosen world in view.
  void OnEnable() override;
  // Closing: artwork off.
  void OnDisable() override;
  // The arrows follow the world in view.
  void Update() override;
  // The back button: main menu, and the main menu's music again.
  void Close();
  // The arrows: scroll to the previous or next world (within the map's worlds).
  void ShowWorld(int world);
  void NextWorld() { ShowWorld(ShownWorld() + 1); }
  void PreviousWorld() { ShowWorld(ShownWorld() - 1); }
  // The world whose position is nearest to where the map is now.
  int ShownWorld() const;
  // Worlds the map shows: sections that have a position and a world of the level map.
  int WorldCount() const;
};

}  // namespace game
