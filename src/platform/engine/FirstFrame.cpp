#include "platform/engine/FirstFrame.h"

#include <condition_variable>
#include <mutex>

namespace engine {

namespace {

struct Awaited {
  std::mutex mutex;
  std::condition_variable shown;
  bool awaited = false;
  std::chrono::steady_clock::time_point since;
};

Awaited& awaited() {
  static Awaited state;
  return state;
}

}  // namespace

void FirstFrame::expect() {
  Awaited& state = awaited();
  std::lock_guard lock(state.mutex);
  state.awaited = true;
  state.since = std::chrono::steady_clock::now();
}

void FirstFrame::shown() {
  Awaited& state = awaited();
  {
    std::lock_guard lock(state.mutex);
    state.awaited = false;
  }
  state.shown.notify_all();
}

void FirstFrame::waitForIt() {
  Awaited& state = awaited();
  std::unique_lock lock(state.mutex);
  state.shown.wait_until(lock, state.since + kLongestWait, [&state] { return !state.awaited; });
}

}  // namespace engine
