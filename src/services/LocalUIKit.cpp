/*
 * Each builder makes a new child object under the given parent, adds the widget component, sets it
 * up and returns a pointer to it, so callers can adjust the result further. The larger pieces are
 * made of the smaller ones: a rounded button is a rounded picture with touch and click components
 * added and a label placed beneath it. The kit keeps nothing but the runtime reference, so calls
 * may come in any order as long as the parent exists.
 */
#include "services/LocalUIKit.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITouchArea.h"
#include "services/LocalAdArt.h"

namespace game {

using namespace engine;

namespace {
// The position is local to the parent, so a widget moves along with the object it was built under.
GameObject* Child(GameObject& parent, std::string_view name, Vector2 pos) {
  GameObject* go = parent.runtime().CreateGameObject(std::string(name), &parent.transform());
  go->transform().SetLocalPosition({pos.x, pos.y, 0});
  return go;
}
}  // namespace

UILabel* LocalUIKit::Text(GameObject& parent, std::string_view name, std::string_view text, float size, Vector2 pos,
                          Color color, bool bold, UIPivot pivot, int depth) {
  auto* label = Child(parent, name, pos)->AddComponent<UILabel>();
  label->depth = depth;
  label->pivot = pivot;
  label->SetFontSize(size);
  label->SetBold(bold);
  label->SetColor(color);
  label->SetOverflow(UILabel::Overflow::ResizeFreely);
  // The label's box fits its text, so the pivot decides where the box sits, and the alignment is
  // changed only for the three left pivots. Other pivots keep the label's default alignment.
  if (pivot == UIPivot::Left || pivot == UIPivot::TopLeft || pivot == UIPivot::BottomLeft)
    label->alignment = UILabel::Alignment::Left;
  label->SetText(text);
  return label;
}

UILabel* LocalUIKit::Paragraph(GameObject& parent, std::string_view name, std::string_view text, float size,
                               Vector2 topLeft, float width, Color color, int depth, bool bold) {
  auto* label = Child(parent, name, topLeft)->AddComponent<UILabel>();
  label->depth = depth;
  label->pivot = UIPivot::TopLeft;
  label->alignment = UILabel::Alignment::Left;
  label->verticalAlignment = UILabel::VerticalAlignment::Top;
  label->SetFontSize(size);
  label->SetBold(bold);
  label->SetColor(color);
  // Extra line spacing is a quarter of the font size: size 24 gives 6.
  label->SetSpacingY(size * 0.25f);
  label->SetOverflow(UILabel::Overflow::ResizeHeight);
  // Only the width matters in the long run. The height starts at one font size, and ResizeHeight
  // then grows it to fit the wrapped text.
  label->SetSize(width, size);
  label->SetText(text);
  return label;
}

UISprite* LocalUIKit::Picture(GameObject& parent, std::string_view name, std::string_view sprite, Vector2 size,
                              Vector2 pos, Color color, int depth) {
  auto* s = Child(parent, name, pos)->AddComponent<UISprite>();
  s->depth = depth;
  s->SetSpriteName(sprite);
  s->SetSize(size.x, size.y);
  s->SetColor(color);
  return s;
}

UISprite* LocalUIKit::Rounded(GameObject& parent, std::string_view name, Vector2 size, float radius, Vector2 pos,
                              Color color, int depth, bool shaded, float outline) {
  // The colour is not part of the shape request: it goes to the sprite as a tint, so the shape
  // depends only on size, radius, shading and outline.
  return Picture(parent, name, LocalAdArt::RoundedRect(rt_.sprites(), size.x, size.y, radius, shaded, outline), size,
                 pos, color, depth);
}

LocalUIKit::Button LocalUIKit::RoundedButton(GameObject& parent, std::string_view name, Vector2 size, float radius,
                                             Vector2 pos, Color fill, std::string_view caption, float captionSize,
                                             Color captionColor, std::function<void()> onClick, int depth, bool shaded,
                                             float outline) {
  Button b;
  b.sprite = Rounded(parent, name, size, radius, pos, fill, depth, shaded, outline);
  b.object = &b.sprite->gameObject();
  // The touch area and the button share the sprite's own object, so the picture is what gets
  // pressed.
  b.object->AddComponent<UITouchArea>();
  b.button = b.object->AddComponent<UIButton>();
  // An empty std::function throws when called, so it is not subscribed.
  if (onClick) b.button->onClick.Subscribe(std::move(onClick));
  // Without a caption no label is made and `label` stays null, which callers must check before
  // using it.
  if (!caption.empty())
    b.label = Text(*b.object, "Label", caption, captionSize, {0, 0}, captionColor, true, UIPivot::Center, depth + 1);
  return b;
}

GameObject* LocalUIKit::Blocker(GameObject& panel) {
  GameObject* go = Child(panel, "Blocker", {0, 0});
  auto* area = go->AddComponent<UITouchArea>();
  // Far larger than any screen: the panel may be shown before a resize to a wider one.
  area->SetArea({0, 0}, {20000, 20000});
  // Very low, so that the panel's own touch areas lie above it and get their presses first.
  area->depth = -100000;
  return go;
}

float LocalUIKit::screenWidth() const { return rt_.ui().virtualSize().x; }

}  // namespace game
