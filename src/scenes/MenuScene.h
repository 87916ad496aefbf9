#pragma once
namespace engine {
class Runtime;
}

namespace game {

// Builds the menu scene ("menu"): the camera, the six full-screen panels in index order (main
// menu, daily reward, settings, daily missions, armory, campaign map) with their controllers,
// and, on the first menu of the run, the long-lived shop layer and animated background.
void BuildMenuScene(engine::Runtime& rt);

// Builds the animated background with its music (persistent; it destroys later copies). The
// menu builds it on its first load; a match scene started without the menu before it may call
// this too.
void BuildAnimatedBackground(engine::Runtime& rt);

}  // namespace game
