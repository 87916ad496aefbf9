/*
 * Draws each picture as a function from a position `uv` (0 to 1, y downwards) and a `pixel` size
 * to a straight-alpha colour. The helpers at the top supply blending and distances; a painter
 * turns a distance into edge coverage and layers its shapes from back to front with Over. Register
 * hands the fixed painters to the sprite library, and RoundedRect does the same for panels, one
 * per size and style. Nothing is stored here: the library's names are the shared state, checked
 * before registering.
 */
#include "services/LocalAdArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/SpriteLibrary.h"

namespace game {

using engine::Color;
using engine::Vector2;

namespace {

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
// e0 may be larger than e1, which turns the ramp round: Smooth(0.1, 0, x) is 1 at x = 0 and 0 from
// x = 0.1 on. The two must differ, since their difference is the divisor.
float Smooth(float e0, float e1, float x) {
  float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Straight-alpha "over" of b onto a.
Color Over(Color a, Color b) {
  // Dividing by outA keeps the colour independent of coverage: white at alpha 0.5 over nothing
  // stays white at alpha 0.5 instead of turning grey.
  const float outA = b.a + a.a * (1 - b.a);
  if (outA <= 0) return {0, 0, 0, 0};
  auto ch = [&](float ca, float cb) { return (cb * b.a + ca * a.a * (1 - b.a)) / outA; };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), outA};
}
// Signed distance to a rounded box centred at the origin (negative inside).
float RoundedBox(Vector2 p, Vector2 half, float r) {
  // For half 50 x 20 and r 10, the point (50, 0) gives qx 10, qy -10 and distance 0; the centre
  // gives -20, the way to the nearest side. r must not exceed the smaller half.
  const float qx = std::fabs(p.x) - (half.x - r), qy = std::fabs(p.y) - (half.y - r);
  const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.f) - r;
}
// Distance from p to the segment a-b.
float Segment(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 pa{p.x - a.x, p.y - a.y}, ba{b.x - a.x, b.y - a.y};
  // h is how far along a-b the nearest point lies; clamping it rounds the ends. a and b must
  // differ.
  const float h = Clamp01((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y));
  return std::hypot(pa.x - ba.x * h, pa.y - ba.y * h);
}

Color Sky(Vector2 uv, float) {
  // Night blue at the top through violet to a warm glow at the horizon.
  const Color top{0.06f, 0.08f, 0.22f, 1}, mid{0.30f, 0.14f, 0.45f, 1}, low{0.93f, 0.47f, 0.33f, 1},
      horizon{1.0f, 0.78f, 0.45f, 1};
  const float y = uv.y;
  // Each band ends on the colour the next one starts with, so no seam shows at 0.55 or 0.85.
  if (y < 0.55f) return Mix(top, mid, Smooth(0, 0.55f, y));
  if (y < 0.85f) return Mix(mid, low, Smooth(0.55f, 0.85f, y));
  return Mix(low, horizon, Smooth(0.85f, 1.f, y));
}

Color Hills(Vector2 uv, float pixel) {
  const float aa = pixel * 1024;
  const float x = uv.x * 1024, y = (1 - uv.y) * 220;  // y up from the bottom
  const float back = 150 + 28 * std::sin(x * 0.006f + 1.3f) + 14 * std::sin(x * 0.017f);
  const float front = 95 + 30 * std::sin(x * 0.0045f + 4.0f) + 10 * std::sin(x * 0.021f + 0.5f);
  Color c{0, 0, 0, 0};
  // Coverage is 0.5 exactly on the ridge and reaches 0 or 1 half an `aa` to either side, which
  // smooths the edge over one pixel.
  const float inBack = Clamp01((back - y) / aa + 0.5f);
  c = Over(c, Color{0.20f, 0.10f, 0.30f, inBack});
  const float inFront = Clamp01((front - y) / aa + 0.5f);
  c = Over(c, Color{0.09f, 0.05f, 0.16f, inFront});
  return c;
}

Color Target(Vector2 uv, float pixel) {
  const float d = std::hypot(uv.x - 0.5f, uv.y - 0.5f) * 2;  // 0 centre .. 1 edge
  const float aa = pixel * 2;
  const Color rings[] = {
      {1, 1, 1, 1}, {0.85f, 0.12f, 0.16f, 1}, {1, 1, 1, 1}, {0.85f, 0.12f, 0.16f, 1}, {1.0f, 0.80f, 0.22f, 1}};
  Color c{0, 0, 0, 0};
  // Full discs of radius 1, 0.8, 0.6, 0.4 and 0.2 are stacked, so the order from large to small
  // leaves each as a ring.
  for (int i = 0; i < 5; ++i) {
    const float r = 1.f - i * 0.2f;
    Color ring = rings[i];
    ring.a = Clamp01((r - d) / aa + 0.5f);
    c = Over(c, ring);
  }
  // A dark rim.
  const float rim = Clamp01((1 - d) / aa + 0.5f) * Clamp01((d - 0.955f) / aa + 0.5f);
  return Over(c, Color{0.25f, 0.08f, 0.08f, rim});
}

