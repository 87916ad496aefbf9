#include "engine/render/SpriteLibrary.h"

namespace engine {
SpriteLibrary::SpriteLibrary(Runtime& rt) : rt_(rt) {}
SpriteLibrary::~SpriteLibrary() = default;
const Sprite* SpriteLibrary::Find(std::string_view) { return nullptr; }
bool SpriteLibrary::Has(std::string_view) const { return false; }
}  // namespace engine
