#pragma once

#include <cstdint>
#include <vector>

namespace sdl {

// The game's sounds, made in code at start so no sound files ship: a short
// wooden click for buttons and a calm pentatonic loop for the background music.
class SoundSynth {
 public:
  static constexpr int kSampleRate = 22050;

  // Mono 16-bit samples at kSampleRate.
  static std::vector<std::int16_t> click();
  // A loop that repeats without a seam: note tails run over into its start.
  static std::vector<std::int16_t> pentatonicLoop();

  // A RIFF/WAVE file image of mono 16-bit samples, for SDL_mixer to load and convert.
  static std::vector<std::uint8_t> toWav(const std::vector<std::int16_t>& samples, int sampleRate);
};

}  // namespace sdl