Color Arrow(Vector2 uv, float pixel) {
  const float w = 300, h = 36, aa = pixel * w;
  const Vector2 p{uv.x * w, uv.y * h};
  Color c{0, 0, 0, 0};
  // Fletching: two swept vanes at the tail.
  for (int s = -1; s <= 1; s += 2) {
    const float d = Segment(p, {10, h / 2 + s * 14.f}, {52, h / 2});
    c = Over(c, Color{0.93f, 0.25f, 0.25f, Clamp01((5 - d) / aa + 0.5f)});
  }
  // Shaft.
  const float shaft = Segment(p, {8, h / 2}, {262, h / 2});
  c = Over(c, Color{0.62f, 0.43f, 0.22f, Clamp01((3.2f - shaft) / aa + 0.5f)});
  // Head: a triangle from x 250 to 298.
  const float t = Clamp01((p.x - 250) / 48);
  const float halfWidth = (1 - t) * 12;
  // The smallest of three margins decides: at x 274 on the axis they are 6, 24 and 24, so the
  // point is 6 inside.
  const float inside = std::min({halfWidth - std::fabs(p.y - h / 2), p.x - 250, 298 - p.x});
  c = Over(c, Color{0.80f, 0.83f, 0.88f, Clamp01(inside / aa + 0.5f)});
  return c;
}

Color Vignette(Vector2 uv, float) {
  // The sides darken sooner than top and bottom: d is 1.2 at a side's middle, 1.0 at the top's,
  // and about 1.56 in a corner, where alpha reaches its full 0.75.
  const float d = std::hypot((uv.x - 0.5f) * 1.2f, uv.y - 0.5f) * 2;
  return {0, 0, 0, Smooth(0.55f, 1.25f, d) * 0.75f};
}

// A disc that stays clear of its picture's edge, so it keeps a round outline when magnified.
Color Disc(Vector2 uv, float pixel) {
  const float d = std::hypot(uv.x - 0.5f, uv.y - 0.5f);
  return {1, 1, 1, Clamp01((0.47f - d) / pixel + 0.5f)};
}

Color Glow(Vector2 uv, float) {
  const float d = std::hypot(uv.x - 0.5f, uv.y - 0.5f) / 0.5f;
  const float t = Clamp01(1 - d);
  return {1, 1, 1, t * t * t};
}

Color Shade(Vector2 uv, float) { return {0, 0, 0, Smooth(0, 1, uv.y) * 0.85f}; }

}  // namespace

void LocalAdArt::Register(engine::SpriteLibrary& sprites) {
  // The sky stands for the whole set, as all are registered together below.
  if (sprites.Has(kSky)) return;
  sprites.RegisterProcedural(kSky, 8, 256, Sky);
  sprites.RegisterProcedural(kHills, 1024, 220, Hills);
  sprites.RegisterProcedural(kTarget, 256, 256, Target);
  sprites.RegisterProcedural(kArrow, 300, 36, Arrow);
  sprites.RegisterProcedural(kVignette, 256, 256, Vignette);
  sprites.RegisterProcedural(kShade, 8, 128, Shade);
  sprites.RegisterProcedural(kDisc, 256, 256, Disc);
  sprites.RegisterProcedural(kGlow, 256, 256, Glow);
}

std::string LocalAdArt::RoundedRect(engine::SpriteLibrary& sprites, float width, float height, float radius,
                                    bool shaded, float outline) {
  char name[96];
  // Size, radius and outline enter the name as whole numbers: 240 x 64, radius 16, shaded, gives
  // "ads_round_240x64_r16_s_o0". Whatever changes the drawing must be part of this name, or a
  // request would get another style's picture.
  std::snprintf(name, sizeof name, "ads_round_%dx%d_r%d%s_o%d", static_cast<int>(width), static_cast<int>(height),
                static_cast<int>(radius), shaded ? "_s" : "", static_cast<int>(outline));
  if (sprites.Has(name)) return name;
  // A radius above half the shorter side becomes a pill: 50 on a 240 x 64 panel is drawn as 32.
  const float w = width, h = height, r = std::min(radius, std::min(width, height) / 2);
  sprites.RegisterProcedural(name, w, h, [w, h, r, shaded, outline](Vector2 uv, float pixel) {
    const float aa = pixel * std::max(w, h);
    const Vector2 p{(uv.x - 0.5f) * w, (uv.y - 0.5f) * h};
    const float d = RoundedBox(p, {w / 2, h / 2}, r);
    float a = Clamp01(0.5f - d / aa);
    // Cuts away what lies deeper than `outline`: with 3, only distances from -3 to 0 remain.
    if (outline > 0) a *= Clamp01(0.5f + (d + outline) / aa);
    float v = 1;
    if (shaded) {
      // Light at the top, a soft gloss line, darker at the bottom.
      v = 1.f - 0.22f * uv.y;
      // The gloss peaks at 12% of the height and is gone at 2% and 22%. There v can pass 1, hence
      // the cap below.
      v += 0.08f * Smooth(0.1f, 0.0f, std::fabs(uv.y - 0.12f));
    }
    return Color{std::min(v, 1.f), std::min(v, 1.f), std::min(v, 1.f), a};
  });
  return name;
}

}  // namespace game
