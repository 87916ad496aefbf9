/*
 * Builds an arrow from four strip segments and, if the triangle sprite is found, two copies of it,
 * all laid out in local space and carried to pixels by one matrix. The strip buffer is shared, so
 * each segment is emitted before the next is filled. Stacking follows the order offsets, not the
 * order of the calls.
 */
#include "duel/ArrowRenderer.h"

#include <cmath>

#include "duel/DuelArt.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteMesh.h"

namespace game {

using engine::Color;
using engine::Color32;
using engine::Vector2;

void ArrowRenderer::Draw(engine::DrawList& list, const engine::RenderContext& ctx) {
  if (color.a <= 0 || !ctx.sprites) return;
  const engine::Matrix2D& local = transform().localToWorld();
  const engine::Matrix2D m = ctx.worldToPixels * local;
  // Strip widths are in pixels, so they need a single scale: the root of the area scale. A scale
  // of 2 by 2 has determinant 4 and doubles the widths. The absolute value keeps mirrored arrows
  // from giving a negative root.
  const float widthScale = ctx.pixelsPerWorldUnit * std::sqrt(std::fabs(local.Determinant()));
  const engine::Sprite& white = ctx.sprites->white();
  const Color32 ink = Color32::From(Color(DuelArt::kInk) * color);
  auto key = [this](int offset) {
    engine::DrawKey k = worldKey();
    k.order += offset;
    return k;
  };
  auto segment = [&](Vector2 a, Vector2 b, float wa, float wb, Color32 c, int order) {
    strip_.Clear();
    strip_.Add(m.Apply(a), wa * widthScale, c);
    strip_.Add(m.Apply(b), wb * widthScale, c);
    strip_.Emit(list, key(order), white, true);
  };
  const float tail = -length;
  const Vector2 shaftA{tail + 0.2f, 0}, shaftB{-0.45f, 0};
  const Vector2 fletchA{tail, 0}, fletchB{tail + 0.75f, 0};
  segment(shaftA, shaftB, 0.32f, 0.32f, ink, 0);
  segment(fletchA, fletchB, 0.62f, 0.36f, ink, 2);
  segment(shaftA, shaftB, 0.16f, 0.16f, Color32::From(skin.shaft * color), 1);
  segment(fletchA, fletchB, 0.46f, 0.2f, Color32::From(skin.fletch * color), 3);
  // The head: the triangle sprite turned to point along +x, with its outline under it.
  if (const engine::Sprite* tri = ctx.sprites->TryFind(DuelArt::kTriangle)) {
    const engine::Matrix2D head = m * engine::Matrix2D::TRS({-0.34f, 0}, -90, {1, 1});
    engine::SpriteMesh::Simple(list, key(2), *tri, head, {-0.44f, -0.55f, 0.88f, 1.1f}, ink);
    engine::SpriteMesh::Simple(list, key(3), *tri, head, {-0.28f, -0.39f, 0.56f, 0.78f},
                               Color32::From(skin.head * color));
  }
}

}  // namespace game
