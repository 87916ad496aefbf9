#pragma once
// The kind of an owned item or of a reward. The values are stored in rewards and missions of
// the level map, so they never change.
namespace game {

enum class ItemType : int {
  Gold = 0,
  Diamond = 1,
  ManaPotion = 2,
  Outfit = 3,
  Bow = 4,
  Jewel = 5,
};

inline constexpr bool IsEquipmentType(ItemType t) {
  return t == ItemType::Outfit || t == ItemType::Bow || t == ItemType::Jewel;
}

}  // namespace game
