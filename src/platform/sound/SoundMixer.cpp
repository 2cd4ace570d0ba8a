#include "platform/sound/SoundMixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

namespace sound {

namespace {

// The buffer is mixed this many frames at a time, in sums that cannot overflow.
constexpr std::size_t kSliceFrames = 256;

}  // namespace

SoundMixer::SoundMixer(std::vector<std::int16_t> music, std::vector<std::int16_t> click,
                       float musicVolume, int musicFadeInFrames, MusicRate musicRate)
    : music_(std::move(music)),
      click_(std::move(click)),
      musicVolume_(musicVolume),
      musicFadeInFrames_(musicFadeInFrames),
      musicRate_(musicRate) {
  assert(!music_.empty() && "a music loop without samples would never move on");
  assert(musicFadeInFrames_ >= 0 && "a fade-in cannot take negative time");
  clickPositions_.fill(kClickDone);
}

void SoundMixer::mix(std::span<std::int16_t> frames) {
  assert(frames.size() % kChannels == 0 && "the device hands over whole frames");
  std::array<std::int32_t, kSliceFrames> sums;
  for (std::size_t first = 0; first < frames.size(); first += kSliceFrames * kChannels) {
    const std::size_t count = std::min(kSliceFrames, (frames.size() - first) / kChannels);
    const std::span<std::int32_t> slice(sums.data(), count);
    std::fill(slice.begin(), slice.end(), 0);
    if (musicPlaying_) addMusic(slice);
    addClicks(slice);
    std::int16_t* out = frames.data() + first;
    for (std::int32_t sum : slice) {
      const auto sample = static_cast<std::int16_t>(std::clamp<std::int32_t>(
          sum, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
      for (int channel = 0; channel < kChannels; ++channel)
        *out++ = sample;
    }
  }
}

void SoundMixer::addMusic(std::span<std::int32_t> sums) {
  for (std::int32_t& sum : sums) {
    float gain = musicVolume_;
    if (musicFadedFrames_ < musicFadeInFrames_) {
      gain *= static_cast<float>(musicFadedFrames_) / static_cast<float>(musicFadeInFrames_);
      ++musicFadedFrames_;
    }
    sum +=
        static_cast<std::int32_t>(std::lround(static_cast<float>(musicAt(musicPosition_)) * gain));
    if (++musicPosition_ == musicFrames()) musicPosition_ = 0;  // the loop has no seam
  }
}

void SoundMixer::addClicks(std::span<std::int32_t> sums) {
  for (std::size_t& position : clickPositions_) {
    if (position == kClickDone) continue;
    const std::size_t count = std::min(sums.size(), click_.size() - position);
    for (std::size_t i = 0; i < count; ++i)
      sums[i] += click_[position + i];
    position += count;
    if (position == click_.size()) position = kClickDone;
  }
}

void SoundMixer::startMusic() {
  musicPlaying_ = true;
  musicPosition_ = 0;
  musicFadedFrames_ = 0;
}

void SoundMixer::stopMusic() {
  musicPlaying_ = false;
}

std::size_t SoundMixer::musicFrames() const {
  return musicRate_ == MusicRate::Half ? 2 * music_.size() : music_.size();
}

std::int32_t SoundMixer::musicAt(std::size_t frame) const {
  if (musicRate_ == MusicRate::Device) return music_[frame];
  const std::size_t sample = frame / 2;
  if (frame % 2 == 0) return music_[sample];
  const std::int32_t next = music_[(sample + 1) % music_.size()];
  return static_cast<std::int16_t>((music_[sample] + next) / 2);
}

void SoundMixer::rewindMusic(std::size_t frames) {
  const std::size_t back = frames % musicFrames();
  musicPosition_ = (musicPosition_ + musicFrames() - back) % musicFrames();
}

bool SoundMixer::startClick() {
  if (click_.empty()) return false;
  const auto voice = std::find(clickPositions_.begin(), clickPositions_.end(), kClickDone);
  if (voice == clickPositions_.end()) return false;
  *voice = 0;
  return true;
}

void SoundMixer::stopClicks() {
  clickPositions_.fill(kClickDone);
}

int SoundMixer::clicksPlaying() const {
  return static_cast<int>(
      std::count_if(clickPositions_.begin(), clickPositions_.end(),
                    [](std::size_t position) { return position != kClickDone; }));
}

}  // namespace sound
