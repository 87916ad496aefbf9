#pragma once
namespace engine {
class Runtime;
}

namespace game {
// Builds the engine sandbox scene ("sandbox").
void BuildSandboxScene(engine::Runtime& rt);
}  // namespace game
