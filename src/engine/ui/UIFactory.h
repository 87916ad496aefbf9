#pragma once
// Short ways to build screens in code (there is no editor): each call makes one named child
// object under `parent` at a local position (virtual pixels) with the usual components, and
// returns them. Everything returned is owned by its object.
//
//   auto* root = UIFactory::Root(rt);
//   auto* panel = UIFactory::Panel(root->gameObject(), "Shop", 10);
//   UIFactory::Sprite(panel->gameObject(), "Bg", "white", {900, 600}, {0, 0});
//   UIFactory::Label(panel->gameObject(), "Title", "[FFD700FF]Shop[-]", 56, {0, 240}, 2);
//   auto buy = UIFactory::Button(panel->gameObject(), "Buy", "Button_Green", {300, 110},
//                                {0, -200}, "Buy", [] { /* ... */ }, 3);
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIDragSurface.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"

namespace engine {

class Runtime;
class GameObject;
class UIRoot;
class UIPanel;
class UILabel;
class UISprite;
class UIButton;

class UIFactory {
 public:
  struct ButtonParts {
    UIButton* button = nullptr;
    UISprite* sprite = nullptr;
    UILabel* label = nullptr;  // null when the button has no caption
  };

  // A root object with a UIRoot (at the origin).
  static UIRoot* Root(Runtime& rt, std::string name = "UIRoot");
  static UIPanel* Panel(GameObject& parent, std::string name, int depth, Vector2 pos = {});
  // An empty object (a group to move or hide together).
  static GameObject* Group(GameObject& parent, std::string name, Vector2 pos = {});
  // A label that sizes itself to its text.
  static UILabel* Label(GameObject& parent, std::string name, std::string_view text, float fontSize, Vector2 pos,
                        int depth = 0);
  // A sprite; a size of (0, 0) takes the sprite's natural size.
  static UISprite* Sprite(GameObject& parent, std::string name, std::string_view spriteName, Vector2 size, Vector2 pos,
                          int depth = 0);
  // A sliced sprite button with a centred caption (depth + 1) and a click handler.
  static ButtonParts Button(GameObject& parent, std::string name, std::string_view spriteName, Vector2 size,
                            Vector2 pos, std::string_view labelText, std::function<void()> onClick, int depth = 0);
  static UIGrid* Grid(GameObject& parent, std::string name, float cellWidth, float cellHeight, int maxPerLine,
                      Vector2 pos = {}, UIGrid::Arrangement arrangement = UIGrid::Arrangement::Horizontal);
  // A clipping panel of `size` with a scroll view, a touch area over the view and an empty
  // "Content" child to put the items in (content()).
  static UIScrollView* ScrollView(GameObject& parent, std::string name, Vector2 size, Vector2 pos, int panelDepth,
                                  UIScrollView::Movement movement = UIScrollView::Movement::Vertical);
  static UIAnchor* Anchor(GameObject& parent, std::string name, UIAnchor::Side side, Vector2 offset = {});
  static UIDragSurface* DragSurface(GameObject& parent, std::string name,
                                    UIDragSurface::Coverage coverage = UIDragSurface::Coverage::FullScreen,
                                    int depth = -100);
};

}  // namespace engine
