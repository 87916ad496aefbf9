#pragma once
// A named picture in a texture atlas. Owned by the SpriteLibrary; a pointer to one stays valid
// for the life of the runtime, and its texture and uv are filled in (and refreshed when the
// atlas is rebuilt for another resolution) without the pointer changing.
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
  // Extra resolution asked for by the art (data-raster-scale), for pictures shown larger than
  // their natural size.
  float rasterScale = 1;
  // Size of the rasterised picture in the atlas, pixels (0 until built).
  Vector2 pixelSize;
  // Largest magnification (target pixels per atlas pixel) it was drawn at lately. The drawing
  // helpers record it; the library rasterises pictures drawn much larger than their atlas
  // pixels again at a higher resolution.
  mutable float drawScale = 0;
  void NoteDrawn(float targetPixelsWide, float targetPixelsHigh) const {
    if (pixelSize.x <= 0 || pixelSize.y <= 0) return;
    const float a = targetPixelsWide / pixelSize.x, b = targetPixelsHigh / pixelSize.y;
    const float m = a > b ? a : b;
    if (m > drawScale) drawScale = m;
  }
  bool sliced() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
  // A point of the picture in uv: (0,0) its top-left corner, (1,1) its bottom-right.
  Vector2 UV(float u, float v) const { return {uv.x + uv.w * u, uv.y + uv.h * v}; }
};

}  // namespace engine
