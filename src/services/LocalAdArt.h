#pragma once
// The pictures of the local providers' screens (house advertisements, banner, consent form),
// drawn from code as procedural sprites of the runtime's sprite library: rounded panels and
// buttons, the sky gradient, hills, a target, an arrow. Registered once per runtime, before
// the first ad is shown, so showing one never rebuilds the atlas.
//
// Rounded shapes are drawn at the size they are shown (no nine-slice for procedural sprites),
// so each size used has its own sprite: ask RoundedRect for the name.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class SpriteLibrary;
}

namespace game {

class LocalAdArt {
 public:
  // Registers the fixed pictures (idempotent).
  static void Register(engine::SpriteLibrary& sprites);

  // A white rounded rectangle of `width` x `height` virtual pixels with corner `radius`
  // (registered on first request). `shaded` darkens it towards the bottom (tint it for a
  // glossy button); `outline` > 0 draws only a border that wide.
  static std::string RoundedRect(engine::SpriteLibrary& sprites, float width, float height, float radius,
                                 bool shaded = false, float outline = 0);

  // Fixed pictures.
  static constexpr const char* kSky = "ads_sky";  // 8 x 256 evening sky, stretch it
  static constexpr const char* kHills = "ads_hills";  // 1024 x 220 two hill ridges
  static constexpr const char* kTarget = "ads_target";  // 256 x 256 archery target
  static constexpr const char* kArrow = "ads_arrow";  // 300 x 36 arrow pointing right
  static constexpr const char* kVignette = "ads_vignette";  // 256 x 256 dark edges, stretch it
  static constexpr const char* kShade = "ads_shade";  // 8 x 128 transparent to black, stretch it
  static constexpr const char* kDisc = "ads_disc";  // 256 x 256 disc with a clear margin
  static constexpr const char* kGlow = "ads_glow";  // 256 x 256 soft radial glow

  // Palette shared by the screens.
  static constexpr engine::Color kGold{1.0f, 0.80f, 0.22f, 1};
  static constexpr engine::Color kGreen{0.16f, 0.74f, 0.36f, 1};
  static constexpr engine::Color kBlue{0.10f, 0.45f, 0.91f, 1};
  static constexpr engine::Color kInk{0.13f, 0.14f, 0.17f, 1};
  static constexpr engine::Color kGrey{0.42f, 0.45f, 0.50f, 1};
};

}  // namespace game
