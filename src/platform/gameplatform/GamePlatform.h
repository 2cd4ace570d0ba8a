#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/engine/WorkerThread.h"
#include "platform/gameplatform/Platform.h"

namespace gameplatform {

// Stand-in for the game platform's SDK: initialisation and the asynchronous account
// login. The login runs on a thread of its own, as the SDK's network call does; its
// result waits until poll(), which the runtime calls every frame on the main thread.
// Whether a login succeeds is chosen when the platform is made (every path can be tried).
class GamePlatform : public Platform {
 public:
  explicit GamePlatform(bool loginSucceeds = true) : loginSucceeds_(loginSucceeds) {}
  ~GamePlatform() override;
  GamePlatform(const GamePlatform&) = delete;
  GamePlatform& operator=(const GamePlatform&) = delete;

  void initialize(const PlatformConfig& config) override;
  bool initialized() const override { return initialized_; }
  void loginAsync(LoginDone done) override;
  // Runs the finished logins' continuations; main thread only.
  void poll() override;
  // Waits until every login asked for has finished (its continuation waits for poll()).
  bool waitUntilAnswered(std::chrono::milliseconds timeout) override;
  int logins() const { return logins_; }

 private:
  bool loginSucceeds_;
  bool initialized_ = false;
  PlatformConfig config_;
  int logins_ = 0;
  std::mutex mutex_;
  std::condition_variable answered_;
  int running_ = 0;  // logins whose thread has not finished
  std::vector<std::function<void()>> finished_;
  std::vector<engine::WorkerThread> threads_;
};

}  // namespace gameplatform
