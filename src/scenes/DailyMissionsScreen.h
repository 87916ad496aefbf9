#pragma once
namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class DailyMissionUI;
class PanelsController;

// Builds the daily missions panel (panel 3 of the menu) under `panels`: a row per mission of
// the day, the claim-all chest, and the offer of a new set once that chest is claimed. Returns
// the panel's component; its object is the panel.
DailyMissionUI* BuildDailyMissions(engine::GameObject& panels, PanelsController* controller);

}  // namespace game
