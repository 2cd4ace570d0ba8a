#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace sound {

// Mixes the looping music, faded in and at its own volume, with every click
// still playing, into interleaved stereo 16-bit frames at the sounds' own sample rate.
// Knows nothing of the device: the audio thread calls mix() under the device's lock,
// and the game thread changes what plays under the same lock.
class SoundMixer {
 public:
  // Seven clicks may overlap (a fast player's double taps); one more is skipped.
  static constexpr int kClickVoices = 7;
  static constexpr int kChannels = 2;

  // How the music's samples stand to the device's frames.
  enum class MusicRate {
    Device,  // one sample a frame
    // Half the device's: each sample, then the mean of it and the next (the last and the
    // first), as SoundSynth::atDoubleRate makes it; the loop is kept at half the size.
    Half,
  };

  // `music` loops; `click` plays once a start. Both mono; the click at the device's rate.
  SoundMixer(std::vector<std::int16_t> music, std::vector<std::int16_t> click, float musicVolume,
             int musicFadeInFrames, MusicRate musicRate = MusicRate::Device);

  // Fills `frames` (kChannels samples a frame) and moves every voice on by as many frames.
  void mix(std::span<std::int16_t> frames);

  // Starts the music from its beginning, fading in; stopping silences it at once.
  void startMusic();
  void stopMusic();
  // Steps the music back by `frames` already mixed but never heard (a device closed with
  // them), so the next buffer carries on from what was.
  void rewindMusic(std::size_t frames);
  bool musicPlaying() const { return musicPlaying_; }

  // False, and nothing starts, when every click voice is busy.
  bool startClick();
  int clicksPlaying() const;
  void stopClicks();

 private:
  static constexpr std::size_t kClickDone = SIZE_MAX;

  void addMusic(std::span<std::int32_t> sums);
  // The loop's length in frames, and its sample at `frame`.
  std::size_t musicFrames() const;
  std::int32_t musicAt(std::size_t frame) const;
  void addClicks(std::span<std::int32_t> sums);

  std::vector<std::int16_t> music_;
  std::vector<std::int16_t> click_;
  float musicVolume_;
  int musicFadeInFrames_;
  MusicRate musicRate_;

  bool musicPlaying_ = false;
  std::size_t musicPosition_ = 0;
  int musicFadedFrames_ = 0;  // frames played since the music started, up to the fade's length
  // Where each click voice is in the click, kClickDone for a free voice.
  std::array<std::size_t, kClickVoices> clickPositions_;
};

}  // namespace sound
