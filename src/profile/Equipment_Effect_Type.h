#pragma once
// The nineteen kinds of equipment effect. The numeric values are part of the content format
// (content/equipment.json names them) and of the effect rules, so they never change order.
#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class Equipment_Effect_Type : int {
  Life_Steal = 0,
  Mana_Steal = 1,
  Critical = 2,
  Lethal = 3,
  Freeze = 4,
  Burn = 5,
  Poison = 6,
  Damage_Reduce = 7,
  Dodge = 8,
  Life_Regen = 9,
  Mana_Regen = 10,
  Mana_Cost_Reduce = 11,
  Damage_Attacker = 12,
  Resist_Fire = 13,
  Resist_Poison = 14,
  Cant_Be_Frozen = 15,
  Immunue_Lethal = 16,
  Immortal = 17,
  Bonus_Gold = 18,
};

inline constexpr int kEquipmentEffectTypeCount = 19;

// Names as written in the content files, indexed by value.
inline constexpr std::array<std::string_view, kEquipmentEffectTypeCount> kEquipmentEffectTypeNames = {
    "Life_Steal",     "Mana_Steal",       "Critical",        "Lethal",      "Freeze",
    "Burn",           "Poison",           "Damage_Reduce",   "Dodge",       "Life_Regen",
    "Mana_Regen",     "Mana_Cost_Reduce", "Damage_Attacker", "Resist_Fire", "Resist_Poison",
    "Cant_Be_Frozen", "Immunue_Lethal",   "Immortal",        "Bonus_Gold"};

// The content name of a kind; empty for a value outside the nineteen.
inline constexpr std::string_view EquipmentEffectTypeName(Equipment_Effect_Type type) {
  int v = static_cast<int>(type);
  return v >= 0 && v < kEquipmentEffectTypeCount ? kEquipmentEffectTypeNames[static_cast<std::size_t>(v)]
                                                 : std::string_view{};
}

// The kind named exactly `name` (case-sensitive), or nullopt.
inline constexpr std::optional<Equipment_Effect_Type> EquipmentEffectTypeFromName(std::string_view name) {
  for (int i = 0; i < kEquipmentEffectTypeCount; ++i)
    if (kEquipmentEffectTypeNames[static_cast<std::size_t>(i)] == name) return static_cast<Equipment_Effect_Type>(i);
  return std::nullopt;
}

}  // namespace game
