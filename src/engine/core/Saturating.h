#pragma once
// Saturating arithmetic for counters and currencies: a sum or difference that does not fit the
// result's type stops at that type's limit instead of wrapping (which for signed types is also
// undefined behaviour). Stored counts may hold anything an edited store gave them, so every add
// to a counter or a purse goes through these.
//
//   SaturatingAdd(PlayerData::Coin(), reward)   // int64 + int: an int64, at most INT64_MAX
//   SaturatingSub(energy, 3)                     // int: at least INT_MIN
//
// The result has the type of the first operand; the second may be any integer type.
#include <concepts>
#include <limits>

namespace engine {

template <std::integral T, std::integral U>
constexpr T SaturatingAdd(T a, U b) {
  T out{};
  if (!__builtin_add_overflow(a, b, &out)) return out;
  // `a` fits T, so the exact sum leaves T's range on the side of b's sign.
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T, std::integral U>
constexpr T SaturatingSub(T a, U b) {
  T out{};
  if (!__builtin_sub_overflow(a, b, &out)) return out;
  return b > 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

}  // namespace engine
