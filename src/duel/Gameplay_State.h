#pragma once
// The state of a match. The numeric values are shared with the modes' screens and never change.
namespace game {

enum class Gameplay_State : int {
  None = 0,
  Pregame = 1,
  Ingame = 2,
  Pause = 3,
  PostGame = 4,
};

}  // namespace game
