#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound/SoundMixer.h"
#include "platform/sound/SoundSynth.h"

namespace {

using sound::SoundMixer;

// Mixes one buffer a size in `buffers` and returns the left channel of them all, one
// after the other; the right channel must be the same sound.
std::vector<int> mixBuffers(SoundMixer& mixer, const std::vector<int>& buffers) {
  std::vector<int> left;
  for (int frames : buffers) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * SoundMixer::kChannels, -1);
    mixer.mix(out);
    for (int i = 0; i < frames; ++i) {
      EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "frame " << i << ": both channels carry the sound";
      left.push_back(out[2 * i]);
    }
  }
  return left;
}

struct MixCase {
  std::string what;
  std::vector<std::int16_t> music;
  std::vector<std::int16_t> click;
  float musicVolume;
  bool musicOn;
  int clicks;
  std::vector<int> buffers;
  std::vector<int> expected;
};

TEST(SoundMixer, MixesTheMusicAtItsVolumeWithTheClicksPlaying) {
  const std::vector<std::int16_t> ramp = {1000, 2000, 3000, 4000, 5000};
  const std::vector<std::int16_t> tick = {100, 100, 100};
  const std::vector<MixCase> cases = {
      {"music alone, looping without a gap across buffer ends",
       ramp,
       tick,
       0.5f,
       true,
       0,
       {3, 3, 4},
       {500, 1000, 1500, 2000, 2500, 500, 1000, 1500, 2000, 2500}},
      {"a click over the music", ramp, tick, 0.5f, true, 1, {5}, {600, 1100, 1600, 2000, 2500}},
      {"a click carries on into the next buffer",
       ramp,
       tick,
       0.5f,
       true,
       1,
       {2, 3},
       {600, 1100, 1600, 2000, 2500}},
      {"two clicks at once add up", ramp, tick, 0.5f, false, 2, {4}, {200, 200, 200, 0}},
      {"nothing playing is silence", ramp, tick, 0.5f, false, 0, {3}, {0, 0, 0}},
      {"loud sums are clipped, not wrapped round",
       {30000, -30000},
       {20000, -20000},
       1.0f,
       true,
       1,
       {2},
       {32767, -32768}},
  };
  for (const MixCase& c : cases) {
    SCOPED_TRACE(c.what);
    SoundMixer mixer(c.music, c.click, c.musicVolume, 0);
    if (c.musicOn) mixer.startMusic();
    for (int i = 0; i < c.clicks; ++i)
      ASSERT_TRUE(mixer.startClick());
    EXPECT_EQ(mixBuffers(mixer, c.buffers), c.expected);
  }
}

TEST(SoundMixer, MusicFadesInToFullVolumeAndAgainWhenRestarted) {
  const std::vector<std::int16_t> steady(6, 4000);
  SoundMixer mixer(steady, {100}, 1.0f, 4);
  mixer.startMusic();
  EXPECT_EQ(mixBuffers(mixer, {3, 4}), (std::vector<int>{0, 1000, 2000, 3000, 4000, 4000, 4000}))
      << "full volume from the fade's length on";

  mixer.stopMusic();
  EXPECT_FALSE(mixer.musicPlaying());
  EXPECT_EQ(mixBuffers(mixer, {2}), (std::vector<int>{0, 0})) << "off is silent at once";
  mixer.startMusic();
  EXPECT_TRUE(mixer.musicPlaying());
  EXPECT_EQ(mixBuffers(mixer, {3}), (std::vector<int>{0, 1000, 2000})) << "fades in again";
}

TEST(SoundMixer, ClickOverTheLimitIsSkippedUntilOneEnds) {
  SoundMixer mixer({0}, {100, 100, 100}, 1.0f, 0);
  for (int i = 0; i < SoundMixer::kClickVoices; ++i)
    ASSERT_TRUE(mixer.startClick()) << "click " << i;
  EXPECT_FALSE(mixer.startClick()) << "every voice is busy";
  EXPECT_EQ(mixer.clicksPlaying(), SoundMixer::kClickVoices);
  EXPECT_EQ(mixBuffers(mixer, {1}), (std::vector<int>{700})) << "the skipped click adds nothing";

  mixBuffers(mixer, {2});
  EXPECT_EQ(mixer.clicksPlaying(), 0) << "ended clicks free their voices";
  EXPECT_TRUE(mixer.startClick());
  EXPECT_EQ(mixBuffers(mixer, {4}), (std::vector<int>{100, 100, 100, 0}));
}

}  // namespace

// A device closed with music it had not played yet gives it back: the next device plays on
// from what was last heard, across the loop's start too.
TEST(SoundMixer, RewoundMusicPlaysAgainWhatWasNotHeard) {
  const std::vector<std::int16_t> ramp = {1000, 2000, 3000, 4000, 5000};
  const struct {
    const char* what;
    int mixed;
    int unheard;
    std::vector<int> expected;
  } cases[] = {
      {"within the loop", 4, 2, {3000, 4000, 5000}},
      {"back over the loop's start", 6, 3, {4000, 5000, 1000}},
      {"nothing heard of more than a loop", 7, 7, {1000, 2000, 3000}},
      {"nothing to give back", 3, 0, {4000, 5000, 1000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SoundMixer mixer(ramp, {}, 1.0f, 0);
    mixer.startMusic();
    mixBuffers(mixer, {c.mixed});
    mixer.rewindMusic(static_cast<std::size_t>(c.unheard));
    EXPECT_EQ(mixBuffers(mixer, {3}), c.expected);
  }
}

namespace {

// Music kept at half the device's rate plays, fade, loop seam and rewind included, the very
// frames of the same music doubled ahead by SoundSynth::atDoubleRate.
TEST(SoundMixer, HalfRateMusicPlaysTheFramesOfTheMusicDoubledAhead) {
  using sound::SoundSynth;
  const std::vector<std::vector<std::int16_t>> loops = {
      {1000, -3001, 32767, -32768, 7}, {5}, {-1, 2, -3, 4, -5, 6, 32767, 32767}};
  for (const auto& loop : loops) {
    SoundMixer doubled(SoundSynth::atDoubleRate(loop, SoundSynth::Ending::Loops), {}, 0.8f, 7);
    SoundMixer half(loop, {}, 0.8f, 7, SoundMixer::MusicRate::Half);
    doubled.startMusic();
    half.startMusic();
    const std::vector<int> buffers = {3, 11, 2, 17};
    EXPECT_EQ(mixBuffers(half, buffers), mixBuffers(doubled, buffers)) << loop.size();
    doubled.rewindMusic(13);
    half.rewindMusic(13);
    EXPECT_EQ(mixBuffers(half, {9, 20}), mixBuffers(doubled, {9, 20})) << loop.size();
  }
}

}  // namespace
