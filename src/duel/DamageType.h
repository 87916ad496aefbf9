#pragma once
// What kind of damage reaches an archer outside an arrow hit: it picks the resistance that
// applies and the colour of the number shown. The values are those the damage rules number
// (0 plain, 1 fire, 2 poison); a value outside them is dealt as it is, with no number shown.
namespace game {

enum class DamageType : int {
  Plain = 0,  // reflected damage and the debug kill; no resistance, white number
  Fire = 1,  // a burn's tick; Resist_Fire applies, orange number after it
  Poison = 2,  // a poisoning's tick; Resist_Poison applies, green number before it
};

}  // namespace game
