#pragma once
// The half width and half height of the main camera's view in world units, as the arena's
// rules need them (spawn grid, walls, the arrows' box, the arrow rain).
//
// Goes through GameUtils::GetScreenWorldSize with the main camera's conversion. Without a
// camera (headless tools) it uses the default orthographic size and the runtime's screen
// aspect, the view the game's camera would have.
#include "engine/core/Math.h"

namespace game {

engine::Vector2 ScreenWorldSize();

}  // namespace game
