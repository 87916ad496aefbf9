// Saturating adds and subtracts at the limits of the types the game counts in.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/Saturating.h"

namespace engine {
namespace {

template <class T>
constexpr T Max = std::numeric_limits<T>::max();
template <class T>
constexpr T Min = std::numeric_limits<T>::min();

TEST(Saturating, AddsAndSubtractsStopAtTheLimitsOfTheFirstOperandsType) {
  using I64 = std::int64_t;
  struct Case {
    I64 a, b;
    I64 sum, difference;
  } wide[] = {
      {0, 0, 0, 0},
      {5, -7, -2, 12},
      {Max<I64>, 1, Max<I64>, Max<I64> - 1},
      {Max<I64>, Max<I64>, Max<I64>, 0},
      {Max<I64> - 1, 1, Max<I64>, Max<I64> - 2},
      {Min<I64>, -1, Min<I64>, Min<I64> + 1},
      {Min<I64>, 1, Min<I64> + 1, Min<I64>},
      {Min<I64>, Min<I64>, Min<I64>, 0},
      {0, Min<I64>, Min<I64>, Max<I64>},  // -(INT64_MIN) does not fit
      {-1, Min<I64>, Min<I64>, Max<I64>},
      {Max<I64>, Min<I64>, -1, Max<I64>},
  };
  for (const Case& c : wide) {
    SCOPED_TRACE(std::to_string(c.a) + " and " + std::to_string(c.b));
    EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum);
    EXPECT_EQ(SaturatingSub(c.a, c.b), c.difference);
  }
  struct Narrow {
    int a, b;
    int sum, difference;
  } narrow[] = {
      {Max<int>, 1, Max<int>, Max<int> - 1},
      {Min<int>, 3, Min<int> + 3, Min<int>},  // energy at INT_MIN paying for a match
      {Min<int>, -3, Min<int>, Min<int> + 3},
      {60, 2, 62, 58},
  };
  for (const Narrow& c : narrow) {
    SCOPED_TRACE(std::to_string(c.a) + " and " + std::to_string(c.b));
    EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum);
    EXPECT_EQ(SaturatingSub(c.a, c.b), c.difference);
  }
}

TEST(Saturating, MixedOperandsGiveTheFirstOperandsType) {
  // A purse of 64 bits and a reward of 32, or the other way round.
  static_assert(std::is_same_v<decltype(SaturatingAdd(std::int64_t{1}, 1)), std::int64_t>);
  static_assert(std::is_same_v<decltype(SaturatingAdd(1, std::int64_t{1})), int>);
  EXPECT_EQ(SaturatingAdd(Max<std::int64_t>, Max<int>), Max<std::int64_t>);
  EXPECT_EQ(SaturatingAdd(Max<std::int64_t> - 5, 3), Max<std::int64_t> - 2);
  EXPECT_EQ(SaturatingAdd(1, Max<std::int64_t>), Max<int>);
  EXPECT_EQ(SaturatingAdd(1, Min<std::int64_t>), Min<int>);
  EXPECT_EQ(SaturatingSub(0, std::int64_t{1} << 40), Min<int>);
  EXPECT_EQ(SaturatingAdd(-5, std::int64_t{1} << 40), Max<int>);
  // Unsigned results stop at 0 and at their top.
  EXPECT_EQ(SaturatingSub(std::uint32_t{2}, 5), 0u);
  EXPECT_EQ(SaturatingAdd(std::uint32_t{2}, -5), 0u);
  EXPECT_EQ(SaturatingAdd(Max<std::uint32_t>, 1), Max<std::uint32_t>);
  // Usable where a constant is needed.
  static_assert(SaturatingAdd(Max<int>, 1) == Max<int>);
}

}  // namespace
}  // namespace engine
