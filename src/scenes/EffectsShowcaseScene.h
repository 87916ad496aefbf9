#pragma once
namespace engine {
class Runtime;
}

namespace game {
// Builds the effects showcase scene ("effects-showcase"): every fight effect on a loop.
void BuildEffectsShowcaseScene(engine::Runtime& rt);
}  // namespace game
