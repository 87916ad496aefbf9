/*
 * Moves a content object under a view by changing only its local position. UISystem feeds it
 * pointers: PointerDown stops any motion, BeginDrag records where finger and content are,
 * PointerDrag places the content from that record, and PointerUp hands over to Update. Update
 * measures the finger's speed while dragging, then coasts, springs back or centres until settling_
 * goes false. Constrain is the shared rule for where the content may rest. Bounds are measured
 * afresh from the widgets on each use, so items may be added or hidden between calls.
 */
#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPointerHandler.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"

namespace engine {

namespace {
constexpr float kRestSpeed = 1;  // local units per second below which coasting stops
constexpr float kSnapDistance = 0.5f;  // local units from a spring target that count as there
// 1/s, applied on top of momentumDamping to the speed along an axis that is past its end.
constexpr float kOverscrollDamping = 20;

// Grows the box over all four mapped corners, so a rotated rectangle is covered too. The first
// corner starts the box at zero size; starting from a default rectangle would pull the origin into
// the bounds.
void Union(std::optional<Rect>& acc, const Matrix2D& m, const Rect& r) {
  Vector2 pts[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                    m.Apply({r.x + r.w, r.y + r.h})};
  for (auto& p : pts) {
    if (!acc) {
      acc = Rect{p.x, p.y, 0, 0};
      continue;
    }
    float x0 = std::min(acc->x, p.x), y0 = std::min(acc->y, p.y);
    float x1 = std::max(acc->x + acc->w, p.x), y1 = std::max(acc->y + acc->h, p.y);
    *acc = {x0, y0, x1 - x0, y1 - y0};
  }
}

// An inactive object removes its whole subtree from the bounds, while a disabled widget removes
// only itself: its siblings and children still count.
void CollectBounds(const Transform& t, const Matrix2D& contentInverse, std::optional<Rect>& acc) {
  const GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  for (auto& c : go.components())
    if (auto* w = dynamic_cast<const UIWidget*>(c.get()); w && w->enabled())
      Union(acc, contentInverse * t.localToWorld(), w->localRect());
  for (Transform* child : t.children()) CollectBounds(*child, contentInverse, acc);
}
}  // namespace

// ---- geometry --------------------------------------------------------------------------

Transform* UIScrollView::content() const {
  // A content object that was destroyed or moved to another parent is passed over, and the search
  // falls back to the children.
  if (GameObject* c = content_.get(); c && c->transform().parent() == &transform()) return &c->transform();
  if (Transform* named = transform().Find("Content")) return named;
  return transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
}

void UIScrollView::SetContent(GameObject& content) { content_ = &content; }

Rect UIScrollView::viewRect() const {
  // Without a clipping panel the virtual screen is mapped back into local space. Opposite corners
  // may swap under a negative scale, hence the minimum and the absolute size.
  if (auto* panel = gameObject().GetComponent<UIPanel>(); panel && panel->clipping) return panel->clipRect();
  Vector2 size = runtime().ui().virtualSize();
  Matrix2D inv = UISystem::LocalToVirtual(transform()).Inverse();
  Vector2 a = inv.Apply(size * -0.5f), b = inv.Apply(size * 0.5f);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// Measured relative to the content itself, so the result does not change as the content scrolls;
// Constrain relies on this to work out positions from it. Empty when there is no content or no
// active, enabled widget in it.
std::optional<Rect> UIScrollView::ContentLocalBounds() const {
  Transform* c = content();
  if (!c) return std::nullopt;
  std::optional<Rect> acc;
  CollectBounds(*c, c->worldToLocal(), acc);
  return acc;
}

std::optional<Rect> UIScrollView::contentBounds() const {
  auto b = ContentLocalBounds();
  if (!b) return b;
  Vector2 p = contentPosition();
  // The local position alone leads from the content's space to the scroll view's because the
  // content is neither rotated nor scaled.
  b->x += p.x;
  b->y += p.y;
  return b;
}

Vector2 UIScrollView::contentPosition() const {
  Transform* c = content();
  return c ? Vector2(c->localPosition()) : Vector2{};
}

void UIScrollView::SetContentPosition(Vector2 p) {
  if (Transform* c = content()) c->SetLocalPosition({p.x, p.y, c->localPosition().z});
}

// The limits are content positions, not edges. With a view from y -300 to 300 and content from
// -1000 to 0 in its own space, lower is 300 (tops meet) and upper is 700 (bottoms meet), so a
// position of 200 becomes 300. Content no larger than the view is pinned to the top or left; the
// size test also keeps clamp from getting a lower limit above its upper one.
Vector2 UIScrollView::Constrain(Vector2 p, const Rect& b, const Rect& v) const {
  if (movesX()) {
    float upper = v.x - b.x;  // content's left end at the view's left edge
    float lower = v.x + v.w - (b.x + b.w);  // content's right end at the view's right edge
    p.x = b.w <= v.w ? upper : std::clamp(p.x, lower, upper);
  }
  if (movesY()) {
    float lower = v.y + v.h - (b.y + b.h);  // content's top at the view's top
    float upper = v.y - b.y;  // content's bottom at the view's bottom
    p.y = b.h <= v.h ? lower : std::clamp(p.y, lower, upper);
  }
  return p;
}

bool UIScrollView::ContentFits() const {
  auto b = ContentLocalBounds();
  if (!b) return true;
  Rect v = viewRect();
  return (!movesX() || b->w <= v.w) && (!movesY() || b->h <= v.h);
}

Vector2 UIScrollView::LocalPointer(Vector2 virtualPoint) const {
  return UISystem::LocalToVirtual(transform()).Inverse().Apply(virtualPoint);
}

// ---- positioning -----------------------------------------------------------------------

void UIScrollView::SetDragAmount(float x, float y) {
  // Uses the same limits as Constrain. An amount of 0 gives the top, which is the lower y limit,
  // but the left end, which is the upper x limit, so the two interpolations run in opposite
  // directions. With y limits of 300 and 700, an amount of 0.25 puts the content at 400.
  auto b = ContentLocalBounds();
  if (!b) return;
  Rect v = viewRect();
  Vector2 p = contentPosition();
  x = Mathf::Clamp01(x);
  y = Mathf::Clamp01(y);
  if (movesX()) {
    float upper = v.x - b->x, lower = v.x + v.w - (b->x + b->w);
    p.x = b->w <= v.w ? upper : Mathf::LerpUnclamped(upper, lower, x);
  }
  if (movesY()) {
    float lower = v.y + v.h - (b->y + b->h), upper = v.y - b->y;
    p.y = b->h <= v.h ? lower : Mathf::LerpUnclamped(lower, upper, y);
  }
  velocity_ = {};
  centering_ = false;
  settling_ = false;
  SetContentPosition(p);
}

void UIScrollView::ResetPosition() { SetDragAmount(0, 0); }

// Shifts the content by the gap between the view's centre and the child's. With the view centred
// on 0, the child at -250 and the content at 300, the target is 550.
void UIScrollView::CenterOn(Transform& child, bool animated, bool keepWithinBounds) {
  Transform* c = content();
  if (!c) return;
  Vector2 childVirtual;
  if (auto* w = child.gameObject().GetComponent<UIWidget>())
    childVirtual = w->worldCenter();
  else
    childVirtual = UISystem::LocalToVirtual(child).Apply({0, 0});
  Vector2 childLocal = LocalPointer(childVirtual);
  Rect v = viewRect();
  Vector2 viewCenter{v.x + v.w * 0.5f, v.y + v.h * 0.5f};
  Vector2 p = contentPosition();
  Vector2 target = p;
  if (movesX()) target.x += viewCenter.x - childLocal.x;
  if (movesY()) target.y += viewCenter.y - childLocal.y;
  if (keepWithinBounds)
    if (auto b = ContentLocalBounds()) target = Constrain(target, *b, v);
  // Must come before the flags below are set, since CancelDrag writes settling_ itself.
  CancelDrag();
  velocity_ = {};
  if (animated) {
    centerTarget_ = target;
    centering_ = true;
    settling_ = true;
  } else {
    centering_ = false;
    settling_ = false;
    SetContentPosition(target);
  }
}

void UIScrollView::RestrictWithinBounds(bool instant) {
  auto b = ContentLocalBounds();
  if (!b) return;
  Vector2 p = contentPosition();
  Vector2 target = Constrain(p, *b, viewRect());
  // Content already inside keeps its speed and any centring, so calling this on a list at rest or
  // in mid-coast has no effect.
  if (target == p) return;
  centering_ = false;
  if (instant) {
    velocity_ = {};
    SetContentPosition(target);
  } else {
    settling_ = true;
  }
}

// Applies no bounds, so the content may end up past an end until something restricts it.
void UIScrollView::MoveContent(Vector2 delta) {
  if (!movesX()) delta.x = 0;
  if (!movesY()) delta.y = 0;
  SetContentPosition(contentPosition() + delta);
}

// ---- dragging --------------------------------------------------------------------------

void UIScrollView::PointerDown(const UIPointerEventData&) {
  // A finger on a coasting list stops it where it is.
  velocity_ = {};
  centering_ = false;
  settling_ = false;
}

// Only travel along the allowed axis counts: a horizontal view sees (3, 40) as 3, which leaves
// vertical swipes to the pressed item. A view that is being dragged already refuses a second
// pointer here.
bool UIScrollView::WantsDrag(Vector2 d) const {
  if (dragging_ || !content()) return false;
  if (disableDragIfFits && ContentFits()) return false;
  float along = movement == Movement::Horizontal ? std::fabs(d.x)
                : movement == Movement::Vertical ? std::fabs(d.y)
                                                 : d.magnitude();
  return along >= runtime().ui().dragThreshold;
}

void UIScrollView::BeginDrag(const UIPointerEventData& e) {
  // State is complete before onDragStarted runs, so a listener may query the view or cancel the
  // drag.
  dragging_ = true;
  dragPointer_ = e.pointerId;
  // The drag starts from where the pointer is now, so the content does not jump by the
  // threshold it took to recognise the drag.
  dragStartPointer_ = LocalPointer(e.virtualPosition);
  dragStartContent_ = contentPosition();
  frameMove_ = {};
  velocity_ = {};
  centering_ = false;
  settling_ = false;
  onDragStarted.Invoke();
}

void UIScrollView::PointerDrag(const UIPointerEventData& e) {
  if (!dragging_ || e.pointerId != dragPointer_) return;
  Vector2 delta = LocalPointer(e.virtualPosition) - dragStartPointer_;
  if (!movesX()) delta.x = 0;
  if (!movesY()) delta.y = 0;
  // Computed from the start of the drag instead of step by step, so the halving past an end does
  // not build up. With a limit of 300, a finger asking for 200 gets 250, and moving back to 300
  // returns the content exactly to the end.
  Vector2 p = dragStartContent_ + delta;
  if (restrictWithinPanel)
    if (auto b = ContentLocalBounds()) {
      // Past the ends the content follows the finger at half speed.
      Vector2 inside = Constrain(p, *b, viewRect());
      p = inside + (p - inside) * 0.5f;
    }
  Vector2 before = contentPosition();
  SetContentPosition(p);
  // Adds the movement really made, since several moves may arrive between two Updates.
  frameMove_ += p - before;
}

void UIScrollView::PointerUp(const UIPointerEventData& e) {
  if (!dragging_ || e.pointerId != dragPointer_) {
    // PointerDown may have frozen the content past an end. A press that never became a drag has to
    // restart the spring, or the content would stay there.
    if (restrictWithinPanel) RestrictWithinBounds(false);
    return;
  }
  dragging_ = false;
  dragPointer_ = -1;
  // velocity_ is kept from the last dragging Update and becomes the coast.
  settling_ = true;
  onDragFinished.Invoke();
}

// Unlike PointerUp this drops the speed and does not invoke onDragFinished; only the pull back
// inside the bounds remains.
void UIScrollView::CancelDrag() {
  if (!dragging_) return;
  dragging_ = false;
  dragPointer_ = -1;
  velocity_ = {};
  settling_ = restrictWithinPanel;
}

void UIScrollView::OnDisable() {
  CancelDrag();
  velocity_ = {};
  centering_ = false;
  settling_ = false;
  // Restricted at once, as the spring needs further Updates to finish.
  if (restrictWithinPanel && content()) RestrictWithinBounds(true);
}

void UIScrollView::Update() {
  const float dt = runtime().time().unscaledDeltaTime();
  // Also guards the division below; movement gathered so far waits in frameMove_ for the next
  // Update.
  if (dt <= 0) return;
  if (dragging_) {
    // Smoothed speed of the finger, for the coast after release.
    Vector2 instant = frameMove_ / dt;
    // Moving 10 units in 0.02 s is 500 per second, so from rest the speed reads 250, then 375
    // after a second such frame. A finger held still halves it each Update, so a pause before
    // release leaves little coast.
    velocity_ = velocity_ * 0.5f + instant * 0.5f;
    frameMove_ = {};
    return;
  }
  if (!settling_) return;

  Vector2 p = contentPosition();
  // The share of the remaining distance covered this frame. The exponential makes it independent
  // of frame rate: strength 12 covers about 18% in 1/60 s, and two half steps cover the same as
  // one whole step.
  const float spring = 1 - std::exp(-springStrength * dt);
  if (centering_) {
    p = p + (centerTarget_ - p) * spring;
    if ((centerTarget_ - p).magnitude() <= kSnapDistance) {
      p = centerTarget_;
      centering_ = false;
      settling_ = false;
    }
    SetContentPosition(p);
    return;
  }

  bool coasting = velocity_.magnitude() > kRestSpeed;
  if (coasting) {
    p += velocity_ * dt;
    velocity_ *= std::exp(-momentumDamping * dt);
  } else {
    velocity_ = {};
  }
  bool outside = false;
  if (restrictWithinPanel)
    if (auto b = ContentLocalBounds()) {
      Vector2 target = Constrain(p, *b, viewRect());
      if (target != p) {
        outside = true;
        // Past an end: the coast dies quickly and the spring pulls the content back.
        if (target.x != p.x) velocity_.x *= std::exp(-kOverscrollDamping * dt);
        if (target.y != p.y) velocity_.y *= std::exp(-kOverscrollDamping * dt);
        p = p + (target - p) * spring;
        if ((target - p).magnitude() <= kSnapDistance) {
          p = target;
          outside = false;
        }
      }
    }
  SetContentPosition(p);
  // Both conditions are needed: slow content past an end still has to spring back, and content
  // just snapped to an end may still carry speed.
  if (!outside && velocity_.magnitude() <= kRestSpeed) {
    velocity_ = {};
    settling_ = false;
  }
}

}  // namespace engine
