#pragma once
// How the fight is drawn: thick rounded strokes with a dark outline, discs, the few shapes
// the looks need (registered as procedural sprites once per runtime) and colour helpers.
// Everything is drawn from primitives, so it reads at phone size at any resolution.
//
// Units: world units in the local space of the object a drawable is put on; orders are
// sorting orders on the Default layer.
#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class LineRenderer;
class Runtime;
class SpriteRenderer;
}  // namespace engine

namespace game {

class DuelArt {
 public:
  static constexpr engine::Color32 kInk{26, 20, 16, 255};  // outlines
  static constexpr float kOutline = 0.26f;  // extra width of an outline

  // Sprite names registered by RegisterSprites.
  static constexpr const char* kTriangle = "duel_triangle";  // apex up, 64 x 64
  static constexpr const char* kHalfDisc = "duel_halfdisc";  // flat side down, 128 x 64
  static constexpr const char* kPlatformBlue = "duel_platform_blue";
  static constexpr const char* kPlatformRed = "duel_platform_red";
  static constexpr const char* kRoundRect = "duel_roundrect";  // a soft-cornered bar, 64 x 16

  static void RegisterSprites(engine::Runtime& rt);

  // A stroke through local points, drawn `width` wide in `fill` at order+1 over an outline at
  // `order` (no outline when outline <= 0). Returns the fill line.
  static engine::LineRenderer* Stroke(engine::GameObject& go, std::initializer_list<engine::Vector3> points,
                                      float width, engine::Color fill, int order, float outline = kOutline);
  // A tapering stroke (start and end widths).
  static engine::LineRenderer* Taper(engine::GameObject& go, std::initializer_list<engine::Vector3> points,
                                     float startWidth, float endWidth, engine::Color fill, int order,
                                     float outline = kOutline);
  // A sprite on a new child at a local position; with an outline copy under it when outline > 0.
  static engine::SpriteRenderer* Sprite(engine::GameObject& parent, const char* name, const char* sprite,
                                        engine::Vector2 at, engine::Vector2 size, engine::Color color, int order,
                                        float outline = kOutline, float rotation = 0);
  static engine::SpriteRenderer* Disc(engine::GameObject& parent, const char* name, engine::Vector2 at, float diameter,
                                      engine::Color color, int order, float outline = kOutline) {
    return Sprite(parent, name, "circle", at, {diameter, diameter}, color, order, outline);
  }

  static engine::Color Shade(engine::Color c, float factor);  // factor < 1 darker, > 1 lighter
  static engine::Color Mix(engine::Color a, engine::Color b, float t);
};

}  // namespace game
