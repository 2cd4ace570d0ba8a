#pragma once

#include <cstdint>

namespace engine {

// The shared random generator. Same seed, same sequence, on every platform
// (no standard-library distributions, whose output differs between them).
class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed) { setSeed(seed); }

  void setSeed(std::uint64_t seed);
  // Uniform in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // Uniform in [min, max], both ends included.
  float Range(float min, float max);
  std::uint64_t next();

 private:
  std::uint64_t state_[4];
};

}  // namespace engine
