#pragma once
// Geometry of lines and trails: a strip through points in target pixels, with a width and a
// colour at every point. The strip's sides fade out over one pixel, so lines look smooth on
// every back end (no multisampling needed), and a line thinner than a pixel draws as a faint
// one-pixel line with the same total coverage instead of vanishing or flickering.
//
// The points are kept between frames (the vector only grows), so a line that is rebuilt every
// frame allocates nothing once it reached its size.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace engine {

class StripMesh {
 public:
  void Clear() { points_.clear(); }
  void Reserve(std::size_t n) { points_.reserve(n); }
  // One point in target pixels; `width` is the full width in pixels there.
  void Add(Vector2 pixel, float width, Color32 color);
  std::size_t size() const { return points_.size(); }

  // Appends the strip as one draw command textured with the white sprite (so it batches with
  // sprites on the same atlas page). Nothing for fewer than two distinct points.
  void Emit(DrawList& list, DrawKey key, const Sprite& white, bool roundCaps, const Rect* clip = nullptr);

 private:
  struct Point {
    Vector2 p;
    float width;
    Color32 color;
  };
  void Cap(DrawList& list, std::uint32_t& base, const Point& pt, Vector2 dir, Vector2 uv);
  std::vector<Point> points_;
};

}  // namespace engine
