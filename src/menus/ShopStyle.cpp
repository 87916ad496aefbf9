/*
 * Builds the recurring widgets on top of UIFactory, adding the shop's colours, text effects and
 * depth offsets. Button and Window call Title for their text and place their parts at depth + 1
 * and depth + 2, so other content should not rely on those depths being free. PopIn and FadeIn
 * only prepare disabled tweens; a screen keeps them and hands them to PlayFromStart when it shows.
 */
#include "menus/ShopStyle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITouchArea.h"
#include "menus/MenuStyle.h"

namespace game {

using namespace engine;

UILabel* ShopStyle::Title(GameObject& parent, std::string name, std::string_view text, float size, Vector2 pos,
                          int depth, Color color) {
  UILabel* label = UIFactory::Label(parent, std::move(name), text, size, pos, depth);
  label->SetBold(true);
  label->SetColor(color);
  label->effect = UILabel::Effect::Outline;
  label->effectColor = kInk;
  label->effectDistance = {3, 3};
  return label;
}

UILabel* ShopStyle::Text(GameObject& parent, std::string name, std::string_view text, float size, Vector2 pos,
                         int depth, float width, Color color) {
  UILabel* label = UIFactory::Label(parent, std::move(name), text, size, pos, depth);
  label->SetColor(color);
  label->effect = UILabel::Effect::Shadow;
  label->effectColor = {0, 0, 0, 0.6f};
  label->effectDistance = {2, -2};
  // With a positive width the height follows the wrapped text, starting from about one line: size
  // 36 gives 46.8. A width of 0 leaves the factory's own sizing in place.
  if (width > 0) {
    label->SetOverflow(UILabel::Overflow::ResizeHeight);
    label->SetSize(width, size * 1.3f);
  }
  return label;
}

UIFactory::ButtonParts ShopStyle::Button(GameObject& parent, std::string name, std::string_view sprite, Vector2 size,
                                         Vector2 pos, std::string_view caption, std::function<void()> onClick,
                                         int depth, std::string_view icon, float iconSize) {
  // The factory gets an empty caption because the outlined label is made below; parts.label is
  // replaced only when there is a caption.
  UIFactory::ButtonParts parts =
      UIFactory::Button(parent, std::move(name), sprite, size, pos, {}, std::move(onClick), depth);
  GameObject& go = parts.sprite->gameObject();
  float captionX = 0;
  if (!icon.empty()) {
    // For a 300 by 100 button with no iconSize the icon is 62 wide. Beside a caption its centre is
    // at -150 + 31 + 26 = -93, which leaves 26 to the left edge, and the caption moves right by
    // 37. Without a caption the icon is centred.
    float s = iconSize > 0 ? iconSize : size.y * 0.62f;
    float x = caption.empty() ? 0 : -size.x * 0.5f + s * 0.5f + 26;
    UIFactory::Sprite(go, "Icon", icon, {s, s}, {x, 4}, depth + 1);
    if (!caption.empty()) captionX = s * 0.5f + 6;
  }
  if (!caption.empty()) {
    // Low buttons get smaller text: a height of 80 gives 33.6, and from a height of 100 on the
    // size stays at 42.
    float fontSize = std::min(kButtonTextSize, size.y * 0.42f);
    parts.label = Title(go, "Label", caption, fontSize, {captionX, 4}, depth + 2);
  }
  return parts;
}

UISprite* ShopStyle::Window(GameObject& parent, std::string name, std::string_view title, Vector2 size, Vector2 pos,
                            int depth) {
  UISprite* frame = UIFactory::Sprite(parent, std::move(name), "panel_frame", size, pos, depth);
  frame->type = UISprite::Type::Sliced;
  GameObject& go = frame->gameObject();
  // The frame swallows touches so a tap on its face never reaches the backdrop's own handler.
  go.AddComponent<UITouchArea>();
  if (!title.empty()) {
    // A 900 wide window gets a 630 wide ribbon; the 720 limit applies from a width of about 1029.
    float w = std::min(size.x * 0.7f, 720.f);
    UISprite* header = UIFactory::Sprite(go, "Header", "panel_header", {w, 112}, {0, size.y * 0.5f - 4}, depth + 1);
    header->type = UISprite::Type::Sliced;
    Title(header->gameObject(), "Title", title, 54, {0, 8}, depth + 2);
  }
  return frame;
}

UISprite* ShopStyle::Dim(GameObject& parent, std::string name, int depth, Color color) {
  // Wider than any phone's aspect so it covers the screen on every one.
  UISprite* dim = UIFactory::Sprite(parent, std::move(name), "white", {4000, 1200}, {0, 0}, depth);
  dim->SetColor(color);
  dim->gameObject().AddComponent<UITouchArea>();
  return dim;
}

TweenScale* ShopStyle::PopIn(GameObject& go, float duration) {
  auto* t = go.GetComponent<TweenScale>();
  // An existing tween is reused, so preparing the same object twice does not leave two tweens
  // driving its scale.
  if (!t) t = go.AddComponent<TweenScale>();
  t->from = {0.7f, 0.7f, 1};
  t->to = {1, 1, 1};
  t->duration = duration;
  t->style = UITweener::Style::Once;
  // Past full size at 70% of the way, then settling back: the window lands with a small bounce.
  t->animationCurve = MenuStyle::PopCurve();
  t->SetEnabled(false);
  return t;
}

TweenAlpha* ShopStyle::FadeIn(GameObject& go, float duration) {
  auto* t = go.GetComponent<TweenAlpha>();
  if (!t) t = go.AddComponent<TweenAlpha>();
  t->from = 0;
  t->to = 1;
  t->duration = duration;
  t->method = UITweener::Method::EaseOut;
  t->SetEnabled(false);
  return t;
}

void ShopStyle::PlayFromStart(const std::vector<Ref<UITweener>>& tweens) {
  for (const auto& ref : tweens) {
    UITweener* t = ref.get();
    // A tween destroyed since the list was made reads as null here.
    if (!t) continue;
    t->PlayForward();
    t->ResetToBeginning();
  }
}

}  // namespace game
