#include "duel/FloatingHPBar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteLibrary.h"

namespace game {

using namespace engine;

namespace {
constexpr float kBorder = 0.03f;  // background showing around the fill, world units before scale
}

void FloatingHPBar::ShowHP(float value) {
  const float v = std::isnan(value) ? 0.f : Mathf::Clamp01(value);
  if (SpriteRenderer* fill = sprRend.get()) fill->size = {v * kFullWidth, kHeight};
}

void FloatingHPBar::Build(GameObject& root) {
  Runtime& rt = root.runtime();
  // The arena art's rounded bar when it exists (sliced: its caps keep their shape at any
  // length), else plain rectangles.
  const bool art = rt.sprites().Has("hpbar_bg") && rt.sprites().Has("hpbar_fill");
  auto bar = [&](const char* name, const char* sprite, Vector2 size, Color color, int order, Vector2 pivot) {
    GameObject* go = rt.CreateGameObject(name, &root.transform());
    auto* sr = go->AddComponent<SpriteRenderer>(sprite);
    sr->size = size;
    sr->color = color;
    sr->pivot = pivot;
    sr->SetSortingLayerName("Upper");
    sr->sortingOrder = order;
    if (art) {
      sr->drawMode = SpriteRenderer::DrawMode::Sliced;
      // Borders scale with the bar's height so the rounded caps stay round.
      if (const Sprite* s = sr->sprite(); s && s->size.y > 0) sr->pixelsPerUnit = s->size.y / size.y;
    }
    return std::pair{go, sr};
  };
  bar("Background", art ? "hpbar_bg" : "white", {kFullWidth + 2 * kBorder, kHeight + 2 * kBorder},
      art ? Color::white() : Color{0.08f, 0.08f, 0.1f, 0.85f}, 0, {0.5f, 0.5f});
  auto [fillObject, fill] = bar("Fill", art ? "hpbar_fill" : "white", {kFullWidth, kHeight},
                                art ? Color::white() : Color{0.9f, 0.25f, 0.2f, 1}, 1, {0, 0.5f});
  fillObject->transform().SetLocalPosition({-kFullWidth * 0.5f, 0, 0});
  auto* self = root.AddComponent<FloatingHPBar>();
  self->sprRend = fill;
  self->ShowHP(1);
}

}  // namespace game
