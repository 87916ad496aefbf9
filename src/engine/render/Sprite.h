#pragma once
// A named picture in a texture atlas. Owned by the SpriteLibrary; a pointer to one stays valid
// for the life of the runtime, and its texture and uv are filled in (and refreshed when the
// atlas is rebuilt for another resolution) without the pointer changing.
//
// The picture is rasterised the first time it is needed: drawing code calls Prepare() before it
// reads `texture` and `uv`, and pixelSize() prepares it too. Its natural size and borders come
// from the SVG's header and are right from the start.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class SpriteLibrary;

struct Sprite {
  std::string name;
  TextureId texture = 0;  // 0 until the picture is in the atlas of a back end
  Rect uv;  // region in the texture, 0..1, origin top-left
  Vector2 size;  // natural size in virtual UI pixels (the SVG's own width and height)
  // Nine-slice borders in natural pixels (left, bottom, right, top); all 0 for a plain sprite.
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
  // Extra resolution asked for by the art (data-raster-scale), for pictures shown larger than
  // their natural size.
  float rasterScale = 1;
  // Largest magnification (target pixels per atlas pixel) it was drawn at lately. The drawing
  // helpers record it; the library rasterises pictures drawn much larger than their atlas
  // pixels again at a higher resolution.
  mutable float drawScale = 0;

  // Puts the picture into the atlas if it is not there at the current resolution (a one-time
  // rasterisation, main thread). Does nothing while no back end wants pixels, and for a sprite
  // that no library owns (tests build such sprites with texture and uv filled in by hand).
  void Prepare() const {
    if (stale_ && library_) Realise();
  }
  // Size of the rasterised picture in the atlas, pixels (prepares it; 0 without a back end).
  Vector2 pixelSize() const {
    Prepare();
    return rasterSize_;
  }
  void NoteDrawn(float targetPixelsWide, float targetPixelsHigh) const {
    if (rasterSize_.x <= 0 || rasterSize_.y <= 0) return;
    const float a = targetPixelsWide / rasterSize_.x, b = targetPixelsHigh / rasterSize_.y;
    const float m = a > b ? a : b;
    if (m > drawScale) drawScale = m;
  }
  bool sliced() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
  // A point of the picture in uv: (0,0) its top-left corner, (1,1) its bottom-right.
  Vector2 UV(float u, float v) const { return {uv.x + uv.w * u, uv.y + uv.h * v}; }

 private:
  friend class SpriteLibrary;
  void Realise() const;

  // The library that owns this sprite (and outlives it); null for a free-standing sprite.
  SpriteLibrary* library_ = nullptr;
  // True while the picture is not in the current atlas.
  mutable bool stale_ = true;
  Vector2 rasterSize_;
};

}  // namespace engine
