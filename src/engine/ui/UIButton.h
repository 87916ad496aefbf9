#pragma once
// A tappable widget: raises onClick when a pointer pressed on it is released over it, unless
// the press turned into a scroll drag (see UISystem). While held it shrinks to
// `pressedScale` and its widget darkens by `pressedTint`; it springs back on release.
//
// isEnabled switches the touch area: a disabled button keeps showing (with `disabledSprite`
// when one is set, as "Button_Gray" stands for an unavailable action) and presses go through
// it to whatever lies below.
//
// Needs a UITouchArea on its object and adds one when there is none; the widget it acts on
// is the UISprite (or other widget) of the same object.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UIPointerHandler.h"

namespace engine {

class UITouchArea;
class UIWidget;
class UISprite;

class UIButton : public Component, public UIPointerHandler {
 public:
  Event<> onClick;

  float pressedScale = 0.95f;  // of the scale the button had when pressed
  Color pressedTint{0.85f, 0.85f, 0.85f, 1};  // multiplies the widget's colour while held
  float pressDuration = 0.08f;  // seconds of unscaled time to shrink or grow back
  // Sprite names shown when enabled and disabled; empty: no swap. When `normalSprite` is
  // empty at the first disable, the sprite shown then is taken as the normal one.
  std::string normalSprite;
  std::string disabledSprite;

  bool isEnabled() const;
  void SetIsEnabled(bool enabled);
  bool isPressed() const { return pressed_; }

  UITouchArea* touchArea() const;
  UIWidget* widget() const;
  UISprite* sprite() const;

  // Raises onClick as a tap would (keyboard shortcuts, scripted flows). Nothing when disabled.
  void Click();

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  void OnPointerDown(const UIPointerEventData& e) override;
  void OnPointerUp(const UIPointerEventData& e, bool over) override;
  void OnPointerCancel(const UIPointerEventData& e) override;

 private:
  void SetPressed(bool pressed);
  void ApplySprite();
  void RestoreScale();

  bool pressed_ = false;
  int pointerId_ = -1;
  float pressT_ = 0;  // 0 released .. 1 fully pressed
  bool scaling_ = false;
  Vector3 baseScale_{1, 1, 1};
};

}  // namespace engine
