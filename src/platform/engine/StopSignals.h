#pragma once

namespace engine {

// SIGTERM and SIGINT as a request to save and stop, for runs without a window (the
// window's front end turns them into a close). A blocking read is interrupted, not resumed.
class StopSignals {
 public:
  // Called on the main thread, which the signals then interrupt.
  static void install();
  // The signal that asked to stop, or 0.
  static int requested();
  static void reset();
};

}  // namespace engine
