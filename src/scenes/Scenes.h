#pragma once
// Registers every scene of the game with a runtime's scene manager.
namespace engine {
class Runtime;
}

namespace game {
void RegisterScenes(engine::Runtime& rt);
}
