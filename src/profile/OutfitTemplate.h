#pragma once
// An outfit template of the catalogue: the equipment record plus the four skill costs and how
// the archer wearing it is drawn. Plain data loaded from content/equipment.json ("outfits").
#include <array>
#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "profile/Equipment.h"

namespace game {

enum class Headgear : int { none, bandana, hood, helmet, cap, horns, crown, halo, wizard, feather };
inline constexpr std::array<std::string_view, 10> kHeadgearNames = {"none",  "bandana", "hood", "helmet", "cap",
                                                                    "horns", "crown",   "halo", "wizard", "feather"};

struct OutfitLook {
  engine::Color32 body;
  engine::Color32 limbs;
  engine::Color32 skin;
  Headgear headgear = Headgear::none;
  engine::Color32 headgearColor;
  std::optional<engine::Color32> cape;  // none: no cape
  engine::Color32 accent;
  bool operator==(const OutfitLook&) const = default;
};

class OutfitTemplate : public Equipment {
 public:
  // Mana cost of each skill (mana points), before the Mana_Cost_Reduce effect.
  int healthManaCost = 0;
  int shieldManaCost = 0;
  int arrowRainManaCost = 0;
  int flashManaCost = 0;
  OutfitLook look;
};

}  // namespace game
