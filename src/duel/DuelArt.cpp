/*
 * Builds the fight's pictures in two ways: pixel functions, handed to the sprite library under
 * fixed names, and strokes or sprites put on game objects. A pixel function measures how far a
 * point lies from the shape's edge and passes that distance, in pixels, to Coverage, which gives a
 * smooth alpha. Taper and Sprite can put a slightly larger copy in the ink colour one sorting
 * order below the shape. A template that uses the registered names calls RegisterSprites first;
 * later calls on the same runtime return early.
 */
#include "duel/DuelArt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "profile/GameUtils.h"

namespace game {

using engine::Color;
using engine::Vector2;

namespace {

float Coverage(float signedDistancePixels) { return std::clamp(0.5f - signedDistancePixels, 0.f, 1.f); }

// Signed distance to a rounded box centred at 0 with half size `half` and corner radius r.
float RoundBox(Vector2 p, Vector2 half, float r) {
  // Measures from the inner box that holds the corner centres. With half {2, 0.5} and r 0.45, the
  // point (2, 0) gives qx 0.45 and qy -0.05, so the result is 0.45 + 0 - 0.45 = 0, on the edge.
  const float qx = std::fabs(p.x) - half.x + r, qy = std::fabs(p.y) - half.y + r;
  const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

// The colour is captured by value because the returned function outlives this call.
engine::PixelFunction Platform(Color team) {
  // A slab in the team colour: dark rim, a light top edge, a darker underside.
  return [team](Vector2 uv, float px) {
    const float w = 6.15f, h = 0.9f;  // world proportions
    const Vector2 p{(uv.x - 0.5f) * w, (0.5f - uv.y) * h};
    // The 246 x 36 picture has the same proportions as 6.15 x 0.9, so a pixel is 0.025 units on
    // both axes and one scale serves both.
    const float unit = px * w;  // one pixel in these units
    const float d = RoundBox(p, {w / 2, h / 2}, 0.3f);
    const float outer = Coverage(d / unit);
    if (outer <= 0) return Color{0, 0, 0, 0};
    // The same edge moved 0.14 units inwards; between the two edges the ink shows as the rim.
    const float inner = Coverage((d + 0.14f) / unit);
    Color body = team;
    const float t = (p.y + h / 2) / h;  // 0 bottom .. 1 top
    body = DuelArt::Mix(DuelArt::Shade(team, 0.7f), DuelArt::Shade(team, 1.15f), t);
    // Replaces the gradient in the top 0.24 units, where p.y is above 0.21.
    if (p.y > h / 2 - 0.24f) body = DuelArt::Shade(team, 1.55f);
    const Color ink = DuelArt::kInk;
    Color c = DuelArt::Mix(ink, body, inner);
    // Mix blends alpha as well, so the outer coverage is written last to set the silhouette.
    c.a = outer;
    return c;
  };
}

}  // namespace

// Up to 1 the channels are scaled down; above 1 they move towards white by f - 1, and 2 or more
// gives white. Shade 1.55 takes a channel of 0.4 to 0.4 + 0.6 * 0.55 = 0.73. Alpha is kept.
Color DuelArt::Shade(Color c, float f) {
  if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
  const float t = std::min(f - 1, 1.f);
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

// t is not clamped, so callers keep it within 0..1.
Color DuelArt::Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void DuelArt::RegisterSprites(engine::Runtime& rt) {
  engine::SpriteLibrary& lib = rt.sprites();
  // The triangle's name stands for the whole set.
  if (lib.Has(kTriangle)) return;
  lib.RegisterProcedural(kTriangle, 64, 64, [](Vector2 uv, float px) {
    // Apex at the top centre, base along the bottom: inside all three edges.
    const Vector2 p{uv.x, 1 - uv.y};  // y up
    const float e1 = (p.x - 0.5f) * 2 - (1 - p.y);  // right edge: x - 0.5 <= (1 - y) / 2
    const float e2 = (0.5f - p.x) * 2 - (1 - p.y);
    // 0.447 is 1 / sqrt(5): e1 and e2 change by sqrt(5) per unit of distance, and this turns them
    // back into true distances.
    const float d = std::max({e1 * 0.447f, e2 * 0.447f, -p.y});
    const float a = Coverage(d / px);
    return Color{1, 1, 1, a};
  });
  lib.RegisterProcedural(kHalfDisc, 128, 64, [](Vector2 uv, float px) {
    const Vector2 p{(uv.x - 0.5f) * 2, (1 - uv.y)};  // disc of radius 1 at (0, 0), y up
    const float d = std::max(std::sqrt(p.x * p.x + p.y * p.y) - 1, -p.y);
    // x runs over 2 units across the picture, so one pixel is px * 2; the round bar below uses px
    // * 4 for the same reason.
    return Color{1, 1, 1, Coverage(d / (px * 2))};
  });
  lib.RegisterProcedural(kRoundRect, 64, 16, [](Vector2 uv, float px) {
    const Vector2 p{(uv.x - 0.5f) * 4, (0.5f - uv.y)};
    const float d = RoundBox(p, {2, 0.5f}, 0.45f);
    return Color{1, 1, 1, Coverage(d / (px * 4))};
  });
  lib.RegisterProcedural(kPlatformBlue, 246, 36, Platform(GameUtils::BlueTeam));
  lib.RegisterProcedural(kPlatformRed, 246, 36, Platform(GameUtils::RedTeam));
}

engine::LineRenderer* DuelArt::Taper(engine::GameObject& go, std::initializer_list<engine::Vector3> points,
                                     float startWidth, float endWidth, Color fill, int order, float outline) {
  const std::vector<engine::Vector3> pts(points);
  if (outline > 0) {
    auto* o = go.AddComponent<engine::LineRenderer>();
    o->useWorldSpace = false;
    o->roundCaps = true;
    // The extra width is split between both sides: 0.26 shows as a 0.13 border.
    o->startWidth = startWidth + outline;
    o->endWidth = endWidth + outline;
    o->color = kInk;
    o->sortingOrder = order;
    o->SetPositions(pts);
  }
  auto* l = go.AddComponent<engine::LineRenderer>();
  l->useWorldSpace = false;
  l->roundCaps = true;
  l->startWidth = startWidth;
  l->endWidth = endWidth;
  l->color = fill;
  l->sortingOrder = order + 1;
  l->SetPositions(pts);
  return l;
}

engine::LineRenderer* DuelArt::Stroke(engine::GameObject& go, std::initializer_list<engine::Vector3> points,
                                      float width, Color fill, int order, float outline) {
  return Taper(go, points, width, width, fill, order, outline);
}

engine::SpriteRenderer* DuelArt::Sprite(engine::GameObject& parent, const char* name, const char* sprite, Vector2 at,
                                        Vector2 size, Color color, int order, float outline, float rotation) {
  engine::Runtime& rt = parent.runtime();
  // The outline is a sibling of the sprite, not its child. Moving or hiding the returned sprite's
  // object later leaves the outline as it was.
  if (outline > 0) {
    engine::GameObject* back = rt.CreateGameObject(std::string(name) + "Outline", &parent.transform());
    back->transform().SetLocalPosition({at.x, at.y, 0});
    back->transform().SetLocalRotation(rotation);
    auto* o = back->AddComponent<engine::SpriteRenderer>(sprite);
    o->size = {size.x + outline * 1.6f, size.y + outline * 1.6f};
    o->color = kInk;
    o->sortingOrder = order;
  }
  engine::GameObject* go = rt.CreateGameObject(name, &parent.transform());
  go->transform().SetLocalPosition({at.x, at.y, 0});
  go->transform().SetLocalRotation(rotation);
  auto* s = go->AddComponent<engine::SpriteRenderer>(sprite);
  s->size = size;
  s->color = color;
  s->sortingOrder = order + 1;
  return s;
}

}  // namespace game
