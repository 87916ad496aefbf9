#pragma once
// Named sprites: every SVG file under <content>/art (name = file name without ".svg") plus
// sprites registered from code (plain shapes such as "white", "circle", "dot"). Rasterised
// into an atlas when a graphics back end wants pixels; without one only sizes are known.
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {

class Runtime;

class SpriteLibrary {
 public:
  explicit SpriteLibrary(Runtime& rt);
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  // The sprite with that name, or null (an unknown name is logged once and draws nothing).
  const Sprite* Find(std::string_view name);
  bool Has(std::string_view name) const;

 private:
  Runtime& rt_;
};

}  // namespace engine
