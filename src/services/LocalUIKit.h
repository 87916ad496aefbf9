#pragma once
// Small builders for the local providers' screens (house ads, banner, consent form): labels,
// pictures, rounded panels and buttons, and the full-screen blocker that swallows every tap
// while a form or an ad is up. Everything made is owned by its object.
#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/UIWidget.h"

namespace engine {
class Runtime;
class GameObject;
class UILabel;
class UISprite;
class UIButton;
}  // namespace engine

namespace game {

class LocalUIKit {
 public:
  explicit LocalUIKit(engine::Runtime& rt) : rt_(rt) {}

  // A one-line label that sizes itself to its text.
  engine::UILabel* Text(engine::GameObject& parent, std::string_view name, std::string_view text, float size,
                        engine::Vector2 pos, engine::Color color, bool bold = false,
                        engine::UIPivot pivot = engine::UIPivot::Center, int depth = 0);
  // A label of a fixed width that wraps and grows downwards from its top edge.
  engine::UILabel* Paragraph(engine::GameObject& parent, std::string_view name, std::string_view text, float size,
                             engine::Vector2 topLeft, float width, engine::Color color, int depth = 0,
                             bool bold = false);
  engine::UISprite* Picture(engine::GameObject& parent, std::string_view name, std::string_view sprite,
                            engine::Vector2 size, engine::Vector2 pos, engine::Color color = engine::Color::white(),
                            int depth = 0);
  engine::UISprite* Rounded(engine::GameObject& parent, std::string_view name, engine::Vector2 size, float radius,
                            engine::Vector2 pos, engine::Color color, int depth = 0, bool shaded = false,
                            float outline = 0);

  struct Button {
    engine::GameObject* object = nullptr;
    engine::UIButton* button = nullptr;
    engine::UISprite* sprite = nullptr;
    engine::UILabel* label = nullptr;
  };
  // A rounded button with a centred caption (depth + 1).
  Button RoundedButton(engine::GameObject& parent, std::string_view name, engine::Vector2 size, float radius,
                       engine::Vector2 pos, engine::Color fill, std::string_view caption, float captionSize,
                       engine::Color captionColor, std::function<void()> onClick, int depth = 0, bool shaded = true,
                       float outline = 0);

  // A touch area over the whole screen at the bottom of `panel`: presses land on it, not on
  // whatever is below the panel.
  engine::GameObject* Blocker(engine::GameObject& panel);

  // Width of the virtual screen now (1920 at 16:9).
  float screenWidth() const;

 private:
  engine::Runtime& rt_;  // the runtime the screens are built in
};

}  // namespace game
