#include "engine/ui/UISystem.h"

namespace engine {
UISystem::UISystem(Runtime& rt) : rt_(rt) {}
UISystem::~UISystem() = default;
void UISystem::ProcessInput() {}
}  // namespace engine
