#pragma once
namespace engine {
class Runtime;
}

namespace game {
// Builds the duel sandbox ("duel-sandbox"): one blue archer against two red ones, shooting on
// their own at a fixed rhythm, respawning after they die. A look at the fight without modes.
void BuildDuelSandboxScene(engine::Runtime& rt);
}  // namespace game
