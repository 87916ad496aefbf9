#pragma once
// Geometry for sprites, shared by the world's SpriteRenderer and the UI's sprite widgets.
//
// Every function appends one draw command to `list` with `key`, the sprite's texture and the
// optional clip (target pixels). `rect` is in the space `toPixels` maps from, which is y up
// (world units or virtual UI pixels): rect.x, rect.y is its lower-left corner. The picture's top
// edge goes to the top of the rectangle. Colours are straight alpha.
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace engine {

struct SpriteMesh {
  // The whole picture stretched over `rect`, optionally mirrored.
  static void Simple(DrawList& list, DrawKey key, const Sprite& sprite, const Matrix2D& toPixels, Rect rect,
                     Color32 color, bool flipX = false, bool flipY = false, const Rect* clip = nullptr);

  // Nine-slice: the corners keep their size (the sprite's borders times `borderScale`, in rect
  // units), the edges stretch along one axis and the centre along both. Borders larger than the
  // rectangle shrink in proportion. A sprite without borders draws as Simple.
  static void Sliced(DrawList& list, DrawKey key, const Sprite& sprite, const Matrix2D& toPixels, Rect rect,
                     Color32 color, float borderScale, const Rect* clip = nullptr);

  // Part of the picture: `part` is a rectangle of the picture in 0..1 (x right, y up from its
  // lower-left corner), drawn over the same part of `rect`. Fill bars use it: a bar 40% full is
  // part {0, 0, 0.4, 1}.
  static void Partial(DrawList& list, DrawKey key, const Sprite& sprite, const Matrix2D& toPixels, Rect rect, Rect part,
                      Color32 color, const Rect* clip = nullptr);

  // The picture scrolled by `offset` (in picture widths and heights), wrapping around, as a
  // texture offset scrolls a repeating texture.
  static void Scrolled(DrawList& list, DrawKey key, const Sprite& sprite, const Matrix2D& toPixels, Rect rect,
                       Vector2 offset, Color32 color, bool flipX = false, bool flipY = false,
                       const Rect* clip = nullptr);

  // A rectangle of one colour (uses the "white" sprite for its texture, so it batches with art).
  static void Fill(DrawList& list, DrawKey key, const Sprite& white, const Matrix2D& toPixels, Rect rect, Color32 color,
                   const Rect* clip = nullptr);
};

}  // namespace engine
