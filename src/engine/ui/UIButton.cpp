/*
 * Runs the press cycle of a button: pointer events set the pressed state, Update eases the scale
 * towards it, and a release over the button raises onClick. Only the pointer that began the press
 * can end it by going up or being cancelled. The enabled state is kept nowhere but in the touch
 * area.
 */
#include "engine/ui/UIButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"

namespace engine {

UITouchArea* UIButton::touchArea() const { return gameObject().GetComponent<UITouchArea>(); }
UIWidget* UIButton::widget() const { return gameObject().GetComponent<UIWidget>(); }
UISprite* UIButton::sprite() const { return gameObject().GetComponent<UISprite>(); }

void UIButton::Awake() {
  if (!touchArea()) gameObject().AddComponent<UITouchArea>();
}

bool UIButton::isEnabled() const {
  UITouchArea* area = touchArea();
  return area && area->enabled();
}

void UIButton::SetIsEnabled(bool enabled) {
  UITouchArea* area = touchArea();
  if (!area) area = gameObject().AddComponent<UITouchArea>();
  // Remembered before ApplySprite puts the disabled sprite in its place, or the normal one could
  // not be restored.
  if (!enabled && normalSprite.empty())
    if (UISprite* s = sprite()) normalSprite = s->spriteName();
  area->SetEnabled(enabled);  // switching it off cancels a press in progress
  ApplySprite();
}

void UIButton::ApplySprite() {
  UISprite* s = sprite();
  if (!s) return;
  const std::string& name = isEnabled() ? normalSprite : disabledSprite;
  if (!name.empty()) s->SetSpriteName(name);
}

void UIButton::Click() {
  if (isEnabled() && isActiveAndEnabled()) onClick.Invoke();
}

void UIButton::SetPressed(bool pressed) {
  if (pressed == pressed_) return;
  pressed_ = pressed;
  // A press during the grow-back keeps the old base; taking the half-shrunk scale as full size
  // would make the button smaller with each quick tap.
  if (pressed && !scaling_) {
    baseScale_ = transform().localScale();
    scaling_ = true;
  }
  if (UIWidget* w = widget()) w->SetStateTint(pressed ? pressedTint : Color::white());
  if (!pressed) pointerId_ = -1;
}

void UIButton::RestoreScale() {
  if (scaling_) transform().SetLocalScale(baseScale_);
  scaling_ = false;
  pressT_ = 0;
}

void UIButton::Update() {
  if (!scaling_) return;
  float dt = runtime().time().unscaledDeltaTime();
  // A frame of 0.016 s over 0.08 s moves pressT_ by 0.2, which at pressedScale 0.95 gives k =
  // 0.99. A duration of zero or less finishes in one step.
  float step = pressDuration > 0 ? dt / pressDuration : 1;
  pressT_ = pressed_ ? std::min(1.f, pressT_ + step) : std::max(0.f, pressT_ - step);
  float k = 1 + (pressedScale - 1) * pressT_;
  transform().SetLocalScale({baseScale_.x * k, baseScale_.y * k, baseScale_.z});
  if (!pressed_ && pressT_ <= 0) scaling_ = false;
}

void UIButton::OnDisable() {
  // Hidden while held (its click opened another screen): come back at full size.
  SetPressed(false);
  // Update would grow the button back over several frames; here the scale returns at once.
  RestoreScale();
}

void UIButton::OnPointerDown(const UIPointerEventData& e) {
  if (pressed_) return;  // a second finger on a held button changes nothing
  pointerId_ = e.pointerId;
  SetPressed(true);
}

void UIButton::OnPointerUp(const UIPointerEventData& e, bool over) {
  if (!pressed_ || e.pointerId != pointerId_) return;
  // Released before the event, so a handler already sees the button as not pressed.
  SetPressed(false);
  if (over && isEnabled()) onClick.Invoke();
}

void UIButton::OnPointerCancel(const UIPointerEventData& e) {
  if (pressed_ && e.pointerId == pointerId_) SetPressed(false);
}

}  // namespace engine
