#pragma once

#include <cstdint>
#include <memory>

namespace sdl {

class SoundMixer;

// The game's audio: button clicks and the background music, mixed by our own SoundMixer
// into one SDL audio device. Without an audio device (none, or SDL_AUDIODRIVER=dummy that
// fails) every call does nothing and the game runs silently. One player a process.
class SoundPlayer {
 public:
  SoundPlayer();
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  bool hasDevice() const { return open_; }

  // The UI root's sound switch: clicks play only while it is on (on at start).
  void setClicksEnabled(bool enabled) { clicksEnabled_ = enabled; }
  bool clicksEnabled() const { return clicksEnabled_; }
  void playClick();
  // Clicks actually started on the device since the start.
  int clicksPlayed() const { return clicksPlayed_; }

  // The background-music source: enabling starts the loop, disabling stops it.
  void setMusicEnabled(bool enabled);
  bool musicEnabled() const { return musicEnabled_; }
  bool musicPlaying() const;

 private:
  bool open();
  void close();

  bool ownsDevice_ = false;
  bool audioStarted_ = false;  // SDL's audio subsystem, ours to quit
  bool open_ = false;
  bool clicksEnabled_ = true;
  bool musicEnabled_ = false;
  int clicksPlayed_ = 0;
  std::uint32_t device_ = 0;  // an SDL_AudioDeviceID, 0 while none is open
  std::unique_ptr<SoundMixer> mixer_;
};

}  // namespace sdl
