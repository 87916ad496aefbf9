#pragma once
namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace game {

class ArmoryUI;
class PanelsController;

// Builds the armory (panel 4 of the menu) under `panels`: the loadout view with its preview
// archer, the inventory grid, the forge view, the item panel and the forge's result screen.
// Returns the armory component; its object is the panel.
ArmoryUI* BuildArmory(engine::Runtime& rt, engine::GameObject& panels, PanelsController* controller);

}  // namespace game
