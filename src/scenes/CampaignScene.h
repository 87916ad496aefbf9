#pragma once
// The campaign's match scene "gameplay-campaign", as an editor would have saved it: the camera,
// the arena (walls, spawn grid, moving bar), the fight's effects, the campaign mode with the
// human control, and its four screens (pregame, in-match, pause, result) with the match's
// effects. Layout in virtual pixels (1080 high, origin at the screen centre).
namespace engine {
class Runtime;
}

namespace game {

void BuildCampaignScene(engine::Runtime& rt);

// Registers the scene; with --autoplay also the driver that plays the game from its first
// start (it joins the first scene loaded after the registration).
void RegisterCampaignScene(engine::Runtime& rt);

}  // namespace game
