#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace sound {
class SoundMixer;
}

namespace sdl {

// The game's audio: button clicks and the background music, mixed by our own SoundMixer
// into one SDL audio device. Without an audio device (none, or SDL_AUDIODRIVER=dummy that
// fails) every call does nothing and the game runs silently. One player a process.
// The device is open only while something plays: with the music off and the last click
// ended, it closes, and the audio thread stops waking the machine until the next sound.
class SoundPlayer {
 public:
  using Time = std::chrono::steady_clock::time_point;
  // A click lasts under a tenth of a second; the device stays open this long after one,
  // so what the device still holds is heard and quick taps do not reopen it each time.
  static constexpr std::chrono::milliseconds kLinger{500};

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

  // Closes the device when nothing has sounded for kLinger (called once a loop turn).
  void settle(Time now);
  // How long until settle() would close the device; none while it stays (closed or music).
  std::optional<double> secondsToSettle(Time now) const;
  bool deviceOpen() const { return device_ != 0; }

 private:
  bool open();
  void close();
  // Opens the device again for a sound; false (logged once) when it cannot.
  bool wakeDevice();
  void closeDevice();

  bool ownsDevice_ = false;
  bool audioStarted_ = false;  // SDL's audio subsystem, ours to quit
  bool open_ = false;
  bool clicksEnabled_ = true;
  bool musicEnabled_ = false;
  int clicksPlayed_ = 0;
  bool toldReopenFailure_ = false;
  std::uint32_t device_ = 0;  // an SDL_AudioDeviceID, 0 while none is open
  Time quietAt_{};            // the device may close from then on, unless the music plays
  std::unique_ptr<sound::SoundMixer> mixer_;
};

}  // namespace sdl
