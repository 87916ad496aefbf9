#pragma once
// The look of the menu screens in one place: the palette, the text styles, and the builders of
// the recurring pieces (framed panels with a header, dimmed backdrops, buttons with a caption
// and an icon, badges). The menu scene builds every screen from these, so the screens share
// one look; the shop layer may use them too.
//
// Art comes from content/art by the names the design uses. A name the art folder lacks gets a
// plain stand-in shape in the right colour (EnsureArt), so a build without the art still shows
// readable, tappable screens.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/UIFactory.h"

namespace engine {
class Runtime;
class GameObject;
class UILabel;
class UISprite;
class TweenScale;
}  // namespace engine

namespace game {

class MenuStyle {
 public:
  MenuStyle() = delete;

  // ---- palette ----
  static constexpr engine::Color kGold{1.00f, 0.82f, 0.26f, 1};
  static constexpr engine::Color kCream{1.00f, 0.96f, 0.86f, 1};
  static constexpr engine::Color kInk{0.10f, 0.07f, 0.16f, 1};  // text outlines
  static constexpr engine::Color kNight{0.07f, 0.08f, 0.17f, 1};  // camera clear colour
  static constexpr engine::Color kDim{0.02f, 0.02f, 0.06f, 0.62f};  // behind full-screen panels
  static constexpr engine::Color kMuted{0.72f, 0.74f, 0.86f, 1};  // secondary text
  static constexpr engine::Color kGreen{0.55f, 0.93f, 0.45f, 1};

  // ---- text sizes (virtual pixels; readable on a phone held sideways) ----
  static constexpr float kTitleSize = 64;
  static constexpr float kHeaderSize = 54;
  static constexpr float kButtonTextSize = 44;
  static constexpr float kBodySize = 40;
  static constexpr float kSmallSize = 32;

  // Registers a stand-in for every menu sprite the art folder does not have. Idempotent.
  static void EnsureArt(engine::Runtime& rt);

  // Bold text with a dark outline, centred.
  static engine::UILabel* Title(engine::GameObject& parent, std::string name, std::string_view text, float size,
                                engine::Vector2 pos, int depth, engine::Color color = kCream);
  // Plain text with a soft shadow.
  static engine::UILabel* Text(engine::GameObject& parent, std::string name, std::string_view text, float size,
                               engine::Vector2 pos, int depth, engine::Color color = kCream);
  // A sliced button with a bold outlined caption (optional) and an icon left of it (optional).
  static engine::UIFactory::ButtonParts Button(engine::GameObject& parent, std::string name, std::string_view sprite,
                                               engine::Vector2 size, engine::Vector2 pos, std::string_view caption,
                                               std::function<void()> onClick, int depth, std::string_view icon = {},
                                               float iconSize = 0);
  // A framed window of `size` with a header plaque carrying `title` on its top edge.
  static engine::UISprite* Window(engine::GameObject& parent, std::string name, std::string_view title,
                                  engine::Vector2 size, engine::Vector2 pos, int depth);
  // A full-screen darkening that also takes the touches meant for what lies below.
  static engine::UISprite* Dim(engine::GameObject& parent, std::string name, int depth, engine::Color color = kDim);
  // A scale-in from `from` that passes full size at 70 % of the way and settles back, as
  // windows and buttons pop onto the screen. Added to `go`, enabled (it plays at once).
  static engine::TweenScale* PopIn(engine::GameObject& go, float duration = 0.35f, float from = 0.f);
  // That overshooting curve, for a pop tween made elsewhere.
  static engine::AnimationCurve PopCurve();
  // A red alert dot at `pos`, inactive until a refresh lights it.
  static engine::GameObject* Badge(engine::GameObject& parent, std::string name, engine::Vector2 pos, int depth);
};

}  // namespace game
