#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sdl/SoundPlayer.h"
#include "platform/sdl/SoundSynth.h"

namespace {

using sdl::SoundPlayer;
using sdl::SoundSynth;

int peak(const std::vector<std::int16_t>& samples) {
  int highest = 0;
  for (auto sample : samples)
    highest = std::max(highest, std::abs(static_cast<int>(sample)));
  return highest;
}

TEST(SoundSynth, ClickIsShortAudibleAndStartsAndEndsAtRest) {
  const auto click = SoundSynth::click();
  ASSERT_FALSE(click.empty());
  EXPECT_LT(click.size(), SoundSynth::kSampleRate / 10u) << "a click longer than 0.1 s";
  EXPECT_GT(peak(click), 8000);
  EXPECT_LT(peak(click), 32767) << "clipped";
  // Jumps at the ends would be heard as pops.
  EXPECT_LT(std::abs(click.front()), 200);
  EXPECT_LT(std::abs(click.back()), 200);
}

TEST(SoundSynth, MusicLoopsWithoutASeam) {
  const auto music = SoundSynth::pentatonicLoop();
  EXPECT_GT(music.size(), 10u * SoundSynth::kSampleRate) << "a loop shorter than 10 s";
  EXPECT_LT(peak(music), 32767) << "clipped";
  EXPECT_GT(peak(music), 8000);
  // The step from the last sample back to the first is no larger than steps inside the loop.
  int largestStep = 0;
  for (std::size_t i = 1; i < music.size(); ++i) {
    largestStep = std::max(largestStep, std::abs(music[i] - music[i - 1]));
  }
  EXPECT_LE(std::abs(music.front() - music.back()), largestStep);
}

TEST(SoundSynth, WavImageIsReadBySdl) {
  const auto samples = SoundSynth::click();
  const auto wav = SoundSynth::toWav(samples, SoundSynth::kSampleRate);
  SDL_AudioSpec def{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  ASSERT_TRUE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &def,
                             &buffer, &length))
      << SDL_GetError();
  EXPECT_EQ(def.freq, SoundSynth::kSampleRate);
  EXPECT_EQ(def.channels, 1);
  EXPECT_EQ(length, samples.size() * 2);
  SDL_FreeWAV(buffer);
}

// Runs with SDL_AUDIODRIVER set to `driver` for the test's duration.
class AudioDriver {
 public:
  explicit AudioDriver(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~AudioDriver() {
    if (previous_) {
      setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }

 private:
  std::optional<std::string> previous_;
};

TEST(SoundPlayer, DummyDeviceSwitchesMusicAndClicks) {
  AudioDriver dummy("dummy");
  SoundPlayer sound;
  ASSERT_TRUE(sound.hasDevice());
  EXPECT_FALSE(sound.musicPlaying()) << "music starts only when its source is enabled";

  sound.setMusicEnabled(true);
  EXPECT_TRUE(sound.musicPlaying());
  sound.setMusicEnabled(true);  // repeating changes nothing
  EXPECT_TRUE(sound.musicPlaying());
  sound.setMusicEnabled(false);
  EXPECT_FALSE(sound.musicPlaying());

  sound.playClick();
  EXPECT_EQ(Mix_Playing(-1), 1) << "the click plays beside the silent music channel";
  Mix_HaltChannel(-1);
  sound.setClicksEnabled(false);
  sound.playClick();
  EXPECT_EQ(Mix_Playing(-1), 0) << "clicks are off";
  EXPECT_EQ(sound.clicksPlayed(), 1);
}

TEST(SoundPlayer, NoDeviceRunsSilentlyWithoutErrors) {
  AudioDriver none("no-such-audio-driver");
  SoundPlayer sound;
  EXPECT_FALSE(sound.hasDevice());
  sound.playClick();
  sound.setMusicEnabled(true);
  EXPECT_TRUE(sound.musicEnabled()) << "the switch still remembers its state";
  EXPECT_FALSE(sound.musicPlaying());
  sound.setMusicEnabled(false);
}

TEST(SoundPlayer, SecondPlayerStaysSilentAndLeavesTheFirstWorking) {
  AudioDriver dummy("dummy");
  SoundPlayer first;
  {
    SoundPlayer second;
    EXPECT_FALSE(second.hasDevice());
    second.setMusicEnabled(true);
  }
  first.setMusicEnabled(true);
  EXPECT_TRUE(first.musicPlaying());
}

}  // namespace
