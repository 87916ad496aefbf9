#include "engine/render/SpriteLibrary.h"

namespace engine {
SpriteLibrary::SpriteLibrary(Runtime& rt) : rt_(rt) {}
SpriteLibrary::~SpriteLibrary() = default;
}  // namespace engine
