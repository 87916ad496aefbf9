#pragma once
// The one seedable random generator of a runtime, with the game's range rules:
// a whole-number range excludes its upper end, a float range includes both ends.
#include <cstdint>

namespace engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint64_t NextU64();
  // Float in [0, 1], both ends possible.
  float Value();
  // Float in [min, max], both ends possible.
  float Range(float min, float max);
  // Integer in [min, max); returns min when max <= min.
  int Range(int min, int max);
  // A fingerprint of where the sequence stands: two generators that drew the same numbers
  // from the same seed agree (replays compare it to notice a game that took another course).
  std::uint64_t StateDigest() const { return s_[0] ^ (s_[1] * 3) ^ (s_[2] * 5) ^ (s_[3] * 7); }

 private:
  std::uint64_t s_[4];
};

// Static facade over the current runtime's generator, for game code.
struct Random {
  static float value();
  static float Range(float min, float max);
  static int Range(int min, int max);
  static void InitState(std::uint64_t seed);
};

}  // namespace engine
