/*
 * Builds the recurring menu pieces on top of UIFactory and supplies drawn shapes for sprites the
 * library lacks. EnsureArt walks a fixed table and registers a pixel function for each missing
 * name, so it should run before widgets that use those names are built. The builders create a
 * sprite or label under the given parent, apply the shared style and return the part for further
 * changes. Inner pieces sit one or two depths above the base, so a button or a titled window takes
 * up depth to depth + 2. Positions are relative to the parent's centre, with y pointing up.
 */
#include "menus/MenuStyle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"
#include "profile/GameData.h"

namespace game {

using engine::Color;
using engine::Vector2;

namespace {

// Selects the distance formula in ShapePixels; the rim, shading and edge smoothing are common to
// both.
enum class Shape { Box, Disc };

struct StandIn {
  const char* name;
  // Natural size in pixels. Corner radius and rim width are derived from the smaller side, so they
  // keep their proportions from a 44 pixel dot to a 600 pixel panel.
  float w, h;
  Shape shape;
  // Base colour before shading. An alpha below 1 makes the whole piece translucent, as for the
  // glow and the rays.
  Color color;
};

// Natural sizes follow the art; the colours say what each piece is at a glance.
constexpr StandIn kStandIns[] = {
    {"Button_Green", 300, 110, Shape::Box, {0.30f, 0.72f, 0.25f, 1}},
    {"Green_Button", 300, 110, Shape::Box, {0.30f, 0.72f, 0.25f, 1}},
    {"Button_Gray", 300, 110, Shape::Box, {0.45f, 0.46f, 0.50f, 1}},
    {"Button_Claim_Yellow", 300, 110, Shape::Box, {0.96f, 0.74f, 0.16f, 1}},
    {"Red_Button", 300, 110, Shape::Box, {0.82f, 0.22f, 0.20f, 1}},
    {"Button_Blue", 300, 110, Shape::Box, {0.20f, 0.46f, 0.88f, 1}},
    {"Button_Orange", 300, 110, Shape::Box, {0.95f, 0.52f, 0.14f, 1}},
    {"Button_Purple", 300, 110, Shape::Box, {0.52f, 0.30f, 0.82f, 1}},
    {"Button_Close", 120, 120, Shape::Disc, {0.84f, 0.22f, 0.22f, 1}},
    {"Button_Back", 120, 120, Shape::Disc, {0.24f, 0.50f, 0.90f, 1}},
    {"Button_Settings", 120, 120, Shape::Disc, {0.40f, 0.44f, 0.56f, 1}},
    {"Button_Play", 120, 120, Shape::Disc, {0.30f, 0.75f, 0.28f, 1}},
    {"Button_Video", 120, 120, Shape::Disc, {0.86f, 0.28f, 0.56f, 1}},
    {"Icon_Gold", 64, 64, Shape::Disc, {1.00f, 0.80f, 0.20f, 1}},
    {"Icon_Ctystal", 64, 64, Shape::Disc, {0.35f, 0.85f, 1.00f, 1}},
    {"Icon_Energy", 64, 64, Shape::Disc, {0.55f, 0.95f, 0.35f, 1}},
    {"Icon_ManaPotion", 64, 64, Shape::Disc, {0.35f, 0.45f, 1.00f, 1}},
    {"ui_campain_box_map_active", 170, 170, Shape::Box, {0.93f, 0.66f, 0.22f, 1}},
    {"ui_campain_box_map_locked", 170, 170, Shape::Box, {0.30f, 0.31f, 0.38f, 1}},
    {"ui_campain_box_star_gray", 48, 48, Shape::Disc, {0.36f, 0.37f, 0.42f, 1}},
    {"ui_campain_box_star_yellow", 48, 48, Shape::Disc, {1.00f, 0.85f, 0.20f, 1}},
    {"ui_lock", 72, 72, Shape::Disc, {0.70f, 0.72f, 0.78f, 1}},
    {"Today", 200, 240, Shape::Box, {1.00f, 0.82f, 0.26f, 0.55f}},
    {"Tick_Icon", 80, 80, Shape::Disc, {0.35f, 0.85f, 0.35f, 1}},
    {"panel_frame", 600, 400, Shape::Box, {0.16f, 0.17f, 0.34f, 0.97f}},
    {"panel_header", 500, 110, Shape::Box, {0.76f, 0.30f, 0.20f, 1}},
    {"panel_dark", 200, 200, Shape::Box, {0.08f, 0.09f, 0.20f, 0.92f}},
    {"ui_alert", 44, 44, Shape::Disc, {0.92f, 0.16f, 0.16f, 1}},
    {"ui_glow", 256, 256, Shape::Disc, {1.00f, 0.90f, 0.50f, 0.35f}},
    {"ui_rays", 512, 512, Shape::Disc, {1.00f, 0.92f, 0.60f, 0.12f}},
    {"ui_wing_left", 280, 190, Shape::Disc, {0.92f, 0.94f, 1.00f, 0.85f}},
    {"ui_wing_right", 280, 190, Shape::Disc, {0.92f, 0.94f, 1.00f, 0.85f}},
    {"icon_sound_on", 100, 100, Shape::Disc, {0.40f, 0.80f, 1.00f, 1}},
    {"icon_sound_off", 100, 100, Shape::Disc, {0.45f, 0.46f, 0.50f, 1}},
    {"icon_music_on", 100, 100, Shape::Disc, {0.80f, 0.55f, 1.00f, 1}},
    {"icon_music_off", 100, 100, Shape::Disc, {0.45f, 0.46f, 0.50f, 1}},
    {"icon_blood", 100, 100, Shape::Disc, {0.80f, 0.12f, 0.12f, 1}},
    {"icon_language", 100, 100, Shape::Disc, {0.30f, 0.70f, 0.60f, 1}},
    {"icon_privacy", 100, 100, Shape::Disc, {0.60f, 0.62f, 0.70f, 1}},
    {"ui_armory_slot_gray", 160, 160, Shape::Box, {0.50f, 0.51f, 0.55f, 1}},
    {"ui_armory_slot_green", 160, 160, Shape::Box, {0.30f, 0.70f, 0.30f, 1}},
    {"ui_armory_slot_blue", 160, 160, Shape::Box, {0.25f, 0.45f, 0.90f, 1}},
    {"ui_slot_purple", 160, 160, Shape::Box, {0.55f, 0.30f, 0.85f, 1}},
    {"ui_armory_slot_yellow", 160, 160, Shape::Box, {0.95f, 0.75f, 0.20f, 1}},
    {"world_cover0", 520, 300, Shape::Box, {0.22f, 0.50f, 0.26f, 1}},
    {"world_cover1", 520, 300, Shape::Box, {0.80f, 0.60f, 0.28f, 1}},
    {"world_cover2", 520, 300, Shape::Box, {0.55f, 0.72f, 0.88f, 1}},
    {"world_cover3", 520, 300, Shape::Box, {0.30f, 0.40f, 0.25f, 1}},
    {"world_cover4", 520, 300, Shape::Box, {0.55f, 0.18f, 0.12f, 1}},
    {"chest_rare", 220, 200, Shape::Box, {0.30f, 0.55f, 0.95f, 1}},
};

// Scales brightness and leaves alpha alone. A factor above 1 can push a channel past 1, so the
// caller has to cap the result.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A rounded box with a darker rim and a light top half, or a disc with a rim: enough to read
// as a button, a slot or an icon.
engine::PixelFunction ShapePixels(Shape shape, Color c, float w, float h) {
  // Everything is captured by value because the library keeps the function after ShapePixels has
  // returned.
  return [shape, c, w, h](Vector2 uv, float pixel) -> Color {
    // Works in natural pixels instead of 0 to 1, so that corners stay round and the rim is equally
    // thick on all sides of a wide button.
    float x = uv.x * w, y = uv.y * h;
    float inside;  // signed distance inside the edge, natural pixels
    if (shape == Shape::Disc) {
      // The radius comes from the smaller side, so a disc in a 280 by 190 sprite is a centred
      // circle of radius 95 with empty space left and right, not an ellipse.
      float r = std::min(w, h) * 0.5f;
      float dx = x - w * 0.5f, dy = y - h * 0.5f;
      inside = r - std::sqrt(dx * dx + dy * dy);
    } else {
      // Rounded box distance: qx and qy measure how far the point lies beyond the inner rectangle
      // that is r smaller on each side. For 300 by 110, r is 24.2. The centre gives qx = qy = 0
      // and inside = 24.2, the middle of the left edge gives qx = 24.2 and inside = 0, and the
      // extreme corner gives about -10, which is outside the rounding.
      float r = std::min(w, h) * 0.22f;
      float qx = std::max(std::fabs(x - w * 0.5f) - (w * 0.5f - r), 0.f);
      float qy = std::max(std::fabs(y - h * 0.5f) - (h * 0.5f - r), 0.f);
      inside = r - std::sqrt(qx * qx + qy * qy);
    }
    float px = pixel * w;
    // Turns distance into edge coverage over about one output pixel: exactly on the edge is 0.5,
    // half a pixel inside is 1 and half a pixel outside is 0. The lower limit of 0.5 avoids a
    // division by zero and keeps the edge slightly soft when drawn large.
    float cover = std::clamp(inside / std::max(px, 0.5f) + 0.5f, 0.f, 1.f);
    if (cover <= 0) return {0, 0, 0, 0};
    // The rim takes 6 % of the smaller side, 6.6 pixels on a 110 high button. This must stay below
    // the 22 % corner radius, because inside never exceeds that radius in a box and a wider rim
    // would darken the whole piece.
    float rim = std::min(w, h) * 0.06f;
    // The rim test comes first, so the dark edge also runs around the light part. uv.y grows
    // downwards here: values below 0.45 are the upper part.
    Color out = inside < rim ? Shade(c, 0.55f) : (uv.y < 0.45f ? Shade(c, 1.12f) : c);
    // Lightening by 1.12 overshoots for bright colours; the red of Icon_Gold goes from 1.00 to
    // 1.12 and is cut back to 1.
    out.r = std::min(out.r, 1.f);
    out.g = std::min(out.g, 1.f);
    out.b = std::min(out.b, 1.f);
    // Coverage goes into alpha only, so the colour is not premultiplied. A fully covered pixel of
    // Today keeps its own 0.55.
    out.a *= cover;
    return out;
  };
}

}  // namespace

void MenuStyle::EnsureArt(engine::Runtime& rt) {
  engine::SpriteLibrary& lib = rt.sprites();
  for (const StandIn& s : kStandIns)
    if (!lib.Has(s.name)) lib.RegisterProcedural(s.name, s.w, s.h, ShapePixels(s.shape, s.color, s.w, s.h));
}

// Also used for button captions and window headers, so a change to the outline here shows on all
// of them.
engine::UILabel* MenuStyle::Title(engine::GameObject& parent, std::string name, std::string_view text, float size,
                                  Vector2 pos, int depth, Color color) {
  auto* l = engine::UIFactory::Label(parent, std::move(name), text, size, pos, depth);
  l->SetBold(true);
  l->SetColor(color);
  l->effect = engine::UILabel::Effect::Outline;
  l->effectColor = kInk;
  l->effectDistance = {3, 3};
  return l;
}

engine::UILabel* MenuStyle::Text(engine::GameObject& parent, std::string name, std::string_view text, float size,
                                 Vector2 pos, int depth, Color color) {
  auto* l = engine::UIFactory::Label(parent, std::move(name), text, size, pos, depth);
  l->SetColor(color);
  l->effect = engine::UILabel::Effect::Shadow;
  l->effectColor = {0, 0, 0, 0.6f};
  // With y up, the negative second value drops the shadow below the text, to the right.
  l->effectDistance = {2, -2};
  return l;
}

engine::UIFactory::ButtonParts MenuStyle::Button(engine::GameObject& parent, std::string name, std::string_view sprite,
                                                 Vector2 size, Vector2 pos, std::string_view caption,
                                                 std::function<void()> onClick, int depth, std::string_view icon,
                                                 float iconSize) {
  // Every menu button clicks (while sound is on), then acts.
  auto clicked = [action = std::move(onClick)] {
    // The sound is optional and the action is not tied to it: without GameData the click is silent
    // but still acts. An empty onClick gives a button that only clicks.
    if (GameData* data = GameData::instance()) data->PlayClickButtonSound();
    if (action) action();
  };
  // The factory gets an empty caption because the label is made below with the Title style;
  // passing the caption here too would risk drawing it twice.
  auto parts = engine::UIFactory::Button(parent, std::move(name), sprite, size, pos, "", std::move(clicked), depth);
  engine::GameObject& go = parts.sprite->gameObject();
  float textX = 0;
  if (!icon.empty()) {
    // A size of 0 or less means 62 % of the button height. For a 300 by 110 button the icon is
    // 68.2 wide and, with a caption, is centred at -150 + 34.1 + 24.2 = -91.7. Without a caption
    // it sits in the middle.
    float s = iconSize > 0 ? iconSize : size.y * 0.62f;
    float iconX = caption.empty() ? 0 : -size.x * 0.5f + s * 0.5f + size.y * 0.22f;
    engine::UIFactory::Sprite(go, "Icon", icon, {s, s}, {iconX, 4}, depth + 1);
    // Moves the caption right by half the space the icon and its margin take, 46.2 in the same
    // example, so the text is centred in what remains.
    if (!caption.empty()) textX = (s + size.y * 0.22f) * 0.5f;
  }
  if (!caption.empty()) {
    // Low buttons shrink their text: a height of 110 would give 46.2 and is capped at 44, a height
    // of 80 gives 33.6. The caption's length is not considered, so a long one needs a wider
    // button.
    float fontSize = std::min(kButtonTextSize, size.y * 0.42f);
    parts.label = Title(go, "Label", caption, fontSize, {textX, 4}, depth + 2);
  }
  return parts;
}

engine::UISprite* MenuStyle::Window(engine::GameObject& parent, std::string name, std::string_view title, Vector2 size,
                                    Vector2 pos, int depth) {
  auto* frame = engine::UIFactory::Sprite(parent, std::move(name), "panel_frame", size, pos, depth);
  // Sliced keeps the frame's borders from stretching with the window size.
  frame->type = engine::UISprite::Type::Sliced;
  engine::GameObject& go = frame->gameObject();
  // Touches on the window's empty parts stop here instead of reaching the screen below.
  go.AddComponent<engine::UITouchArea>();
  if (!title.empty()) {
    // Estimates the plaque width from the title length, at 34 per byte plus 220. Twelve ASCII
    // letters give 628, five give 390 and are raised to 520; letters of several bytes count more.
    // A titled window must be at least 650 wide, because std::clamp requires the upper limit, 80 %
    // of the width, not to be below 520.
    float w = std::clamp(static_cast<float>(title.size()) * 34.f + 220.f, 520.f, size.x * 0.8f);
    // Centred 6 below the window's top edge, so about half of the plaque stands out above the
    // frame.
    auto* header = engine::UIFactory::Sprite(go, "Header", "panel_header", {w, 112}, {0, size.y * 0.5f - 6}, depth + 1);
    header->type = engine::UISprite::Type::Sliced;
    Title(header->gameObject(), "Title", title, kHeaderSize, {0, 6}, depth + 2);
  }
  return frame;
}

engine::UISprite* MenuStyle::Dim(engine::GameObject& parent, std::string name, int depth, Color color) {
  // Wide enough for any phone aspect; the UI is 1080 high whatever the screen.
  auto* dim = engine::UIFactory::Sprite(parent, std::move(name), "white", {4200, 1300}, {0, 0}, depth);
  dim->SetColor(color);
  dim->gameObject().AddComponent<engine::UITouchArea>();
  return dim;
}

// Returns the object rather than the sprite, because a refresh only switches it on and off, as
// OutMenuUI does with its alerts.
engine::GameObject* MenuStyle::Badge(engine::GameObject& parent, std::string name, Vector2 pos, int depth) {
  auto* s = engine::UIFactory::Sprite(parent, std::move(name), "ui_alert", {52, 52}, pos, depth);
  s->gameObject().SetActive(false);
  return &s->gameObject();
}

engine::AnimationCurve MenuStyle::PopCurve() {
  // Keys at 0, 70 % and 100 % of the time, with values 0, 1.08 and 1. The last value has to be 1
  // or the object would stay at the wrong size. Over 0.35 seconds the peak comes at about 0.245.
  return engine::AnimationCurve({{0, 0, 0, 2.6f}, {0.7f, 1.08f, 0, 0}, {1, 1, 0, 0}});
}

engine::TweenScale* MenuStyle::PopIn(engine::GameObject& go, float duration, float from) {
  auto* t = go.AddComponent<engine::TweenScale>();
  // The curve value blends between these two, so the overshoot shrinks as from grows: starting at
  // 0 the peak is 1.08, starting at 0.5 it is 1.04. z stays at 1 throughout.
  t->from = {from, from, 1};
  t->to = {1, 1, 1};
  t->duration = duration;
  t->animationCurve = PopCurve();
  return t;
}

}  // namespace game
