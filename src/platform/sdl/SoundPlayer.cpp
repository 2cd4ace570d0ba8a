#include "platform/sdl/SoundPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <span>

#include "platform/engine/DebugLog.h"
#include "platform/sdl/SdlError.h"
#include "platform/sound/SoundMixer.h"
#include "platform/sound/SoundSynth.h"

namespace sdl {

namespace {

constexpr int kDeviceRate = sound::SoundSynth::kSampleRate * 2;  // 44100, what every device plays
// 2048 frames, about 46 ms: soon enough for a button's click.
constexpr int kClickFrames = 2048;
// 32768 frames, about 0.74 s: with the music alone the audio thread wakes under twice a
// second. Nothing waits for the music: it starts with the first buffer, asked for at once,
// and a click or the switch closes the device, which drops what it holds.
#ifdef __EMSCRIPTEN__
// The browser's audio keeps one buffer size: SDL's page audio (a ScriptProcessorNode, at most
// 16384 frames) closed and opened again at another size reads out of bounds, and 32768
// throws when the music starts.
constexpr int kMusicFrames = kClickFrames;
#else
constexpr int kMusicFrames = 32768;
#endif
constexpr float kMusicVolume = 1.0f / 3;  // under the clicks, which play at full volume
constexpr int kMusicFadeInMs = 1200;

// Two players would each open a device and play the music twice over.
std::atomic<bool> playerExists{false};

// Holds the audio thread off the mixer while the game changes what plays.
// A closed device (0) has no thread to hold off.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
  }
  ~DeviceLock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
  }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

SoundPlayer::SoundPlayer() {
  if (playerExists.exchange(true)) {
    engine::log().warn("a second sound player stays silent: the first one plays the sounds");
    return;
  }
  ownsDevice_ = true;
  open_ = open();
  if (!open_) close();
}

SoundPlayer::~SoundPlayer() {
  if (!ownsDevice_) return;
  close();
  playerExists = false;
}

void SoundPlayer::fill(void* player, unsigned char* stream, int bytes) {
  auto& self = *static_cast<SoundPlayer*>(player);
  const std::span<std::int16_t> frames(reinterpret_cast<std::int16_t*>(stream),
                                       static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
  if (!self.firstFill_) self.firstFill_ = std::chrono::steady_clock::now();
  self.mixer_->mix(frames);
  self.framesMixed_ += static_cast<std::int64_t>(frames.size() / sound::SoundMixer::kChannels);
}

std::optional<double> SoundPlayer::bufferSeconds() const {
  if (device_ == 0) return std::nullopt;
  return static_cast<double>(deviceFrames_) / kDeviceRate;
}

bool SoundPlayer::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::log().info("no audio ({}): the game runs silently", lastSdlError());
    return false;
  }
  audioStarted_ = true;
  if (!wakeDevice(kClickFrames)) {
    engine::log().info("no audio device ({}): the game runs silently", lastSdlError());
    return false;
  }
  return true;
}

bool SoundPlayer::wakeDevice(int frames) {
  if (device_ != 0 && deviceFrames_ == frames) return true;
  if (device_ != 0) {
    closeDevice();
    // What the device mixed ahead and had not played yet is played by the next one.
    const double played =
        firstFill_ ? std::chrono::duration<double>(std::chrono::steady_clock::now() - *firstFill_)
                             .count() *
                         kDeviceRate
                   : 0;
    const std::int64_t unheard =
        std::clamp(framesMixed_ - static_cast<std::int64_t>(played), std::int64_t{0},
                   std::min<std::int64_t>(framesMixed_, 2 * deviceFrames_));
    mixer_->rewindMusic(static_cast<std::size_t>(unheard));
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kDeviceRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = sound::SoundMixer::kChannels;
  wanted.samples = static_cast<Uint16>(frames);
  wanted.callback = fill;
  wanted.userdata = this;
  // No changes allowed: where the device differs, SDL converts what the mixer made.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) {
    if (open_ && !toldReopenFailure_) {
      toldReopenFailure_ = true;
      engine::log().warn("the audio device could not open again ({}): no sound until it can",
                         lastSdlError());
    }
    return false;
  }
  toldReopenFailure_ = false;
  deviceFrames_ = frames;
  framesMixed_ = 0;
  firstFill_.reset();
  if (!mixer_) {
    // The device opens paused, so the sounds are made only once there is one to play them.
    using Ending = sound::SoundSynth::Ending;
    // The music is doubled as it plays: doubled ahead, its loop took 2.2 MB.
    mixer_ = std::make_unique<sound::SoundMixer>(
        sound::SoundSynth::pentatonicLoop(),
        sound::SoundSynth::atDoubleRate(sound::SoundSynth::click(), Ending::Stops), kMusicVolume,
        kDeviceRate * kMusicFadeInMs / 1000, sound::SoundMixer::MusicRate::Half);
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SoundPlayer::closeDevice() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // stops the audio thread first
  device_ = 0;
}

void SoundPlayer::close() {
  closeDevice();
  mixer_.reset();
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioStarted_ = false;
}

void SoundPlayer::playClick() {
  if (!open_ || !clicksEnabled_ || !wakeDevice(kClickFrames)) return;
  quietAt_ = std::chrono::steady_clock::now() + kLinger;
  const DeviceLock lock(device_);
  if (mixer_->startClick()) ++clicksPlayed_;  // every voice busy skips the click
}

void SoundPlayer::setMusicEnabled(bool enabled) {
  if (enabled == musicEnabled_) return;
  musicEnabled_ = enabled;
  if (!open_) return;
  if (enabled) {
    // Clicks still sounding keep their short buffers; settle() lengthens them after.
    if (!wakeDevice(device_ != 0 ? deviceFrames_ : kMusicFrames)) return;
    const DeviceLock lock(device_);
    mixer_->startMusic();
  } else if (device_ != 0 && deviceFrames_ == kMusicFrames) {
    // Long buffers hold only music, which would play on for their length: gone at once.
    closeDevice();
    mixer_->stopMusic();
  } else {
    quietAt_ = std::chrono::steady_clock::now() + kLinger;
    const DeviceLock lock(device_);
    mixer_->stopMusic();
  }
}

void SoundPlayer::settle(Time now) {
  if (device_ == 0 || now < quietAt_) return;
  if (musicEnabled_) {
    if (deviceFrames_ != kMusicFrames) wakeDevice(kMusicFrames);
    return;
  }
  closeDevice();
  // What the closed device had not yet played is dropped: nothing resumes mid-click.
  mixer_->stopClicks();
}

std::optional<double> SoundPlayer::secondsToSettle(Time now) const {
  if (device_ == 0 || (musicEnabled_ && deviceFrames_ == kMusicFrames)) return std::nullopt;
  return std::max(0.0, std::chrono::duration<double>(quietAt_ - now).count());
}

bool SoundPlayer::musicPlaying() const {
  if (!open_) return false;
  const DeviceLock lock(device_);
  return mixer_->musicPlaying();
}

}  // namespace sdl
