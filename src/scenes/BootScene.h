#pragma once
namespace engine {
class Runtime;
}

namespace game {
// Builds the game's first scene ("boot"): the long-lived components of the run (the loading
// screen, the catalogue with the daily missions, the service components). Each is a singleton
// that survives later scene loads and destroys later copies; the loader then opens the first
// scene of the run (LaunchSettings.firstScene, "menu" unless --scene names another).
void BuildBootScene(engine::Runtime& rt);
}  // namespace game
