#pragma once
// Lays its children out in cells of cellWidth x cellHeight: rows first (Horizontal: left to
// right, then the next row below) or columns first (Vertical: top to bottom, then the next
// column to the right), `maxPerLine` cells per row or column (0: one line). Child positions
// are cell centres; `pivot` places the block of cell centres on the grid's origin (TopLeft:
// the first cell at the origin; Center: the block centred on it). z is kept.
//
// Inactive children are skipped (`hideInactive`, default on) so hiding an item closes the
// gap at the next Reposition. Reposition runs at Start, on demand, and at the end of any frame
// in which `repositionNow` was set.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class Transform;

class UIGrid : public Component {
 public:
  enum class Arrangement : std::uint8_t { Horizontal, Vertical };
  enum class Sorting : std::uint8_t { None, Alphabetic, Custom };

  Arrangement arrangement = Arrangement::Horizontal;
  float cellWidth = 200;  // virtual pixels
  float cellHeight = 200;
  int maxPerLine = 0;
  UIPivot pivot = UIPivot::TopLeft;
  bool hideInactive = true;
  Sorting sorting = Sorting::None;
  // For Sorting::Custom: true when `a` goes before `b`.
  std::function<bool(Transform* a, Transform* b)> customSort;
  // Set it to lay out at the end of this frame.
  bool repositionNow = false;
  // Raised after every Reposition.
  Event<> onReposition;

  void Reposition();
  // The children Reposition would place, in placing order.
  std::vector<Transform*> GetChildList() const;

  void Start() override;
  void PostLateUpdate() override;

 private:
  void FillChildList(std::vector<Transform*>& out) const;
  std::vector<Transform*> scratch_;  // reused between calls; holds nothing between them
};

}  // namespace engine
