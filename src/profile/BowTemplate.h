#pragma once
// A bow template of the catalogue: the equipment record plus the launcher numbers and the
// bow's and arrows' look. Plain data loaded from content/equipment.json ("bows").
#include <array>
#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "profile/Equipment.h"

namespace game {

enum class BowShape : int { short_, long_, recurve, compound, double_ };
inline constexpr std::array<std::string_view, 5> kBowShapeNames = {"short", "long", "recurve", "compound", "double"};

enum class ArrowSkin : int { plain, fire, ice, poison, gold, shadow, light, lightning };
inline constexpr std::array<std::string_view, 8> kArrowSkinNames = {"plain", "fire",   "ice",   "poison",
                                                                    "gold",  "shadow", "light", "lightning"};

struct BowLook {
  BowShape shape = BowShape::short_;
  engine::Color32 wood;
  engine::Color32 grip;
  engine::Color32 string;
  ArrowSkin arrowSkin = ArrowSkin::plain;
  engine::Color32 arrowColor;
  std::optional<engine::Color32> trail;  // none: no trail
  std::optional<ArrowSkin> trailEffect;  // none: no trail effect
  bool operator==(const BowLook&) const = default;
};

class BowTemplate : public Equipment {
 public:
  int numArrow = 1;  // arrows per volley, 1..3
  int repeatArrow = 1;  // volleys per shot, 1..3
  int aimRange = 5;  // dots of the aiming guide per arrow, 1..20
  float bowMaxVelocity = 65;  // launch speed at full draw, world units per second, 40..115
  BowLook look;
};

}  // namespace game
