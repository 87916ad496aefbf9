#pragma once
namespace engine {
class Runtime;
}

namespace game {
class ParticlesController;
class FloatingTextController;
}

namespace game {
// Builds the duel sandbox ("duel-sandbox"): one blue archer against two red ones, shooting on
// their own at a fixed rhythm, respawning after they die. A look at the fight without modes.
void BuildDuelSandboxScene(engine::Runtime& rt);

// The sandbox's stand-ins for the fight's effect and floating-text templates (blood, head
// shots, heals, shield breaks, the revival glow; jumping numbers), until the combat feedback
// brings its own. The benchmark uses them too.
void SetUpSandboxFeedback(ParticlesController& fx, FloatingTextController& texts);
}  // namespace game
