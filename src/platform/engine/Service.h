#pragma once

#include <chrono>

namespace engine {

// An edge to the outside world (the ad network, network time, the platform's login).
// Its work goes on elsewhere, on a thread of its own or on a device; the answers wait in
// a queue until poll(), which the runtime calls once a frame on the main thread. So game
// code only ever sees an answer between two frames, never halfway through one.
class Service {
 public:
  virtual ~Service() = default;

  // Hands the answers that have arrived to their callers; main thread only.
  virtual void poll() = 0;
  // Blocks until every request made so far has its answer queued for poll(); false when
  // `timeout` passed first. The scripted driver waits so before each frame, so a script
  // sees each answer in the same frame on every run.
  virtual bool waitUntilAnswered(std::chrono::milliseconds timeout) = 0;
};

}  // namespace engine
