#pragma once
// The common record of an equipment template (outfit, bow or jewel) and its stat formulas.
// Plain copyable data with no engine dependency: the catalogue's templates extend it with
// their look, and the archer holds or extends it for the piece it wears.
//
// Stats grow with the upgrade level L by the factor g = levelMultiple per level, computed in
// single precision (g^L is powf): Price = basePrice * g^L truncated toward zero (gold),
// Damage = baseDamage * g^L (hit points per arrow), Health = baseHealth * g^L (hit points),
// Mana = baseMana whatever the level (mana points).
#include <cstdint>
#include <string>
#include <vector>

#include "profile/Equipment_Effect.h"

namespace game {

class Equipment {
 public:
  std::string EquipmentName;  // display name
  int ID = 0;  // template id within its kind
  int Rank = 1;  // 1 gray .. 5 yellow; 0 = never offered at random
  bool AvailableInChest = true;
  int Level = 0;  // upgrade level from 0 (screens show Level + 1)
  std::vector<Equipment_Effect> eEffects;
  int basePrice = 0;  // gold cost of the first upgrade
  int baseDamage = 0;
  int baseHealth = 0;
  int baseMana = 0;
  float levelMultiple = 1.05f;

  int BasePrice() const { return basePrice; }
  void SetBasePrice(int v) { basePrice = v; }
  int BaseDamage() const { return baseDamage; }
  void SetBaseDamage(int v) { baseDamage = v; }
  int BaseHealth() const { return baseHealth; }
  void SetBaseHealth(int v) { baseHealth = v; }
  int BaseMana() const { return baseMana; }
  void SetBaseMana(int v) { baseMana = v; }

  // Gold cost of the next upgrade at the current level. Saturates at the 64-bit limits instead
  // of overflowing for absurd levels.
  std::int64_t Price() const;
  float Damage() const;
  float Health() const;
  float Mana() const { return static_cast<float>(baseMana); }

  // True when this piece's own effects (not an archer's merged list) include Damage_Attacker.
  bool CanDamageAttacker() const;

  // g^L in single precision.
  float LevelFactor() const;
};

}  // namespace game
