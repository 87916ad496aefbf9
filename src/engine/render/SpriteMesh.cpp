#include "engine/render/SpriteMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One textured quad in the current command. (x0, y0)-(x1, y1) is the layout rectangle (y up);
// (u0, v0) is the uv at its top-left corner and (u1, v1) at its bottom-right.
void Quad(DrawList& list, const Matrix2D& m, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
          float v1, Color32 c) {
  list.AddQuad({m.Apply({x0, y1}), c, {u0, v0}}, {m.Apply({x1, y1}), c, {u1, v0}}, {m.Apply({x1, y0}), c, {u1, v1}},
               {m.Apply({x0, y0}), c, {u0, v1}});
}

// Records how large the rectangle comes out on the target.
void Note(const Sprite& s, const Matrix2D& m, Rect r) {
  s.NoteDrawn(m.ApplyVector({r.w, 0}).magnitude(), m.ApplyVector({0, r.h}).magnitude());
}

float Frac(float v) {
  float f = v - std::floor(v);
  return f >= 1.f ? 0.f : f;
}

}  // namespace

void SpriteMesh::Simple(DrawList& list, DrawKey key, const Sprite& s, const Matrix2D& m, Rect r, Color32 color,
                        bool flipX, bool flipY, const Rect* clip) {
  s.Prepare();
  Note(s, m, r);
  list.Begin(key, s.texture, clip);
  float u0 = s.uv.x, u1 = s.uv.x + s.uv.w, v0 = s.uv.y, v1 = s.uv.y + s.uv.h;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  Quad(list, m, r.x, r.y, r.x + r.w, r.y + r.h, u0, v0, u1, v1, color);
}

void SpriteMesh::Sliced(DrawList& list, DrawKey key, const Sprite& s, const Matrix2D& m, Rect r, Color32 color,
                        float borderScale, const Rect* clip) {
  s.Prepare();
  if (!s.sliced() || s.size.x <= 0 || s.size.y <= 0) {
    Simple(list, key, s, m, r, color, false, false, clip);
    return;
  }
  float l = s.borderLeft * borderScale, rt = s.borderRight * borderScale;
  float b = s.borderBottom * borderScale, t = s.borderTop * borderScale;
  const float w = std::fabs(r.w), h = std::fabs(r.h);
  if (l + rt > w && l + rt > 0) {
    const float k = w / (l + rt);
    l *= k;
    rt *= k;
  }
  if (b + t > h && b + t > 0) {
    const float k = h / (b + t);
    b *= k;
    t *= k;
  }
  const float xs[4] = {r.x, r.x + l, r.x + r.w - rt, r.x + r.w};
  const float ys[4] = {r.y + r.h, r.y + r.h - t, r.y + b, r.y};  // top to bottom
  const float us[4] = {s.uv.x, s.uv.x + s.uv.w * (s.borderLeft / s.size.x),
                       s.uv.x + s.uv.w * (1.f - s.borderRight / s.size.x), s.uv.x + s.uv.w};
  const float vs[4] = {s.uv.y, s.uv.y + s.uv.h * (s.borderTop / s.size.y),
                       s.uv.y + s.uv.h * (1.f - s.borderBottom / s.size.y), s.uv.y + s.uv.h};
  // The corners show the picture at its border scale.
  Note(s, m, {0, 0, s.size.x * borderScale, s.size.y * borderScale});
  list.Begin(key, s.texture, clip);
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) list.AddVertex({m.Apply({xs[i], ys[j]}), color, {us[i], vs[j]}});
  for (std::uint32_t j = 0; j < 3; ++j)
    for (std::uint32_t i = 0; i < 3; ++i) {
      const std::uint32_t a = j * 4 + i;
      list.AddTriangle(a, a + 1, a + 5);
      list.AddTriangle(a, a + 5, a + 4);
    }
}

void SpriteMesh::Partial(DrawList& list, DrawKey key, const Sprite& s, const Matrix2D& m, Rect r, Rect part,
                         Color32 color, const Rect* clip) {
  const float px0 = std::clamp(part.x, 0.f, 1.f), px1 = std::clamp(part.x + part.w, 0.f, 1.f);
  const float py0 = std::clamp(part.y, 0.f, 1.f), py1 = std::clamp(part.y + part.h, 0.f, 1.f);
  if (px1 <= px0 || py1 <= py0) return;
  s.Prepare();
  Note(s, m, r);
  list.Begin(key, s.texture, clip);
  Quad(list, m, r.x + r.w * px0, r.y + r.h * py0, r.x + r.w * px1, r.y + r.h * py1, s.uv.x + s.uv.w * px0,
       s.uv.y + s.uv.h * (1.f - py1), s.uv.x + s.uv.w * px1, s.uv.y + s.uv.h * (1.f - py0), color);
}

void SpriteMesh::Scrolled(DrawList& list, DrawKey key, const Sprite& s, const Matrix2D& m, Rect r, Vector2 offset,
                          Color32 color, bool flipX, bool flipY, const Rect* clip) {
  const float ox = Frac(offset.x), oy = Frac(offset.y);
  // Along each axis the rectangle shows the picture from the offset to its end, then from its
  // start to the offset: at most two pieces per axis.
  struct Piece {
    float f0, f1, p0, p1;  // rectangle fractions and picture fractions
  };
  Piece xp[2], yp[2];
  int nx = 0, ny = 0;
  xp[nx++] = {0, 1 - ox, ox, 1};
  if (ox > 0) xp[nx++] = {1 - ox, 1, 0, ox};
  yp[ny++] = {0, 1 - oy, oy, 1};
  if (oy > 0) yp[ny++] = {1 - oy, 1, 0, oy};
  s.Prepare();
  Note(s, m, r);
  list.Begin(key, s.texture, clip);
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      Piece X = xp[i], Y = yp[j];
      float fx0 = X.f0, fx1 = X.f1, fy0 = Y.f0, fy1 = Y.f1;
      if (flipX) {
        fx0 = 1 - X.f0;
        fx1 = 1 - X.f1;
      }
      if (flipY) {
        fy0 = 1 - Y.f0;
        fy1 = 1 - Y.f1;
      }
      // Picture y runs up from its lower edge; uv v runs down from its top.
      Quad(list, m, r.x + r.w * fx0, r.y + r.h * fy0, r.x + r.w * fx1, r.y + r.h * fy1, s.uv.x + s.uv.w * X.p0,
           s.uv.y + s.uv.h * (1 - Y.p1), s.uv.x + s.uv.w * X.p1, s.uv.y + s.uv.h * (1 - Y.p0), color);
    }
}

void SpriteMesh::Fill(DrawList& list, DrawKey key, const Sprite& white, const Matrix2D& m, Rect r, Color32 color,
                      const Rect* clip) {
  white.Prepare();
  list.Begin(key, white.texture, clip);
  const Vector2 c = white.UV(0.5f, 0.5f);
  Quad(list, m, r.x, r.y, r.x + r.w, r.y + r.h, c.x, c.y, c.x, c.y, color);
}

}  // namespace engine
