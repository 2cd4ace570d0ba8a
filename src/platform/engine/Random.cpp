/*
 * Produces repeatable pseudo-random numbers: one seed fills the whole state, next() steps it, and
 * both ranges draw from next(). The same seed followed by the same calls therefore gives the same
 * results.
 */
#include "platform/engine/Random.h"

namespace engine {

namespace {
std::uint64_t splitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
// k must be from 1 to 63, since shifting by 64 is undefined.
std::uint64_t rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

// splitMix() advances the seed by reference, so each word gets a different value.
void Random::setSeed(std::uint64_t seed) {
  for (auto& word : state_)
    word = splitMix(seed);
}

// xoshiro256**
std::uint64_t Random::next() {
  const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

int Random::Range(int min, int maxExclusive) {
  // An empty or reversed range returns min without using up a draw.
  if (maxExclusive <= min) return min;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw;
  do {
    draw = next();
  } while (draw >= limit);
  // For Range(5, 8) the span is 3, and a draw of 10 gives 5 + 1 = 6.
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
  // Uses the top 24 bits and divides by their largest value, so unit can be exactly 1 and max
  // itself can be returned.
  const double unit = static_cast<double>(next() >> 40) / static_cast<double>((1ULL << 24) - 1);
  return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

}  // namespace engine
