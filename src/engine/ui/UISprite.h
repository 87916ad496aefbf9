#pragma once
// A picture from the sprite library, by name ("Button_Green", "Icon_Gold", "white").
//
//   Simple  the whole sprite stretched over the widget
//   Sliced  nine-slice: the sprite's borders keep their natural size, the middle stretches
//           (borders shrink together when the widget is smaller than both borders)
//   Filled  a part of the sprite, `fillAmount` 0..1 of it from the left (horizontal) or from
//           the bottom (vertical), or from the other end with `invertFill`: progress bars
//   Tiled   the sprite repeated at its natural size, the last row and column cut
//
// An unknown sprite name draws nothing (the library logs it once).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/UIWidget.h"

namespace engine {

struct Sprite;

class UISprite : public UIWidget {
 public:
  enum class Type : std::uint8_t { Simple, Sliced, Filled, Tiled };
  enum class FillDirection : std::uint8_t { Horizontal, Vertical };
  enum class Flip : std::uint8_t { Nothing, Horizontally, Vertically, Both };

  Type type = Type::Simple;
  FillDirection fillDirection = FillDirection::Horizontal;
  float fillAmount = 1;  // 0..1, Filled only
  bool invertFill = false;
  Flip flip = Flip::Nothing;

  const std::string& spriteName() const { return spriteName_; }
  void SetSpriteName(std::string_view name) {
    if (name != spriteName_) spriteName_.assign(name.data(), name.size());
  }
  // The named sprite as the UI system finds it now, or null.
  const Sprite* sprite() const;

  // The sprite's natural size (nothing changes for an unknown sprite).
  void MakePixelPerfect() override;
  void Draw(DrawList& list, const RenderContext& ctx, const UIDrawState& state) override;

 private:
  std::string spriteName_;
};

}  // namespace engine
