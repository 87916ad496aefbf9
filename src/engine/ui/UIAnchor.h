#pragma once
// Keeps its object at a side or corner of the screen plus an offset, whatever the aspect
// (a top-right button stays 40 pixels from the corner on 16:9 and on 20:9 phones). The
// position is set when the anchor is enabled, when the screen size changes and when its
// parent moves; between those the object may be moved by other code.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class UIAnchor : public Component {
 public:
  enum class Side : std::uint8_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

  Side side = Side::Center;
  Vector2 offset;  // virtual pixels from the side point (positive x right, positive y up)
  // On screens narrower than `narrowBelow` virtual pixels (0: never) the anchor keeps to
  // `narrowSide` and `narrowOffset` instead: a bar that would run into its neighbour on a 4:3
  // tablet moves aside there and nowhere else.
  float narrowBelow = 0;
  Side narrowSide = Side::Center;
  Vector2 narrowOffset;

  // The anchored point on the virtual screen now.
  Vector2 targetVirtualPosition() const;
  // Moves the object there now.
  void UpdateAnchor();

  void OnEnable() override;
  void PostLateUpdate() override;

 private:
  int lastWidth_ = 0, lastHeight_ = 0;
  unsigned parentVersion_ = 0;
};

}  // namespace engine
