#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// The fewest frames of `step` seconds (at least one) after which `reached(frames)`
// holds, about `seconds` away. `reached` must stay true once true. It is asked with the
// very arithmetic the frame loop uses, so with a step of a power-of-two fraction of a
// second (exact in binary) the answer is the frame at which stepping one frame at a time
// would see it happen.
template <class Reached>
std::uint64_t framesUntil(double seconds, double step, Reached reached) {
  constexpr double kFar = 1e15;  // beyond any simulation
  double estimate = std::ceil(seconds / step);
  if (!(estimate >= 1)) estimate = 1;
  if (estimate > kFar) return std::numeric_limits<std::uint64_t>::max();
  auto frames = static_cast<std::uint64_t>(estimate);
  while (frames > 1 && reached(frames - 1))
    --frames;
  while (!reached(frames))
    ++frames;
  return frames;
}

}  // namespace engine
