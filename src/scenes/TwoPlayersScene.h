#pragma once
// The two-player match scene "gameplay-2players", as an editor would have saved it: the camera,
// the arena (walls, spawn grid), the fight's effects, the two-player mode with one human
// control per half of the screen (and the divider between them, which takes no aim), and its
// four screens (pregame world choice, in-match, pause, result). With --autoplay each side
// gets a bot that plays it through its own pointer.
namespace engine {
class Runtime;
}

namespace game {

void BuildTwoPlayersScene(engine::Runtime& rt);
void RegisterTwoPlayersScene(engine::Runtime& rt);

}  // namespace game
