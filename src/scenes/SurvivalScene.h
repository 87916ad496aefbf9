#pragma once
// The survival match scene "gameplay-survival" (also the free try's), as an editor would have
// saved it: the arena and the human control shared with the campaign scene, the survival mode,
// and its four screens (pregame, in-match, pause, result) with the match's banners. Layout in
// virtual pixels (1080 high, origin at the screen centre).
namespace engine {
class Runtime;
}

namespace game {

void BuildSurvivalScene(engine::Runtime& rt);
void RegisterSurvivalScene(engine::Runtime& rt);

}  // namespace game
