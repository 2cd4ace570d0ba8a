#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sdl/SoundPlayer.h"
#include "platform/sound/SoundSynth.h"
#include "support/ScopedEnvironment.h"

namespace {

using sdl::SoundPlayer;
using sound::SoundSynth;

// Works in int, because the magnitude of -32768 does not fit into 16 bits. No samples give 0.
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
  // A sample at the very limit counts as clipped, at either end of the range.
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
    // The difference of two 16-bit samples can reach 65535, so it is taken and kept in int.
    largestStep = std::max(largestStep, std::abs(music[i] - music[i - 1]));
  }
  EXPECT_LE(std::abs(music.front() - music.back()), largestStep);
}

TEST(SoundSynth, DoubleRateFillsHalfwayAndEndsAsTheSoundDoes) {
  using Ending = SoundSynth::Ending;
  struct Case {
    const char* what;
    std::vector<std::int16_t> samples;
    Ending ending;
    std::vector<std::int16_t> expected;
  };
  // Each sample is followed by the midpoint to the next one. The last has no next: in a loop it
  // pairs with the first, so -100 and 0 give -50, and in a sound that stops it pairs with silence,
  // so 100 gives 50. Adding 32767 twice needs more than 16 bits before halving.
  const std::vector<Case> cases = {
      {"a loop leads back to its first sample",
       {0, 100, -100},
       Ending::Loops,
       {0, 50, 100, 0, -100, -50}},
      {"a sound that stops fades to rest", {200, 100}, Ending::Stops, {200, 150, 100, 50}},
      {"the loudest samples do not overflow",
       {32767, 32767},
       Ending::Loops,
       {32767, 32767, 32767, 32767}},
      {"nothing stays nothing", {}, Ending::Stops, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SoundSynth::atDoubleRate(c.samples, c.ending), c.expected);
  }
}

// Runs with SDL_AUDIODRIVER set to `driver` for the test's duration.
class AudioDriver {
 public:
  explicit AudioDriver(const char* driver) { environment_.set("SDL_AUDIODRIVER", driver); }

 private:
  testing_support::ScopedEnvironment environment_;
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

  // The music was switched off just above, so this shows that clicks do not depend on it.
  sound.playClick();
  EXPECT_EQ(sound.clicksPlayed(), 1) << "the click plays beside the silent music";
  sound.setClicksEnabled(false);
  sound.playClick();
  EXPECT_EQ(sound.clicksPlayed(), 1) << "clicks are off";
}

// A silent game has no audio thread waking it: the device is open only while something plays.
TEST(SoundPlayer, DeviceOpensForASoundAndClosesOnceSilent) {
  AudioDriver dummy("dummy");
  SoundPlayer sound;
  ASSERT_TRUE(sound.hasDevice());
  const auto start = std::chrono::steady_clock::now();
  const auto later = [&](double seconds) {
    return start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(seconds));
  };
  sound.settle(later(0));
  EXPECT_FALSE(sound.deviceOpen()) << "nothing plays at the start";
  EXPECT_FALSE(sound.secondsToSettle(later(0))) << "a closed device needs no wake-up";

  sound.playClick();
  EXPECT_TRUE(sound.deviceOpen()) << "a click opens it";
  EXPECT_EQ(sound.clicksPlayed(), 1);
  sound.settle(later(0));
  EXPECT_TRUE(sound.deviceOpen()) << "the click is still playing";
  const auto wait = sound.secondsToSettle(later(0));
  ASSERT_TRUE(wait) << "the loop must wake to close the device";
  sound.settle(later(*wait + 1));
  EXPECT_FALSE(sound.deviceOpen()) << "closed once the click has ended";

  sound.setMusicEnabled(true);
  EXPECT_TRUE(sound.deviceOpen() && sound.musicPlaying());
  sound.settle(later(3600));
  EXPECT_TRUE(sound.deviceOpen()) << "the music keeps it open";
  EXPECT_FALSE(sound.secondsToSettle(later(3600)));
  sound.setMusicEnabled(false);
  sound.settle(later(7200));
  EXPECT_FALSE(sound.deviceOpen()) << "sound off closes it";
  sound.setMusicEnabled(true);
  EXPECT_TRUE(sound.musicPlaying()) << "and the music plays again when switched on";
}

// The audio thread wakes once a buffer: the music alone, which nobody waits for, plays
// through long ones; while clicks sound the buffers are short, so a click is heard at once.
TEST(SoundPlayer, TheMusicAloneHasLongBuffersAndClicksShortOnes) {
  AudioDriver dummy("dummy");
  SoundPlayer sound;
  ASSERT_TRUE(sound.hasDevice());
  const auto now = std::chrono::steady_clock::now();
  sound.settle(now);
  sound.setMusicEnabled(true);
  ASSERT_TRUE(sound.bufferSeconds());
  EXPECT_GE(*sound.bufferSeconds(), 0.3) << "the music's thread would wake too often";
  EXPECT_FALSE(sound.secondsToSettle(now)) << "nothing to change while only the music plays";

  sound.playClick();
  ASSERT_TRUE(sound.bufferSeconds());
  EXPECT_LE(*sound.bufferSeconds(), 0.05) << "the click would be heard late";
  EXPECT_EQ(sound.clicksPlayed(), 1);
  EXPECT_TRUE(sound.musicPlaying()) << "the music plays on through the short buffers";
  const auto wait = sound.secondsToSettle(now);
  ASSERT_TRUE(wait) << "the loop must wake to lengthen the buffers again";

  // Taken after the click: making the sounds may take seconds on a loaded machine.
  sound.settle(std::chrono::steady_clock::now() + std::chrono::seconds(1) + SoundPlayer::kLinger);
  ASSERT_TRUE(sound.bufferSeconds());
  EXPECT_GE(*sound.bufferSeconds(), 0.3) << "the clicks ended: long buffers again";
  EXPECT_TRUE(sound.musicPlaying());
  sound.setMusicEnabled(false);
  EXPECT_FALSE(sound.deviceOpen()) << "switched off, the music in the long buffers stops at once";
  sound.setMusicEnabled(true);
  EXPECT_TRUE(sound.musicPlaying()) << "and plays again when switched on";
}

TEST(SoundPlayer, NoDeviceRunsSilentlyWithoutErrors) {
  // SDL finds no driver of this name, so opening the audio fails and the player has to carry on
  // without a device.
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
    // The inner scope destroys the second player before the first is used again: its cleanup must
    // not shut down the audio the first one still needs.
    SoundPlayer second;
    EXPECT_FALSE(second.hasDevice());
    second.setMusicEnabled(true);
  }
  first.setMusicEnabled(true);
  EXPECT_TRUE(first.musicPlaying());
}

}  // namespace
