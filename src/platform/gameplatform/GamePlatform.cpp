/*
 * Runs each login on its own thread and hands the outcome to the caller through poll(). mutex_
 * guards the queue of finished continuations and running_, which loginAsync() raises and the
 * thread lowers.
 */
#include "platform/gameplatform/GamePlatform.h"

#include <functional>

#include "platform/engine/ConditionWait.h"

namespace gameplatform {

// The threads use this object's members, so they are joined before those go; continuations not yet
// polled are dropped.
GamePlatform::~GamePlatform() {
  for (auto& thread : threads_)
    thread.join();
}

void GamePlatform::initialize(const PlatformConfig& config) {
  config_ = config;
  initialized_ = true;
}

void GamePlatform::loginAsync(LoginDone done) {
  ++logins_;
  const bool succeeds = loginSucceeds_ && initialized_ && !config_.clientId.empty();
  const std::string clientId = config_.clientId;
  {
    std::lock_guard lock(mutex_);
    ++running_;
  }
  threads_.emplace_back([this, succeeds, clientId, done = std::move(done)] {
    std::function<void()> finish;
    if (succeeds) {
      PlatformUser user;
      // One local account per client id: the stand-in has no server to ask.
      user.objectId = "local-" + std::to_string(std::hash<std::string>{}(clientId) % 1000000);
      user.fields = {{"nickname", "道友"}, {"avatar", ""}};
      finish = [done, user] { done(user, {}); };
    } else {
      finish = [done] { done(std::nullopt, "login failed"); };
    }
    {
      std::lock_guard lock(mutex_);
      finished_.push_back(std::move(finish));
      // Lowered under the same lock as the push, so a wait that sees zero has no answer still on
      // its way.
      --running_;
    }
    answered_.notify_all();
  });
}

bool GamePlatform::waitUntilAnswered(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return engine::waitUntilDone(answered_, lock, timeout, [this] { return running_ == 0; });
}

void GamePlatform::poll() {
  std::vector<std::function<void()>> ready;
  {
    std::lock_guard lock(mutex_);
    // Swapped out so that continuations run unlocked and may call loginAsync() again.
    ready.swap(finished_);
  }
  for (auto& finish : ready)
    finish();
}

}  // namespace gameplatform
