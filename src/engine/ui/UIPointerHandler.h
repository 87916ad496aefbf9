#pragma once
// Components on the object of a UITouchArea that want that area's pointers implement this.
// The UI system calls them from ProcessInput (start of the frame, before Start and Update),
// only for pointers that pressed on their area; they may change the UI freely (hide
// screens, disable buttons, open popups), and destroying objects is deferred as usual.
#include "engine/core/Math.h"

namespace engine {

class UITouchArea;

struct UIPointerEventData {
  int pointerId = 0;
  Vector2 screenPosition;  // pixels, origin lower-left (as engine::Input reports)
  Vector2 pressScreenPosition;  // where this pointer went down
  Vector2 virtualPosition;  // the same points on the virtual screen
  Vector2 pressVirtualPosition;
  UITouchArea* area = nullptr;  // the area that captured the pointer; valid during the call
};

class UIPointerHandler {
 public:
  virtual ~UIPointerHandler() = default;
  // The pointer went down on the area; the area now owns it until it goes up.
  virtual void OnPointerDown(const UIPointerEventData&) {}
  // It moved (anywhere on the screen).
  virtual void OnPointerDrag(const UIPointerEventData&) {}
  // It went up; `over`: still over the area (and inside its clipping panels).
  virtual void OnPointerUp(const UIPointerEventData&, bool /*over*/) {}
  // The pointer was taken away before it went up: a scroll view started dragging, the area
  // was switched off or hidden, the app went to the background. No Up follows.
  virtual void OnPointerCancel(const UIPointerEventData&) {}
};

}  // namespace engine
