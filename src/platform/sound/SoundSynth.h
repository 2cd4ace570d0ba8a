#pragma once

#include <cstdint>
#include <vector>

namespace sound {

// The game's sounds, made in code at start so no sound files ship: a short
// wooden click for buttons and a calm pentatonic loop for the background music.
class SoundSynth {
 public:
  static constexpr int kSampleRate = 22050;

  // Mono 16-bit samples at kSampleRate.
  static std::vector<std::int16_t> click();
  // A loop that repeats without a seam: note tails run over into its start.
  static std::vector<std::int16_t> pentatonicLoop();

  // The samples at twice their rate, each new one halfway between its neighbours: what
  // follows the last is the first again for a loop, silence for a sound that ends.
  enum class Ending { Loops, Stops };
  static std::vector<std::int16_t> atDoubleRate(const std::vector<std::int16_t>& samples,
                                                Ending ending);
};

}  // namespace sound
