/*
 * Turns the pointer events of a UI drag surface into the start, move, end and cancel events of a
 * single drag. Awake subscribes the four handlers and OnDestroy removes them. The handlers share
 * `dragging` and `dragPointer`: a press claims both, and the other handlers ignore any pointer
 * that does not match.
 */
#include "duel/DragScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

DragScreen* DragScreen::Create(engine::GameObject& uiParent, std::string name, engine::UIDragSurface::Coverage coverage,
                               int depth) {
  engine::Runtime& rt = uiParent.runtime();
  rt.BeginBatch();  // the surface is set before the DragScreen wakes
  engine::UIDragSurface* s = engine::UIFactory::DragSurface(uiParent, std::move(name), coverage, depth);
  auto* drag = s->gameObject().AddComponent<DragScreen>();
  drag->surface = s;
  rt.EndBatch();
  return drag;
}

void DragScreen::Awake() {
  // A surface set beforehand, as Create does, wins over the one found on this object.
  if (!surface) surface = gameObject().GetComponent<engine::UIDragSurface>();
  engine::UIDragSurface* s = surface.get();
  if (!s) {
    engine::Log::Error("DragScreen '{}': no UIDragSurface; it hears nothing", gameObject().name);
    return;
  }
  pressId_ = s->onPress.Subscribe(this, [this](int id, Vector2 p) { PointerPressed(id, p); });
  dragId_ = s->onDrag.Subscribe(this, [this](int id, Vector2 p) { PointerDragged(id, p); });
  releaseId_ = s->onRelease.Subscribe(this, [this](int id, Vector2) { PointerReleased(id); });
  cancelId_ = s->onCancel.Subscribe(this, [this](int id, Vector2) { PointerCancelled(id); });
}

void DragScreen::OnDestroy() {
  // The surface may already be gone at this point, and then there is nothing left to unsubscribe
  // from.
  if (engine::UIDragSurface* s = surface.get()) {
    s->onPress.Unsubscribe(pressId_);
    s->onDrag.Unsubscribe(dragId_);
    s->onRelease.Unsubscribe(releaseId_);
    s->onCancel.Unsubscribe(cancelId_);
  }
}

void DragScreen::PointerPressed(int pointerId, Vector2 p) {
  if (dragging) return;
  // The drag state is stored before the event goes out, so listeners that read this object see the
  // new drag.
  dragging = true;
  dragPointer = pointerId;
  startDrag = {p.x, p.y, 0};
  onDragStart.Invoke(startDrag);
}

void DragScreen::PointerDragged(int pointerId, Vector2 p) {
  if (!dragging || pointerId != dragPointer) return;
  endDrag = {p.x, p.y, 0};
  onDragging.Invoke(endDrag);
}

void DragScreen::PointerReleased(int pointerId) {
  if (!dragging || pointerId != dragPointer) return;
  // The drag is closed before the event is sent, so a listener already sees no drag in progress,
  // and a second release of the same pointer does nothing.
  dragging = false;
  dragPointer = -1;
  onDragEnd.Invoke();
}

void DragScreen::PointerCancelled(int pointerId) {
  if (!dragging || pointerId != dragPointer) return;
  dragging = false;
  dragPointer = -1;
  onDragCancel.Invoke();
}

engine::Rect DragScreen::ScreenArea() const {
  engine::Runtime& rt = runtime();
  const float w = static_cast<float>(rt.screenWidth()), h = static_cast<float>(rt.screenHeight());
  const engine::UIDragSurface* s = surface.get();
  const auto coverage = s ? s->coverage : engine::UIDragSurface::Coverage::FullScreen;
  switch (coverage) {
    case engine::UIDragSurface::Coverage::FullScreen: return {0, 0, w, h};
    case engine::UIDragSurface::Coverage::LeftHalf: return {0, 0, w * 0.5f, h};
    case engine::UIDragSurface::Coverage::RightHalf: return {w * 0.5f, 0, w * 0.5f, h};
    case engine::UIDragSurface::Coverage::Widget: break;
  }
  // The bounds start inside out, so the first corner can pull in all four. Corners at x 100 to 300
  // and y 50 to 150 give {100, 50, 200, 100}. Only the Widget case gets here, and a missing
  // surface counts as FullScreen, so `s` is not null below.
  float x0 = w, y0 = h, x1 = 0, y1 = 0;
  for (Vector2 c : s->worldCorners()) {
    const Vector2 px = rt.ui().VirtualToScreen(c);
    x0 = std::min(x0, px.x);
    y0 = std::min(y0, px.y);
    x1 = std::max(x1, px.x);
    y1 = std::max(y1, px.y);
  }
  // Clamping to 0 keeps the size from going negative when the widget lies wholly off the screen.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace game
