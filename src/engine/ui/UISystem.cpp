/*
 * Walks the active roots to draw widgets and to find the touch area under a pointer, and routes
 * pointer events and the back key. Collect fills drawItems_, touchItems_ and clips_ through Walk,
 * and DrawUI and HitTest rank those items with the same KeyLess, so the topmost area is chosen by
 * the rules that order the drawing. Each pressed pointer has a Capture saying whether the world,
 * an area or a scroll view gets its later events. Handlers may change captures_ at any call, so
 * the routing code copies or erases a capture before calling out.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UIBackHandler.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPointerHandler.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITouchArea.h"
#include "engine/ui/UIWidget.h"

namespace engine {

namespace {

// The upright box around the four mapped corners. For a rotated rectangle it is larger than the
// shape itself, so clipping to it is generous at the corners.
Rect BoundsOf(const Matrix2D& m, const Rect& r) {
  Vector2 pts[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                    m.Apply({r.x + r.w, r.y + r.h})};
  float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
  for (auto& p : pts) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Disjoint rectangles give size 0 instead of a negative one, so a nested panel scrolled fully
  // out of its parent still has a valid clip.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Touching edges count as overlap, so this errs towards drawing a widget that only borders the
// clip.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// The walk index settles equal keys, which makes the order total: std::sort, which does not keep
// equal elements in place, still gives the same result every frame.
bool KeyLess(const DrawKey& a, std::uint32_t ia, const DrawKey& b, std::uint32_t ib) {
  if (a.pass != b.pass) return a.pass < b.pass;
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  return ia < ib;
}

// Calls `fn` on every pointer handler of the area's object. Index loop: a handler may add
// components to the object while it runs.
template <class Fn>
void ForEachHandler(UITouchArea& area, bool activeOnly, Fn&& fn) {
  GameObject& go = area.gameObject();
  for (std::size_t i = 0; i < go.components().size(); ++i) {
    Component* c = go.components()[i].get();
    auto* h = dynamic_cast<UIPointerHandler*>(c);
    // Cancels are sent with activeOnly off, so a handler disabled since its press still learns
    // that the press is over.
    if (!h || (activeOnly && !c->isActiveAndEnabled())) continue;
    fn(*h);
  }
}

}  // namespace

UISystem::UISystem(Runtime& rt) : rt_(rt) {
  drawItems_.reserve(256);
  touchItems_.reserve(64);
  clips_.reserve(16);
  pixelClips_.reserve(16);
  captures_.reserve(10);
  // The UI draws after the world renderers, through the graphics' hook.
  drawHook_ = rt_.graphics().AddDrawHook([this](DrawList& list, const RenderContext& ctx) { DrawUI(list, ctx); });
}

UISystem::~UISystem() {
  if (drawHook_) rt_.graphics().RemoveDrawHook(drawHook_);
}

// ---- virtual screen ---------------------------------------------------------------------

Vector2 UISystem::virtualSize() const {
  // The height is held at 1 or more to keep the division valid. A 1280 x 720 screen gives 1080 *
  // 1280 / 720 = 1920 wide.
  float h = static_cast<float>(std::max(1, rt_.screenHeight()));
  return {UIRoot::kVirtualHeight * static_cast<float>(rt_.screenWidth()) / h, UIRoot::kVirtualHeight};
}

// Both spaces have y up, so moving the origin to the centre and scaling is enough. At 1280 x 720
// the scale is 1.5 and the upper right corner (1280, 720) becomes (960, 540).
Vector2 UISystem::ScreenToVirtual(Vector2 px) const {
  float w = static_cast<float>(rt_.screenWidth()), h = static_cast<float>(std::max(1, rt_.screenHeight()));
  float s = UIRoot::kVirtualHeight / h;
  return {(px.x - w * 0.5f) * s, (px.y - h * 0.5f) * s};
}

Vector2 UISystem::VirtualToScreen(Vector2 v) const {
  float w = static_cast<float>(rt_.screenWidth()), h = static_cast<float>(std::max(1, rt_.screenHeight()));
  float s = h / UIRoot::kVirtualHeight;
  return {v.x * s + w * 0.5f, v.y * s + h * 0.5f};
}

// Target pixels have y down, hence the negative y scale: with a height of 720, virtual y 540 maps
// to pixel row 0 and -540 to row 720. Width plays no part in the scale.
Matrix2D UISystem::UIToPixels(Vector2 targetSize) {
  float s = targetSize.y / UIRoot::kVirtualHeight;
  return {s, 0, 0, -s, targetSize.x * 0.5f, targetSize.y * 0.5f};
}

RenderContext UISystem::MakeRenderContext(Vector2 targetSize) {
  RenderContext ctx;
  ctx.uiToPixels = UIToPixels(targetSize);
  ctx.pixelsPerUIUnit = targetSize.y / UIRoot::kVirtualHeight;
  ctx.targetSize = targetSize;
  ctx.sprites = &rt_.sprites();
  ctx.fonts = &fonts();
  return ctx;
}

// Stops at the nearest root above the transform, or at the transform itself, where the result is
// the identity. With no root above, the world matrix is returned, as if the root sat at the world
// origin.
Matrix2D UISystem::LocalToVirtual(const Transform& t) {
  for (const Transform* p = &t; p; p = p->parent())
    if (p->gameObject().GetComponent<UIRoot>()) {
      if (p == &t) return {};
      return p->worldToLocal() * t.localToWorld();
    }
  return t.localToWorld();
}

// ---- resources -------------------------------------------------------------------------

Fonts& UISystem::fonts() { return fontsOverride_ ? *fontsOverride_ : rt_.graphics().fonts(); }

// An installed lookup replaces the libraries entirely: when it finds nothing, they are not asked.
// Otherwise the context's library goes before the runtime's.
const Sprite* UISystem::FindSprite(std::string_view name, const RenderContext* ctx) {
  if (name.empty()) return nullptr;
  if (spriteLookup_) return spriteLookup_(name);
  if (ctx && ctx->sprites) return ctx->sprites->Find(name);
  return rt_.sprites().Find(name);
}

// ---- roots -----------------------------------------------------------------------------

UIRoot* UISystem::firstRoot() const {
  for (auto& r : roots_)
    if (UIRoot* root = r.get(); root && root->isActiveAndEnabled()) return root;
  return nullptr;
}

void UISystem::AddRoot(UIRoot& root) {
  // A root listed twice would be walked, and its widgets drawn, twice.
  for (auto& r : roots_)
    if (r.get() == &root) return;
  roots_.emplace_back(&root);
}

void UISystem::RemoveRoot(UIRoot& root) {
  // Clears out entries of destroyed roots along the way.
  roots_.erase(
      std::remove_if(roots_.begin(), roots_.end(), [&](const Ref<UIRoot>& r) { return !r || r.get() == &root; }),
      roots_.end());
}

// ---- walking ---------------------------------------------------------------------------

void UISystem::Collect(bool draws, bool touches) {
  drawItems_.clear();
  touchItems_.clear();
  clips_.clear();
  walkIndex_ = 0;
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    UIRoot* root = roots_[i].get();
    if (!root || !root->isActiveAndEnabled()) continue;
    Transform& t = root->transform();
    Walk(t, t.worldToLocal(), WalkState{}, draws, touches);
  }
}

// The state is passed by value: what an object adds reaches its descendants but not its siblings.
// Panels are read first, so a panel also governs the widgets and areas on its own object.
void UISystem::Walk(Transform& t, const Matrix2D& rootInverse, WalkState s, bool draws, bool touches) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  const Matrix2D m = rootInverse * t.localToWorld();
  const auto& comps = go.components();

  for (auto& c : comps) {
    auto* panel = dynamic_cast<UIPanel*>(c.get());
    if (!panel || !panel->enabled()) continue;
    // Alpha multiplies down the tree, while depth is replaced by the nearest panel's: a panel of
    // depth 1 below one of depth 5 sorts at 1. Overlay is only ever switched on, so everything
    // below an overlay panel stays in that pass.
    s.alpha *= panel->alpha();
    s.layer = panel->depth;
    if (panel->overlay) s.pass = 2;
    if (panel->clipping) {
      Rect r = BoundsOf(m, panel->clipRect());
      if (s.clip >= 0) r = Intersect(r, clips_[static_cast<std::size_t>(s.clip)]);
      clips_.push_back(r);
      // An index is kept instead of a pointer because clips_ may move its storage as the walk goes
      // on.
      s.clip = static_cast<int>(clips_.size()) - 1;
    }
  }

  UIWidget* firstWidget = nullptr;
  for (auto& c : comps) {
    auto* w = dynamic_cast<UIWidget*>(c.get());
    if (!w) continue;
    if (!firstWidget) firstWidget = w;
    float a = s.alpha * w->alpha();
    if (draws && w->enabled() && a > 0) {
      bool visible = true;
      if (s.clip >= 0) visible = Overlaps(BoundsOf(m, w->localRect()), clips_[static_cast<std::size_t>(s.clip)]);
      if (visible) {
        DrawKey key;
        key.pass = s.pass;
        key.layer = s.layer;
        key.order = w->depth;
        drawItems_.push_back({w, m, a, key, walkIndex_, s.clip});
      }
    }
    // Counted for skipped widgets too; only the relative order of the numbers matters.
    ++walkIndex_;
    // This applies to a disabled widget as well: it is not drawn, yet its alpha still fades the
    // children.
    s.alpha = a;  // children fade with every widget above them
  }

  if (touches) {
    for (auto& c : comps) {
      auto* area = dynamic_cast<UITouchArea*>(c.get());
      if (!area || !area->enabled()) continue;
      DrawKey key;
      key.pass = s.pass;
      key.layer = s.layer;
      // An area takes the depth of the first widget on its object, so a button is hit at the depth
      // where it shows; its own depth counts only without a widget. Alpha is not considered, so a
      // fully faded area is still collected.
      key.order = firstWidget ? firstWidget->depth : area->depth;
      touchItems_.push_back({area, m, key, walkIndex_++, s.clip});
    }
  }

  const auto& children = t.children();
  // Children come after their parent and later siblings after earlier ones, so at equal keys they
  // draw on top and win the touch. Item buttons thereby go before the area on the scroll view's
  // own object.
  for (std::size_t i = 0; i < children.size(); ++i) Walk(*children[i], rootInverse, s, draws, touches);
}

std::vector<UIWidget*> UISystem::DrawOrder() {
  Collect(true, false);
  std::sort(drawItems_.begin(), drawItems_.end(),
            [](const DrawItem& a, const DrawItem& b) { return KeyLess(a.key, a.index, b.key, b.index); });
  std::vector<UIWidget*> out;
  out.reserve(drawItems_.size());
  for (auto& d : drawItems_) out.push_back(d.widget);
  drawItems_.clear();
  return out;
}

void UISystem::DrawUI(DrawList& list, const RenderContext& ctx) {
  Collect(true, false);
  std::sort(drawItems_.begin(), drawItems_.end(),
            [](const DrawItem& a, const DrawItem& b) { return KeyLess(a.key, a.index, b.key, b.index); });
  pixelClips_.clear();
  // Converted once before the loop, so the pointers handed out in state.clip stay valid while the
  // widgets draw.
  for (const Rect& c : clips_) pixelClips_.push_back(BoundsOf(ctx.uiToPixels, c));

  UIDrawState state;
  // Laid out and drawn with the same fonts, or every label would lay out again each frame.
  state.fonts = &fonts();
  for (const DrawItem& d : drawItems_) {
    state.key = d.key;
    state.toPixels = ctx.uiToPixels * d.toVirtual;
    state.alpha = d.alpha;
    state.clip = d.clip >= 0 ? &pixelClips_[static_cast<std::size_t>(d.clip)] : nullptr;
    // A widget's Draw must not call DrawOrder or HitTest: both run Collect, which clears the list
    // this loop is reading.
    d.widget->Draw(list, ctx, state);
  }
  drawItems_.clear();
}

// ---- hit testing -----------------------------------------------------------------------

UITouchArea* UISystem::HitTest(Vector2 p) {
  Collect(false, true);
  const TouchItem* best = nullptr;
  for (const TouchItem& t : touchItems_) {
    if (t.clip >= 0 && !clips_[static_cast<std::size_t>(t.clip)].Contains(p)) continue;
    if (!t.area->ContainsVirtualPoint(p, t.toVirtual)) continue;
    // Keeps the item that sorts last, that is, the one on top.
    if (!best || KeyLess(best->key, best->index, t.key, t.index)) best = &t;
  }
  // Read before the clear, as best points into touchItems_.
  UITouchArea* area = best ? best->area : nullptr;
  touchItems_.clear();
  return area;
}

UITouchArea* UISystem::TouchAreaAt(Vector2 virtualPoint) { return HitTest(virtualPoint); }

// Tests one area on its own: another area lying on top does not change the answer, unlike in
// HitTest.
bool UISystem::IsOverArea(UITouchArea& area, Vector2 p) const {
  if (!area.isActiveAndEnabled()) return false;
  // Inside every clipping panel above it as well: a button scrolled out of view is not "over".
  for (const Transform* t = &area.transform(); t; t = t->parent()) {
    if (auto* panel = t->gameObject().GetComponent<UIPanel>(); panel && panel->enabled() && panel->clipping) {
      Rect r = BoundsOf(LocalToVirtual(*t), panel->clipRect());
      if (!r.Contains(p)) return false;
    }
    if (t->gameObject().GetComponent<UIRoot>()) break;
  }
  return area.Contains(p);
}

// ---- pointer routing -------------------------------------------------------------------

UISystem::Capture* UISystem::FindCapture(int pointerId) {
  for (auto& c : captures_)
    if (c.pointerId == pointerId) return &c;
  return nullptr;
}

void UISystem::EraseCapture(int pointerId) {
  captures_.erase(
      std::remove_if(captures_.begin(), captures_.end(), [&](const Capture& c) { return c.pointerId == pointerId; }),
      captures_.end());
}

bool UISystem::IsPointerDown(int pointerId) const {
  for (auto& c : captures_)
    if (c.pointerId == pointerId) return true;
  return false;
}

UIPointerEventData UISystem::MakeData(const Capture& c, const PointerEvent& e, UITouchArea* area) const {
  UIPointerEventData d;
  d.pointerId = e.pointerId;
  d.screenPosition = e.position;
  d.pressScreenPosition = c.pressScreen;
  d.virtualPosition = ScreenToVirtual(e.position);
  d.pressVirtualPosition = c.pressVirtual;
  d.area = area;
  return d;
}

void UISystem::ProcessInput() {
  const auto& events = rt_.input().pointerEvents();
  for (std::size_t i = 0; i < events.size(); ++i) {
    // Copied, so the event stays intact whatever the handlers do.
    const PointerEvent e = events[i];
    switch (e.phase) {
      case PointerPhase::Down: HandleDown(e); break;
      case PointerPhase::Move: HandleMove(e); break;
      case PointerPhase::Up: HandleUp(e); break;
      case PointerPhase::Cancel: HandleCancel(e); break;
    }
  }
  Input& input = rt_.input();
  // Comes after the pointers, so Back acts on the screens as this frame's touches left them. Both
  // keys in one frame still make one step back.
  if (input.GetKeyDown(Key::Escape) || input.GetKeyDown(Key::Back)) Back();
}

// ---- back key --------------------------------------------------------------------------

std::uint64_t UISystem::OpenBackEntry(UIBackHandler& entry) {
  // Removing the entry first keeps it listed once. Each opening gets a higher number than all
  // before it, and BackTop prefers the higher openedAt() within a layer.
  CloseBackEntry(entry);
  backStack_.emplace_back(&entry);
  return ++backOpenings_;
}

void UISystem::CloseBackEntry(UIBackHandler& entry) {
  backStack_.erase(std::remove_if(backStack_.begin(), backStack_.end(),
                                  [&](const Ref<UIBackHandler>& r) { return !r || r.get() == &entry; }),
                   backStack_.end());
}

UIBackHandler* UISystem::BackTop() const {
  UIBackHandler* top = nullptr;
  for (const auto& r : backStack_) {
    UIBackHandler* h = r.get();
    if (!h || !h->isActiveAndEnabled()) continue;
    // Layer decides before age: an entry on layer 1 opened as number 7 beats one on layer 0 opened
    // as number 9.
    if (!top || h->layer > top->layer || (h->layer == top->layer && h->openedAt() > top->openedAt())) top = h;
  }
  return top;
}

bool UISystem::Back() {
  UIBackHandler* top = BackTop();
  if (!top) return false;
  // A copy: the action usually hides (or destroys) the very object that holds it.
  std::function<void()> action = top->onBack;
  if (action) action();
  // An active entry without an action still uses up the key, so nothing beneath it reacts.
  return true;
}

void UISystem::HandleDown(const PointerEvent& e) {
  // A second Down for a pointer that is still down means its Up was lost: end it first.
  if (Capture* old = FindCapture(e.pointerId)) {
    PointerEvent up = e;
    up.phase = PointerPhase::Up;
    if (old->world) {
      // Erased before the call, so a listener already sees the pointer as released.
      EraseCapture(e.pointerId);
      onWorldPointer.Invoke(up);
    } else {
      Capture copy = *old;
      EraseCapture(e.pointerId);
      if (UIScrollView* sv = copy.scroll.get()) sv->CancelDrag();
      if (UITouchArea* a = copy.area.get()) {
        UIPointerEventData d = MakeData(copy, up, a);
        ForEachHandler(*a, false, [&](UIPointerHandler& h) { h.OnPointerCancel(d); });
      }
    }
  }

  Capture c;
  c.pointerId = e.pointerId;
  c.pressScreen = e.position;
  c.pressVirtual = ScreenToVirtual(e.position);
  // Runs after the old press was ended, so it sees changes its handlers made to the UI.
  UITouchArea* area = HitTest(c.pressVirtual);
  if (!area) {
    c.world = true;
    captures_.push_back(c);
    onWorldPointer.Invoke(e);
    return;
  }
  c.area = area;
  // A disabled scroll view is left out of the capture, and the press then behaves like one on a
  // plain button.
  if (auto* sv = area->gameObject().GetComponentInParent<UIScrollView>(); sv && sv->isActiveAndEnabled()) c.scroll = sv;
  UIPointerEventData d = MakeData(c, e, area);
  if (UIScrollView* sv = c.scroll.get()) {
    // A finger that lands on a moving list stops it and holds it; it does not press the item
    // that happened to slide under it (no accidental purchase from a flung shop list).
    bool wasMoving = sv->isMoving();
    sv->PointerDown(d);
    if (wasMoving) {
      // Starting out as scrolling means the area's handlers get no Down, and later no Drag, Up or
      // Cancel for this press either.
      c.scrolling = true;
      captures_.push_back(c);
      sv->BeginDrag(d);
      return;
    }
  }
  // Stored before the handlers run, so one that hides its own area lets CancelPointers find and
  // end this press.
  captures_.push_back(c);
  ForEachHandler(*area, true, [&](UIPointerHandler& h) { h.OnPointerDown(d); });
}

void UISystem::HandleMove(const PointerEvent& e) {
  Capture* found = FindCapture(e.pointerId);
  if (!found) return;  // hovering
  if (found->world) {
    onWorldPointer.Invoke(e);
    return;
  }
  // From here on the copy is used; found may dangle once a handler has run.
  Capture c = *found;  // handlers may change the capture list
  UITouchArea* area = c.area.get();
  UIScrollView* sv = c.scroll.get();
  UIPointerEventData d = MakeData(c, e, area);
  // The displacement is measured from the press, so a slow movement adds up to a drag as well.
  if (sv && !c.scrolling && sv->isActiveAndEnabled() && sv->WantsDrag(d.virtualPosition - d.pressVirtualPosition)) {
    // Must be stored before BeginDrag, whose listeners may change captures_. CancelPointers also
    // reads this flag to leave the drag alone if the item is hidden.
    found->scrolling = true;
    c.scrolling = true;
    sv->BeginDrag(d);
    if (area) ForEachHandler(*area, false, [&](UIPointerHandler& h) { h.OnPointerCancel(d); });
  }
  // Once scrolling, the item gets nothing more, even if the scroll view has been destroyed
  // meanwhile.
  if (c.scrolling) {
    if (sv) sv->PointerDrag(d);
    return;
  }
  if (area && area->gameObject().activeInHierarchy())
    ForEachHandler(*area, true, [&](UIPointerHandler& h) { h.OnPointerDrag(d); });
}

void UISystem::HandleUp(const PointerEvent& e) {
  Capture* found = FindCapture(e.pointerId);
  if (!found) return;
  Capture c = *found;
  // Erased before the handlers run: if OnPointerUp hides its area, CancelPointers finds no
  // capture, and no Cancel follows the Up.
  EraseCapture(e.pointerId);
  if (c.world) {
    onWorldPointer.Invoke(e);
    return;
  }
  UITouchArea* area = c.area.get();
  UIScrollView* sv = c.scroll.get();
  UIPointerEventData d = MakeData(c, e, area);
  if (!c.scrolling && area && area->gameObject().activeInHierarchy()) {
    bool over = IsOverArea(*area, d.virtualPosition);
    ForEachHandler(*area, true, [&](UIPointerHandler& h) { h.OnPointerUp(d, over); });
  }
  // Told even when no drag took place, since a press may have stopped the content past an end and
  // PointerUp restarts the spring.
  if (sv) sv->PointerUp(d);
}

void UISystem::HandleCancel(const PointerEvent& e) {
  Capture* found = FindCapture(e.pointerId);
  if (!found) return;
  Capture c = *found;
  EraseCapture(e.pointerId);
  if (c.world) {
    // World listeners get the event with its Cancel phase, whereas CancelAllPointers and a
    // repeated Down send them an Up.
    onWorldPointer.Invoke(e);
    return;
  }
  if (UIScrollView* sv = c.scroll.get()) sv->CancelDrag();
  if (UITouchArea* a = c.area.get()) {
    UIPointerEventData d = MakeData(c, e, a);
    ForEachHandler(*a, false, [&](UIPointerHandler& h) { h.OnPointerCancel(d); });
  }
}

// Ends the presses held by one area; with notify off, its handlers are not told.
void UISystem::CancelPointers(UITouchArea& area, bool notify) {
  for (std::size_t i = 0; i < captures_.size();) {
    if (captures_[i].area.get() != &area) {
      ++i;
      continue;
    }
    if (captures_[i].scrolling) {
      // The scroll view owns this pointer now; an item hidden under the finger ends nothing.
      captures_[i].area.Reset();
      ++i;
      continue;
    }
    Capture c = captures_[i];
    captures_.erase(captures_.begin() + static_cast<std::ptrdiff_t>(i));
    if (UIScrollView* sv = c.scroll.get()) sv->CancelDrag();
    if (notify) {
      // No event caused this, so one is made up from the last known pointer position.
      PointerEvent e{c.pointerId, PointerPhase::Up, rt_.input().lastPointerPosition()};
      UIPointerEventData d = MakeData(c, e, &area);
      ForEachHandler(area, false, [&](UIPointerHandler& h) { h.OnPointerCancel(d); });
    }
    // Every restart follows a removal, so the loop ends as long as handlers do not keep adding
    // presses.
    i = 0;  // a cancel handler may have changed the list
  }
}

void UISystem::CancelAllPointers() {
  // Takes one capture off the end each time and rereads the list, so handlers may remove others
  // meanwhile.
  while (!captures_.empty()) {
    Capture c = captures_.back();
    captures_.pop_back();
    PointerEvent e{c.pointerId, PointerPhase::Up, rt_.input().lastPointerPosition()};
    if (c.world) {
      onWorldPointer.Invoke(e);
      continue;
    }
    if (UIScrollView* sv = c.scroll.get()) sv->CancelDrag();
    if (UITouchArea* a = c.area.get()) {
      UIPointerEventData d = MakeData(c, e, a);
      ForEachHandler(*a, false, [&](UIPointerHandler& h) { h.OnPointerCancel(d); });
    }
  }
}

// ---- script runner ---------------------------------------------------------------------

std::optional<Vector2> UISystem::VirtualCenterOf(GameObject& go) const {
  // A widget's centre goes before an area's. An area with no size of its own gives no point, and
  // the result is then empty.
  if (auto* w = go.GetComponent<UIWidget>()) return w->worldCenter();
  if (auto* a = go.GetComponent<UITouchArea>(); a && (a->size.x > 0 || a->size.y > 0))
    return LocalToVirtual(go.transform()).Apply(a->center);
  return std::nullopt;
}

std::optional<std::pair<std::string, std::string>> UISystem::LabelTextOf(GameObject& go) const {
  UILabel* label = go.GetComponent<UILabel>();
  // The object's own label is preferred to one further down. The pair holds the text as set, then
  // its plain form.
  if (!label) label = go.GetComponentInChildren<UILabel>();
  if (!label) return std::nullopt;
  return std::make_pair(label->text(), label->plainText());
}

}  // namespace engine
