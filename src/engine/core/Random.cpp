/*
 * Generates the runtime's random numbers with xoshiro256**, whose four state words SplitMix fills
 * from one seed. Value and both Range methods draw from NextU64, so equal seeds and equal call
 * sequences give equal results.
 */
#include "engine/core/Random.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
  // SplitMix advances seed through its reference and so yields four different words; even seed 0
  // cannot produce the all-zero state, which xoshiro never leaves.
  for (auto& s : s_) s = SplitMix(seed);
}

std::uint64_t RandomGenerator::NextU64() {  // xoshiro256**
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

float RandomGenerator::Value() {
  // 24 bits over 2^24 - 1 steps: 0 and 1 are both reachable.
  std::uint32_t bits = static_cast<std::uint32_t>(NextU64() >> 40);
  return static_cast<float>(bits) / 16777215.0f;
}

float RandomGenerator::Range(float min, float max) {
  float t = Value();
  // Returned directly because the formula rounds: from 1e8 to 1 it would give 0 at t = 1.
  if (t >= 1.0f) return max;
  return min + (max - min) * t;
}

int RandomGenerator::Range(int min, int max) {
  // An empty range does not advance the generator.
  if (max <= min) return min;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Lemire's unbiased bounded draw.
  std::uint64_t x = NextU64() >> 32;
  // The high word of the product is the offset: span 6 and x = 3000000000 give 4. Low words below
  // 2^32 mod 6 = 4 are redrawn, as they would favour some results.
  std::uint64_t m = x * span;
  std::uint32_t low = static_cast<std::uint32_t>(m);
  if (low < span) {
    std::uint32_t threshold = static_cast<std::uint32_t>((0x100000000ull - span) % span);
    while (low < threshold) {
      x = NextU64() >> 32;
      m = x * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return min + static_cast<int>(m >> 32);
}

// Like the other three, this aborts in Runtime::Current when no runtime exists.
float Random::value() { return Runtime::Current().random().Value(); }
float Random::Range(float min, float max) { return Runtime::Current().random().Range(min, max); }
int Random::Range(int min, int max) { return Runtime::Current().random().Range(min, max); }
void Random::InitState(std::uint64_t seed) { Runtime::Current().random().Seed(seed); }

}  // namespace engine
