#pragma once
// The half of the arena an archer stands on. The left half holds team 0 (the player's team,
// blue, facing right); the right half the enemies (red, facing left).
namespace game {

enum class Player_Side : int {
  Left = 0,
  Right = 1,
};

}  // namespace game
