/*
 * Works out one even x/y scale from the virtual screen's width and records the pixel size it was
 * set for, so later frames apply it again only after a resize.
 */
#include "engine/ui/UIFitWidth.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UISystem.h"

namespace engine {

float UIFitWidth::FitScale() const {
  if (!(width > 0)) return 1;
  const float room = runtime().ui().virtualSize().x - 2 * std::max(0.f, margin);
  // Width 1600 with margin 24 on a 1440-wide screen: 1392 / 1600 = 0.87.
  return std::clamp(room / width, 0.1f, 1.f);
}

void UIFitWidth::Apply() {
  const float s = FitScale();
  Transform& t = transform();
  t.SetLocalScale({s, s, t.localScale().z});
  lastWidth_ = runtime().screenWidth();
  lastHeight_ = runtime().screenHeight();
}

void UIFitWidth::OnEnable() { Apply(); }

void UIFitWidth::PostLateUpdate() {
  if (runtime().screenWidth() != lastWidth_ || runtime().screenHeight() != lastHeight_) Apply();
}

}  // namespace engine
