#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {

// Waits on `condition` until `done()` holds or `timeout` passes; true when it holds. Asks
// first: a service is asked before every frame and usually has nothing pending, and then no
// clock is read.
template <class Done>
bool waitUntilDone(std::condition_variable& condition, std::unique_lock<std::mutex>& lock,
                   std::chrono::milliseconds timeout, Done done) {
  if (done()) return true;
  return condition.wait_for(lock, timeout, done);
}

}  // namespace engine
