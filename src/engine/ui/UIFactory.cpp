/*
 * Builds common widgets by creating a child object, adding its components and setting their
 * fields. Larger pieces are made from smaller ones: a button starts as a sprite and may get a
 * label as its child, and a scroll view starts as a panel. Some settings have to be made in a
 * certain order, because the components act on them as soon as they are set or enabled.
 */
#include "engine/ui/UIFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITouchArea.h"

namespace engine {

namespace {
// Common first step of the calls that take a parent: the new object is parented at once, so `pos`
// is relative to `parent`, with z at 0.
GameObject* Child(GameObject& parent, std::string name, Vector2 pos) {
  GameObject* go = parent.runtime().CreateGameObject(std::move(name), &parent.transform());
  go->transform().SetLocalPosition({pos.x, pos.y, 0});
  return go;
}
}  // namespace

UIRoot* UIFactory::Root(Runtime& rt, std::string name) {
  return rt.CreateGameObject(std::move(name))->AddComponent<UIRoot>();
}

UIPanel* UIFactory::Panel(GameObject& parent, std::string name, int depth, Vector2 pos) {
  auto* panel = Child(parent, std::move(name), pos)->AddComponent<UIPanel>();
  panel->depth = depth;
  return panel;
}

GameObject* UIFactory::Group(GameObject& parent, std::string name, Vector2 pos) {
  return Child(parent, std::move(name), pos);
}

UILabel* UIFactory::Label(GameObject& parent, std::string name, std::string_view text, float fontSize, Vector2 pos,
                          int depth) {
  auto* label = Child(parent, std::move(name), pos)->AddComponent<UILabel>();
  label->depth = depth;
  label->SetFontSize(fontSize);
  // Set before the text, so that SetText lays the label out at once and the caller gets it back
  // with its final size.
  label->SetOverflow(UILabel::Overflow::ResizeFreely);
  label->SetText(text);
  return label;
}

UISprite* UIFactory::Sprite(GameObject& parent, std::string name, std::string_view spriteName, Vector2 size,
                            Vector2 pos, int depth) {
  auto* sprite = Child(parent, std::move(name), pos)->AddComponent<UISprite>();
  sprite->depth = depth;
  sprite->SetSpriteName(spriteName);
  // The natural size is taken only when neither side is positive; (300, 0) goes to SetSize as it
  // stands.
  if (size.x > 0 || size.y > 0)
    sprite->SetSize(size.x, size.y);
  else
    sprite->MakePixelPerfect();
  return sprite;
}

UIFactory::ButtonParts UIFactory::Button(GameObject& parent, std::string name, std::string_view spriteName,
                                         Vector2 size, Vector2 pos, std::string_view labelText,
                                         std::function<void()> onClick, int depth) {
  ButtonParts parts;
  parts.sprite = Sprite(parent, std::move(name), spriteName, size, pos, depth);
  parts.sprite->type = UISprite::Type::Sliced;
  GameObject& go = parts.sprite->gameObject();
  // Added before the button, whose Awake adds a touch area only when it finds none.
  go.AddComponent<UITouchArea>();
  parts.button = go.AddComponent<UIButton>();
  // Gives SetIsEnabled(true) a sprite to return to after the disabled one was shown.
  parts.button->normalSprite = std::string(spriteName);
  // An empty std::function throws when called, so it is not subscribed.
  if (onClick) parts.button->onClick.Subscribe(std::move(onClick));
  if (!labelText.empty()) {
    // Taken from the sprite and not from `size`, which may be zero for the natural size. A height
    // of 110 gives a 44 caption; a height of 15 would give 6 and is raised to 8.
    float fontSize = parts.sprite->height() * 0.4f;
    parts.label = Label(go, "Label", labelText, fontSize > 8 ? fontSize : 8, {0, 0}, depth + 1);
  }
  return parts;
}

UIGrid* UIFactory::Grid(GameObject& parent, std::string name, float cellWidth, float cellHeight, int maxPerLine,
                        Vector2 pos, UIGrid::Arrangement arrangement) {
  // The grid is still empty here. Children added before its Start are laid out then; later ones
  // need Reposition or repositionNow.
  auto* grid = Child(parent, std::move(name), pos)->AddComponent<UIGrid>();
  grid->cellWidth = cellWidth;
  grid->cellHeight = cellHeight;
  grid->maxPerLine = maxPerLine;
  grid->arrangement = arrangement;
  return grid;
}

UIScrollView* UIFactory::ScrollView(GameObject& parent, std::string name, Vector2 size, Vector2 pos, int panelDepth,
                                    UIScrollView::Movement movement) {
  UIPanel* panel = Panel(parent, std::move(name), panelDepth, pos);
  panel->SetClipping({0, 0}, size);
  GameObject& go = panel->gameObject();
  // Drags on the empty parts of the view scroll it too; items draw (and touch) above it.
  auto* area = go.AddComponent<UITouchArea>();
  // Same rectangle as the clipping, so the view takes touches just where its items can show.
  area->SetArea({0, 0}, size);
  area->depth = -1000;
  auto* scroll = go.AddComponent<UIScrollView>();
  scroll->movement = movement;
  GameObject* content = Child(go, "Content", {0, 0});
  scroll->SetContent(*content);
  return scroll;
}

UIAnchor* UIFactory::Anchor(GameObject& parent, std::string name, UIAnchor::Side side, Vector2 offset) {
  GameObject* go = Child(parent, std::move(name), {0, 0});
  go->SetActive(false);  // place it before its first OnEnable
  auto* anchor = go->AddComponent<UIAnchor>();
  // Both fields must be set before the object is switched on: OnEnable places it with them, and
  // UIAnchor does not watch them for changes afterwards.
  anchor->side = side;
  anchor->offset = offset;
  go->SetActive(true);
  return anchor;
}

UIDragSurface* UIFactory::DragSurface(GameObject& parent, std::string name, UIDragSurface::Coverage coverage,
                                      int depth) {
  auto* surface = Child(parent, std::move(name), {0, 0})->AddComponent<UIDragSurface>();
  surface->coverage = coverage;
  surface->depth = depth;
  // The hit test of the full and half coverages goes by the screen and ignores this size. With
  // Coverage::Widget the rectangle does count, and the caller has to set it.
  if (coverage == UIDragSurface::Coverage::FullScreen) surface->SetSize(parent.runtime().ui().virtualSize().x, 1080);
  return surface;
}

}  // namespace engine
