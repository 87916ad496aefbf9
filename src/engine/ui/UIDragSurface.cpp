/*
 * Turns pointer events over a chosen screen region into press, drag, release and cancel events,
 * tracking several pointers at once by id. A press records the pointer and its position, drags
 * update that record, and a release or cancel removes it before listeners run. Drags, releases and
 * cancels for an id with no record are ignored.
 */
#include "engine/ui/UIDragSurface.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UITouchArea.h"

namespace engine {

void UIDragSurface::Awake() {
  if (!gameObject().GetComponent<UITouchArea>()) gameObject().AddComponent<UITouchArea>();
}

UIDragSurface::Held* UIDragSurface::FindHeld(int pointerId) {
  for (auto& h : pointers_)
    if (h.id == pointerId) return &h;
  return nullptr;
}

bool UIDragSurface::IsPressed(int pointerId) const {
  for (auto& h : pointers_)
    if (h.id == pointerId) return true;
  return false;
}

bool UIDragSurface::ContainsVirtualPoint(Vector2 virtualPoint, const Matrix2D& localToVirtual) const {
  // The halves split at the screen's centre line, whatever the aspect.
  switch (coverage) {
    case Coverage::FullScreen: return true;
    case Coverage::LeftHalf: return virtualPoint.x < 0;
    // Zero belongs to the right half, so the two halves never share a point.
    case Coverage::RightHalf: return virtualPoint.x >= 0;
    case Coverage::Widget: return UIWidget::ContainsVirtualPoint(virtualPoint, localToVirtual);
  }
  return false;
}

void UIDragSurface::Forget(int pointerId) {
  pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(), [&](const Held& h) { return h.id == pointerId; }),
                  pointers_.end());
}

void UIDragSurface::OnPointerDown(const UIPointerEventData& e) {
  // A repeated press of a held id refreshes its record, keeping one per pointer, yet still raises
  // onPress.
  if (Held* h = FindHeld(e.pointerId))
    h->last = e.screenPosition;
  else
    pointers_.push_back({e.pointerId, e.screenPosition});
  onPress.Invoke(e.pointerId, e.screenPosition);
}

void UIDragSurface::OnPointerDrag(const UIPointerEventData& e) {
  Held* h = FindHeld(e.pointerId);
  if (!h) return;
  h->last = e.screenPosition;
  onDrag.Invoke(e.pointerId, e.screenPosition);
}

void UIDragSurface::OnPointerUp(const UIPointerEventData& e, bool) {
  if (!IsPressed(e.pointerId)) return;
  // Removed first, so a listener calling IsPressed for this id gets false.
  Forget(e.pointerId);
  onRelease.Invoke(e.pointerId, e.screenPosition);
}

void UIDragSurface::OnPointerCancel(const UIPointerEventData& e) {
  Held* h = FindHeld(e.pointerId);
  if (!h) return;
  // Copied because h points into the vector that Forget erases from.
  Vector2 last = h->last;  // the cancel carries no position of its own
  Forget(e.pointerId);
  onCancel.Invoke(e.pointerId, last);
}

}  // namespace engine
