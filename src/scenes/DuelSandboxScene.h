#pragma once
namespace engine {
class Runtime;
}

namespace game {
// Builds the duel sandbox ("duel-sandbox"): the player's blue archer (dragged, with the skill
// and potion buttons; the autoplay bot with --autoplay) against one computer archer of level
// --ai-level, round after round. A look at the fight without the modes.
void BuildDuelSandboxScene(engine::Runtime& rt);
}  // namespace game
