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
// Its thread wakes once a buffer: while only the music plays, which nobody waits for, the
// buffers are long; a click opens the device anew with short ones, so it is heard at once,
// and the music carries on where it was heard (a seam of a few milliseconds, under the click).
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

  // Closes the device when nothing has sounded for kLinger, or gives the music alone its
  // long buffers again (called once a loop turn).
  void settle(Time now);
  // How long until settle() would change the device; none while it stays as it is.
  std::optional<double> secondsToSettle(Time now) const;
  bool deviceOpen() const { return device_ != 0; }
  // The seconds of sound one buffer of the open device holds; none while it is closed.
  std::optional<double> bufferSeconds() const;

 private:
  bool open();
  void close();
  // Opens the device with buffers of `frames`, anew when it is open with others; false
  // (logged once) when it cannot.
  bool wakeDevice(int frames);
  void closeDevice();
  // Runs on SDL's audio thread, under the device's lock.
  static void fill(void* player, unsigned char* stream, int bytes);

  bool ownsDevice_ = false;
  bool audioStarted_ = false;  // SDL's audio subsystem, ours to quit
  bool open_ = false;
  bool clicksEnabled_ = true;
  bool musicEnabled_ = false;
  int clicksPlayed_ = 0;
  bool toldReopenFailure_ = false;
  std::uint32_t device_ = 0;  // an SDL_AudioDeviceID, 0 while none is open
  int deviceFrames_ = 0;      // a buffer's frames on the open device
  // Since the device opened (the audio thread's, under the device's lock): frames mixed,
  // and when the first buffer was asked for, from which on the device plays.
  std::int64_t framesMixed_ = 0;
  std::optional<Time> firstFill_;
  Time quietAt_{};  // the device may close from then on, unless the music plays
  std::unique_ptr<sound::SoundMixer> mixer_;
};

}  // namespace sdl
