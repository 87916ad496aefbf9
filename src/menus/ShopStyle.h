#pragma once
// The look of the shop layer's screens in one place: palette, text sizes and the builders of
// the recurring pieces (outlined titles, framed windows with a header ribbon, dimmed
// backdrops that take the touches meant for the screens below, captioned buttons with an
// optional icon, and the pop-in entrance of a window).
//
// Sizes are virtual pixels (the UI's 1080-high screen); text sizes are chosen to read on a
// phone held sideways.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UIFactory.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
class TweenAlpha;
class TweenScale;
class UITweener;
}  // namespace engine

namespace game {

class ShopStyle {
 public:
  ShopStyle() = delete;

  static constexpr engine::Color kCream{1.00f, 0.96f, 0.86f, 1};
  static constexpr engine::Color kGold{1.00f, 0.83f, 0.25f, 1};
  static constexpr engine::Color kInk{0.08f, 0.06f, 0.14f, 1};
  static constexpr engine::Color kDim{0.02f, 0.02f, 0.07f, 0.72f};
  static constexpr engine::Color kMuted{0.76f, 0.80f, 0.92f, 1};
  static constexpr engine::Color kShort{1.00f, 0.28f, 0.22f, 1};  // a counter flashing "not enough"

  static constexpr float kTitleSize = 60;
  static constexpr float kButtonTextSize = 42;
  static constexpr float kBodySize = 36;
  static constexpr float kSmallSize = 28;

  // Bold text with a dark outline.
  static engine::UILabel* Title(engine::GameObject& parent, std::string name, std::string_view text, float size,
                                engine::Vector2 pos, int depth, engine::Color color = kCream);
  // Text with a soft shadow; wraps and shrinks into `width` when it is above 0.
  static engine::UILabel* Text(engine::GameObject& parent, std::string name, std::string_view text, float size,
                               engine::Vector2 pos, int depth, float width = 0, engine::Color color = kCream);
  // A sliced button with a bold outlined caption and, when `icon` is set, an icon left of it.
  static engine::UIFactory::ButtonParts Button(engine::GameObject& parent, std::string name, std::string_view sprite,
                                               engine::Vector2 size, engine::Vector2 pos, std::string_view caption,
                                               std::function<void()> onClick, int depth, std::string_view icon = {},
                                               float iconSize = 0);
  // A framed window with a red header ribbon carrying `title` across its top edge. Returns the
  // frame; put the window's content under its object.
  static engine::UISprite* Window(engine::GameObject& parent, std::string name, std::string_view title,
                                  engine::Vector2 size, engine::Vector2 pos, int depth);
  // A full-screen darkening that also takes every touch meant for what lies below.
  static engine::UISprite* Dim(engine::GameObject& parent, std::string name, int depth, engine::Color color = kDim);
  // A scale tween that pops `go` in from 70% with a small overshoot, ready to Play.
  static engine::TweenScale* PopIn(engine::GameObject& go, float duration = 0.32f);
  // A fade of `go` (a panel or a widget) from clear to its full alpha, ready to Play.
  static engine::TweenAlpha* FadeIn(engine::GameObject& go, float duration = 0.22f);
  // Restarts each tween from its beginning (a screen's entrance each time it shows).
  static void PlayFromStart(const std::vector<engine::Ref<engine::UITweener>>& tweens);
};

}  // namespace game
