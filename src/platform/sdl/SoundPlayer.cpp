#include "platform/sdl/SoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>

#include "platform/engine/DebugLog.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/SoundSynth.h"

namespace sdl {

namespace {

constexpr int kMusicChannel = 0;  // reserved, so clicks never cut the music
constexpr int kMusicVolume = MIX_MAX_VOLUME / 3;
constexpr int kMusicFadeInMs = 1200;

// SDL_mixer is one per process.
std::atomic<bool> playerExists{false};

Mix_Chunk* loadChunk(const std::vector<std::int16_t>& samples) {
  const std::vector<std::uint8_t> wav = SoundSynth::toWav(samples, SoundSynth::kSampleRate);
  SDL_RWops* source = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  return source ? Mix_LoadWAV_RW(source, 1) : nullptr;  // converts to the device's format
}

}  // namespace

SoundPlayer::SoundPlayer() {
  if (playerExists.exchange(true)) {
    engine::log().warn("a second sound player stays silent: SDL_mixer is one per process");
    return;
  }
  ownsMixer_ = true;
  open_ = open();
  if (!open_) close();
}

SoundPlayer::~SoundPlayer() {
  if (!ownsMixer_) return;
  close();
  playerExists = false;
}

bool SoundPlayer::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::log().info("no audio ({}): the game runs silently", lastSdlError());
    return false;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine::log().info("no audio device ({}): the game runs silently", lastSdlError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(8);
  Mix_ReserveChannels(1);
  click_ = loadChunk(SoundSynth::click());
  music_ = loadChunk(SoundSynth::pentatonicLoop());
  if (!click_ || !music_) {
    engine::log().warn("cannot prepare the game's sounds ({}): the game runs silently",
                       lastSdlError());
    return false;
  }
  Mix_Volume(kMusicChannel, kMusicVolume);
  return true;
}

void SoundPlayer::close() {
  if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
    Mix_HaltChannel(-1);
    if (click_) Mix_FreeChunk(click_);
    if (music_) Mix_FreeChunk(music_);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  click_ = music_ = nullptr;
}

void SoundPlayer::playClick() {
  if (!open_ || !clicksEnabled_) return;
  if (Mix_PlayChannel(-1, click_, 0) >= 0) ++clicksPlayed_;  // no free channel skips the click
}

void SoundPlayer::setMusicEnabled(bool enabled) {
  if (enabled == musicEnabled_) return;
  musicEnabled_ = enabled;
  if (!open_) return;
  if (enabled) {
    Mix_FadeInChannel(kMusicChannel, music_, -1, kMusicFadeInMs);
  } else {
    Mix_HaltChannel(kMusicChannel);
  }
}

bool SoundPlayer::musicPlaying() const {
  return open_ && Mix_Playing(kMusicChannel) != 0;
}

}  // namespace sdl
