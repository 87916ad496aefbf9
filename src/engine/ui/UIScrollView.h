#pragma once
// A draggable view onto content larger than itself. Lives on an object with a clipping
// UIPanel (the visible rectangle) and moves its `content` child, whose widgets (a UIGrid's
// items, say) make up the scrollable area. Dragging moves the content along the allowed
// axes; released, it coasts (momentum) and springs back inside the bounds; beyond the bounds
// a drag moves it half as far. All motion runs on unscaled time, so a paused game's screens
// still scroll.
//
// Pointers reach it through the touch areas inside it (its items' buttons) and through a
// touch area on its own object covering the view (UIFactory::ScrollView adds one): see
// UISystem for how a drag takes a pointer from a button.
//
// The content must be a direct child of the scroll view's object, unrotated and unscaled.
// "Bounds" are the union of the rectangles of the active widgets below the content.
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
struct UIPointerEventData;

class UIScrollView : public Component {
 public:
  enum class Movement : std::uint8_t { Horizontal, Vertical, Unrestricted };

  Movement movement = Movement::Vertical;
  bool restrictWithinPanel = true;
  // Content that fits the view cannot be dragged.
  bool disableDragIfFits = false;
  float momentumDamping = 5;  // 1/s: coasting speed falls by e every 1/damping seconds
  float springStrength = 12;  // 1/s: how fast it settles back inside or onto a centring target

  Event<> onDragStarted;
  Event<> onDragFinished;

  // The moving child: the one set, else the child named "Content", else the first child.
  Transform* content() const;
  void SetContent(GameObject& content);

  // The view (the panel's clip rectangle, or the whole virtual screen without one) and the
  // content's bounds, both in the scroll view object's local space.
  Rect viewRect() const;
  std::optional<Rect> contentBounds() const;

  // Shows the start of the content: its top (vertical) and/or left end (horizontal).
  void ResetPosition();
  // Scrolls so that the child's centre (its widget's, else its position) is at the view's
  // centre along the allowed axes; animated with the spring or at once. With
  // `keepWithinBounds` the target is limited so no empty space shows past the content's ends.
  void CenterOn(Transform& child, bool animated = true, bool keepWithinBounds = false);
  // 0..1 along each allowed axis: 0 shows the top / left end, 1 the bottom / right end.
  void SetDragAmount(float x, float y);
  // Puts the content back inside the bounds, at once or with the spring.
  void RestrictWithinBounds(bool instant);
  // Moves the content by a delta (local units) along the allowed axes, as a drag would.
  void MoveContent(Vector2 delta);

  bool isDragging() const { return dragging_; }
  // Dragging, coasting, springing or centring.
  bool isMoving() const { return dragging_ || settling_; }
  Vector2 velocity() const { return velocity_; }

  // ---- called by UISystem for pointers pressed inside this view ----
  void PointerDown(const UIPointerEventData& e);
  // Whether a press that moved by `virtualDisplacement` should now become a drag of this view.
  bool WantsDrag(Vector2 virtualDisplacement) const;
  void BeginDrag(const UIPointerEventData& e);
  void PointerDrag(const UIPointerEventData& e);
  void PointerUp(const UIPointerEventData& e);
  void CancelDrag();

  void Update() override;
  void OnDisable() override;

 private:
  bool movesX() const { return movement != Movement::Vertical; }
  bool movesY() const { return movement != Movement::Horizontal; }
  // Content bounds in the content's own space.
  std::optional<Rect> ContentLocalBounds() const;
  // The content position nearest to `p` that keeps the bounds inside the view.
  Vector2 Constrain(Vector2 p, const Rect& bounds, const Rect& view) const;
  Vector2 LocalPointer(Vector2 virtualPoint) const;
  Vector2 contentPosition() const;
  void SetContentPosition(Vector2 p);
  bool ContentFits() const;

  Ref<GameObject> content_;
  bool dragging_ = false;
  int dragPointer_ = -1;
  Vector2 dragStartPointer_;  // local
  Vector2 dragStartContent_;
  Vector2 frameMove_;  // content movement since the last Update while dragging
  Vector2 velocity_;  // local units per second
  bool settling_ = false;  // coasting or springing back
  bool centering_ = false;
  Vector2 centerTarget_;
};

}  // namespace engine
