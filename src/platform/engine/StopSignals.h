#pragma once

#include <csignal>

namespace engine {

// The signals that end a game (SIGTERM, SIGINT, SIGHUP when the terminal goes, SIGQUIT,
// SIGUSR1) as a request to save and stop: the game polls requested() and saves before it
// ends. A blocking read is interrupted, not resumed, and standard input reads as ended.
class StopSignals {
 public:
  static constexpr int kSaving[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1};

  // Called on the main thread, which the signals then interrupt, before the save is opened:
  // a signal in the first moments of a run is heard as well.
  static void install();
  // The signal that asked to stop, or 0.
  static int requested();
  static void reset();
};

}  // namespace engine
