#pragma once
// A named picture in a texture atlas.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

struct Sprite {
  std::string name;
  TextureId texture = 0;  // 0 until the atlas is built for a backend
  Rect uv;                // region in the texture, 0..1, origin top-left
  Vector2 size;           // natural size in virtual UI pixels (the SVG's own width and height)
  // Nine-slice borders in natural pixels (left, bottom, right, top); all 0 for a plain sprite.
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
  bool sliced() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};

}  // namespace engine
