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
// 2048 frames, about 46 ms: half the audio thread's wake-ups of 1024, and still soon
// enough for a button's click.
constexpr Uint16 kDeviceFrames = 2048;
constexpr float kMusicVolume = 1.0f / 3;  // under the clicks, which play at full volume
constexpr int kMusicFadeInMs = 1200;

// Two players would each open a device and play the music twice over.
std::atomic<bool> playerExists{false};

// Runs on SDL's audio thread, under the device's lock, once the device is unpaused.
void fillDeviceBuffer(void* mixer, Uint8* stream, int bytes) {
  const std::span<std::int16_t> frames(reinterpret_cast<std::int16_t*>(stream),
                                       static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
  (*static_cast<std::unique_ptr<sound::SoundMixer>*>(mixer))->mix(frames);
}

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

bool SoundPlayer::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::log().info("no audio ({}): the game runs silently", lastSdlError());
    return false;
  }
  audioStarted_ = true;
  if (!wakeDevice()) {
    engine::log().info("no audio device ({}): the game runs silently", lastSdlError());
    return false;
  }
  return true;
}

bool SoundPlayer::wakeDevice() {
  if (device_ != 0) return true;
  SDL_AudioSpec wanted{};
  wanted.freq = kDeviceRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = sound::SoundMixer::kChannels;
  wanted.samples = kDeviceFrames;
  wanted.callback = fillDeviceBuffer;
  wanted.userdata = &mixer_;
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
  if (!mixer_) {
    // The device opens paused, so the sounds are made only once there is one to play them.
    using Ending = sound::SoundSynth::Ending;
    mixer_ = std::make_unique<sound::SoundMixer>(
        sound::SoundSynth::atDoubleRate(sound::SoundSynth::pentatonicLoop(), Ending::Loops),
        sound::SoundSynth::atDoubleRate(sound::SoundSynth::click(), Ending::Stops), kMusicVolume,
        kDeviceRate * kMusicFadeInMs / 1000);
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
  if (!open_ || !clicksEnabled_ || !wakeDevice()) return;
  quietAt_ = std::chrono::steady_clock::now() + kLinger;
  const DeviceLock lock(device_);
  if (mixer_->startClick()) ++clicksPlayed_;  // every voice busy skips the click
}

void SoundPlayer::setMusicEnabled(bool enabled) {
  if (enabled == musicEnabled_) return;
  musicEnabled_ = enabled;
  if (!open_) return;
  if (enabled) {
    if (!wakeDevice()) return;
    const DeviceLock lock(device_);
    mixer_->startMusic();
  } else {
    quietAt_ = std::chrono::steady_clock::now() + kLinger;
    const DeviceLock lock(device_);
    mixer_->stopMusic();
  }
}

void SoundPlayer::settle(Time now) {
  if (device_ == 0 || musicEnabled_ || now < quietAt_) return;
  closeDevice();
  // What the closed device had not yet played is dropped: nothing resumes mid-click.
  mixer_->stopClicks();
}

std::optional<double> SoundPlayer::secondsToSettle(Time now) const {
  if (device_ == 0 || musicEnabled_) return std::nullopt;
  return std::max(0.0, std::chrono::duration<double>(quietAt_ - now).count());
}

bool SoundPlayer::musicPlaying() const {
  if (!open_) return false;
  const DeviceLock lock(device_);
  return mixer_->musicPlaying();
}

}  // namespace sdl
