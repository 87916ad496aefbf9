#pragma once
// Scales its object down, evenly, when the screen is too narrow for it: a window `width`
// virtual pixels wide keeps `margin` pixels free on both sides of a 4:3 screen (1440 virtual
// pixels wide) instead of running past its edges, and stays at full size wherever it fits.
// The virtual screen is always 1080 high, so only the width can run short.
//
// The scale is set when the component is enabled and when the screen size changes. Put it on
// an object whose scale nothing else drives (a panel's root, a holder), not on one that pops
// in with a scale tween; anchors below it keep to their screen sides.
#include "engine/core/Component.h"

namespace engine {

class UIFitWidth : public Component {
 public:
  float width = 0;  // virtual pixels the content needs, at scale 1
  float margin = 24;  // kept free on each side

  // The scale the object gets on the current screen (1 when it fits).
  float FitScale() const;
  void Apply();

  void OnEnable() override;
  void PostLateUpdate() override;

 private:
  int lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace engine
