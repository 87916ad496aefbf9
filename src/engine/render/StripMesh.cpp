#include "engine/render/StripMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kFeather = 1.f;  // pixels of fade on each side

Vector2 Perp(Vector2 v) { return {-v.y, v.x}; }

struct Profile {
  float inner, outer;
  Color32 core, edge;
};

Profile ProfileOf(float width, Color32 c) {
  // Same coverage as a hard-edged strip of `width`: a core of width - 1 plus two one-pixel
  // ramps, or below one pixel a ramp-only profile whose opacity carries the width.
  Profile p;
  const float w = std::max(0.f, width);
  p.inner = std::max(0.f, w * 0.5f - kFeather * 0.5f);
  p.outer = p.inner + kFeather;
  p.core = c;
  if (w < 1.f) p.core.a = static_cast<std::uint8_t>(std::lround(c.a * w));
  p.edge = c;
  p.edge.a = 0;
  return p;
}

}  // namespace

void StripMesh::Add(Vector2 pixel, float width, Color32 color) {
  // Points on top of each other have no direction; keep the later width and colour.
  if (!points_.empty() && (points_.back().p - pixel).sqrMagnitude() < 0.0025f) {
    points_.back().width = width;
    points_.back().color = color;
    return;
  }
  points_.push_back({pixel, width, color});
}

void StripMesh::Cap(DrawList& list, std::uint32_t& base, const Point& pt, Vector2 dir, Vector2 uv) {
  // Half disc around `pt` on the side `dir` points to: a fan for the core, a ring for the fade.
  const Profile pr = ProfileOf(pt.width, pt.color);
  const int steps = std::clamp(static_cast<int>(pr.outer * 0.6f), 4, 16);
  const Vector2 n = Perp(dir);
  const std::uint32_t centre = base;
  list.AddVertex({pt.p, pr.core, uv});
  ++base;
  for (int i = 0; i <= steps; ++i) {
    const float a = Mathf::PI * static_cast<float>(i) / static_cast<float>(steps);
    const Vector2 r = n * std::cos(a) + dir * std::sin(a);
    list.AddVertex({pt.p + r * pr.inner, pr.core, uv});
    list.AddVertex({pt.p + r * pr.outer, pr.edge, uv});
    if (i > 0) {
      const std::uint32_t in0 = base - 2, out0 = base - 1, in1 = base, out1 = base + 1;
      list.AddTriangle(centre, in0, in1);
      list.AddTriangle(in0, out0, out1);
      list.AddTriangle(in0, out1, in1);
    }
    base += 2;
  }
}

void StripMesh::Emit(DrawList& list, DrawKey key, const Sprite& white, bool roundCaps, const Rect* clip) {
  const std::size_t n = points_.size();
  if (n < 2) return;
  white.Prepare();
  const Vector2 uv = white.UV(0.5f, 0.5f);
  list.Begin(key, white.texture, clip);
  std::uint32_t base = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Point& pt = points_[i];
    const Vector2 dPrev = i > 0 ? (pt.p - points_[i - 1].p).normalized() : Vector2{};
    const Vector2 dNext = i + 1 < n ? (points_[i + 1].p - pt.p).normalized() : Vector2{};
    Vector2 dir = (dPrev + dNext).normalized();
    if (dir.sqrMagnitude() < 0.5f) dir = i + 1 < n ? dNext : dPrev;  // end point or a full turn back
    Vector2 normal = Perp(dir);
    // Miter: widen the join so the sides stay parallel to both segments, up to 3x for sharp
    // corners (beyond that the corner is cut).
    float miter = 1.f;
    const Vector2 seg = i > 0 ? dPrev : dNext;
    const float cosHalf = std::fabs(Vector2::Dot(normal, Perp(seg)));
    if (cosHalf > 1e-3f) miter = std::min(3.f, 1.f / cosHalf);
    const Profile pr = ProfileOf(pt.width, pt.color);
    const Vector2 o = normal * (pr.outer * miter), in = normal * (pr.inner * miter);
    list.AddVertex({pt.p + o, pr.edge, uv});
    list.AddVertex({pt.p + in, pr.core, uv});
    list.AddVertex({pt.p - in, pr.core, uv});
    list.AddVertex({pt.p - o, pr.edge, uv});
    if (i > 0) {
      const std::uint32_t a = base - 4, b = base;
      for (std::uint32_t k = 0; k < 3; ++k) {
        list.AddTriangle(a + k, b + k, b + k + 1);
        list.AddTriangle(a + k, b + k + 1, a + k + 1);
      }
    }
    base += 4;
  }
  if (roundCaps) {
    const Vector2 startDir = (points_[0].p - points_[1].p).normalized();
    const Vector2 endDir = (points_[n - 1].p - points_[n - 2].p).normalized();
    // Both caps sweep from the strip's left side (+normal) round the end to its right side.
    Cap(list, base, points_[0], startDir, uv);
    Cap(list, base, points_[n - 1], endDir, uv);
  }
}

}  // namespace engine
