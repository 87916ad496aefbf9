#include "engine/render/Graphics.h"

namespace engine {
Graphics::Graphics(Runtime& rt) : rt_(rt) {}
Graphics::~Graphics() = default;
void Graphics::Render() {}
}  // namespace engine
