#pragma once
// A jewel template of the catalogue: the equipment record plus its look. Plain data loaded
// from content/equipment.json ("jewels").
#include <array>
#include <string_view>

#include "engine/core/Math.h"
#include "profile/Equipment.h"

namespace game {

enum class JewelShape : int { round, square, drop, star };
inline constexpr std::array<std::string_view, 4> kJewelShapeNames = {"round", "square", "drop", "star"};

struct JewelLook {
  engine::Color32 gem;
  engine::Color32 setting;
  JewelShape shape = JewelShape::round;
  bool operator==(const JewelLook&) const = default;
};

class JewelTemplate : public Equipment {
 public:
  JewelLook look;
};

}  // namespace game
