#pragma once
// An invisible input surface for gameplay drags: reports the pointers that pressed on it,
// in screen pixels (origin lower-left), until they go up. It covers the whole screen, one
// half of it (two players on one device: one surface each, and each pointer belongs to the
// surface where it went down), or its own widget rectangle.
//
// Put it below the screen's buttons (a lower depth): buttons take the presses they cover.
// A pointer taken away before its release (the surface switched off or hidden, the app losing
// focus, a Cancel from the platform) raises onCancel at its last position instead of
// onRelease, so no drag stays stuck and none acts on a release that never happened.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/UIPointerHandler.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UIDragSurface : public UIWidget, public UIPointerHandler {
 public:
  enum class Coverage : std::uint8_t { FullScreen, LeftHalf, RightHalf, Widget };
  Coverage coverage = Coverage::FullScreen;

  // (pointer id, screen pixels)
  Event<int, Vector2> onPress;
  Event<int, Vector2> onDrag;
  Event<int, Vector2> onRelease;
  Event<int, Vector2> onCancel;

  // Pointers pressed on this surface and not yet released.
  int pressedCount() const { return static_cast<int>(pointers_.size()); }
  bool IsPressed(int pointerId) const;

  bool ContainsVirtualPoint(Vector2 virtualPoint, const Matrix2D& localToVirtual) const override;

  void Awake() override;
  void OnPointerDown(const UIPointerEventData& e) override;
  void OnPointerDrag(const UIPointerEventData& e) override;
  void OnPointerUp(const UIPointerEventData& e, bool over) override;
  void OnPointerCancel(const UIPointerEventData& e) override;

 private:
  struct Held {
    int id;
    Vector2 last;  // screen pixels
  };
  Held* FindHeld(int pointerId);
  void Forget(int pointerId);
  std::vector<Held> pointers_;
};

}  // namespace engine
