#include "engine/ui/UISprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// Emits local rectangles with texture coordinates given as fractions of the sprite
// (sx, sy: 0..1 from the sprite's left and bottom), mapped into the atlas with flips.
struct QuadWriter {
  DrawList& list;
  const Matrix2D& toPixels;
  const Sprite& sprite;
  Color32 color;
  bool flipX, flipY;

  Vector2 Uv(float sx, float sy) const {
    if (flipX) sx = 1 - sx;
    if (flipY) sy = 1 - sy;
    // Atlas regions have their origin at the top-left.
    return {sprite.uv.x + sx * sprite.uv.w, sprite.uv.y + (1 - sy) * sprite.uv.h};
  }
  void Quad(float x0, float y0, float x1, float y1, float sx0, float sy0, float sx1, float sy1) const {
    if (x1 <= x0 || y1 <= y0) return;
    DrawVertex tl{toPixels.Apply({x0, y1}), color, Uv(sx0, sy1)};
    DrawVertex tr{toPixels.Apply({x1, y1}), color, Uv(sx1, sy1)};
    DrawVertex br{toPixels.Apply({x1, y0}), color, Uv(sx1, sy0)};
    DrawVertex bl{toPixels.Apply({x0, y0}), color, Uv(sx0, sy0)};
    list.AddQuad(tl, tr, br, bl);
  }
};

constexpr int kMaxTiles = 4096;  // a tiny sprite over a huge widget must not flood the list
}  // namespace

const Sprite* UISprite::sprite() const { return runtime().ui().FindSprite(spriteName_); }

void UISprite::MakePixelPerfect() {
  if (const Sprite* s = sprite()) SetSize(s->size.x, s->size.y);
}

void UISprite::Draw(DrawList& list, const RenderContext& ctx, const UIDrawState& state) {
  const Sprite* s = runtime().ui().FindSprite(spriteName_, &ctx);
  if (!s) return;
  const Rect r = localRect();
  if (r.w <= 0 || r.h <= 0) return;
  Color c = DrawColor(state.alpha);
  if (c.a <= 0) return;

  const bool flipX = flip == Flip::Horizontally || flip == Flip::Both;
  const bool flipY = flip == Flip::Vertically || flip == Flip::Both;
  s->Prepare();  // rasterised on first draw
  list.Begin(state.key, s->texture, state.clip);
  QuadWriter q{list, state.toPixels, *s, Color32::From(c), flipX, flipY};
  const float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;

  switch (type) {
    case Type::Simple: q.Quad(x0, y0, x1, y1, 0, 0, 1, 1); break;

    case Type::Filled: {
      float f = Mathf::Clamp01(fillAmount);
      if (f <= 0) break;
      if (fillDirection == FillDirection::Horizontal) {
        if (!invertFill)
          q.Quad(x0, y0, x0 + r.w * f, y1, 0, 0, f, 1);
        else
          q.Quad(x1 - r.w * f, y0, x1, y1, 1 - f, 0, 1, 1);
      } else {
        if (!invertFill)
          q.Quad(x0, y0, x1, y0 + r.h * f, 0, 0, 1, f);
        else
          q.Quad(x0, y1 - r.h * f, x1, y1, 0, 1 - f, 1, 1);
      }
      break;
    }

    case Type::Sliced: {
      if (!s->sliced() || s->size.x <= 0 || s->size.y <= 0) {
        q.Quad(x0, y0, x1, y1, 0, 0, 1, 1);
        break;
      }
      // A flipped sprite mirrors its borders as well.
      float bl = flipX ? s->borderRight : s->borderLeft, br = flipX ? s->borderLeft : s->borderRight;
      float bb = flipY ? s->borderTop : s->borderBottom, bt = flipY ? s->borderBottom : s->borderTop;
      // Borders keep their natural size, or shrink together when the widget is too small.
      float kx = (bl + br > r.w && bl + br > 0) ? r.w / (bl + br) : 1;
      float ky = (bb + bt > r.h && bb + bt > 0) ? r.h / (bb + bt) : 1;
      const float xs[4] = {x0, x0 + bl * kx, x1 - br * kx, x1};
      const float ys[4] = {y0, y0 + bb * ky, y1 - bt * ky, y1};
      // Sprite fractions as QuadWriter takes them (it mirrors them for a flip): with the
      // borders already swapped above, the unflipped formula lines up mirrored borders.
      const float sxs[4] = {0, bl / s->size.x, 1 - br / s->size.x, 1};
      const float sys[4] = {0, bb / s->size.y, 1 - bt / s->size.y, 1};
      for (int yi = 0; yi < 3; ++yi)
        for (int xi = 0; xi < 3; ++xi)
          q.Quad(xs[xi], ys[yi], xs[xi + 1], ys[yi + 1], sxs[xi], sys[yi], sxs[xi + 1], sys[yi + 1]);
      break;
    }

    case Type::Tiled: {
      float tw = s->size.x, th = s->size.y;
      if (tw <= 0 || th <= 0) {
        q.Quad(x0, y0, x1, y1, 0, 0, 1, 1);
        break;
      }
      int tiles = 0;
      for (float y = y0; y < y1 && tiles < kMaxTiles; y += th)
        for (float x = x0; x < x1 && tiles < kMaxTiles; x += tw, ++tiles) {
          float xe = std::min(x + tw, x1), ye = std::min(y + th, y1);
          q.Quad(x, y, xe, ye, 0, 0, (xe - x) / tw, (ye - y) / th);
        }
      break;
    }
  }
}

}  // namespace engine
