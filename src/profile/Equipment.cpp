#include "profile/Equipment.h"

#include <cmath>
#include <limits>

namespace game {

float Equipment::LevelFactor() const { return std::pow(levelMultiple, static_cast<float>(Level)); }

std::int64_t Equipment::Price() const {
  float price = static_cast<float>(basePrice) * LevelFactor();
  // 2^63 as a float; anything at or beyond it (or not a number) cannot be truncated to int64.
  constexpr float kLimit = 9.223372036854775808e18f;
  if (std::isnan(price)) return 0;
  if (price >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (price <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(price);  // truncates toward zero
}

float Equipment::Damage() const { return static_cast<float>(baseDamage) * LevelFactor(); }

float Equipment::Health() const { return static_cast<float>(baseHealth) * LevelFactor(); }

bool Equipment::CanDamageAttacker() const {
  for (const auto& e : eEffects)
    if (e.eType == Equipment_Effect_Type::Damage_Attacker) return true;
  return false;
}

}  // namespace game
